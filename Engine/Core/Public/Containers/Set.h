// TSet: a hashed set of unique elements. Elements sit densely in one array in the order they were
// added; a bucket table of chains indexes them by hash. Removing an element moves the last element
// into its slot, so a set that only grows iterates in insertion order, and removal may reorder.
// Emptying with Reset keeps both allocations, so a set refilled every frame stops allocating.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <bit>
#include <type_traits>

// Tag naming the default storage of sets and maps (both use the heap).
class FDefaultSetAllocator
{
};

// How a set finds the key of an element, compares keys and hashes them. The default: the element
// is its own key, compared with == and hashed with GetTypeHash (found by overload or by
// argument-dependent lookup).
template<typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs
{
	using KeyType = ElementType;
	using KeyInitType = const ElementType&;
	using ElementInitType = const ElementType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	static FORCEINLINE const KeyType& GetSetKey(const ElementType& Element) { return Element; }
	static FORCEINLINE bool Matches(const KeyType& A, const KeyType& B) { return A == B; }
	static FORCEINLINE uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

template<typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs>
class TMap;

template<typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>, typename Allocator = FDefaultSetAllocator>
class TSet
{
	template<typename, typename, typename, typename> friend class TMap;

public:
	using ElementType = InElementType;
	using KeyType = typename KeyFuncs::KeyType;

private:
	struct FElement
	{
		template<typename... ArgTypes>
			requires(!(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FElement> && ...)))
		explicit FElement(ArgTypes&&... Args) : Value(Forward<ArgTypes>(Args)...)
		{
		}

		ElementType Value;
		uint32 HashValue = 0;
		int32 NextInBucket = INDEX_NONE;
	};

public:
	TSet() = default;
	TSet(std::initializer_list<ElementType> InitList)
	{
		Reserve(int32(InitList.size()));
		for (const ElementType& Element : InitList)
		{
			Add(Element);
		}
	}
	template<typename ArrayAllocator>
	explicit TSet(const TArray<ElementType, ArrayAllocator>& Array)
	{
		Append(Array);
	}

	FORCEINLINE int32 Num() const { return Elements.Num(); }
	FORCEINLINE bool IsEmpty() const { return Elements.Num() == 0; }

	// Adds an element; an element with an equal key is replaced. bIsAlreadyInSet reports which.
	ElementType& Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr) { return Emplace(Element, bIsAlreadyInSet); }
	ElementType& Add(ElementType&& Element, bool* bIsAlreadyInSet = nullptr) { return Emplace(MoveTempIfPossible(Element), bIsAlreadyInSet); }

	template<typename ArgType>
	ElementType& Emplace(ArgType&& Arg, bool* bIsAlreadyInSet = nullptr)
	{
		return EmplaceImpl(bIsAlreadyInSet, Forward<ArgType>(Arg));
	}

	template<typename ArrayAllocator>
	void Append(const TArray<ElementType, ArrayAllocator>& Array)
	{
		Reserve(Num() + Array.Num());
		for (const ElementType& Element : Array)
		{
			Add(Element);
		}
	}
	void Append(const TSet& Other)
	{
		if (&Other != this)
		{
			Reserve(Num() + Other.Num());
			for (const ElementType& Element : Other)
			{
				Add(Element);
			}
		}
	}

	ElementType* Find(const KeyType& Key)
	{
		const int32 Index = FindIndex(Key);
		return Index != INDEX_NONE ? &Elements[Index].Value : nullptr;
	}
	const ElementType* Find(const KeyType& Key) const { return const_cast<TSet*>(this)->Find(Key); }

	FORCEINLINE bool Contains(const KeyType& Key) const { return FindIndex(Key) != INDEX_NONE; }

	// Returns the number of elements removed (0 or 1).
	int32 Remove(const KeyType& Key)
	{
		const int32 Index = FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtIndex(Index);
		return 1;
	}

	// Removes every element and frees the storage, keeping room for Slack elements.
	void Empty(int32 Slack = 0)
	{
		Elements.Empty(Slack);
		Buckets.Empty();
		if (Slack > 0)
		{
			Rehash(BucketCountFor(Slack));
		}
	}

	// Removes every element and keeps the storage.
	void Reset()
	{
		Elements.Reset();
		for (int32& Head : Buckets)
		{
			Head = INDEX_NONE;
		}
	}

	void Reserve(int32 Number)
	{
		Elements.Reserve(Number);
		if (BucketCountFor(Number) > Buckets.Num())
		{
			Rehash(BucketCountFor(Number));
		}
	}

	void Shrink()
	{
		Elements.Shrink();
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const FElement& Element : Elements)
		{
			Result.Add(Element.Value);
		}
		return Result;
	}

	// Iteration in storage order. A non-const iterator can remove the element it stands on;
	// advancing then visits the element that took its place.
	template<bool bConst>
	class TBaseIterator
	{
	public:
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		explicit TBaseIterator(SetType& InSet, int32 StartIndex = 0) : Set(&InSet), Index(StartIndex) {}

		TBaseIterator& operator++()
		{
			if (bRemovedCurrent)
			{
				bRemovedCurrent = false;
			}
			else
			{
				++Index;
			}
			return *this;
		}

		FORCEINLINE explicit operator bool() const { return Index < Set->Elements.Num(); }
		FORCEINLINE bool operator!() const { return !static_cast<bool>(*this); }
		FORCEINLINE ItElementType& operator*() const { return Set->Elements[Index].Value; }
		FORCEINLINE ItElementType* operator->() const { return &Set->Elements[Index].Value; }
		FORCEINLINE int32 GetIndex() const { return Index; }

		void RemoveCurrent()
			requires(!bConst)
		{
			checkf(!bRemovedCurrent, TEXT("RemoveCurrent called twice on element %d"), Index);
			Set->RemoveAtIndex(Index);
			bRemovedCurrent = true;
		}

	protected:
		SetType* Set;
		int32 Index;
		bool bRemovedCurrent = false;
	};

	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// Range-for walks the element storage directly.
	template<typename ElementRef, typename StoredElement>
	class TRangedIterator
	{
	public:
		explicit TRangedIterator(StoredElement* InPtr) : Ptr(InPtr) {}
		FORCEINLINE ElementRef& operator*() const { return Ptr->Value; }
		FORCEINLINE ElementRef* operator->() const { return &Ptr->Value; }
		FORCEINLINE TRangedIterator& operator++()
		{
			++Ptr;
			return *this;
		}
		FORCEINLINE bool operator!=(const TRangedIterator& Other) const { return Ptr != Other.Ptr; }
		FORCEINLINE bool operator==(const TRangedIterator& Other) const { return Ptr == Other.Ptr; }

	private:
		StoredElement* Ptr;
	};

	using TRangedForIterator = TRangedIterator<ElementType, FElement>;
	using TRangedForConstIterator = TRangedIterator<const ElementType, const FElement>;

	FORCEINLINE TRangedForIterator begin() { return TRangedForIterator(Elements.GetData()); }
	FORCEINLINE TRangedForIterator end() { return TRangedForIterator(Elements.GetData() + Elements.Num()); }
	FORCEINLINE TRangedForConstIterator begin() const { return TRangedForConstIterator(Elements.GetData()); }
	FORCEINLINE TRangedForConstIterator end() const { return TRangedForConstIterator(Elements.GetData() + Elements.Num()); }

private:
	// Adds or replaces an element built from Args.
	template<typename... ArgTypes>
	ElementType& EmplaceImpl(bool* bIsAlreadyInSet, ArgTypes&&... Args)
	{
		// Build the element in place at the end first: its key is only known once it exists.
		const int32 NewIndex = Elements.Emplace(Forward<ArgTypes>(Args)...);
		FElement& New = Elements[NewIndex];
		New.HashValue = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(New.Value));
		const int32 Existing = FindIndexByHash(New.HashValue, KeyFuncs::GetSetKey(New.Value));
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = Existing != INDEX_NONE;
		}
		if (Existing != INDEX_NONE)
		{
			Elements[Existing].Value = MoveTempIfPossible(New.Value);
			Elements.RemoveAt(NewIndex, 1, false);
			return Elements[Existing].Value;
		}
		LinkNewElement(NewIndex);
		return Elements[NewIndex].Value;
	}

	// Adds an element whose key is known to be absent and to hash to HashValue.
	template<typename... ArgTypes>
	ElementType& EmplaceNewWithHash(uint32 HashValue, ArgTypes&&... Args)
	{
		const int32 NewIndex = Elements.Emplace(Forward<ArgTypes>(Args)...);
		Elements[NewIndex].HashValue = HashValue;
		LinkNewElement(NewIndex);
		return Elements[NewIndex].Value;
	}

	static int32 BucketCountFor(int32 NumElements)
	{
		constexpr int32 MinBuckets = 8;
		return NumElements <= MinBuckets ? MinBuckets : int32(std::bit_ceil(uint32(NumElements)));
	}

	int32 FindIndex(const KeyType& Key) const
	{
		return Elements.Num() ? FindIndexByHash(KeyFuncs::GetKeyHash(Key), Key) : INDEX_NONE;
	}

	int32 FindIndexByHash(uint32 HashValue, const KeyType& Key) const
	{
		if (Buckets.Num() == 0)
		{
			return INDEX_NONE;
		}
		for (int32 Index = Buckets[int32(HashValue & uint32(Buckets.Num() - 1))]; Index != INDEX_NONE; Index = Elements[Index].NextInBucket)
		{
			const FElement& Element = Elements[Index];
			if (Element.HashValue == HashValue && KeyFuncs::Matches(KeyFuncs::GetSetKey(Element.Value), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// The element at Index has its hash set but is in no chain yet.
	void LinkNewElement(int32 Index)
	{
		if (Elements.Num() > Buckets.Num())
		{
			Rehash(BucketCountFor(Elements.Num()));
			return;
		}
		int32& Head = BucketHead(Elements[Index].HashValue);
		Elements[Index].NextInBucket = Head;
		Head = Index;
	}

	FORCEINLINE int32& BucketHead(uint32 HashValue)
	{
		return Buckets[int32(HashValue & uint32(Buckets.Num() - 1))];
	}

	// Finds the link (a bucket head or an element's next index) that points at Index.
	int32& LinkTo(int32 Index)
	{
		int32* Link = &BucketHead(Elements[Index].HashValue);
		while (*Link != Index)
		{
			Link = &Elements[*Link].NextInBucket;
		}
		return *Link;
	}

	void Rehash(int32 NewBucketCount)
	{
		Buckets.SetNumUninitialized(NewBucketCount);
		for (int32& Head : Buckets)
		{
			Head = INDEX_NONE;
		}
		for (int32 Index = 0; Index < Elements.Num(); ++Index)
		{
			int32& Head = BucketHead(Elements[Index].HashValue);
			Elements[Index].NextInBucket = Head;
			Head = Index;
		}
	}

	void RemoveAtIndex(int32 Index)
	{
		int32& Link = LinkTo(Index);
		Link = Elements[Index].NextInBucket;
		const int32 LastIndex = Elements.Num() - 1;
		if (Index != LastIndex)
		{
			// The last element moves into the hole: repoint its chain first.
			LinkTo(LastIndex) = Index;
		}
		Elements.RemoveAtSwap(Index, 1, false);
	}

	TArray<FElement> Elements;
	TArray<int32> Buckets;
};
