/*
 * Follows single objects through creation, replacement, transfer and release, and checks after
 * each step how many are still alive. The counters are static and shared by the tests, so each
 * test that uses one sets it to zero before it creates anything.
 */
#include "Containers/Array.h"
#include "Templates/UniquePtr.h"
#include "TrackedElement.h"

#include <gtest/gtest.h>

namespace
{
	struct FBase
	{
		static inline int32 Destroyed = 0;
		// Runs for an FDerived too, so one count covers both types.
		virtual ~FBase() { ++Destroyed; }
	};
	struct FDerived : FBase
	{
		explicit FDerived(int32 InValue) : Value(InValue) {}
		int32 Value;
	};
}

TEST(UniquePtrTest, OwnsItsObjectUntilResetReleasedOrDestroyed)
{
	FTracked::ResetCounters();
	{
		TUniquePtr<FTracked> Ptr = MakeUnique<FTracked>(3);
		EXPECT_TRUE(Ptr.IsValid());
		EXPECT_EQ(Ptr->Value, 3);
		EXPECT_EQ(FTracked::Live, 1);

		// The argument is built before Reset runs, so two objects exist briefly; the count of 1
		// shows that the old one was deleted.
		Ptr.Reset(new FTracked(4));
		EXPECT_EQ(FTracked::Live, 1);
		EXPECT_EQ((*Ptr).Value, 4);

		TUniquePtr<FTracked> Other = MoveTemp(Ptr);
		EXPECT_FALSE(Ptr.IsValid());
		EXPECT_TRUE(Ptr == nullptr);
		EXPECT_EQ(Other->Value, 4);

		FTracked* Raw = Other.Release();
		EXPECT_FALSE(Other.IsValid());
		EXPECT_EQ(FTracked::Live, 1);
		delete Raw;

		Other = MakeUnique<FTracked>(5);
		Other = nullptr;
		EXPECT_EQ(FTracked::Live, 0);
		// Left in a moved-from pointer on purpose of the last check: only the end of the scope can
		// destroy it.
		Ptr = MakeUnique<FTracked>(6);
	}
	EXPECT_EQ(FTracked::Live, 0);
}

TEST(UniquePtrTest, DerivedConvertsToBaseAndDeletesThroughIt)
{
	FBase::Destroyed = 0;
	{
		TUniquePtr<FBase> Base = MakeUnique<FDerived>(2);
		EXPECT_EQ(static_cast<FDerived*>(Base.Get())->Value, 2);
		Base = MakeUnique<FDerived>(3);
		EXPECT_EQ(FBase::Destroyed, 1);
	}
	EXPECT_EQ(FBase::Destroyed, 2);
}

TEST(UniquePtrTest, ArraysOfUniquePointersKeepOwnershipWhileGrowing)
{
	FTracked::ResetCounters();
	{
		TArray<TUniquePtr<FTracked>> Owners;
		for (int32 Value = 0; Value < 100; ++Value)
		{
			Owners.Add(MakeUnique<FTracked>(Value));
		}
		Owners.RemoveAt(10, 10);
		Owners.Insert(MakeUnique<FTracked>(-1), 0);
		EXPECT_EQ(FTracked::Live, 91);
		EXPECT_EQ(Owners[0]->Value, -1);
		// Removal moves the value 20 to index 10, and the insertion at the front shifts it to 11.
		// The live count is 100 - 10 + 1 = 91.
		EXPECT_EQ(Owners[11]->Value, 20);

		TUniquePtr<int32[]> Numbers = MakeUnique<int32[]>(4);
		// Elements start at zero although no value was given.
		EXPECT_EQ(Numbers[3], 0);
		Numbers[3] = 9;
		EXPECT_EQ(Numbers.Get()[3], 9);
	}
	EXPECT_EQ(FTracked::Live, 0);
}
