// FGCObject: a holder outside the object system (a manager, a widget) that keeps objects alive
// through garbage collection. FReferenceCollector is what the collector hands to reference
// reporters.
#pragma once

#include "CoreMinimal.h"
#include "UObject/NameTypes.h"

class UObject;
class FProperty;

class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	// Keeps Object (may be null) alive for this collection.
	virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject, const FProperty* ReferencingProperty) = 0;

	template <class T> void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		UObject* AsObject = const_cast<UObject*>(static_cast<const UObject*>(Object));
		HandleObjectReference(AsObject, ReferencingObject, ReferencingProperty);
	}
	template <class T, typename AllocatorType> void AddReferencedObjects(TArray<T*, AllocatorType>& Objects, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (T*& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
};

class COREUOBJECT_API FGCObject
{
public:
	// Registers with the garbage collector for as long as it lives.
	FGCObject();
	virtual ~FGCObject();
	FGCObject(const FGCObject&);
	FGCObject& operator=(const FGCObject&) { return *this; }

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return TEXT("FGCObject"); }
};
