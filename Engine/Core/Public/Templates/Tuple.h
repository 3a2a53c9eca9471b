// TTuple: a fixed group of values. The two-element tuple is TPair, with its members named Key and
// Value (maps store their entries as TPair); other sizes are reached with Get<Index>().
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

// Stores a fixed group of values, in a std::tuple or, for exactly two types, as plain Key and
// Value members. Both forms offer the same Get, comparisons and Num, so generic code can take
// either. The free get functions and the std specialisations at the end forward to Get, which is
// how structured bindings reach the elements.
template<typename... Types>
struct TTuple
{
	std::tuple<Types...> Elements;

	TTuple() = default;

	// A wrong number of arguments fails to match here, and the test for more than zero leaves an
	// empty TTuple to the default constructor.
	template<typename... ArgTypes>
		requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0)
	explicit TTuple(ArgTypes&&... Args)
		: Elements(Forward<ArgTypes>(Args)...)
	{
	}

	template<int32 Index> auto& Get() & { return std::get<Index>(Elements); }
	template<int32 Index> const auto& Get() const& { return std::get<Index>(Elements); }
	template<int32 Index> auto&& Get() && { return std::get<Index>(MoveTempIfPossible(Elements)); }

	bool operator==(const TTuple& Other) const { return Elements == Other.Elements; }
	bool operator!=(const TTuple& Other) const { return !(Elements == Other.Elements); }
	bool operator<(const TTuple& Other) const { return Elements < Other.Elements; }

	static constexpr int32 Num() { return int32(sizeof...(Types)); }
};

template<typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
	KeyType Key;
	ValueType Value;

	TTuple() : Key(), Value() {}

	template<typename KeyArg, typename ValueArg>
	TTuple(KeyArg&& InKey, ValueArg&& InValue)
		: Key(Forward<KeyArg>(InKey)), Value(Forward<ValueArg>(InValue))
	{
	}

	template<typename OtherKey, typename OtherValue>
		requires(!std::is_same_v<TTuple<OtherKey, OtherValue>, TTuple>)
	TTuple(const TTuple<OtherKey, OtherValue>& Other)
		: Key(Other.Key), Value(Other.Value)
	{
	}

	template<int32 Index>
	auto& Get() &
	{
		static_assert(Index == 0 || Index == 1, "TPair has two elements");
		// if constexpr drops the branch not taken, so the return type is deduced from one member
		// alone, even when Key and Value differ in type.
		if constexpr (Index == 0) { return Key; } else { return Value; }
	}
	template<int32 Index>
	const auto& Get() const&
	{
		static_assert(Index == 0 || Index == 1, "TPair has two elements");
		if constexpr (Index == 0) { return Key; } else { return Value; }
	}
	template<int32 Index>
	auto&& Get() &&
	{
		static_assert(Index == 0 || Index == 1, "TPair has two elements");
		if constexpr (Index == 0) { return MoveTempIfPossible(Key); } else { return MoveTempIfPossible(Value); }
	}

	bool operator==(const TTuple& Other) const { return Key == Other.Key && Value == Other.Value; }
	bool operator!=(const TTuple& Other) const { return !(*this == Other); }
	bool operator<(const TTuple& Other) const
	{
		// Orders by Key, then by Value, using only operator<. (2, 3) comes before (2, 5), since
		// neither key is less and 3 < 5; (3, 0) does not, as 2 < 3 rules out the Value test.
		return Key < Other.Key || (!(Other.Key < Key) && Value < Other.Value);
	}

	static constexpr int32 Num() { return 2; }
};

template<typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

// Decay strips references and const and turns arrays into pointers, so the tuple holds values
// rather than references to the arguments.
template<typename... ArgTypes>
FORCEINLINE TTuple<std::decay_t<ArgTypes>...> MakeTuple(ArgTypes&&... Args)
{
	return TTuple<std::decay_t<ArgTypes>...>(Forward<ArgTypes>(Args)...);
}

template<typename KeyType, typename ValueType>
FORCEINLINE uint32 GetTypeHash(const TTuple<KeyType, ValueType>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

// Structured bindings: auto [Key, Value] = Pair;
template<std::size_t Index, typename... Types>
FORCEINLINE decltype(auto) get(TTuple<Types...>& Tuple) { return Tuple.template Get<int32(Index)>(); }
template<std::size_t Index, typename... Types>
FORCEINLINE decltype(auto) get(const TTuple<Types...>& Tuple) { return Tuple.template Get<int32(Index)>(); }
// The named parameter is an lvalue, so the cast is needed to select the && overload of Get.
template<std::size_t Index, typename... Types>
FORCEINLINE decltype(auto) get(TTuple<Types...>&& Tuple) { return MoveTempIfPossible(Tuple).template Get<int32(Index)>(); }

// Without this, a binding would look at the data members instead, and a three-element TTuple has
// just one, Elements.
template<typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template<std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
