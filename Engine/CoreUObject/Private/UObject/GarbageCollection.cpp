// Mark and sweep over the object array: mark from the roots through outers, classes, reflected
// object properties, AddReferencedObjects and FGCObjects; destroy the rest in two passes.
//
// The collector runs every so many frames for the whole run, so its working storage (mark bits,
// mark stack, the holders' snapshot, the unreachable list) lives from one collection to the next:
// once it has grown to the object count, a collection allocates nothing of its own.
#include "UObject/GCObject.h"

#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObjectArray.h"

#include <algorithm>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogGarbage, Warning, All);

namespace
{
	std::vector<FGCObject*>& GetGCObjects()
	{
		static std::vector<FGCObject*>* Objects = new std::vector<FGCObject*>();
		return *Objects;
	}

	bool GIsGarbageCollecting = false;

	// What a collection works in, kept between collections: clearing keeps each vector's capacity.
	struct FCollectionStorage
	{
		std::vector<bool> Marked;
		std::vector<UObject*> Pending;
		std::vector<FGCObject*> Holders;
		std::vector<UObject*> Unreachable;
	};

	FCollectionStorage& GetCollectionStorage()
	{
		// Never destroyed: a collection may run from another static's destructor at exit.
		static FCollectionStorage* Storage = new FCollectionStorage();
		return *Storage;
	}

	class FMarkingCollector final : public FReferenceCollector
	{
	public:
		FMarkingCollector(FUObjectArray& InArray, FCollectionStorage& InStorage)
			: Array(InArray), Marked(InStorage.Marked), Pending(InStorage.Pending)
		{
			Marked.assign(size_t(Array.Num()), false);
			Pending.clear();
		}

		void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject, const FProperty* ReferencingProperty) override
		{
			Mark(Object);
		}

		void Mark(UObject* Object)
		{
			// A pointer to an object already gone (a stale raw pointer) is ignored, not followed.
			if (!Object || !Array.IsLive(Object))
			{
				return;
			}
			const int32 Index = Object->GetInternalIndex();
			if (!Marked[Index])
			{
				Marked[Index] = true;
				Pending.push_back(Object);
			}
		}

		void MarkReachable()
		{
			while (!Pending.empty())
			{
				UObject* Object = Pending.back();
				Pending.pop_back();
				Mark(Object->GetOuter());
				UClass* Class = Object->GetClass();
				Mark(Class);
				if (!Class)
				{
					continue;
				}
				for (TFieldIterator<FProperty> It(Class); It; ++It)
				{
					if (It->ContainsObjectReference())
					{
						It->AddReferencedObjects(It->ContainerPtrToValuePtr<void>(Object), *this);
					}
				}
				if (Class->ClassAddReferencedObjects)
				{
					Class->ClassAddReferencedObjects(Object, *this);
				}
			}
		}

		bool IsMarked(int32 Index) const { return Marked[Index]; }

	private:
		FUObjectArray& Array;
		std::vector<bool>& Marked;
		std::vector<UObject*>& Pending;
	};

	bool IsAlwaysKept(const UObject* Object, EObjectFlags KeepFlags)
	{
		if (Object->HasAnyFlags(RF_ClassDefaultObject | RF_MarkAsNative) || (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags)))
		{
			return true;
		}
		// Reflection objects and packages are never collected.
		const UClass* Class = Object->GetClass();
		return !Class || Class->HasAnyCastFlag(CASTCLASS_UField | CASTCLASS_UPackage);
	}
}

FGCObject::FGCObject()
{
	GetGCObjects().push_back(this);
}

FGCObject::FGCObject(const FGCObject&)
{
	GetGCObjects().push_back(this);
}

FGCObject::~FGCObject()
{
	std::vector<FGCObject*>& Objects = GetGCObjects();
	Objects.erase(std::remove(Objects.begin(), Objects.end(), this), Objects.end());
}

bool IsGarbageCollecting()
{
	return GIsGarbageCollecting;
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	checkf(!GIsGarbageCollecting, TEXT("CollectGarbage called during garbage collection (keep flags %u)"), static_cast<uint32>(KeepFlags));
	FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Broadcast();
	GIsGarbageCollecting = true;

	FUObjectArray& Array = FUObjectArray::Get();
	FCollectionStorage& Storage = GetCollectionStorage();
	FMarkingCollector Collector(Array, Storage);
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const FUObjectArray::FItem* Item = Array.GetItem(Index);
		if (Item->Object && (Item->bRooted || IsAlwaysKept(Item->Object, KeepFlags)))
		{
			Collector.Mark(Item->Object);
		}
	}
	// A holder may remove itself while reporting; walk a copy.
	std::vector<FGCObject*>& Holders = Storage.Holders;
	Holders.assign(GetGCObjects().begin(), GetGCObjects().end());
	for (FGCObject* Holder : Holders)
	{
		Holder->AddReferencedObjects(Collector);
	}
	Holders.clear();
	Collector.MarkReachable();

	std::vector<UObject*>& Unreachable = Storage.Unreachable;
	Unreachable.clear();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectArray::FItem* Item = Array.GetItem(Index);
		if (Item->Object && !Collector.IsMarked(Index))
		{
			// From here on weak pointers no longer resolve the object.
			Item->bUnreachable = true;
			Unreachable.push_back(Item->Object);
		}
	}
	for (UObject* Object : Unreachable)
	{
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			Object->BeginDestroy();
			checkf(Object->HasAnyFlags(RF_BeginDestroyed), TEXT("%s did not call the base BeginDestroy"), *Object->GetPathName());
		}
	}
	for (UObject* Object : Unreachable)
	{
		Object->FinishDestroy();
		checkf(Object->HasAnyFlags(RF_FinishDestroyed), TEXT("%s did not call the base FinishDestroy"), *Object->GetPathName());
	}
	for (UObject* Object : Unreachable)
	{
		delete Object;
	}
	UE_LOG(LogGarbage, Log, TEXT("Collected %d objects, %d remain"), static_cast<int32>(Unreachable.size()), Array.NumLive());
	Unreachable.clear();

	GIsGarbageCollecting = false;
	FCoreUObjectDelegates::GetPostGarbageCollect().Broadcast();
}
