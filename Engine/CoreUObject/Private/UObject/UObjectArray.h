// FUObjectArray: every live object, by index. A slot's serial number changes whenever it is given
// to a new object, which is how weak pointers tell a reused slot from their object. Also the hash
// of objects by (outer, name) and the object system's private access to UObject's identity.
#pragma once

#include "UObject/Object.h"

#include <unordered_map>
#include <vector>

class FUObjectArray
{
public:
	struct FItem
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
		bool bRooted = false;
		// Found unreachable by the garbage collector: weak pointers no longer resolve it.
		bool bUnreachable = false;
		bool bPendingKill = false;
	};

	static FUObjectArray& Get();

	// Gives the object a slot (and its InternalIndex).
	void Allocate(UObject* Object);
	// Takes the object out of the slots and the name hash.
	void Free(UObject* Object);

	FItem* GetItem(int32 Index) { return Index >= 0 && Index < static_cast<int32>(Items.size()) ? &Items[Index] : nullptr; }
	FItem* GetItem(const UObject* Object) { return Object ? GetItem(Object->InternalIndex) : nullptr; }
	int32 Num() const { return static_cast<int32>(Items.size()); }
	// Whether Object is a live object (safe on any pointer value).
	bool IsLive(const UObject* Object) const { return LiveObjects.count(Object) != 0; }
	int32 NumLive() const { return static_cast<int32>(LiveObjects.size()); }

	// Identity changes for the object system's own use.
	void SetIdentity(UObject* Object, UClass* Class, UObject* Outer, FName Name);
	void Rename(UObject* Object, FName NewName);
	UObject* FindInOuter(const UObject* Outer, FName Name) const;
	// Every live object named Name, whatever its outer.
	void FindByName(FName Name, std::vector<UObject*>& OutObjects) const;

private:
	struct FKey
	{
		const UObject* Outer;
		FName Name;
		bool operator==(const FKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};
	struct FKeyHash
	{
		size_t operator()(const FKey& Key) const { return std::hash<const void*>()(Key.Outer) ^ (static_cast<size_t>(GetTypeHash(Key.Name)) * 0x9E3779B97F4A7C15ull); }
	};
	void HashAdd(UObject* Object);
	void HashRemove(UObject* Object);

	std::vector<FItem> Items;
	std::vector<int32> FreeIndices;
	std::unordered_map<const UObject*, int32> LiveObjects;
	std::unordered_multimap<FKey, UObject*, FKeyHash> NameHash;
	int32 NextSerialNumber = 1;
};

// The initializers of the object constructions under way on this thread.
namespace ObjectInitializerStack
{
	void Push(FObjectInitializer& Initializer);
	void Pop();
}
