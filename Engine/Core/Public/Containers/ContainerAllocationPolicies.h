// Allocation policies for TArray: where the elements live and how the capacity grows and shrinks.
// A policy's ForElementType<T> owns a block of capacity, never the elements' lifetimes; the array
// tells it how many leading elements to carry along when it changes capacity.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Templates/MemoryOps.h"

#include <climits>

namespace UE::Containers::Private
{
	// Growth is geometric (about 1.375x plus a constant) so that repeated adds cost amortised O(1).
	FORCEINLINE int32 DefaultCalculateSlackGrow(int32 NewNum, int32 CurrentMax)
	{
		constexpr int32 FirstGrow = 4;
		constexpr int32 ConstantGrow = 16;
		if (CurrentMax == 0 && NewNum <= FirstGrow)
		{
			return FirstGrow;
		}
		const int64 Grown = int64(NewNum) + 3 * int64(NewNum) / 8 + ConstantGrow;
		return Grown > INT_MAX ? INT_MAX : int32(Grown);
	}

	// Gives memory back only when the slack is large, so that shrinking a little and growing again
	// does not thrash the heap.
	FORCEINLINE int32 DefaultCalculateSlackShrink(int32 NewNum, int32 CurrentMax, SIZE_T BytesPerElement)
	{
		const int32 Slack = CurrentMax - NewNum;
		const bool bTooMuchSlack = 3 * int64(NewNum) < 2 * int64(CurrentMax) || SIZE_T(Slack) * BytesPerElement >= 16384;
		if (NewNum == 0 || (bTooMuchSlack && Slack > 64))
		{
			return NewNum;
		}
		return CurrentMax;
	}
}

// Elements on the heap.
class FHeapAllocator
{
public:
	template<typename T>
	class ForElementType
	{
	public:
		ForElementType() = default;
		ForElementType(const ForElementType&) = delete;
		ForElementType& operator=(const ForElementType&) = delete;
		~ForElementType()
		{
			FMemory::Free(Data);
		}

		FORCEINLINE T* GetAllocation() const { return Data; }
		FORCEINLINE bool HasAllocation() const { return Data != nullptr; }
		static constexpr int32 GetInitialCapacity() { return 0; }

		// Changes the capacity to NewMax elements, carrying the first NumToKeep elements along.
		void ResizeAllocation(int32 NumToKeep, int32 NewMax)
		{
			if (NewMax == 0)
			{
				FMemory::Free(Data);
				Data = nullptr;
			}
			else if constexpr (std::is_trivially_copyable_v<T>)
			{
				Data = static_cast<T*>(FMemory::Realloc(Data, SIZE_T(NewMax) * sizeof(T), alignof(T)));
			}
			else
			{
				T* NewData = static_cast<T*>(FMemory::Malloc(SIZE_T(NewMax) * sizeof(T), alignof(T)));
				if (Data)
				{
					RelocateItems(NewData, Data, NumToKeep);
					FMemory::Free(Data);
				}
				Data = NewData;
			}
		}

		// Takes over Other's block with its Num elements; this one holds nothing yet.
		void MoveToEmpty(ForElementType& Other, int32 Num)
		{
			FMemory::Free(Data);
			Data = Other.Data;
			Other.Data = nullptr;
		}

		int32 CalculateSlackGrow(int32 NewNum, int32 CurrentMax) const
		{
			return UE::Containers::Private::DefaultCalculateSlackGrow(NewNum, CurrentMax);
		}
		int32 CalculateSlackShrink(int32 NewNum, int32 CurrentMax) const
		{
			return UE::Containers::Private::DefaultCalculateSlackShrink(NewNum, CurrentMax, sizeof(T));
		}
		int32 CalculateSlackReserve(int32 NewNum) const { return NewNum; }

	private:
		T* Data = nullptr;
	};
};

using FDefaultAllocator = FHeapAllocator;

// The first NumInlineElements elements live inside the container itself; past that the elements
// move to SecondaryAllocator (the heap), and back inline when they fit again on a shrink.
template<int32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
public:
	static_assert(NumInlineElements > 0, "TInlineAllocator needs room for at least one element");

	template<typename T>
	class ForElementType
	{
	public:
		ForElementType() = default;
		ForElementType(const ForElementType&) = delete;
		ForElementType& operator=(const ForElementType&) = delete;

		FORCEINLINE T* GetAllocation() const
		{
			T* Heap = Secondary.GetAllocation();
			return Heap ? Heap : GetInline();
		}
		FORCEINLINE bool HasAllocation() const { return Secondary.HasAllocation(); }
		FORCEINLINE bool IsUsingInlineStorage() const { return !Secondary.HasAllocation(); }
		static constexpr int32 GetInitialCapacity() { return NumInlineElements; }

		void ResizeAllocation(int32 NumToKeep, int32 NewMax)
		{
			if (NewMax <= NumInlineElements)
			{
				if (Secondary.HasAllocation())
				{
					RelocateItems(GetInline(), Secondary.GetAllocation(), NumToKeep);
					Secondary.ResizeAllocation(0, 0);
				}
			}
			else if (Secondary.HasAllocation())
			{
				Secondary.ResizeAllocation(NumToKeep, NewMax);
			}
			else
			{
				Secondary.ResizeAllocation(0, NewMax);
				RelocateItems(Secondary.GetAllocation(), GetInline(), NumToKeep);
			}
		}

		// A heap block is stolen; inline elements can only be moved over one by one.
		void MoveToEmpty(ForElementType& Other, int32 Num)
		{
			if (Other.Secondary.HasAllocation())
			{
				Secondary.MoveToEmpty(Other.Secondary, Num);
			}
			else
			{
				RelocateItems(GetInline(), Other.GetInline(), Num);
			}
		}

		int32 CalculateSlackGrow(int32 NewNum, int32 CurrentMax) const
		{
			return NewNum <= NumInlineElements ? NumInlineElements : Secondary.CalculateSlackGrow(NewNum, CurrentMax);
		}
		int32 CalculateSlackShrink(int32 NewNum, int32 CurrentMax) const
		{
			return NewNum <= NumInlineElements ? NumInlineElements : Secondary.CalculateSlackShrink(NewNum, CurrentMax);
		}
		int32 CalculateSlackReserve(int32 NewNum) const
		{
			return NewNum <= NumInlineElements ? NumInlineElements : Secondary.CalculateSlackReserve(NewNum);
		}

	private:
		FORCEINLINE T* GetInline() const
		{
			return reinterpret_cast<T*>(const_cast<unsigned char*>(InlineData));
		}

		alignas(T) unsigned char InlineData[sizeof(T) * NumInlineElements];
		typename SecondaryAllocator::template ForElementType<T> Secondary;
	};
};
