/*
 * Remembers an object by its array index and serial number, so Get yields null once that slot's
 * serial number differs.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObjectArray.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const FUObjectArray::FItem* Item = Object ? FUObjectArray::Get().GetItem(Object) : nullptr;
	if (Item && Item->Object == Object)
	{
		ObjectIndex = Object->GetInternalIndex();
		ObjectSerialNumber = Item->SerialNumber;
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	const FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(ObjectIndex);
	// bEvenIfPendingKill does not relax this test: an unreachable object stays hidden either way.
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber || Item->bUnreachable)
	{
		return nullptr;
	}
	return !bEvenIfPendingKill && Item->bPendingKill ? nullptr : Item->Object;
}

bool FWeakObjectPtr::IsStale(bool bEvenIfPendingKill) const
{
	// An index of INDEX_NONE is never stale, although Get may return null.
	return ObjectIndex != INDEX_NONE && Get(bEvenIfPendingKill) == nullptr;
}
