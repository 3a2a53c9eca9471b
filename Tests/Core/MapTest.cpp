/*
 * Exercises TMap through insertion, lookup, removal, sorting, copying and clearing, with key types
 * that differ in how they hash. Many tests store FTracked values, whose Live and Errors counters
 * show whether values are destroyed the right number of times. The MapTest fixture resets those
 * counters before a test and checks them after the test's local maps are gone. KeysInOrder turns
 * iteration order into a vector, so order can be compared as well as content.
 */
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace MapTestKeys
{
	// A key type whose hash is found by argument-dependent lookup in its own namespace.
	struct FCoordinate
	{
		int32 X = 0;
		int32 Y = 0;
		bool operator==(const FCoordinate& Other) const { return X == Other.X && Y == Other.Y; }
	};

	// Shows that the map really calls the overload below; reset it before counting.
	inline int32 CoordinateHashCalls = 0;

	// The inner calls need the leading ::, because this function hides the global GetTypeHash by
	// name and an int32 argument brings in no namespace to search.
	inline uint32 GetTypeHash(const FCoordinate& Coordinate)
	{
		++CoordinateHashCalls;
		return HashCombine(::GetTypeHash(Coordinate.X), ::GetTypeHash(Coordinate.Y));
	}

	// A key whose every value lands in one bucket: every lookup walks one long chain.
	struct FCollidingKey
	{
		int32 Id = 0;
		bool operator==(const FCollidingKey& Other) const { return Id == Other.Id; }
		// With one constant hash, equality alone tells keys apart. As a friend defined in the
		// class, it is found only through its argument type.
		friend uint32 GetTypeHash(const FCollidingKey&) { return 7; }
	};

	// Has no GetTypeHash of its own here, so a map keyed by it relies on general support for
	// enums.
	enum class EColour : uint8
	{
		Red,
		Green,
		Blue
	};
}

namespace
{
	using MapTestKeys::FCollidingKey;
	using MapTestKeys::FCoordinate;

	template<typename MapType>
	std::vector<typename MapType::KeyType> KeysInOrder(const MapType& Map)
	{
		std::vector<typename MapType::KeyType> Keys;
		for (const auto& Pair : Map)
		{
			Keys.push_back(Pair.Key);
		}
		return Keys;
	}

	// The counters are static, so they are shared by all tests that use FTracked. TearDown runs
	// after the test body has returned, when its local maps and values are already destroyed; a
	// Live count other than zero then means a leak or a double destruction.
	class MapTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FTracked::ResetCounters(); }
		void TearDown() override
		{
			EXPECT_EQ(FTracked::Live, 0);
			EXPECT_EQ(FTracked::Errors, 0);
		}
	};
}

TEST_F(MapTest, IteratesInInsertionOrderWhileGrowing)
{
	std::vector<int32> Keys(3000);
	for (int32 Index = 0; Index < int32(Keys.size()); ++Index)
	{
		// The keys are distinct: 7919 and 100003 have no common factor and there are fewer than
		// 100003 indices. The largest product, 2999 * 7919, is about 23.7 million and fits in
		// int32.
		Keys[Index] = Index * 7919 % 100003;
	}
	// Mixes the keys so that insertion order differs from the order they were generated in; the
	// fixed seed keeps a failure repeatable.
	std::shuffle(Keys.begin(), Keys.end(), std::mt19937(42));

	TMap<int32, int32> Map;
	for (int32 Index = 0; Index < int32(Keys.size()); ++Index)
	{
		// The value is the position of insertion, so iteration must yield 0, 1, 2 and so on, and
		// each lookup can be checked against its index.
		Map.Add(Keys[Index], Index);
	}
	EXPECT_EQ(Map.Num(), 3000);
	EXPECT_EQ(KeysInOrder(Map), Keys);
	int32 Expected = 0;
	for (auto It = Map.CreateConstIterator(); It; ++It)
	{
		EXPECT_EQ(It.Value(), Expected++);
	}
	for (int32 Index = 0; Index < int32(Keys.size()); ++Index)
	{
		ASSERT_NE(Map.Find(Keys[Index]), nullptr);
		EXPECT_EQ(*Map.Find(Keys[Index]), Index);
	}
}

TEST_F(MapTest, AddReplacesTheValueInPlace)
{
	TMap<int32, FTracked> Map;
	Map.Add(3, FTracked(30));
	Map.Add(1, FTracked(10));
	Map.Add(2, FTracked(20));
	// Key 1 keeps its place between 3 and 2, and Live stays at 3 because the old value doesn't
	// linger beside the new one.
	FTracked& Replaced = Map.Add(1, FTracked(11));
	EXPECT_EQ(Replaced.Value, 11);
	EXPECT_EQ(Map.Num(), 3);
	EXPECT_EQ(FTracked::Live, 3);
	EXPECT_EQ(Map.FindChecked(1).Value, 11);
	EXPECT_EQ(KeysInOrder(Map), (std::vector<int32>{3, 1, 2}));

	// Adding a key alone creates a default value and returns a reference to it, ready to be filled
	// in.
	Map.Add(4).Value = 40;
	EXPECT_EQ(Map[4].Value, 40);
	EXPECT_EQ(Map.Emplace(5, 50).Value, 50);
	EXPECT_EQ(Map.Add(TPair<int32, FTracked>(6, FTracked(60))).Value, 60);
}

TEST_F(MapTest, FindReturnsNullForAbsentKeys)
{
	TMap<int32, int32> Map = {{1, 100}, {2, 200}};
	const TMap<int32, int32>& ConstMap = Map;
	EXPECT_EQ(Map.Find(3), nullptr);
	EXPECT_EQ(ConstMap.Find(0), nullptr);
	ASSERT_NE(ConstMap.Find(2), nullptr);
	EXPECT_EQ(*ConstMap.Find(2), 200);
	EXPECT_EQ(Map.FindRef(1), 100);
	// An absent key yields a default value, here 0, which looks the same as a stored 0. Use Find
	// or Contains where the difference matters.
	EXPECT_EQ(Map.FindRef(9), 0);
	EXPECT_TRUE(Map.Contains(1));
	EXPECT_FALSE(Map.Contains(9));
	// Searches by value and returns a pointer to the key, or null.
	EXPECT_EQ(*Map.FindKey(200), 2);
	EXPECT_EQ(Map.FindKey(300), nullptr);

	TMap<int32, int32> Empty;
	EXPECT_EQ(Empty.Find(1), nullptr);
	EXPECT_FALSE(Empty.Contains(1));
	// The count of 2 also shows that the failed lookups above added nothing.
	EXPECT_DEATH(Map.FindChecked(7), "Key not found in a map of 2 entries");
}

TEST_F(MapTest, FindOrAddAddsOnlyWhenAbsent)
{
	TMap<int32, TArray<int32>> Map;
	Map.FindOrAdd(5).Add(1);
	Map.FindOrAdd(5).Add(2);
	Map.FindOrAdd(6);
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_EQ(Map[5], (TArray<int32>{1, 2}));
	EXPECT_TRUE(Map[6].IsEmpty());

	TMap<int32, int32> Counts;
	EXPECT_EQ(Counts.FindOrAdd(1, 10), 10);
	EXPECT_EQ(Counts.FindOrAdd(1, 20), 10) << "an existing value is kept";
	// A new int32 value starts at zero, so counting needs no separate first step: 0 becomes 1.
	++Counts.FindOrAdd(2);
	EXPECT_EQ(Counts[2], 1);
}

TEST_F(MapTest, RemoveKeepsEveryOtherKeyReachable)
{
	// Colliding keys put all entries in one chain, so removals must relink chains correctly.
	struct FCase
	{
		const char* Name;
		std::vector<int32> ToRemove;
	};
	// Ids are also insertion positions, so the cases take entries from the start, the end and the
	// middle, and in mixed order.
	const FCase Cases[] = {
		{"first", {0}},
		{"last", {19}},
		{"middle", {7}},
		{"several", {3, 19, 0, 11, 12}},
		{"all", {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TMap<FCollidingKey, FTracked> Colliding;
		// The same removals run on keys with differing values, 0 to 304 in steps of 16, as a
		// counterpart to the single chain.
		TMap<int32, FTracked> Spread;
		for (int32 Id = 0; Id < 20; ++Id)
		{
			Colliding.Add(FCollidingKey{Id}, FTracked(Id));
			Spread.Add(Id * 16, FTracked(Id));
		}
		for (int32 Id : Case.ToRemove)
		{
			EXPECT_EQ(Colliding.Remove(FCollidingKey{Id}), 1);
			// A second removal finds nothing and must report 0 without disturbing the chain.
			EXPECT_EQ(Colliding.Remove(FCollidingKey{Id}), 0);
			EXPECT_EQ(Spread.Remove(Id * 16), 1);
		}
		EXPECT_EQ(Colliding.Num(), 20 - int32(Case.ToRemove.size()));
		// Both maps hold the same number of values. The "several" case removes 5 of 20, leaving 15
		// in each map and 30 alive.
		EXPECT_EQ(FTracked::Live, 2 * Colliding.Num());
		for (int32 Id = 0; Id < 20; ++Id)
		{
			const bool bRemoved = std::find(Case.ToRemove.begin(), Case.ToRemove.end(), Id) != Case.ToRemove.end();
			const FTracked* Value = Colliding.Find(FCollidingKey{Id});
			EXPECT_EQ(Value == nullptr, bRemoved) << Id;
			if (Value)
			{
				EXPECT_EQ(Value->Value, Id);
			}
			EXPECT_EQ(Spread.Contains(Id * 16), !bRemoved) << Id;
		}
		// What was removed can come back.
		Colliding.Add(FCollidingKey{Case.ToRemove[0]}, FTracked(-5));
		// -5 lies outside the original values 0 to 19, so a leftover entry can't pass for the new
		// one.
		EXPECT_EQ(Colliding.FindChecked(FCollidingKey{Case.ToRemove[0]}).Value, -5);
	}
}

TEST_F(MapTest, IteratorRemoveCurrentVisitsEveryEntryOnce)
{
	TMap<int32, FTracked> Map;
	for (int32 Key = 0; Key < 50; ++Key)
	{
		Map.Add(Key, FTracked(Key));
	}
	std::vector<int32> Visited;
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		Visited.push_back(It.Key());
		EXPECT_EQ(It->Value.Value, It.Key());
		if (It.Key() % 3 != 0)
		{
			// The loop still advances after a removal, so the iterator must be left where ++It
			// reaches the next unvisited entry. A wrong step would skip a key or visit one twice.
			It.RemoveCurrent();
		}
	}
	// Sorting brings duplicates side by side for adjacent_find. Fifty visits without a duplicate
	// mean that no key was missed.
	std::sort(Visited.begin(), Visited.end());
	EXPECT_EQ(Visited.size(), 50u);
	EXPECT_EQ(std::adjacent_find(Visited.begin(), Visited.end()), Visited.end());
	// The multiples of 3 from 0 to 48 remain, which is 17 keys.
	EXPECT_EQ(Map.Num(), 17);
	EXPECT_EQ(FTracked::Live, 17);
	for (int32 Key = 0; Key < 50; ++Key)
	{
		EXPECT_EQ(Map.Contains(Key), Key % 3 == 0) << Key;
	}
}

TEST_F(MapTest, UserKeyTypesAreHashedByTheirOwnGetTypeHash)
{
	MapTestKeys::CoordinateHashCalls = 0;
	TMap<FCoordinate, int32> Map;
	Map.Add(FCoordinate{1, 2}, 12);
	Map.Add(FCoordinate{2, 1}, 21);
	EXPECT_EQ(Map.FindRef(FCoordinate{1, 2}), 12);
	EXPECT_EQ(Map.FindRef(FCoordinate{2, 1}), 21);
	EXPECT_EQ(Map.Find(FCoordinate{3, 3}), nullptr);
	// Two adds and three lookups need at least five hashes; a minimum is used so that rehashing on
	// growth is allowed.
	EXPECT_GE(MapTestKeys::CoordinateHashCalls, 5);

	TMap<MapTestKeys::EColour, int32> ByColour;
	ByColour.Add(MapTestKeys::EColour::Blue, 3);
	EXPECT_EQ(ByColour.FindRef(MapTestKeys::EColour::Blue), 3);
	EXPECT_FALSE(ByColour.Contains(MapTestKeys::EColour::Red));

	int32 A = 0, B = 0;
	// A and B are both 0, so the entries can be told apart only by address, not by the value
	// pointed to.
	TMap<const int32*, int32> ByPointer = {{&A, 1}, {&B, 2}};
	EXPECT_EQ(ByPointer.FindRef(&B), 2);

	TMap<FString, int32> ByString;
	ByString.Add(FString(TEXT("Alpha")), 1);
	ByString.Add(FString(TEXT("Beta")), 2);
	EXPECT_EQ(ByString.FindRef(FString(TEXT("Beta"))), 2);
	EXPECT_EQ(ByString.Find(FString(TEXT("Gamma"))), nullptr);

	TMap<FName, int32> ByName;
	ByName.Add(FName(TEXT("Context_1")), 1);
	ByName.Add(FName(TEXT("Context_2")), 2);
	// FName ignores case, so "context_2" finds "Context_2", while the number at the end still
	// separates the two names.
	EXPECT_EQ(ByName.FindRef(FName(TEXT("context_2"))), 2);
	EXPECT_FALSE(ByName.Contains(NAME_None));

	TMap<TPair<int32, int32>, int32> ByPair;
	ByPair.Add(MakeTuple(1, 2), 3);
	EXPECT_TRUE(ByPair.Contains(TPair<int32, int32>(1, 2)));
	EXPECT_FALSE(ByPair.Contains(TPair<int32, int32>(2, 1)));
}

TEST_F(MapTest, ResetAndEmptyDestroyEntriesAndTheMapStaysUsable)
{
	TMap<int32, FTracked> Map;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		for (int32 Key = 0; Key < 100; ++Key)
		{
			// Values shift by one each round, so key 99 holds 99, 100 and then 101; a value left
			// from an earlier round would be noticed.
			Map.Add(Key, FTracked(Key + Round));
		}
		EXPECT_EQ(Map.FindChecked(99).Value, 99 + Round);
		// Rounds 0 and 2 use Reset and round 1 uses Empty, so the map is refilled after each kind
		// of clearing.
		if (Round == 1)
		{
			Map.Empty();
		}
		else
		{
			Map.Reset();
		}
		EXPECT_TRUE(Map.IsEmpty());
		EXPECT_EQ(FTracked::Live, 0);
		EXPECT_EQ(Map.Find(5), nullptr);
	}
}

TEST_F(MapTest, CopyMoveAndDerivedCollections)
{
	TMap<int32, FTracked> Map;
	Map.Add(3, FTracked(30));
	Map.Add(1, FTracked(10));
	Map.Add(2, FTracked(20));

	TMap<int32, FTracked> Copy = Map;
	// Changing the copy must leave the source at three entries.
	Copy.Add(4, FTracked(40));
	EXPECT_EQ(Map.Num(), 3);
	EXPECT_EQ(Copy.FindChecked(1).Value, 10);

	TMap<int32, FTracked> Moved = MoveTemp(Copy);
	EXPECT_EQ(Moved.Num(), 4);
	EXPECT_EQ(Moved.FindChecked(4).Value, 40);

	TArray<int32> Keys;
	EXPECT_EQ(Map.GenerateKeyArray(Keys), 3);
	EXPECT_EQ(Keys, (TArray<int32>{3, 1, 2}));
	// Fills the array with ten zeros first, so that GetKeys has old contents to replace.
	Keys.Init(0, 10);
	EXPECT_EQ(Map.GetKeys(Keys), 3) << "the output is replaced, not appended to";
	TArray<FTracked> Values;
	Map.GenerateValueArray(Values);
	EXPECT_EQ(Values[0].Value, 30);

	TMap<int32, FTracked> Filtered = Map.FilterByPredicate([](const TPair<int32, FTracked>& Pair) { return Pair.Key != 1; });
	EXPECT_EQ(KeysInOrder(Filtered), (std::vector<int32>{3, 2}));

	// Sorting changes iteration order, so the lookup structure has to follow the moved entries;
	// the FindChecked below would fail otherwise.
	Map.KeySort([](int32 A, int32 B) { return A < B; });
	EXPECT_EQ(KeysInOrder(Map), (std::vector<int32>{1, 2, 3}));
	Map.ValueSort([](const FTracked& A, const FTracked& B) { return A.Value > B.Value; });
	EXPECT_EQ(KeysInOrder(Map), (std::vector<int32>{3, 2, 1}));
	EXPECT_EQ(Map.FindChecked(1).Value, 10) << "sorting keeps lookups working";

	FTracked Out;
	EXPECT_TRUE(Map.RemoveAndCopyValue(2, Out));
	EXPECT_EQ(Out.Value, 20);
	// The key is already gone, so the second call reports false.
	EXPECT_FALSE(Map.RemoveAndCopyValue(2, Out));

	int32 Sum = 0;
	for (auto& [Key, Value] : Map)
	{
		Sum += Key * Value.Value;
	}
	// Key 2 was removed above, leaving 90 + 10 = 100.
	EXPECT_EQ(Sum, 3 * 30 + 1 * 10);
}
