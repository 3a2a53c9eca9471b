// TFunction, TUniqueFunction and TFunctionRef. Includes CoreMinimal on purpose: the delegate
// headers it pulls in must compile without the object system's TWeakObjectPtr.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
	int32 Twice(int32 Value) { return Value * 2; }

	int32 CallRef(TFunctionRef<int32(int32)> Function, int32 Value) { return Function(Value); }

	uint64 CaptureWord(SIZE_T Index) { return 0x0101010101010101ull * (Index + 1); }

	// A callable whose capture is WordCount words, each holding a value it checks when called:
	// storage that overlaps the capture with anything else shows up as a wrong word.
	template <SIZE_T WordCount>
	auto MakeCheckingCallable()
	{
		std::array<uint64, WordCount> Words;
		for (SIZE_T Index = 0; Index < WordCount; ++Index)
		{
			Words[Index] = CaptureWord(Index);
		}
		return [Words]()
		{
			for (SIZE_T Index = 0; Index < WordCount; ++Index)
			{
				if (Words[Index] != CaptureWord(Index))
				{
					return false;
				}
			}
			return true;
		};
	}

	template <SIZE_T WordCount>
	void ExpectCaptureSurvivesEveryOwner()
	{
		TFunction<bool()> Function = MakeCheckingCallable<WordCount>();
		EXPECT_TRUE(Function()) << WordCount << "-word capture, as built";
		const TFunction<bool()> Copy = Function;
		EXPECT_TRUE(Copy()) << WordCount << "-word capture, copied";
		const TFunction<bool()> Moved = MoveTemp(Function);
		EXPECT_TRUE(Moved()) << WordCount << "-word capture, moved";

		TUniqueFunction<bool()> Unique = MakeCheckingCallable<WordCount>();
		EXPECT_TRUE(Unique()) << WordCount << "-word capture in a unique function, as built";
		const TUniqueFunction<bool()> UniqueMoved = MoveTemp(Unique);
		EXPECT_TRUE(UniqueMoved()) << WordCount << "-word capture in a unique function, moved";
	}
}

TEST(Function, CallsAnyCallableAndReportsWhetherSet)
{
	TFunction<int32(int32)> Function;
	EXPECT_FALSE(Function.IsSet());
	EXPECT_TRUE(Function == nullptr);

	Function = [](int32 Value) { return Value + 1; };
	EXPECT_TRUE(static_cast<bool>(Function));
	EXPECT_EQ(Function(1), 2);

	Function = &Twice;
	EXPECT_EQ(Function(4), 8);

	int32 (*NullFunction)(int32) = nullptr;
	Function = NullFunction;
	EXPECT_FALSE(Function.IsSet()) << "a null function pointer makes an unset function";
}

TEST(Function, CopiesOwnTheirCallableAndCapturesAreReleasedOnce)
{
	// Small captures live inline, large ones on the heap: both must copy, move and destroy right.
	auto Tracker = std::make_shared<int32>(0);
	std::array<int64, 16> Large{};
	Large[15] = 5;

	TFunction<int32()> Small = [Tracker, Count = 0]() mutable { return ++Count; };
	TFunction<int32()> Big = [Tracker, Large, Count = 0]() mutable { return ++Count + static_cast<int32>(Large[15]); };
	EXPECT_EQ(Tracker.use_count(), 3);

	EXPECT_EQ(Small(), 1);
	EXPECT_EQ(Big(), 6);
	TFunction<int32()> SmallCopy = Small;
	TFunction<int32()> BigCopy = Big;
	EXPECT_EQ(Tracker.use_count(), 5);
	EXPECT_EQ(SmallCopy(), 2) << "the copy starts from the state at copy time";
	EXPECT_EQ(Small(), 2) << "and is independent of the original";
	EXPECT_EQ(BigCopy(), 7);

	TFunction<int32()> Moved = std::move(SmallCopy);
	TFunction<int32()> BigMoved = std::move(BigCopy);
	EXPECT_FALSE(SmallCopy.IsSet());
	EXPECT_FALSE(BigCopy.IsSet());
	EXPECT_EQ(Moved(), 3);
	EXPECT_EQ(BigMoved(), 8);
	EXPECT_EQ(Tracker.use_count(), 5);

	Small.Reset();
	Big = nullptr;
	Moved.Reset();
	BigMoved.Reset();
	EXPECT_EQ(Tracker.use_count(), 1);
}

TEST(Function, CapturesAroundTheInlineBufferSizeAreStoredWhole)
{
	// The inline buffer is 32 bytes and the stored holder adds its own header to the capture, so
	// the sizes from just under to just over the buffer are where inline and heap storage meet.
	ExpectCaptureSurvivesEveryOwner<1>();
	ExpectCaptureSurvivesEveryOwner<2>();
	ExpectCaptureSurvivesEveryOwner<3>();
	ExpectCaptureSurvivesEveryOwner<4>();
	ExpectCaptureSurvivesEveryOwner<5>();
	ExpectCaptureSurvivesEveryOwner<6>();
}

TEST(Function, UniqueFunctionHoldsMoveOnlyCallables)
{
	auto Owned = std::make_unique<int32>(9);
	TUniqueFunction<int32()> Function = [Owned = std::move(Owned)]() { return *Owned; };
	TUniqueFunction<int32()> Moved = std::move(Function);
	EXPECT_FALSE(Function.IsSet());
	EXPECT_EQ(Moved(), 9);

	TUniqueFunction<int32(int32)> FromFunction = TFunction<int32(int32)>(&Twice);
	EXPECT_EQ(FromFunction(5), 10);
	TUniqueFunction<int32(int32)> FromUnset = TFunction<int32(int32)>();
	EXPECT_FALSE(FromUnset.IsSet());
}

TEST(Function, FunctionRefCallsWhatItRefersTo)
{
	int32 Calls = 0;
	auto Counting = [&Calls](int32 Value) { ++Calls; return Value - 1; };
	EXPECT_EQ(CallRef(Counting, 3), 2);
	EXPECT_EQ(CallRef(Twice, 3), 6);
	EXPECT_EQ(CallRef(TFunction<int32(int32)>(Counting), 10), 9);
	EXPECT_EQ(Calls, 2);
}

TEST(FunctionDeathTest, CallingAnUnsetFunctionIsFatal)
{
	TFunction<void()> Unset;
	EXPECT_DEATH(Unset(), "Attempting to call an unset TFunction");
}

TEST(Function, CoreMinimalDelegatesWorkWithoutTheObjectSystem)
{
	FSimpleMulticastDelegate Event;
	TFunction<void()> Counter;
	int32 Calls = 0;
	Counter = [&Calls]() { ++Calls; };
	Event.AddLambda(Counter);
	Event.Broadcast();
	EXPECT_EQ(Calls, 1);
}
