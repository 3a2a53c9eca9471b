/*
 * Checks how tuples are read, compared and hashed, with the two-element case also reachable by
 * member name.
 */
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"

#include <gtest/gtest.h>

TEST(TupleTest, PairNamesItsMembersKeyAndValue)
{
	TPair<int32, float> Pair(3, 1.5f);
	EXPECT_EQ(Pair.Key, 3);
	EXPECT_EQ(Pair.Value, 1.5f);
	EXPECT_EQ(Pair.Get<0>(), 3);
	Pair.Get<1>() = 2.0f;
	EXPECT_EQ(Pair.Value, 2.0f);

	auto [Key, Value] = Pair;
	EXPECT_EQ(Key, 3);
	EXPECT_EQ(Value, 2.0f);

	EXPECT_TRUE(MakeTuple(1, 2) == (TPair<int32, int32>(1, 2)));
	EXPECT_TRUE(MakeTuple(1, 2) < MakeTuple(1, 3));
	// The first elements decide, as 2 is greater than 1; the second pair, 0 against 3, must not be
	// consulted.
	EXPECT_FALSE(MakeTuple(2, 0) < MakeTuple(1, 3));
}

TEST(TupleTest, LongerTuplesReachElementsByIndex)
{
	auto Triple = MakeTuple(1, 2.5, 'c');
	static_assert(std::is_same_v<decltype(Triple), TTuple<int32, double, char>>);
	EXPECT_EQ(Triple.Get<0>(), 1);
	EXPECT_EQ(Triple.Get<1>(), 2.5);
	EXPECT_EQ(Triple.Get<2>(), 'c');
	EXPECT_EQ(Triple.Num(), 3);
}

TEST(TypeHashTest, EqualValuesHashEqualAndCombiningIsOrderSensitive)
{
	EXPECT_EQ(GetTypeHash(int32(5)), GetTypeHash(int32(5)));
	// A hash that kept only the low 32 bits would give 1 and 0 here, and 0 + 1 would match.
	EXPECT_NE(GetTypeHash(int64(1)), GetTypeHash(int64(1) << 32) + 1);
	// The two zeros compare equal but differ in bits, so hashing the raw bits would fail.
	EXPECT_EQ(GetTypeHash(0.0f), GetTypeHash(-0.0f));
	EXPECT_NE(HashCombine(1, 2), HashCombine(2, 1));
	EXPECT_EQ(GetTypeHash(MakeTuple(1, 2)), GetTypeHash(MakeTuple(1, 2)));
	EXPECT_NE(GetTypeHash(MakeTuple(1, 2)), GetTypeHash(MakeTuple(2, 1)));
}
