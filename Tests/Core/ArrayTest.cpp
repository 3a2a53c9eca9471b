/*
 * Exercises TArray with the heap allocator and with inline allocators, through growth, removal,
 * insertion, copying, moving, searching and sorting. Many tests store FTracked elements, whose
 * static counters the ArrayTest fixture zeroes before a test and balances after it, so a lost or
 * doubly destroyed element fails even a test that looks only at values. Values() turns an array
 * into a std::vector for comparison and checks tracked elements on the way, and IsStoredInside()
 * tells inline storage from a heap block. Fatal paths run as death tests, in a child process, so
 * they leave the parent's arrays and counters alone.
 */
#include "Containers/Array.h"
#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
	// The counters are static and shared by the whole process, so a test that uses FTracked has to
	// run under this fixture to start from zero.
	class ArrayTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FTracked::ResetCounters(); }
		// Runs after the test body has returned, when its local arrays are already destroyed; that
		// is why the live count must be exactly zero here.
		void TearDown() override
		{
			EXPECT_EQ(FTracked::Live, 0) << "leaked or over-destroyed elements";
			EXPECT_EQ(FTracked::Errors, 0) << "an element was used after destruction or moved bitwise";
			EXPECT_EQ(FTracked::Constructions, FTracked::Destructions);
		}
	};

	// Compares addresses: the data pointer must fall within the bytes of the array object itself.
	// A null data pointer, as an emptied heap array has, gives false; an empty inline array gives
	// true.
	template<typename ArrayType>
	bool IsStoredInside(const ArrayType& Array)
	{
		const auto* Begin = reinterpret_cast<const unsigned char*>(&Array);
		const auto* Data = reinterpret_cast<const unsigned char*>(Array.GetData());
		return Data >= Begin && Data < Begin + sizeof(Array);
	}

	template<typename ArrayType>
	std::vector<int32> Values(const ArrayType& Array)
	{
		std::vector<int32> Result;
		for (const auto& Element : Array)
		{
			// Decided at compile time, since only FTracked has IsIntact() and Value; other element
			// types must convert to int32.
			if constexpr (std::is_same_v<std::decay_t<decltype(Element)>, FTracked>)
			{
				EXPECT_TRUE(Element.IsIntact());
				Result.push_back(Element.Value);
			}
			else
			{
				Result.push_back(Element);
			}
		}
		return Result;
	}

	// Emplace builds each element in place from the integer, which is also why Value can be any
	// int32 without a temporary FTracked.
	TArray<FTracked> MakeTracked(std::initializer_list<int32> InValues)
	{
		TArray<FTracked> Result;
		for (int32 Value : InValues)
		{
			Result.Emplace(Value);
		}
		return Result;
	}
}

TEST_F(ArrayTest, GrowthIsGeometricAndNeverBelowNum)
{
	TArray<int32> Array;
	std::set<int32> Capacities;
	for (int32 Index = 0; Index < 200000; ++Index)
	{
		EXPECT_EQ(Array.Add(Index), Index);
		ASSERT_GE(Array.Max(), Array.Num());
		// A set keeps each distinct capacity once, so its final size counts the growth steps
		// rather than the adds.
		Capacities.insert(Array.Max());
	}
	// 1.375x growth reaches 200000 in a few dozen steps; linear growth would need thousands.
	EXPECT_LT(Capacities.size(), 50u);
	EXPECT_EQ(Array[123456], 123456);
}

TEST_F(ArrayTest, IndexOutOfBoundsIsFatalAndNamesIndexAndSize)
{
	TArray<int32> Array = {1, 2, 3};
	EXPECT_DEATH(Array[5], "Array index out of bounds: 5 from an array of size 3");
	EXPECT_DEATH(Array[-1], "Array index out of bounds: -1 from an array of size 3");
	TArray<int32> Empty;
	// On an empty array Last() asks for index 0 - 1, hence the -1 in the message.
	EXPECT_DEATH(Empty.Last(), "Array index out of bounds: -1 from an array of size 0");
	// Index 2 is valid, but a count of 2 would also cover index 3, one past the end.
	EXPECT_DEATH(Array.RemoveAt(2, 2), "remove out of bounds");
	// Index 3 would be allowed, as inserting at Num() appends; 4 would leave a gap.
	EXPECT_DEATH(Array.Insert(7, 4), "Insert index 4 out of range for an array of size 3");
}

TEST_F(ArrayTest, InlineAllocatorKeepsElementsInsideUntilItSpills)
{
	TArray<FTracked, TInlineAllocator<4>> Array;
	// The inline slots count as capacity before anything is added.
	EXPECT_EQ(Array.Max(), 4);
	for (int32 Value = 0; Value < 4; ++Value)
	{
		Array.Emplace(Value);
		EXPECT_TRUE(IsStoredInside(Array)) << "element " << Value;
	}
	EXPECT_EQ(Array.Max(), 4);
	// Only heap memory is counted, so elements held inline report zero bytes.
	EXPECT_EQ(Array.GetAllocatedSize(), 0u);

	// The fifth element does not fit in four slots, so all five must now live on the heap.
	Array.Emplace(4);
	EXPECT_FALSE(IsStoredInside(Array));
	EXPECT_GT(Array.Max(), 4);
	for (int32 Value = 5; Value < 40; ++Value)
	{
		Array.Emplace(Value);
	}
	// The size alone is compared, but Values() also verifies that every element came through the
	// spill and later growths intact.
	EXPECT_EQ(Values(Array).size(), 40u);
	EXPECT_EQ(Array[39].Value, 39);

	// Shrinking to what fits brings the elements back inside.
	Array.RemoveAt(3, 37);
	// Removing 37 of the 40 elements leaves 3, which fit in the four inline slots again.
	EXPECT_TRUE(IsStoredInside(Array));
	EXPECT_EQ(Array.Max(), 4);
	EXPECT_EQ(Values(Array), (std::vector<int32>{0, 1, 2}));
}

TEST_F(ArrayTest, InlineArrayCopiesAndMovesKeepElementsIntact)
{
	using FInlineArray = TArray<FTracked, TInlineAllocator<4>>;
	// The counts cover an empty, a partly filled and an exactly full inline buffer, and 9 for an
	// array that has spilled to the heap.
	for (int32 Count : {0, 3, 4, 9})
	{
		SCOPED_TRACE(Count);
		FInlineArray Source;
		std::vector<int32> Expected;
		for (int32 Value = 0; Value < Count; ++Value)
		{
			Source.Emplace(Value * 10);
			Expected.push_back(Value * 10);
		}
		const bool bWasInline = IsStoredInside(Source);
		// Taken before the move, because afterwards Source no longer points at the block.
		const FTracked* SourceData = Source.GetData();

		FInlineArray Copy(Source);
		EXPECT_EQ(Values(Copy), Expected);
		EXPECT_EQ(Values(Source), Expected);
		EXPECT_EQ(IsStoredInside(Copy), Count <= 4);

		FInlineArray Moved(MoveTemp(Source));
		EXPECT_EQ(Values(Moved), Expected);
		EXPECT_EQ(Source.Num(), 0);
		// A move keeps the kind of storage. An inline buffer is part of its array object and
		// cannot change owner, so those elements are moved one by one; only a heap block can be
		// handed over.
		EXPECT_EQ(IsStoredInside(Moved), bWasInline);
		if (!bWasInline)
		{
			EXPECT_EQ(Moved.GetData(), SourceData) << "a heap block should be stolen, not copied";
		}

		FInlineArray Assigned;
		// Gives the target an element of its own, so the assignment has something to destroy; if
		// it were merely overwritten, the counters would not balance.
		Assigned.Emplace(99);
		Assigned = Copy;
		EXPECT_EQ(Values(Assigned), Expected);
		// Makes the target differ from Expected again, so the move assignment below cannot pass by
		// doing nothing.
		Assigned.Emplace(100);
		Assigned = MoveTemp(Moved);
		EXPECT_EQ(Values(Assigned), Expected);
		EXPECT_EQ(Moved.Num(), 0);

		// A moved-from array is usable again.
		Moved.Emplace(7);
		EXPECT_EQ(Values(Moved), std::vector<int32>{7});
		// Copy and Assigned hold Count elements each, Moved holds the new one and Source none: for
		// a Count of 9 that is 9 + 9 + 1 = 19.
		EXPECT_EQ(FTracked::Live, Count * 2 + 1);
	}
}

TEST_F(ArrayTest, MoveStealsTheHeapBlockAndCopyDuplicates)
{
	TArray<FTracked> Source = MakeTracked({1, 2, 3});
	const FTracked* Data = Source.GetData();
	// Snapshot after the source is filled, so that any element constructed by the move shows up as
	// a difference.
	const int32 Constructions = FTracked::Constructions;

	TArray<FTracked> Moved(MoveTemp(Source));
	EXPECT_EQ(Moved.GetData(), Data);
	EXPECT_EQ(FTracked::Constructions, Constructions) << "moving an array must not touch its elements";
	EXPECT_TRUE(Source.IsEmpty());
	EXPECT_EQ(Source.Max(), 0);

	TArray<FTracked> Copy = Moved;
	EXPECT_NE(Copy.GetData(), Moved.GetData());
	EXPECT_TRUE(Copy == Moved);
	// Writing to the copy must leave Moved untouched, which proves that the two share no storage.
	Copy[0].Value = 5;
	EXPECT_FALSE(Copy == Moved);
	EXPECT_EQ(Moved[0].Value, 1);
}

TEST_F(ArrayTest, SetNumUninitializedLeavesMemoryAndCapacityAlone)
{
	TArray<uint32> Array;
	Array.SetNum(64);
	for (uint32& Element : Array)
	{
		EXPECT_EQ(Element, 0u) << "SetNum value-initialises";
		// Leaves a recognisable pattern in the block, to be looked for after the array has been
		// emptied and resized.
		Element = 0xABABABAB;
	}
	const int32 Max = Array.Max();
	const uint32* Data = Array.GetData();

	// Reset drops the elements but keeps the block, so the pattern should still be there when the
	// same 64 slots come back into use.
	Array.Reset();
	EXPECT_EQ(Array.Max(), Max);
	Array.SetNumUninitialized(64);
	EXPECT_EQ(Array.Max(), Max);
	EXPECT_EQ(Array.GetData(), Data);
	for (uint32 Element : Array)
	{
		EXPECT_EQ(Element, 0xABABABABu) << "SetNumUninitialized must not write the new elements";
	}

	// Going from 64 elements to 1 would leave much slack; the false argument forbids giving it
	// back.
	Array.SetNumUninitialized(1, /*bAllowShrinking=*/false);
	EXPECT_EQ(Array.Max(), Max);
	// Growing to exactly the capacity uses up the slack and needs no new block, so the data
	// pointer stays the same.
	Array.SetNumUninitialized(Max);
	EXPECT_EQ(Array.Max(), Max);
	EXPECT_EQ(Array.GetData(), Data);
}

// Each row sets a size, changes it and checks whether capacity fell. Permission to shrink does not
// force it: 1000 to 990 and 20 to 2 both keep their block.
TEST_F(ArrayTest, SetNumWithAndWithoutShrinking)
{
	struct FCase
	{
		int32 From;
		int32 To;
		bool bAllowShrinking;
		bool bExpectShrunk;
	};
	const FCase Cases[] = {
		{1000, 10, false, false},
		{1000, 10, true, true},
		{1000, 0, true, true},
		{1000, 990, true, false}, // little slack: not worth a reallocation
		{20, 2, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.From << " -> " << Case.To << " shrinking " << Case.bAllowShrinking);
		TArray<FTracked> Array;
		Array.SetNum(Case.From);
		const int32 Max = Array.Max();
		Array.SetNum(Case.To, Case.bAllowShrinking);
		EXPECT_EQ(Array.Num(), Case.To);
		EXPECT_EQ(FTracked::Live, Case.To);
		EXPECT_EQ(Array.Max() < Max, Case.bExpectShrunk);
		EXPECT_GE(Array.Max(), Case.To);
		// Growing back after the cut must construct fresh elements, so the last one reads 0
		// whether or not the block was replaced.
		Array.SetNum(Case.From);
		EXPECT_EQ(FTracked::Live, Case.From);
		EXPECT_EQ(Array[Case.From - 1].Value, 0);
	}
}

TEST_F(ArrayTest, ResetKeepsCapacityEmptyReleasesIt)
{
	TArray<FTracked> Array = MakeTracked({1, 2, 3, 4, 5, 6});
	const int32 Max = Array.Max();
	const FTracked* Data = Array.GetData();

	Array.Reset();
	EXPECT_EQ(Array.Num(), 0);
	EXPECT_EQ(FTracked::Live, 0);
	EXPECT_EQ(Array.Max(), Max);
	Array.Emplace(1);
	// The first add after Reset reuses the old block, so the address has not changed.
	EXPECT_EQ(Array.GetData(), Data);

	// Reset with a size above the current capacity has to grow the storage, even though no
	// elements remain.
	Array.Reset(Max + 50);
	EXPECT_GE(Array.Max(), Max + 50);

	Array.Emplace(1);
	Array.Empty();
	EXPECT_EQ(FTracked::Live, 0);
	EXPECT_EQ(Array.Max(), 0);
	EXPECT_EQ(Array.GetData(), nullptr);

	// Empty with an argument drops the elements and leaves room for exactly that many; Shrink then
	// releases it because nothing is stored.
	Array.Empty(10);
	EXPECT_EQ(Array.Max(), 10);
	Array.Shrink();
	EXPECT_EQ(Array.Max(), 0);
	Array.Reserve(30);
	EXPECT_EQ(Array.Max(), 30);
}

TEST_F(ArrayTest, RemoveAtDestroysRemovedElementsAndKeepsOrder)
{
	TArray<FTracked> Array = MakeTracked({0, 1, 2, 3, 4, 5, 6});
	const int32 Destructions = FTracked::Destructions;
	Array.RemoveAt(1, 2);
	EXPECT_EQ(Values(Array), (std::vector<int32>{0, 3, 4, 5, 6}));
	EXPECT_EQ(FTracked::Live, 5);
	// A lower bound, since closing the gap may also destroy moved-from elements besides the two
	// removed.
	EXPECT_GE(FTracked::Destructions, Destructions + 2);

	// The last element fills the hole: 6 replaces 0, giving 6, 3, 4, 5, so order is not kept.
	Array.RemoveAtSwap(0);
	EXPECT_EQ(Values(Array), (std::vector<int32>{6, 3, 4, 5}));
	// Removes 3 and 4. Only 5 lies behind the hole, so one element moves to fill two places.
	Array.RemoveAtSwap(1, 2);
	EXPECT_EQ(Values(Array), (std::vector<int32>{6, 5}));
	// Removing the last element leaves nothing to move into its place.
	Array.RemoveAtSwap(1);
	EXPECT_EQ(Values(Array), (std::vector<int32>{6}));
	EXPECT_EQ(FTracked::Live, 1);

	FTracked Popped = Array.Pop();
	EXPECT_EQ(Popped.Value, 6);
	EXPECT_TRUE(Array.IsEmpty());
}

TEST_F(ArrayTest, RemoveByValueAndPredicate)
{
	TArray<FTracked> Array = MakeTracked({1, 2, 1, 3, 1, 4});
	EXPECT_EQ(Array.Remove(FTracked(1)), 3);
	EXPECT_EQ(Values(Array), (std::vector<int32>{2, 3, 4}));
	EXPECT_EQ(Array.RemoveSingle(FTracked(3)), 1);
	EXPECT_EQ(Array.RemoveSingle(FTracked(3)), 0);
	EXPECT_EQ(Values(Array), (std::vector<int32>{2, 4}));

	Array = MakeTracked({1, 2, 3, 4, 5, 6});
	EXPECT_EQ(Array.RemoveAll([](const FTracked& Element) { return Element.Value % 2 == 0; }), 3);
	EXPECT_EQ(Values(Array), (std::vector<int32>{1, 3, 5}));
	// Unlike Remove, this fills the hole from the end: 1, 3, 5 becomes 5, 3.
	EXPECT_EQ(Array.RemoveSwap(FTracked(1)), 1);
	EXPECT_EQ(Values(Array), (std::vector<int32>{5, 3}));
	EXPECT_EQ(FTracked::Live, 2);

	// The argument refers to an element of the array itself, which the removal would change while
	// still comparing against it; this is refused as fatal.
	EXPECT_DEATH(Array.Remove(Array[0]), "Removal by value of element 0");
}

TEST_F(ArrayTest, InsertShiftsElementsAndAcceptsItsOwnElements)
{
	TArray<FTracked> Array = MakeTracked({1, 2, 3});
	EXPECT_EQ(Array.Insert(FTracked(0), 0), 0);
	EXPECT_EQ(Array.Insert(FTracked(9), 4), 4);
	// The inserted value lives in the array being shifted, so it must be kept from being
	// overwritten before it is copied. Here 0, 1, 2, 3, 9 becomes 0, 1, 1, 2, 3, 9.
	Array.Insert(Array[1], 2);
	EXPECT_EQ(Values(Array), (std::vector<int32>{0, 1, 1, 2, 3, 9}));

	TArray<FTracked> Other = MakeTracked({7, 8});
	Array.Insert(Other, 1);
	EXPECT_EQ(Values(Array), (std::vector<int32>{0, 7, 8, 1, 1, 2, 3, 9}));
	// The source range is the array's own last two elements, 3 and 9, which themselves move when
	// room is made at the front.
	Array.Insert(Array.GetData() + 6, 2, 0);
	EXPECT_EQ(Values(Array), (std::vector<int32>{3, 9, 0, 7, 8, 1, 1, 2, 3, 9}));
	// Ten elements in Array and the two still in Other, which the insert copied from.
	EXPECT_EQ(FTracked::Live, 12);

	TArray<int32> Ints = {1, 2};
	Ints.InsertZeroed(1, 2);
	Ints.Insert({5, 6}, 0);
	EXPECT_EQ(Values(Ints), (std::vector<int32>{5, 6, 1, 0, 0, 2}));
}

// Add receives a reference into the storage that a growth replaces, so the value has to outlive
// the old block. A hundred passes of two adds cross several growths.
TEST_F(ArrayTest, AddingItsOwnElementSurvivesReallocation)
{
	TArray<FTracked> Array;
	Array.Emplace(42);
	for (int32 Step = 0; Step < 100; ++Step)
	{
		Array.Add(Array[0]);
		Array.Add(Array.Last());
	}
	for (const FTracked& Element : Array)
	{
		ASSERT_EQ(Element.Value, 42);
	}

	TArray<int32> Ints = {1, 2, 3};
	Ints.Append(Ints);
	// Appends the elements at index 1 and 2 of the array itself, 2 and 3.
	Ints.Append(Ints.GetData() + 1, 2);
	EXPECT_EQ(Values(Ints), (std::vector<int32>{1, 2, 3, 1, 2, 3, 2, 3}));
}

TEST_F(ArrayTest, AddVariantsReturnTheFirstNewIndex)
{
	TArray<int32> Array;
	EXPECT_EQ(Array.AddUninitialized(3), 0);
	// Uninitialised elements have to be assigned before anything reads them.
	Array[0] = Array[1] = Array[2] = 1;
	EXPECT_EQ(Array.AddZeroed(2), 3);
	EXPECT_EQ(Array.AddDefaulted(), 5);
	EXPECT_EQ(Array.Num(), 6);
	EXPECT_EQ(Array[3], 0);
	EXPECT_EQ(Array[5], 0);
	// The value 0 is already present, first at index 3, so that index is returned and nothing is
	// added; 17 is new and lands at index 6.
	EXPECT_EQ(Array.AddUnique(0), 3);
	EXPECT_EQ(Array.AddUnique(17), 6);
	EXPECT_EQ(Array.Emplace(18), 7);
	EXPECT_EQ(Array.EmplaceGetRef(19), 19);
	Array.Append({20, 21});
	EXPECT_EQ(Array.Top(), 21);
	EXPECT_EQ(Array.Last(1), 20);

	// The value comes first and the count second: three elements of 4, replacing the earlier
	// contents.
	Array.Init(4, 3);
	EXPECT_EQ(Values(Array), (std::vector<int32>{4, 4, 4}));

	TArray<FTracked> Tracked;
	Tracked.Init(FTracked(8), 5);
	// The fill value is an element of the array being refilled, so it must survive the destruction
	// of the old contents.
	Tracked.Init(Tracked[1], 2);
	EXPECT_EQ(Values(Tracked), (std::vector<int32>{8, 8}));
	Tracked.Reset();
	Tracked.AddDefaulted(3);
	Tracked += MakeTracked({4, 5});
	TArray<FTracked> Tail = MakeTracked({6});
	// The moving form of Append takes the elements out of Tail and leaves it empty.
	Tracked.Append(MoveTemp(Tail));
	EXPECT_TRUE(Tail.IsEmpty());
	EXPECT_EQ(Values(Tracked), (std::vector<int32>{0, 0, 0, 4, 5, 6}));
}

TEST_F(ArrayTest, GetRefAddsReturnTheNewElementWhenTheAddMovesTheStorage)
{
	// Each helper is called on a full array kept inline, so the add must move the elements to
	// the heap: the reference has to point into the new storage, not the buffer left behind.
	using FSmallArray = TArray<int32, TInlineAllocator<2>>;
	struct FCase
	{
		const char* Name;
		int32& (*AddGetRef)(FSmallArray&);
		int32 ExpectedValue;
	};
	// Lambdas without captures convert to the plain function pointers in FCase. The explicit
	// int32& return type is needed, as a deduced one would be int32 by value.
	const FCase Cases[] = {
		{"EmplaceGetRef", [](FSmallArray& Array) -> int32& { return Array.EmplaceGetRef(7); }, 7},
		{"Add_GetRef(const&)", [](FSmallArray& Array) -> int32& { const int32 Value = 8; return Array.Add_GetRef(Value); }, 8},
		{"Add_GetRef(&&)", [](FSmallArray& Array) -> int32& { return Array.Add_GetRef(9); }, 9},
		{"AddDefaulted_GetRef", [](FSmallArray& Array) -> int32& { return Array.AddDefaulted_GetRef(); }, 0},
		{"AddZeroed_GetRef", [](FSmallArray& Array) -> int32& { return Array.AddZeroed_GetRef(); }, 0},
	};
	for (const FCase& Case : Cases)
	{
		FSmallArray Array = {1, 2};
		// The case means something only if the array is full, so that the next add has to leave
		// the inline buffer.
		ASSERT_EQ(Array.Num(), Array.Max()) << Case.Name;
		int32& Added = Case.AddGetRef(Array);
		EXPECT_EQ(&Added, &Array.Last()) << Case.Name << " returned a reference outside the new element";
		// A reference to anywhere else may point at storage no longer in use, so the checks that
		// read and write through it are skipped.
		if (&Added != &Array.Last())
		{
			continue;
		}
		EXPECT_FALSE(IsStoredInside(Array)) << Case.Name;
		EXPECT_EQ(Added, Case.ExpectedValue) << Case.Name;
		// Writes through the reference and reads back by index, which shows that both reach the
		// same element.
		Added = 42;
		EXPECT_EQ(Array[2], 42) << Case.Name;
		EXPECT_EQ(Array[0], 1) << Case.Name;
	}

	// Objects whose moves are tracked too: the reference is to a live, constructed element.
	TArray<FTracked> Tracked;
	Tracked.Add(FTracked(1));
	// Fills the remaining slack, so the following add must reallocate.
	Tracked.SetNum(Tracked.Max());
	FTracked& Defaulted = Tracked.AddDefaulted_GetRef();
	ASSERT_EQ(&Defaulted, &Tracked.Last());
	EXPECT_TRUE(Defaulted.IsIntact());
}

TEST_F(ArrayTest, SearchesFindByValueKeyAndPredicate)
{
	const TArray<int32> Array = {5, 7, 9, 7};
	int32 Index = 0;
	EXPECT_EQ(Array.Find(7), 1);
	EXPECT_EQ(Array.FindLast(7), 3);
	EXPECT_EQ(Array.Find(8), INDEX_NONE);
	EXPECT_TRUE(Array.Find(9, Index));
	EXPECT_EQ(Index, 2);
	// A failed search also writes the output, replacing the 2 left by the previous call with
	// INDEX_NONE.
	EXPECT_FALSE(Array.Find(4, Index));
	EXPECT_EQ(Index, INDEX_NONE);
	EXPECT_TRUE(Array.Contains(5));
	EXPECT_FALSE(Array.Contains(6));
	EXPECT_EQ(Array.IndexOfByKey(9), 2);
	// Both 7s and the 9 satisfy the predicate; the lowest index is returned.
	EXPECT_EQ(Array.IndexOfByPredicate([](int32 Value) { return Value > 6; }), 1);
	EXPECT_EQ(Array.FindByKey(9), Array.GetData() + 2);
	EXPECT_EQ(Array.FindByKey(10), nullptr);
	EXPECT_EQ(Array.FindByPredicate([](int32 Value) { return Value > 100; }), nullptr);
	EXPECT_TRUE(Array.ContainsByPredicate([](int32 Value) { return Value == 9; }));
	EXPECT_EQ(Values(Array.FilterByPredicate([](int32 Value) { return Value != 7; })), (std::vector<int32>{5, 9}));
	EXPECT_TRUE(Array.IsValidIndex(3));
	EXPECT_FALSE(Array.IsValidIndex(4));
	EXPECT_FALSE(Array.IsValidIndex(-1));
}

TEST_F(ArrayTest, SortOrdersValuesAndPointedToValues)
{
	TArray<FTracked> Array = MakeTracked({5, 3, 8, 1, 9, 2});
	Array.Sort();
	EXPECT_EQ(Values(Array), (std::vector<int32>{1, 2, 3, 5, 8, 9}));
	Array.Sort([](const FTracked& A, const FTracked& B) { return A.Value > B.Value; });
	EXPECT_EQ(Values(Array), (std::vector<int32>{9, 8, 5, 3, 2, 1}));

	struct FKeyed
	{
		int32 Key;
		int32 Order;
	};
	// Order records the starting position. Equal keys must keep it: key 1 yields 1, 3 and key 2
	// yields 0, 2, 4.
	TArray<FKeyed> Keyed = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {2, 4}};
	Keyed.StableSort([](const FKeyed& A, const FKeyed& B) { return A.Key < B.Key; });
	std::vector<int32> Orders;
	for (const FKeyed& Item : Keyed)
	{
		Orders.push_back(Item.Order);
	}
	EXPECT_EQ(Orders, (std::vector<int32>{1, 3, 0, 2, 4}));

	int32 A = 3, B = 1, C = 2;
	TArray<int32*> Pointers = {&A, &B, &C};
	// Pointers are ordered by the integers they point to, not by address: B (1), C (2), A (3).
	Pointers.Sort();
	EXPECT_EQ(Pointers[0], &B);
	EXPECT_EQ(Pointers[2], &A);

	Array.Swap(0, 5);
	EXPECT_EQ(Array[0].Value, 1);
	EXPECT_EQ(Array[5].Value, 9);
}
