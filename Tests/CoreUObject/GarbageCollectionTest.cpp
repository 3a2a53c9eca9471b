// What garbage collection destroys, what it keeps, and what weak references see afterwards.
#include "TestObjects.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts what this thread allocates with operator new while a test asks for it: the collector's
// working storage is standard containers.
namespace
{
	thread_local bool bCountingNews = false;
	thread_local int32 NewCalls = 0;
}

void* operator new(std::size_t Size)
{
	if (bCountingNews)
	{
		++NewCalls;
	}
	if (void* Block = std::malloc(Size != 0 ? Size : 1))
	{
		return Block;
	}
	throw std::bad_alloc();
}

// The replaced operator new hands out malloc's blocks, so free is the matching release; g++ cannot
// see that through the replacement and warns at every inlined delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* Block) noexcept
{
	std::free(Block);
}

void operator delete(void* Block, std::size_t) noexcept
{
	std::free(Block);
}

namespace
{
	class GarbageCollectionTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			// Start from a world without leftovers of other tests.
			CollectGarbage();
			UTestObject::Events().Reset();
		}

		static UTestObject* Make(const TCHAR* Name)
		{
			return NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), FName(Name));
		}

		static bool Logged(const FString& Event) { return UTestObject::Events().Contains(Event); }
	};

	struct FTestHolderOfObjects : FGCObject
	{
		UObject* Held = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	};
}

TEST_F(GarbageCollectionTest, UnreachableObjectIsDestroyedInTwoStepsAndWeakPointersClear)
{
	UTestObject* Doomed = Make(TEXT("Doomed"));
	TWeakObjectPtr<UTestObject> Weak(Doomed);
	FWeakObjectPtr Untyped(Doomed);
	ASSERT_EQ(Weak.Get(), Doomed);

	CollectGarbage();

	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(Weak.IsStale());
	EXPECT_EQ(Untyped.Get(), nullptr);
	const TArray<FString>& Events = UTestObject::Events();
	const int32 Begin = Events.Find(FString(TEXT("BeginDestroy Doomed")));
	const int32 Finish = Events.Find(FString(TEXT("FinishDestroy Doomed")));
	ASSERT_NE(Begin, INDEX_NONE);
	ASSERT_NE(Finish, INDEX_NONE);
	EXPECT_LT(Begin, Finish);
	EXPECT_EQ(StaticFindObject(UTestObject::StaticClass(), GetTransientPackage(), TEXT("Doomed")), nullptr);
}

TEST_F(GarbageCollectionTest, ReachableObjectKeepsItsOuterChainAlive)
{
	// Outer <- Middle <- Inner, and only Inner is rooted: nothing but the outer links hold the rest.
	UTestObject* Outer = Make(TEXT("Outer"));
	UTestObject* Middle = NewObject<UTestObject>(Outer, UTestObject::StaticClass(), FName(TEXT("Middle")));
	UTestObject* Inner = NewObject<UTestObject>(Middle, UTestObject::StaticClass(), FName(TEXT("Inner")));
	UTestObject* Sibling = NewObject<UTestObject>(Middle, UTestObject::StaticClass(), FName(TEXT("Sibling")));
	TWeakObjectPtr<UTestObject> WeakOuter(Outer), WeakMiddle(Middle), WeakSibling(Sibling);
	Inner->AddToRoot();

	CollectGarbage();
	EXPECT_EQ(WeakOuter.Get(), Outer);
	EXPECT_EQ(WeakMiddle.Get(), Middle);
	EXPECT_EQ(Inner->GetOuter(), Middle);
	EXPECT_EQ(WeakSibling.Get(), nullptr) << "an outer does not keep what it contains";

	Inner->RemoveFromRoot();
	CollectGarbage();
	EXPECT_EQ(WeakOuter.Get(), nullptr);
	EXPECT_EQ(WeakMiddle.Get(), nullptr);
}

TEST_F(GarbageCollectionTest, WeakPointerDoesNotResolveAnObjectThatReusedTheSlot)
{
	TWeakObjectPtr<UTestObject> Weak(Make(TEXT("First")));
	CollectGarbage();
	UTestObject* Second = Make(TEXT("Second"));
	Second->AddToRoot();
	EXPECT_EQ(Weak.Get(), nullptr);
	Second->RemoveFromRoot();
}

TEST_F(GarbageCollectionTest, RootedStrongHeldAndReferencedObjectsSurvive)
{
	UTestObject* Rooted = Make(TEXT("Rooted"));
	Rooted->AddToRoot();
	TStrongObjectPtr<UTestObject> Strong(Make(TEXT("Strong")));
	FTestHolderOfObjects Holder;
	Holder.Held = Make(TEXT("HeldByGCObject"));
	// Reachable only through the rooted object's reflected properties: a pointer, an array and a
	// structure inside an array.
	Rooted->Ref = Make(TEXT("ThroughPointer"));
	Rooted->Refs.Add(Make(TEXT("ThroughArray")));
	UTestHolder* Custom = NewObject<UTestHolder>();
	Rooted->Refs.Add(Custom);
	Custom->Unreflected = Make(TEXT("ThroughAddReferencedObjects"));
	UTestObject* Chained = static_cast<UTestObject*>(Rooted->Ref);
	Chained->Ref = Make(TEXT("TwoStepsAway"));
	UTestObject* Loose = Make(TEXT("Loose"));
	const TWeakObjectPtr<UTestObject> LooseWeak(Loose);

	const TCHAR* const Survivors[] = {TEXT("Rooted"), TEXT("Strong"), TEXT("HeldByGCObject"), TEXT("ThroughPointer"), TEXT("ThroughArray"),
		TEXT("ThroughAddReferencedObjects"), TEXT("TwoStepsAway")};
	TArray<TWeakObjectPtr<UObject>> Weak;
	for (const TCHAR* Name : Survivors)
	{
		Weak.Add(TWeakObjectPtr<UObject>(StaticFindObject(nullptr, GetTransientPackage(), Name)));
	}

	CollectGarbage();

	for (int32 Index = 0; Index < Weak.Num(); ++Index)
	{
		EXPECT_TRUE(Weak[Index].IsValid()) << TCHAR_TO_UTF8(Survivors[Index]);
		EXPECT_FALSE(Logged(TEXT("BeginDestroy ") + FString(Survivors[Index]))) << TCHAR_TO_UTF8(Survivors[Index]);
	}
	EXPECT_FALSE(LooseWeak.IsValid());
	EXPECT_TRUE(Logged(TEXT("BeginDestroy Loose")));

	// Letting go of each holder frees what it held.
	Strong.Reset();
	Holder.Held = nullptr;
	Rooted->RemoveFromRoot();
	CollectGarbage();
	for (int32 Index = 0; Index < Weak.Num(); ++Index)
	{
		EXPECT_FALSE(Weak[Index].IsValid()) << TCHAR_TO_UTF8(Survivors[Index]);
	}
}

TEST_F(GarbageCollectionTest, ClassesAndClassDefaultObjectsSurvive)
{
	UTestObject* Default = GetMutableDefault<UTestObject>();
	const TWeakObjectPtr<UTestObject> WeakDefault(Default);
	CollectGarbage();
	EXPECT_EQ(WeakDefault.Get(), Default);
	EXPECT_TRUE(UTestObject::StaticClass()->IsValidLowLevel());
	EXPECT_EQ(UTestObject::StaticClass()->GetDefaultObject(false), Default);
}

TEST_F(GarbageCollectionTest, KeepFlagsKeepObjects)
{
	UTestObject* Standalone = NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), FName(TEXT("Standalone")), RF_Standalone);
	const TWeakObjectPtr<UTestObject> Weak(Standalone);
	CollectGarbage(RF_Standalone);
	EXPECT_TRUE(Weak.IsValid());
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
}

TEST_F(GarbageCollectionTest, PendingKillObjectLooksGoneToWeakPointers)
{
	UTestObject* Object = Make(TEXT("Killed"));
	const TWeakObjectPtr<UTestObject> Weak(Object);
	Object->MarkPendingKill();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Weak.Get(true), Object);
	EXPECT_FALSE(IsValid(Object));
}

TEST_F(GarbageCollectionTest, ObjectBindingsOfDelegatesLapseWithTheObject)
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnNumber, int32);
	DECLARE_DELEGATE_OneParam(FNumberDelegate, int32);
	FOnNumber OnNumber;
	UTestObject* Listener = Make(TEXT("Listener"));
	int32 LambdaCalls = 0;
	OnNumber.AddUObject(Listener, &UTestObject::Listener);
	OnNumber.AddWeakLambda(Listener, [&LambdaCalls](int32) { ++LambdaCalls; });
	FNumberDelegate Single = FNumberDelegate::CreateUObject(Listener, &UTestObject::Listener);

	OnNumber.Broadcast(5);
	EXPECT_EQ(Listener->LastHeard, 5);
	EXPECT_EQ(LambdaCalls, 1);
	EXPECT_TRUE(Single.IsBound());
	EXPECT_TRUE(OnNumber.IsBoundToObject(Listener));

	CollectGarbage();

	EXPECT_FALSE(OnNumber.IsBound());
	EXPECT_FALSE(Single.IsBound());
	EXPECT_FALSE(Single.ExecuteIfBound(6));
	OnNumber.Broadcast(7);
	EXPECT_EQ(LambdaCalls, 1);
}

TEST_F(GarbageCollectionTest, StaleRawPointerInAPropertyIsNotFollowed)
{
	UTestObject* Keeper = Make(TEXT("Keeper"));
	Keeper->AddToRoot();
	Make(TEXT("Temporary"));
	CollectGarbage();
	// A raw pointer to an object gone earlier must not bring the collector down.
	Keeper->Ref = reinterpret_cast<UObject*>(static_cast<uintptr_t>(0x10));
	CollectGarbage();
	Keeper->Ref = nullptr;
	Keeper->RemoveFromRoot();
	CollectGarbage();
	EXPECT_TRUE(Logged(TEXT("BeginDestroy Keeper")));
}

TEST_F(GarbageCollectionTest, CollectionOnceWarmAllocatesNothing)
{
	// Kept: rooted objects, one of them referencing another, and one held by an FGCObject.
	TArray<UTestObject*> Kept;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		UTestObject* Object = Make(*FString::Printf(TEXT("Kept%d"), Index));
		Object->AddToRoot();
		Kept.Add(Object);
	}
	Kept[0]->Ref = Make(TEXT("Referenced"));
	FTestHolderOfObjects Holder;
	Holder.Held = Make(TEXT("Held"));

	// The first collection destroys garbage and grows the collector's storage to this many objects.
	for (int32 Index = 0; Index < 30; ++Index)
	{
		Make(*FString::Printf(TEXT("Garbage%d"), Index));
	}
	CollectGarbage();
	ASSERT_EQ(StaticFindObject(UTestObject::StaticClass(), GetTransientPackage(), TEXT("Garbage0")), nullptr);

	// A steady state, as between two collections of a running game: the collector's own work
	// allocates nothing (what destroyed objects do in their own BeginDestroy is theirs).
	NewCalls = 0;
	bCountingNews = true;
	CollectGarbage();
	bCountingNews = false;

	EXPECT_EQ(NewCalls, 0);
	EXPECT_NE(StaticFindObject(UTestObject::StaticClass(), GetTransientPackage(), TEXT("Referenced")), nullptr);
	EXPECT_NE(StaticFindObject(UTestObject::StaticClass(), GetTransientPackage(), TEXT("Held")), nullptr);
	for (UTestObject* Object : Kept)
	{
		Object->RemoveFromRoot();
	}
}
