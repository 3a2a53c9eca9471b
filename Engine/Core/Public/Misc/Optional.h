// TOptional: a value that may be absent. Reading an absent value with GetValue is fatal; Get(Default)
// is the safe read.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <optional>

// Wraps std::optional, which owns the value's storage and lifetime. GetValue, * and -> share one
// fatal check for an absent value, while Get and GetPtrOrNull branch on IsSet and return a
// fallback or null.
struct FNullOpt
{
	// The explicit int parameter removes default construction, so {} cannot become an FNullOpt.
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template<typename OptionalType>
class TOptional
{
public:
	using ElementType = OptionalType;

	TOptional() = default;
	TOptional(FNullOpt) {}
	TOptional(const OptionalType& InValue) : Storage(InValue) {}
	TOptional(OptionalType&& InValue) : Storage(MoveTempIfPossible(InValue)) {}

	TOptional& operator=(const OptionalType& InValue)
	{
		Storage = InValue;
		return *this;
	}
	TOptional& operator=(OptionalType&& InValue)
	{
		Storage = MoveTempIfPossible(InValue);
		return *this;
	}

	template<typename... ArgTypes>
	OptionalType& Emplace(ArgTypes&&... Args)
	{
		// Any held value is destroyed before the new one is built, so Args must not refer to it.
		return Storage.emplace(Forward<ArgTypes>(Args)...);
	}

	void Reset() { Storage.reset(); }

	FORCEINLINE bool IsSet() const { return Storage.has_value(); }

	OptionalType& GetValue()
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or use Get(DefaultValue) instead."));
		return *Storage;
	}
	const OptionalType& GetValue() const
	{
		// Casting const away only reuses the check above; nothing is modified.
		return const_cast<TOptional*>(this)->GetValue();
	}

	// Returns a reference, possibly to DefaultValue itself: copy the result when the default is a
	// temporary.
	const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Storage : DefaultValue; }

	// The pointer refers into Storage, so Reset or Emplace ends the life of what it points to.
	OptionalType* GetPtrOrNull() { return IsSet() ? &*Storage : nullptr; }
	const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Storage : nullptr; }

	OptionalType* operator->() { return &GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }
	OptionalType& operator*() { return GetValue(); }
	const OptionalType& operator*() const { return GetValue(); }

	// Two unset optionals are equal; a set and an unset one never are.
	friend bool operator==(const TOptional& A, const TOptional& B) { return A.Storage == B.Storage; }
	// Negates ==, so OptionalType needs no != of its own.
	friend bool operator!=(const TOptional& A, const TOptional& B) { return !(A.Storage == B.Storage); }

private:
	std::optional<OptionalType> Storage;
};
