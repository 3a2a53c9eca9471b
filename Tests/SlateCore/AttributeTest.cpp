// TAttribute: a value is returned as given; a bound getter runs at every Get.
#include "Misc/Attribute.h"

#include <gtest/gtest.h>

namespace
{
	// Object whose method serves as a getter. Calls is mutable so that the const method can still
	// count how often it ran.
	struct FCounterSource : public TSharedFromThis<FCounterSource>
	{
		int32 Next() const { return ++Calls; }
		mutable int32 Calls = 0;
	};
}

TEST(Attribute, DefaultIsUnsetAndGetWithDefaultReturnsTheDefault)
{
	const TAttribute<int32> Attribute;
	EXPECT_FALSE(Attribute.IsSet());
	EXPECT_FALSE(Attribute.IsBound());
	// An unset attribute yields a value-initialised result, which is 0 for int32, unless the
	// caller passes a default.
	EXPECT_EQ(Attribute.Get(), 0);
	EXPECT_EQ(Attribute.Get(7), 7);
}

TEST(Attribute, ValueIsReturnedUnchanged)
{
	const TAttribute<float> Attribute(2.5f);
	EXPECT_TRUE(Attribute.IsSet());
	EXPECT_FALSE(Attribute.IsBound());
	EXPECT_FLOAT_EQ(Attribute.Get(), 2.5f);
	EXPECT_FLOAT_EQ(Attribute.Get(9.0f), 2.5f) << "a set value wins over the default";
}

TEST(Attribute, BoundGetterIsCalledAtEveryGet)
{
	int32 Calls = 0;
	// The result depends on the call count, so a cached value would show up as a repeated 10.
	const TAttribute<int32> Attribute = TAttribute<int32>::Create([&Calls] { return ++Calls * 10; });

	EXPECT_TRUE(Attribute.IsBound());
	EXPECT_EQ(Attribute.Get(), 10);
	EXPECT_EQ(Attribute.Get(), 20);
	// The default does not bypass a bound getter: this is the third call, so it returns 30.
	EXPECT_EQ(Attribute.Get(0), 30);
	EXPECT_EQ(Calls, 3);
}

TEST(Attribute, SharedPointerGetterFollowsTheObjectAndSetDropsTheBinding)
{
	const TSharedRef<FCounterSource> Source = MakeShared<FCounterSource>();
	TAttribute<int32> Attribute(Source, &FCounterSource::Next);

	EXPECT_EQ(Attribute.Get(), 1);
	EXPECT_EQ(Attribute.Get(), 2);

	Attribute.Set(100);
	EXPECT_FALSE(Attribute.IsBound());
	EXPECT_EQ(Attribute.Get(), 100);
	// The two Gets before Set account for both calls; the Get after it read the stored 100.
	EXPECT_EQ(Source->Calls, 2) << "the old getter is not called any more";
}

// The two lambdas have the same body yet count as different, since each Create makes its own
// handle. A copy keeps the handle of its original.
TEST(Attribute, IdenticalToComparesBindingsByHandleAndValuesByValue)
{
	const TAttribute<int32> Bound = TAttribute<int32>::Create([] { return 1; });
	const TAttribute<int32> Copy = Bound;
	const TAttribute<int32> OtherBound = TAttribute<int32>::Create([] { return 1; });

	EXPECT_TRUE(Bound.IdenticalTo(Copy));
	EXPECT_FALSE(Bound.IdenticalTo(OtherBound));
	EXPECT_TRUE(TAttribute<int32>(4).IdenticalTo(TAttribute<int32>(4)));
	EXPECT_FALSE(TAttribute<int32>(4).IdenticalTo(TAttribute<int32>(5)));
}
