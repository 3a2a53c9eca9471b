// TWeakObjectPtr<T>: the typed weak object pointer (see FWeakObjectPtr). Core's delegates store
// these for their object bindings (AddUObject, CreateUObject, AddWeakLambda).
#pragma once

#include "UObject/WeakObjectPtr.h"
#include "UObject/Object.h"

#include <type_traits>

// Holds no state but WeakPtr and adds only the static type T, so validity and hashing come down to
// the index and serial number kept in FWeakObjectPtr.
template <class T> class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <class U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(U* Object) : WeakPtr(ToObject(Object))
	{
	}
	// Copies the index and serial number without resolving the object, so a stale pointer stays
	// stale instead of becoming explicitly null. A derived U converts to a base T; the reverse
	// does not compile.
	template <class U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : WeakPtr(Other.GetWeakPtr())
	{
	}

	template <class U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = ToObject(Object);
		return *this;
	}
	void Reset() { WeakPtr.Reset(); }

	T* Get(bool bEvenIfPendingKill = false) const
	{
		return static_cast<T*>(WeakPtr.Get(bEvenIfPendingKill));
	}
	T* operator->() const { return Get(); }
	// Get() gives null once the object is gone, so test the pointer before dereferencing it.
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	bool IsValid(bool bEvenIfPendingKill = false) const { return WeakPtr.IsValid(bEvenIfPendingKill); }
	bool IsStale(bool bEvenIfPendingKill = false) const { return WeakPtr.IsStale(bEvenIfPendingKill); }
	bool IsExplicitlyNull() const { return WeakPtr.IsExplicitlyNull(); }
	const FWeakObjectPtr& GetWeakPtr() const { return WeakPtr; }

	template <class U> bool operator==(const TWeakObjectPtr<U>& Other) const { return WeakPtr == Other.GetWeakPtr(); }
	template <class U> bool operator!=(const TWeakObjectPtr<U>& Other) const { return WeakPtr != Other.GetWeakPtr(); }
	// Passing true lets an object pending kill still match its raw pointer, whereas the nullptr
	// comparisons below go through IsValid() and treat it as gone. Such a pointer therefore equals
	// both its object and nullptr.
	bool operator==(const T* Other) const { return Get(true) == Other; }
	bool operator!=(const T* Other) const { return Get(true) != Other; }
	bool operator==(std::nullptr_t) const { return !IsValid(); }
	bool operator!=(std::nullptr_t) const { return IsValid(); }
	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.WeakPtr); }

private:
	template <class U> static const UObject* ToObject(U* Object)
	{
		return static_cast<const UObject*>(const_cast<std::remove_const_t<U>*>(Object));
	}

	FWeakObjectPtr WeakPtr;
};

template <class T> TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
