// Cast<T>: the object as a T when it is one (by its class), else null.
#pragma once

#include "UObject/Class.h"

#include <type_traits>

// Downcasts decided by the object's runtime class: the non-const Cast makes the IsA test, the
// const overload and CastChecked go through it, and ExactCast compares class pointers itself.
template <typename To, typename From> To* Cast(From* Src)
{
	static_assert(std::is_base_of_v<UObject, std::remove_const_t<From>>, "Cast works on objects of the object system");
	UObject* Object = const_cast<UObject*>(static_cast<const UObject*>(Src));
	return Object && Object->IsA(std::remove_const_t<To>::StaticClass()) ? static_cast<To*>(Object) : nullptr;
}

template <typename To, typename From> const To* Cast(const From* Src)
{
	return Cast<const To>(const_cast<From*>(Src));
}

template <typename To, typename From> To* ExactCast(From* Src)
{
	// An object of a class derived from To gives null here, unlike with Cast.
	return Src && Src->GetClass() == std::remove_const_t<To>::StaticClass() ? static_cast<To*>(Src) : nullptr;
}

template <typename To, typename From> To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	// A null Src fails this check too, hence the guard before its path is read.
	checkf(Result != nullptr, TEXT("Cast of %s to %s failed"), Src ? *Src->GetPathName() : TEXT("null"), *std::remove_const_t<To>::StaticClass()->GetName());
	return Result;
}
