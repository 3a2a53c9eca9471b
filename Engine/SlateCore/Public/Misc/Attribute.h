// TAttribute<T>: a widget property that is either a plain value or bound to a getter.
//
// A bound attribute calls its getter at every Get, so a widget reads the owner's current state
// each time it lays out or paints, without the owner pushing changes. An unbound attribute
// returns the value it was given; a default-constructed one is "not set" (IsSet false) and
// returns a default-constructed value.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"

#include <concepts>
#include <type_traits>
#include <utility>

template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	// Not set: IsSet is false and Get returns a default-constructed value.
	TAttribute() : Value(), bIsSet(false), Getter() {}

	// A plain value (anything ObjectType can be built from).
	template <typename OtherType>
		requires(std::is_constructible_v<ObjectType, const OtherType&> && !std::is_same_v<std::decay_t<OtherType>, TAttribute>)
	TAttribute(const OtherType& InInitialValue) : Value(InInitialValue), bIsSet(true), Getter()
	{
	}

	TAttribute(ObjectType&& InInitialValue) : Value(std::move(InInitialValue)), bIsSet(true), Getter() {}

	// Bound to a method of a shared object; the binding is weak, as shared-pointer delegates are.
	template <class SourceType, typename MethodType>
	TAttribute(const TSharedRef<SourceType>& InUserObject, MethodType InMethodPtr)
		: Value(), bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	// Bound to a method of an object that derives from TSharedFromThis (a widget passing `this`).
	template <class SourceType, typename MethodType>
		requires std::is_member_function_pointer_v<MethodType>
	TAttribute(SourceType* InUserObject, MethodType InMethodPtr)
		: Value(), bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Bind(InGetter);
		return Attribute;
	}

	// Bound to any callable returning the value.
	template <typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, FGetter> && std::is_invocable_r_v<ObjectType, FunctorType&>)
	static TAttribute Create(FunctorType&& InLambda)
	{
		TAttribute Attribute;
		Attribute.Bind(FGetter::CreateLambda(std::forward<FunctorType>(InLambda)));
		return Attribute;
	}

	// A plain value; any binding is dropped.
	template <typename OtherType>
	void Set(const OtherType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}

	// The value: the getter's result when bound (called now), else the stored value.
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}

	// The value, or DefaultValue when the attribute is not set.
	const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }

	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }

	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}

	template <typename... ArgTypes>
	void BindRaw(ArgTypes&&... Args)
	{
		Bind(FGetter::CreateRaw(std::forward<ArgTypes>(Args)...));
	}

	template <typename... ArgTypes>
	void BindStatic(ArgTypes&&... Args)
	{
		Bind(FGetter::CreateStatic(std::forward<ArgTypes>(Args)...));
	}

	template <typename... ArgTypes>
	void BindSP(ArgTypes&&... Args)
	{
		Bind(FGetter::CreateSP(std::forward<ArgTypes>(Args)...));
	}

	template <typename FunctorType>
	void BindLambda(FunctorType&& InFunctor)
	{
		Bind(FGetter::CreateLambda(std::forward<FunctorType>(InFunctor)));
	}

	const FGetter& GetBinding() const { return Getter; }

	// Same binding (by delegate handle), or both unbound with equal values.
	bool IdenticalTo(const TAttribute& InOther) const
	{
		const bool bIsBound = IsBound();
		if (bIsBound != InOther.IsBound())
		{
			return false;
		}
		if (bIsBound)
		{
			return Getter.GetHandle() == InOther.Getter.GetHandle();
		}
		return bIsSet == InOther.bIsSet && Value == InOther.Value;
	}

private:
	// The last value read through the getter, so Get can hand out a reference.
	mutable ObjectType Value;
	bool bIsSet;
	FGetter Getter;
};
