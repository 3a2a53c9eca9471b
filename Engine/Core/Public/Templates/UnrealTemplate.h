// Small templates used everywhere: moving, forwarding, swapping, array counts and a few type traits
// under the engine's names.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

// Type traits, spelled as the engine spells them.
template<typename T> struct TRemoveReference { using Type = std::remove_reference_t<T>; };
template<typename T> struct TRemoveCV { using Type = std::remove_cv_t<T>; };
template<typename T> struct TRemovePointer { using Type = std::remove_pointer_t<T>; };
template<typename T> struct TDecay { using Type = std::decay_t<T>; };
template<bool bCondition, typename T = void> struct TEnableIf { using Type = T; };
template<typename T> struct TEnableIf<false, T> {};
template<typename A, typename B> struct TIsSame { static constexpr bool Value = std::is_same_v<A, B>; };
template<typename T> struct TIsPointer { static constexpr bool Value = std::is_pointer_v<T>; };
template<typename T> struct TIsEnum { static constexpr bool Value = std::is_enum_v<T>; };
template<typename T> struct TIsArithmetic { static constexpr bool Value = std::is_arithmetic_v<T>; };
template<typename T> struct TIsTriviallyDestructible { static constexpr bool Value = std::is_trivially_destructible_v<T>; };

// MoveTemp is std::move that refuses what moving would not help: a const object or an rvalue.
template<typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
	static_assert(std::is_lvalue_reference_v<T>, "MoveTemp called on an rvalue");
	static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp called on a const object");
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// The std::move equivalent without those checks, for generic code.
template<typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template<typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

template<typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

template<typename T>
FORCEINLINE constexpr T CopyTemp(const T& Value)
{
	return Value;
}

template<typename T>
FORCEINLINE constexpr void Swap(T& A, T& B) noexcept(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>)
{
	T Temp = MoveTempIfPossible(A);
	A = MoveTempIfPossible(B);
	B = MoveTempIfPossible(Temp);
}

template<typename T, typename U = T>
FORCEINLINE constexpr T Exchange(T& Value, U&& NewValue)
{
	T Old = MoveTempIfPossible(Value);
	Value = Forward<U>(NewValue);
	return Old;
}

// Sets a variable for the lifetime of a scope and restores the old value on leaving it.
template<typename T>
struct TGuardValue
{
	TGuardValue(T& InReference, const T& NewValue)
		: Reference(InReference), OldValue(InReference)
	{
		Reference = NewValue;
	}
	~TGuardValue() { Reference = OldValue; }
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;

	const T& operator*() const { return OldValue; }

private:
	T& Reference;
	T OldValue;
};

// The number of elements of a C array; does not compile for pointers.
template<typename T, SIZE_T N>
char (&UEArrayCountHelper(const T (&)[N]))[N + 1];

#define UE_ARRAY_COUNT(Array) (sizeof(UEArrayCountHelper(Array)) - 1)
#define ARRAY_COUNT(Array) UE_ARRAY_COUNT(Array)

// Pins the smaller and the greater of two values without pulling in the math library.
template<typename T>
FORCEINLINE constexpr const T& TemplateMin(const T& A, const T& B) { return B < A ? B : A; }
template<typename T>
FORCEINLINE constexpr const T& TemplateMax(const T& A, const T& B) { return A < B ? B : A; }
