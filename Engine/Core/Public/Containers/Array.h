// TArray: the engine's dynamic array. Elements are contiguous; the capacity (Max) grows
// geometrically and shrinks only when a call allows it, so an array that is refilled every frame
// stops allocating once it has reached its working size. Where the elements live is up to the
// allocation policy: the heap by default, or inside the array with TInlineAllocator<N>.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "HAL/UnrealMemory.h"
#include "Templates/MemoryOps.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <type_traits>

// Slots 0 to ArrayNum - 1 hold constructed elements and the slots from there to ArrayMax are raw
// memory; each method restores this before it returns, except that the Uninitialized ones leave
// construction to the caller. A call that changes the capacity may move the elements, after which
// earlier pointers and references to them are invalid.
template<typename InElementType, typename InAllocator = FDefaultAllocator>
class TArray
{
	// Arrays with another allocator are separate classes, yet Append and MoveElementsFrom must
	// reset the source's private count.
	template<typename, typename> friend class TArray;

public:
	using ElementType = InElementType;
	using Allocator = InAllocator;
	using SizeType = int32;

	// A policy with inline storage can offer room from the start, so the capacity comes from the
	// allocator and is not assumed to be zero.
	TArray()
		: ArrayNum(0), ArrayMax(AllocatorInstance.GetInitialCapacity())
	{
	}

	TArray(const ElementType* Ptr, int32 Count)
		: TArray()
	{
		checkf(Count >= 0, TEXT("Invalid element count %d"), Count);
		CopyFrom(Ptr, Count);
	}

	TArray(std::initializer_list<ElementType> InitList)
		: TArray()
	{
		CopyFrom(InitList.begin(), int32(InitList.size()));
	}

	TArray(const TArray& Other)
		: TArray()
	{
		CopyFrom(Other.GetData(), Other.Num());
	}

	template<typename OtherAllocator>
	explicit TArray(const TArray<ElementType, OtherAllocator>& Other)
		: TArray()
	{
		CopyFrom(Other.GetData(), Other.Num());
	}

	TArray(TArray&& Other)
		: TArray()
	{
		MoveFrom(Other);
	}

	// Different policies cannot hand over a block to each other, so the elements are relocated one
	// range at a time into this array's own storage.
	template<typename OtherAllocator>
	explicit TArray(TArray<ElementType, OtherAllocator>&& Other)
		: TArray()
	{
		MoveElementsFrom(Other);
	}

	~TArray()
	{
		DestructItems(GetData(), ArrayNum);
	}

	TArray& operator=(const TArray& Other)
	{
		// Without this test, self-assignment would destroy the elements before copying them.
		if (this != &Other)
		{
			DestructItems(GetData(), ArrayNum);
			// Zeroed before CopyFrom, which may resize: ResizeAllocation is told how many live
			// elements to carry over, and the old ones are already destroyed.
			ArrayNum = 0;
			CopyFrom(Other.GetData(), Other.Num());
		}
		return *this;
	}

	// Needs no self-assignment test, because an array with another allocator is a different
	// object.
	template<typename OtherAllocator>
	TArray& operator=(const TArray<ElementType, OtherAllocator>& Other)
	{
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		CopyFrom(Other.GetData(), Other.Num());
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		CopyFrom(InitList.begin(), int32(InitList.size()));
		return *this;
	}

	TArray& operator=(TArray&& Other)
	{
		if (this != &Other)
		{
			DestructItems(GetData(), ArrayNum);
			ArrayNum = 0;
			// The own storage is given up first, since MoveFrom expects an empty array.
			ArrayMax = AllocatorInstance.GetInitialCapacity();
			AllocatorInstance.ResizeAllocation(0, 0);
			MoveFrom(Other);
		}
		return *this;
	}

	// Size and storage.
	FORCEINLINE int32 Num() const { return ArrayNum; }
	FORCEINLINE int32 Max() const { return ArrayMax; }
	FORCEINLINE int32 GetSlack() const { return ArrayMax - ArrayNum; }
	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
	FORCEINLINE ElementType* GetData() { return AllocatorInstance.GetAllocation(); }
	FORCEINLINE const ElementType* GetData() const { return AllocatorInstance.GetAllocation(); }
	static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	// Counts capacity, not elements: 10 int32 values in an allocation for 16 give 64 bytes. It is
	// zero when the policy reports no allocation.
	SIZE_T GetAllocatedSize() const { return AllocatorInstance.HasAllocation() ? SIZE_T(ArrayMax) * sizeof(ElementType) : 0; }

	// Element access; a bad index is fatal.
	FORCEINLINE ElementType& operator[](int32 Index)
	{
		RangeCheck(Index);
		return GetData()[Index];
	}
	FORCEINLINE const ElementType& operator[](int32 Index) const
	{
		RangeCheck(Index);
		return GetData()[Index];
	}
	// Counts back from the end: with 5 elements, 0 gives index 4 and 1 gives index 3. On an empty
	// array the index becomes -1 and the range check fails.
	ElementType& Last(int32 IndexFromTheEnd = 0) { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	const ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	ElementType Pop(bool bAllowShrinking = true)
	{
		// Index 0 is valid only if there is at least one element, so this rejects an empty array.
		RangeCheck(0);
		ElementType Result = MoveTempIfPossible(GetData()[ArrayNum - 1]);
		// The moved-from element still has to be destroyed, which RemoveAt does.
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	// Adding. Every add returns the index of the first new element.
	template<typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		if (ArrayNum == ArrayMax)
		{
			// The arguments may refer to an element of this array: build the new element before
			// the storage moves.
			ElementType Temp(Forward<ArgsType>(Args)...);
			const int32 Index = AddUninitialized(1);
			::new (static_cast<void*>(GetData() + Index)) ElementType(MoveTempIfPossible(Temp));
			return Index;
		}
		// There is slack, so the storage does not move and arguments that refer to elements stay
		// valid.
		const int32 Index = AddUninitialized(1);
		::new (static_cast<void*>(GetData() + Index)) ElementType(Forward<ArgsType>(Args)...);
		return Index;
	}

	template<typename... ArgsType>
	ElementType& EmplaceGetRef(ArgsType&&... Args)
	{
		// The index first: Emplace may move the elements, and the subscript's left side is
		// evaluated before its right.
		const int32 Index = Emplace(Forward<ArgsType>(Args)...);
		return GetData()[Index];
	}

	FORCEINLINE int32 Add(const ElementType& Item) { return Emplace(Item); }
	FORCEINLINE int32 Add(ElementType&& Item) { return Emplace(MoveTempIfPossible(Item)); }
	FORCEINLINE void Push(const ElementType& Item) { Emplace(Item); }
	FORCEINLINE void Push(ElementType&& Item) { Emplace(MoveTempIfPossible(Item)); }
	FORCEINLINE ElementType& Add_GetRef(const ElementType& Item) { return EmplaceGetRef(Item); }
	FORCEINLINE ElementType& Add_GetRef(ElementType&& Item) { return EmplaceGetRef(MoveTempIfPossible(Item)); }

	// Compares with the elements one after another, so the cost grows with the array. Returns the
	// index of the existing element if there is one.
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	int32 AddUnique(ElementType&& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(MoveTempIfPossible(Item));
	}

	// Adds Count elements whose memory is left as it was: the caller constructs them.
	int32 AddUninitialized(int32 Count = 1)
	{
		checkf(Count >= 0, TEXT("Invalid element count %d"), Count);
		const int32 OldNum = ArrayNum;
		ArrayNum += Count;
		if (ArrayNum > ArrayMax)
		{
			// ArrayNum already includes the new elements, so the old count is passed to say how
			// many are alive and must be carried over.
			ResizeGrow(OldNum);
		}
		return OldNum;
	}

	// Runs no constructors, so it suits only types for which all-zero bytes are a valid value.
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = AddUninitialized(Count);
		FMemory::Memzero(GetData() + Index, SIZE_T(Count) * sizeof(ElementType));
		return Index;
	}

	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 Index = AddUninitialized(Count);
		DefaultConstructItems(GetData() + Index, Count);
		return Index;
	}

	// The index first, as in EmplaceGetRef: the add may move the elements.
	ElementType& AddDefaulted_GetRef()
	{
		const int32 Index = AddDefaulted(1);
		return GetData()[Index];
	}

	ElementType& AddZeroed_GetRef()
	{
		const int32 Index = AddZeroed(1);
		return GetData()[Index];
	}

	// Ptr may point into this array. Without growth that needs no special care, because the new
	// elements go behind the existing ones.
	void Append(const ElementType* Ptr, int32 Count)
	{
		checkf(Count >= 0, TEXT("Invalid element count %d"), Count);
		if (Count == 0)
		{
			return;
		}
		if (PointsIntoStorage(Ptr) && ArrayNum + Count > ArrayMax)
		{
			// The source would move with the storage: copy it out first.
			TArray Copy(Ptr, Count);
			// The copy lies outside this array's storage, so this call takes the direct path
			// below.
			Append(Copy.GetData(), Count);
			return;
		}
		const int32 Index = AddUninitialized(Count);
		CopyConstructItems(GetData() + Index, Ptr, Count);
	}

	template<typename OtherAllocator>
	void Append(const TArray<ElementType, OtherAllocator>& Source)
	{
		Append(Source.GetData(), Source.Num());
	}

	template<typename OtherAllocator>
	void Append(TArray<ElementType, OtherAllocator>&& Source)
	{
		// Compared as untyped addresses because the two arrays may have different types. Appending
		// an array to itself doubles its contents instead of emptying it.
		if (static_cast<void*>(&Source) == static_cast<void*>(this))
		{
			Append(GetData(), ArrayNum);
			return;
		}
		const int32 Count = Source.Num();
		const int32 Index = AddUninitialized(Count);
		RelocateItems(GetData() + Index, Source.GetData(), Count);
		// The elements now live here; a zero count keeps Empty from destroying them a second time.
		Source.ArrayNum = 0;
		Source.Empty();
	}

	void Append(std::initializer_list<ElementType> InitList)
	{
		Append(InitList.begin(), int32(InitList.size()));
	}

	template<typename OtherAllocator>
	TArray& operator+=(const TArray<ElementType, OtherAllocator>& Other)
	{
		Append(Other);
		return *this;
	}
	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}
	TArray& operator+=(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
		return *this;
	}

	// Inserting before Index (0..Num); elements from Index on move up.
	void InsertUninitialized(int32 Index, int32 Count = 1)
	{
		checkf(Index >= 0 && Index <= ArrayNum, TEXT("Insert index %d out of range for an array of size %d"), Index, ArrayNum);
		checkf(Count >= 0, TEXT("Invalid element count %d"), Count);
		const int32 OldNum = ArrayNum;
		ArrayNum += Count;
		if (ArrayNum > ArrayMax)
		{
			ResizeGrow(OldNum);
		}
		// With 4 elements, Index 1 and Count 2, the 3 elements from slot 1 on move to slot 3. The
		// two ranges overlap when Count is smaller than the tail, which RelocateItems has to cope
		// with.
		RelocateItems(GetData() + Index + Count, GetData() + Index, OldNum - Index);
	}

	// Like AddZeroed, this writes zero bytes and calls no constructor.
	void InsertZeroed(int32 Index, int32 Count = 1)
	{
		InsertUninitialized(Index, Count);
		FMemory::Memzero(GetData() + Index, SIZE_T(Count) * sizeof(ElementType));
	}

	void InsertDefaulted(int32 Index, int32 Count = 1)
	{
		InsertUninitialized(Index, Count);
		DefaultConstructItems(GetData() + Index, Count);
	}

	int32 Insert(const ElementType& Item, int32 Index)
	{
		// Copied before anything moves, because Item may be an element of this array.
		ElementType Temp(Item);
		return Insert(MoveTempIfPossible(Temp), Index);
	}

	int32 Insert(ElementType&& Item, int32 Index)
	{
		// Moved out first: opening the gap may shift or reallocate the element that Item refers
		// to.
		ElementType Temp(MoveTempIfPossible(Item));
		InsertUninitialized(Index, 1);
		::new (static_cast<void*>(GetData() + Index)) ElementType(MoveTempIfPossible(Temp));
		return Index;
	}

	int32 Insert(const ElementType* Ptr, int32 Count, int32 Index)
	{
		// Unlike in Append, the copy is needed even when there is enough capacity, since opening
		// the gap can shift the source elements.
		if (PointsIntoStorage(Ptr))
		{
			TArray Copy(Ptr, Count);
			return Insert(Copy.GetData(), Count, Index);
		}
		InsertUninitialized(Index, Count);
		CopyConstructItems(GetData() + Index, Ptr, Count);
		return Index;
	}

	template<typename OtherAllocator>
	int32 Insert(const TArray<ElementType, OtherAllocator>& Items, int32 Index)
	{
		return Insert(Items.GetData(), Items.Num(), Index);
	}

	int32 Insert(std::initializer_list<ElementType> InitList, int32 Index)
	{
		return Insert(InitList.begin(), int32(InitList.size()), Index);
	}

	// Removing. The elements removed are destroyed; the *Swap variants fill the hole from the end
	// instead of keeping the order.
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		CheckRemoveRange(Index, Count);
		ElementType* Data = GetData();
		DestructItems(Data + Index, Count);
		// Keeps the order by closing the gap: with 6 elements, Index 1 and Count 2, the 3 elements
		// from slot 3 on move to slot 1.
		RelocateItems(Data + Index, Data + Index + Count, ArrayNum - Index - Count);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ResizeShrink();
		}
	}

	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		CheckRemoveRange(Index, Count);
		ElementType* Data = GetData();
		DestructItems(Data + Index, Count);
		const int32 NumAfterHole = ArrayNum - Index - Count;
		// Moves no more than the hole can take or the tail can give. With 10 elements and Count 3,
		// Index 2 moves slots 7 to 9 into 2 to 4, while Index 6 has only slot 9 to move.
		const int32 NumToMove = Count < NumAfterHole ? Count : NumAfterHole;
		RelocateItems(Data + Index, Data + ArrayNum - NumToMove, NumToMove);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ResizeShrink();
		}
	}

	// Compacts in one pass and keeps the order; the capacity is left as it was. The predicate must
	// not use the array itself, because during the pass some slots hold destroyed elements.
	template<typename PredicateType>
	int32 RemoveAll(const PredicateType& Predicate)
	{
		ElementType* Data = GetData();
		int32 WriteIndex = 0;
		for (int32 ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (Predicate(Data[ReadIndex]))
			{
				DestructItems(Data + ReadIndex, 1);
			}
			else
			{
				// For 1, 2, 3, 4 with the even values removed, 3 moves from slot 2 to slot 1,
				// leaving two elements and returning 2.
				RelocateItems(Data + WriteIndex, Data + ReadIndex, 1);
				++WriteIndex;
			}
		}
		const int32 Removed = ArrayNum - WriteIndex;
		ArrayNum = WriteIndex;
		return Removed;
	}

	template<typename PredicateType>
	int32 RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		int32 Removed = 0;
		for (int32 Index = 0; Index < ArrayNum;)
		{
			if (Predicate(GetData()[Index]))
			{
				// Index stays where it is, because the element brought in from the end has not
				// been tested yet. Shrinking is put off so that the storage is resized at most
				// once, after the loop.
				RemoveAtSwap(Index, 1, false);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		if (bAllowShrinking)
		{
			ResizeShrink();
		}
		return Removed;
	}

	// Item must not be an element of this array: it would be destroyed while still compared with.
	int32 Remove(const ElementType& Item)
	{
		// Passing a reference to an element, such as the array's own first one, is fatal here;
		// copy the value first.
		CheckNotInStorage(&Item);
		return RemoveAll([&Item](const ElementType& Element) { return Element == Item; });
	}

	int32 RemoveSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		CheckNotInStorage(&Item);
		return RemoveAllSwap([&Item](const ElementType& Element) { return Element == Item; }, bAllowShrinking);
	}

	// Removes the first match only and returns 0 or 1. Item may be an element of this array, since
	// it is not used again once Find has returned.
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index, 1, true);
		return 1;
	}

	// Same as RemoveSingle, but the last element fills the hole, so the order can change.
	int32 RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, bAllowShrinking);
		return 1;
	}

	// Searching.
	int32 Find(const ElementType& Item) const { return IndexOfByKey(Item); }
	bool Find(const ElementType& Item, int32& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}
	// Scans from the end, so the first hit is the last matching element.
	int32 FindLast(const ElementType& Item) const
	{
		return FindLastByPredicate([&Item](const ElementType& Element) { return Element == Item; });
	}
	bool FindLast(const ElementType& Item, int32& OutIndex) const
	{
		OutIndex = FindLast(Item);
		return OutIndex != INDEX_NONE;
	}

	// The key can be of another type, as long as an element can be compared with it using ==; no
	// temporary element has to be built.
	template<typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		return IndexOfByPredicate([&Key](const ElementType& Element) { return Element == Key; });
	}

	template<typename PredicateType>
	int32 IndexOfByPredicate(const PredicateType& Predicate) const
	{
		const ElementType* Data = GetData();
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template<typename PredicateType>
	int32 FindLastByPredicate(const PredicateType& Predicate) const
	{
		const ElementType* Data = GetData();
		for (int32 Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// Returns null when nothing matches. The pointer refers to the array's storage and is valid
	// only until elements move or are removed.
	template<typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}
	template<typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		// Dropping const only reuses the search above, which changes nothing; the result becomes
		// const again on return.
		return const_cast<TArray*>(this)->FindByKey(Key);
	}

	template<typename PredicateType>
	ElementType* FindByPredicate(const PredicateType& Predicate)
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}
	template<typename PredicateType>
	const ElementType* FindByPredicate(const PredicateType& Predicate) const
	{
		return const_cast<TArray*>(this)->FindByPredicate(Predicate);
	}

	template<typename ComparisonType>
	bool Contains(const ComparisonType& Item) const { return IndexOfByKey(Item) != INDEX_NONE; }

	template<typename PredicateType>
	bool ContainsByPredicate(const PredicateType& Predicate) const { return IndexOfByPredicate(Predicate) != INDEX_NONE; }

	// Copies the matching elements in their order. The result uses the default allocator even if
	// this array does not.
	template<typename PredicateType>
	TArray<ElementType> FilterByPredicate(const PredicateType& Predicate) const
	{
		TArray<ElementType> Result;
		for (const ElementType& Element : *this)
		{
			if (Predicate(Element))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	// Size changes.

	// Destroys the elements and keeps the allocation (grown to NewSize if that is larger).
	void Reset(int32 NewSize = 0)
	{
		DestructItems(GetData(), ArrayNum);
		// Set before the resize, so that no destroyed element is carried into the new storage.
		ArrayNum = 0;
		if (NewSize > ArrayMax)
		{
			ResizeTo(NewSize);
		}
	}

	// Destroys the elements and frees the allocation, keeping room for Slack elements.
	void Empty(int32 Slack = 0)
	{
		checkf(Slack >= 0, TEXT("Invalid slack %d"), Slack);
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		// Also gives back capacity, unlike Reset, which can only enlarge it.
		ResizeTo(Slack);
	}

	// New elements are value-initialised (zero for plain data).
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size %d"), NewNum);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	// New elements keep whatever the memory held; the caller writes them.
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size %d"), NewNum);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	// Only the added elements are zeroed; those already present keep their values.
	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size %d"), NewNum);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	// Replaces the contents with Number copies of Element.
	void Init(const ElementType& Element, int32 Number)
	{
		checkf(Number >= 0, TEXT("Invalid element count %d"), Number);
		// Element may belong to this array, and Reset is about to destroy it.
		const ElementType Copy(Element);
		Reset(Number);
		for (int32 Index = 0; Index < Number; ++Index)
		{
			::new (static_cast<void*>(GetData() + Index)) ElementType(Copy);
		}
		// Set only after the elements have been constructed, because Reset left the count at zero.
		ArrayNum = Number;
	}

	// Number is the total capacity wanted, not an addition: with 10 elements, Reserve(15) asks for
	// room for 5 more. It never reduces the capacity.
	void Reserve(int32 Number)
	{
		checkf(Number >= 0, TEXT("Invalid reserve count %d"), Number);
		if (Number > ArrayMax)
		{
			ResizeTo(Number);
		}
	}

	// Drops all slack.
	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			// The request still passes through the policy's CalculateSlackReserve, which has the
			// last word on the capacity.
			ResizeTo(ArrayNum);
		}
	}

	// Ordering. Arrays of pointers sort by the pointed-to values, as the engine's do.
	void Sort()
	{
		Sort(TLess());
	}
	// Equal elements may change their relative order; StableSort keeps it. In an array of pointers
	// the predicate receives the pointed-to values, so a null pointer must not be present.
	template<typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		std::sort(GetData(), GetData() + ArrayNum, TDereferencingPredicate<PredicateType>{Predicate});
	}
	void StableSort()
	{
		StableSort(TLess());
	}
	template<typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		std::stable_sort(GetData(), GetData() + ArrayNum, TDereferencingPredicate<PredicateType>{Predicate});
	}

	void Swap(int32 FirstIndex, int32 SecondIndex)
	{
		// Both indices are checked even if they are equal, so a bad index is caught in that case
		// too.
		RangeCheck(FirstIndex);
		RangeCheck(SecondIndex);
		if (FirstIndex != SecondIndex)
		{
			::Swap(GetData()[FirstIndex], GetData()[SecondIndex]);
		}
	}

	// Compares the count and then the elements in order; the capacity plays no part.
	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(GetData()[Index] == Other.GetData()[Index]))
			{
				return false;
			}
		}
		return true;
	}
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	// Range-for.
	FORCEINLINE ElementType* begin() { return GetData(); }
	// Range-for evaluates the end once, so adding or removing elements inside the loop leaves it
	// with outdated pointers.
	FORCEINLINE ElementType* end() { return GetData() + ArrayNum; }
	FORCEINLINE const ElementType* begin() const { return GetData(); }
	FORCEINLINE const ElementType* end() const { return GetData() + ArrayNum; }

private:
	// The call operator is a template so that it accepts both elements and, for pointer arrays,
	// the values they point to.
	struct TLess
	{
		template<typename A, typename B>
		bool operator()(const A& Left, const B& Right) const { return Left < Right; }
	};

	template<typename PredicateType>
	struct TDereferencingPredicate
	{
		// A reference, so the predicate is not copied each time the sort copies this wrapper; it
		// must outlive the sort call.
		const PredicateType& Predicate;
		bool operator()(const ElementType& A, const ElementType& B) const
		{
			// Decided at compile time, so non-pointer elements need no dereference operator.
			if constexpr (std::is_pointer_v<ElementType>)
			{
				return Predicate(*A, *B);
			}
			else
			{
				return Predicate(A, B);
			}
		}
	};

	FORCEINLINE void RangeCheck(int32 Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %d from an array of size %d"), Index, ArrayNum);
	}

	// An empty range is allowed even right behind the last element: Index 5 with Count 0 passes
	// for 5 elements, while Index 4 with Count 2 does not.
	void CheckRemoveRange(int32 Index, int32 Count) const
	{
		checkf(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum,
			TEXT("Array remove out of bounds: %d elements at %d from an array of size %d"), Count, Index, ArrayNum);
	}

	void CheckNotInStorage(const ElementType* Ptr) const
	{
		checkf(!PointsIntoStorage(Ptr), TEXT("Removal by value of element %d of the same array"), int32(Ptr - GetData()));
	}

	bool PointsIntoStorage(const ElementType* Ptr) const
	{
		const ElementType* Data = GetData();
		// Tests against the capacity and not the count, so an address in the unused slots counts
		// as inside as well.
		return Ptr >= Data && Ptr < Data + ArrayMax;
	}

	// Called after ArrayNum has been raised, so the policy sees the size needed. OldNum is the
	// number of elements that really exist in the old storage.
	void ResizeGrow(int32 OldNum)
	{
		ArrayMax = AllocatorInstance.CalculateSlackGrow(ArrayNum, ArrayMax);
		AllocatorInstance.ResizeAllocation(OldNum, ArrayMax);
	}

	// Must run after ArrayNum has been lowered. The policy decides whether the slack is worth
	// giving back, and an unchanged answer avoids a reallocation.
	void ResizeShrink()
	{
		const int32 NewMax = AllocatorInstance.CalculateSlackShrink(ArrayNum, ArrayMax);
		if (NewMax != ArrayMax)
		{
			ArrayMax = NewMax;
			AllocatorInstance.ResizeAllocation(ArrayNum, ArrayMax);
		}
	}

	// NewMax must not be below ArrayNum, since the live elements have to fit into the new storage.
	// The policy may adjust the value before it is compared with the current capacity.
	void ResizeTo(int32 NewMax)
	{
		NewMax = AllocatorInstance.CalculateSlackReserve(NewMax);
		if (NewMax != ArrayMax)
		{
			ArrayMax = NewMax;
			AllocatorInstance.ResizeAllocation(ArrayNum, ArrayMax);
		}
	}

	// Appends copies of Count elements to an array that holds none of them.
	template<typename SourceType>
	void CopyFrom(const SourceType* Ptr, int32 Count)
	{
		// Storage that is already large enough is reused, so repeated assignment of similar sizes
		// does not reallocate.
		if (Count > ArrayMax)
		{
			ResizeTo(Count);
		}
		// Construction begins at slot 0 and the count is set, not added to, so the caller must
		// have emptied the array before.
		CopyConstructItems(GetData(), Ptr, Count);
		ArrayNum = Count;
	}

	// Takes Other's elements into this empty array: its heap block if it has one.
	void MoveFrom(TArray& Other)
	{
		// The count is passed along for elements that cannot change hands as a block and have to
		// be moved individually.
		AllocatorInstance.MoveToEmpty(Other.AllocatorInstance, Other.ArrayNum);
		ArrayNum = Other.ArrayNum;
		ArrayMax = Other.ArrayMax;
		Other.ArrayNum = 0;
		// Other no longer owns the storage, so its capacity returns to the initial value and it
		// can be used again as an empty array.
		Other.ArrayMax = Other.AllocatorInstance.GetInitialCapacity();
	}

	template<typename OtherAllocator>
	void MoveElementsFrom(TArray<ElementType, OtherAllocator>& Other)
	{
		ResizeTo(Other.ArrayNum);
		RelocateItems(GetData(), Other.GetData(), Other.ArrayNum);
		ArrayNum = Other.ArrayNum;
		// The relocated elements belong to this array now, so Empty must release only the storage
		// of Other.
		Other.ArrayNum = 0;
		Other.Empty();
	}

	// Declared before the two counts because the default constructor reads the initial capacity
	// from it, and members are initialised in the order of declaration.
	typename Allocator::template ForElementType<ElementType> AllocatorInstance;
	int32 ArrayNum;
	int32 ArrayMax;
};
