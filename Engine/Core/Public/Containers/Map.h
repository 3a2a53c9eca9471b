// TMap: a hashed map of unique keys to values, stored as TPair<Key, Value> in a TSet keyed on the
// pair's Key. A map that only grows iterates in insertion order; removing an entry moves the last
// entry into its place. Keys are hashed with GetTypeHash, found by overload or argument-dependent
// lookup, so a user key type only needs a GetTypeHash next to it and an operator==.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Containers/Set.h"
#include "Templates/Tuple.h"
#include "Templates/UnrealTemplate.h"

// The set key functions of a map: an entry's key is its pair's Key.
template<typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs
{
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = const KeyType&;
	using ElementInitType = const ElementType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	static FORCEINLINE const KeyType& GetSetKey(const ElementType& Element) { return Element.Key; }
	static FORCEINLINE bool Matches(const KeyType& A, const KeyType& B) { return A == B; }
	static FORCEINLINE uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

template<typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

template<typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
	typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, false>>
class TMap
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;

private:
	// The pair set is keyed on KeyType; its key functions must say so.
	struct FSetKeyFuncs : KeyFuncs
	{
		using KeyType = InKeyType;
	};
	using FPairSet = TSet<ElementType, FSetKeyFuncs, SetAllocator>;

public:
	TMap() = default;
	TMap(std::initializer_list<ElementType> InitList)
	{
		Reserve(int32(InitList.size()));
		for (const ElementType& Pair : InitList)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	FORCEINLINE int32 Num() const { return Pairs.Num(); }
	FORCEINLINE bool IsEmpty() const { return Pairs.IsEmpty(); }

	// Sets the value for a key, replacing any value it had, and returns the stored value.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTempIfPossible(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTempIfPossible(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTempIfPossible(Key), MoveTempIfPossible(Value)); }
	ValueType& Add(const KeyType& Key) { return Emplace(Key); }
	ValueType& Add(KeyType&& Key) { return Emplace(MoveTempIfPossible(Key)); }
	ValueType& Add(const ElementType& Pair) { return Emplace(Pair.Key, Pair.Value); }
	ValueType& Add(ElementType&& Pair) { return Emplace(MoveTempIfPossible(Pair.Key), MoveTempIfPossible(Pair.Value)); }

	template<typename KeyArg, typename ValueArg>
	ValueType& Emplace(KeyArg&& Key, ValueArg&& Value)
	{
		return Pairs.EmplaceImpl(nullptr, Forward<KeyArg>(Key), Forward<ValueArg>(Value)).Value;
	}

	// A key alone gets a value-initialised value.
	template<typename KeyArg>
	ValueType& Emplace(KeyArg&& Key)
	{
		return Pairs.EmplaceImpl(nullptr, Forward<KeyArg>(Key), ValueType()).Value;
	}

	// Returns the value of a key, adding the key with a value-initialised value if absent.
	template<typename KeyArg>
		requires std::is_convertible_v<KeyArg&&, const KeyType&>
	ValueType& FindOrAdd(KeyArg&& Key)
	{
		const uint32 HashValue = KeyFuncs::GetKeyHash(Key);
		const int32 Index = Pairs.FindIndexByHash(HashValue, Key);
		if (Index != INDEX_NONE)
		{
			return Pairs.Elements[Index].Value.Value;
		}
		return Pairs.EmplaceNewWithHash(HashValue, Forward<KeyArg>(Key), ValueType()).Value;
	}

	// Returns the value of a key, adding the key with Value if absent (an existing value is kept).
	template<typename KeyArg, typename ValueArg>
	ValueType& FindOrAdd(KeyArg&& Key, ValueArg&& Value)
	{
		const uint32 HashValue = KeyFuncs::GetKeyHash(Key);
		const int32 Index = Pairs.FindIndexByHash(HashValue, Key);
		if (Index != INDEX_NONE)
		{
			return Pairs.Elements[Index].Value.Value;
		}
		return Pairs.EmplaceNewWithHash(HashValue, Forward<KeyArg>(Key), Forward<ValueArg>(Value)).Value;
	}

	// The value of a key, or null when the key is absent.
	ValueType* Find(const KeyType& Key)
	{
		ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}
	const ValueType* Find(const KeyType& Key) const { return const_cast<TMap*>(this)->Find(Key); }

	ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* Value = Find(Key);
		checkf(Value != nullptr, TEXT("Key not found in a map of %d entries"), Num());
		return *Value;
	}
	const ValueType& FindChecked(const KeyType& Key) const { return const_cast<TMap*>(this)->FindChecked(Key); }

	FORCEINLINE ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	FORCEINLINE const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

	// A copy of the value of a key, or a value-initialised value when the key is absent.
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}

	// The key of the first entry holding Value, or null.
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	FORCEINLINE bool Contains(const KeyType& Key) const { return Pairs.Contains(Key); }

	// Returns the number of entries removed (0 or 1).
	int32 Remove(const KeyType& Key) { return Pairs.Remove(Key); }

	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		const int32 Index = Pairs.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		OutValue = MoveTempIfPossible(Pairs.Elements[Index].Value.Value);
		Pairs.RemoveAtIndex(Index);
		return true;
	}

	void Empty(int32 Slack = 0) { Pairs.Empty(Slack); }
	void Reset() { Pairs.Reset(); }
	void Reserve(int32 Number) { Pairs.Reserve(Number); }
	void Shrink() { Pairs.Shrink(); }

	void Append(const TMap& Other)
	{
		if (&Other != this)
		{
			for (const ElementType& Pair : Other)
			{
				Add(Pair.Key, Pair.Value);
			}
		}
	}

	// Fill OutArray with the keys (values) in iteration order and return their count.
	template<typename ArrayAllocator>
	int32 GenerateKeyArray(TArray<KeyType, ArrayAllocator>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Key);
		}
		return OutArray.Num();
	}

	template<typename ArrayAllocator>
	int32 GetKeys(TArray<KeyType, ArrayAllocator>& OutKeys) const
	{
		return GenerateKeyArray(OutKeys);
	}

	template<typename ArrayAllocator>
	int32 GenerateValueArray(TArray<ValueType, ArrayAllocator>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Value);
		}
		return OutArray.Num();
	}

	template<typename PredicateType>
	TMap FilterByPredicate(const PredicateType& Predicate) const
	{
		TMap Result;
		for (const ElementType& Pair : Pairs)
		{
			if (Predicate(Pair))
			{
				Result.Add(Pair.Key, Pair.Value);
			}
		}
		return Result;
	}

	// Reorders the entries for iteration.
	template<typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		SortEntries([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template<typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		SortEntries([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}

	// Explicit iterators over the entries; the non-const one can remove the entry it stands on.
	template<bool bConst>
	class TBaseIterator : public FPairSet::template TBaseIterator<bConst>
	{
		using Super = typename FPairSet::template TBaseIterator<bConst>;

	public:
		using MapType = std::conditional_t<bConst, const TMap, TMap>;
		using ItKeyType = const KeyType;
		using ItValueType = std::conditional_t<bConst, const ValueType, ValueType>;

		explicit TBaseIterator(MapType& Map) : Super(Map.Pairs) {}

		FORCEINLINE ItKeyType& Key() const { return (**this).Key; }
		FORCEINLINE ItValueType& Value() const { return (**this).Value; }
	};

	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	FORCEINLINE auto begin() { return Pairs.begin(); }
	FORCEINLINE auto end() { return Pairs.end(); }
	FORCEINLINE auto begin() const { return Pairs.begin(); }
	FORCEINLINE auto end() const { return Pairs.end(); }

private:
	template<typename PredicateType>
	void SortEntries(const PredicateType& Predicate)
	{
		Pairs.Elements.StableSort([&Predicate](const auto& A, const auto& B) { return Predicate(A.Value, B.Value); });
		Pairs.Rehash(Pairs.Buckets.Num() ? Pairs.Buckets.Num() : FPairSet::BucketCountFor(Pairs.Num()));
	}

	FPairSet Pairs;
};
