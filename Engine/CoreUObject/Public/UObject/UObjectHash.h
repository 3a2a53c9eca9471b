// Finding live objects by class or outer, in the order of the object array (slots of collected
// objects are reused).
#pragma once

#include "UObject/Object.h"

// The objects of Class (and of its subclasses when asked) that have none of ExcludeFlags; class
// default objects are left out by default. Objects being destroyed are never listed.
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true, EObjectFlags ExcludeFlags = RF_ClassDefaultObject);
// The objects whose outer is Outer (or, nested, is inside Outer).
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags);

template <typename FunctionType> void ForEachObjectOfClass(const UClass* ClassToLookFor, FunctionType&& Operation, bool bIncludeDerivedClasses = true, EObjectFlags ExcludeFlags = RF_ClassDefaultObject)
{
	TArray<UObject*> Objects;
	GetObjectsOfClass(ClassToLookFor, Objects, bIncludeDerivedClasses, ExcludeFlags);
	for (UObject* Object : Objects)
	{
		Operation(Object);
	}
}
