/*
 * Answers queries for objects by class or by outer with a linear scan over the slots of the object
 * array. Empty slots and objects marked unreachable are skipped, and matches are appended to
 * whatever Results already holds.
 */
#include "UObject/UObjectHash.h"

#include "UObject/Class.h"
#include "UObjectArray.h"

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags)
{
	FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const FUObjectArray::FItem* Item = Array.GetItem(Index);
		UObject* Object = Item->Object;
		// Objects whose destruction has begun are left out here whatever ExcludeFlags says.
		if (!Object || Item->bUnreachable || Object->HasAnyFlags(ExcludeFlags) || Object->HasAnyFlags(RF_BeginDestroyed))
		{
			continue;
		}
		const UClass* Class = Object->GetClass();
		if (Class == ClassToLookFor || (bIncludeDerivedClasses && Class && Class->IsChildOf(ClassToLookFor)))
		{
			Results.Add(Object);
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags)
{
	FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const FUObjectArray::FItem* Item = Array.GetItem(Index);
		UObject* Object = Item->Object;
		if (!Object || Item->bUnreachable || Object->HasAnyFlags(ExclusionFlags))
		{
			continue;
		}
		// Nested search accepts any depth through IsIn; otherwise only direct children match, and
		// a null Outer then selects objects without one.
		if (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == Outer)
		{
			Results.Add(Object);
		}
	}
}
