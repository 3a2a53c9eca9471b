/*
 * Keeps the table of live objects and its name lookup in step. Allocate and Free pair a slot with
 * an object's InternalIndex, and each identity change goes through a removal from and a return to
 * the name hash. Freed slots are reused last in, first out, with a fresh serial number.
 */
#include "UObjectArray.h"

#include "UObject/Class.h"

FUObjectArray& FUObjectArray::Get()
{
	// Never destroyed: objects may outlive the static destructors at exit.
	static FUObjectArray* Instance = new FUObjectArray();
	return *Instance;
}

void FUObjectArray::Allocate(UObject* Object)
{
	int32 Index;
	if (!FreeIndices.empty())
	{
		Index = FreeIndices.back();
		FreeIndices.pop_back();
	}
	else
	{
		Index = static_cast<int32>(Items.size());
		Items.emplace_back();
	}
	FItem& Item = Items[Index];
	Item = FItem();
	Item.Object = Object;
	Item.SerialNumber = NextSerialNumber++;
	Object->InternalIndex = Index;
	LiveObjects.emplace(Object, Index);
	HashAdd(Object);
}

void FUObjectArray::Free(UObject* Object)
{
	FItem* Item = GetItem(Object);
	// After a first Free the index is INDEX_NONE, so a second call ends here.
	if (!Item || Item->Object != Object)
	{
		return;
	}
	HashRemove(Object);
	LiveObjects.erase(Object);
	*Item = FItem();
	FreeIndices.push_back(Object->InternalIndex);
	Object->InternalIndex = INDEX_NONE;
}

void FUObjectArray::SetIdentity(UObject* Object, UClass* Class, UObject* Outer, FName Name)
{
	// The hash key is built from the object's current outer and name, so the entry must go before
	// they change.
	HashRemove(Object);
	Object->ClassPrivate = Class;
	Object->OuterPrivate = Outer;
	Object->NamePrivate = Name;
	HashAdd(Object);
}

void FUObjectArray::Rename(UObject* Object, FName NewName)
{
	SetIdentity(Object, Object->ClassPrivate, Object->OuterPrivate, NewName);
}

UObject* FUObjectArray::FindInOuter(const UObject* Outer, FName Name) const
{
	const auto Found = NameHash.find(FKey{Outer, Name});
	return Found != NameHash.end() ? Found->second : nullptr;
}

void FUObjectArray::FindByName(FName Name, std::vector<UObject*>& OutObjects) const
{
	for (const FItem& Item : Items)
	{
		if (Item.Object && Item.Object->GetFName() == Name)
		{
			OutObjects.push_back(Item.Object);
		}
	}
}

void FUObjectArray::HashAdd(UObject* Object)
{
	// Objects named None are left out, so FindInOuter cannot return them.
	if (!Object->NamePrivate.IsNone())
	{
		NameHash.emplace(FKey{Object->OuterPrivate, Object->NamePrivate}, Object);
	}
}

void FUObjectArray::HashRemove(UObject* Object)
{
	// Several objects can share a key, so the entry is picked by its pointer.
	auto Range = NameHash.equal_range(FKey{Object->OuterPrivate, Object->NamePrivate});
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object)
		{
			NameHash.erase(It);
			return;
		}
	}
}
