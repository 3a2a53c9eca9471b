// FWeakObjectPtr: refers to an object without keeping it alive. Once the object is destroyed (or
// found unreachable by the garbage collector, or marked pending kill) Get gives null, even if the
// memory is reused for another object.
#pragma once

#include "CoreMinimal.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { *this = Object; }

	FWeakObjectPtr& operator=(const UObject* Object);
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	// The object, or null when it is gone. Objects pending kill count as gone unless asked.
	UObject* Get(bool bEvenIfPendingKill = false) const;
	bool IsValid(bool bEvenIfPendingKill = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	// Set once, to an object that is gone now.
	bool IsStale(bool bEvenIfPendingKill = false) const;
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

	bool operator==(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return static_cast<uint32>(Ptr.ObjectIndex) ^ (static_cast<uint32>(Ptr.ObjectSerialNumber) * 0x9E3779B1u);
	}

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
