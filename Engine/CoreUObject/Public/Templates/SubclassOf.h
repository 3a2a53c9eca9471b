// TSubclassOf<T>: a class that is T or derives from T (Get gives null for any other class).
#pragma once

#include "UObject/Class.h"

// Stores whatever class it is given and tests it against T on reading: Get, the conversion and
// pointer operators and GetDefaultObject then give null for an unfit class.
template <class T> class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(UClass* InClass) : Class(InClass) {}
	// Takes part only when U* converts to T*; an unfit class in Other arrives as null.
	template <class U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get())
	{
	}
	TSubclassOf& operator=(UClass* InClass)
	{
		Class = InClass;
		return *this;
	}

	UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	T* GetDefaultObject() const
	{
		UClass* Valid = Get();
		return Valid ? static_cast<T*>(Valid->GetDefaultObject()) : nullptr;
	}
	// Compares the stored pointers, as the hash does, so two different unfit classes are unequal
	// though both read as null.
	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	bool operator!=(const TSubclassOf& Other) const { return Class != Other.Class; }
	friend uint32 GetTypeHash(const TSubclassOf& Value) { return GetTypeHash(static_cast<const void*>(Value.Class)); }

private:
	UClass* Class = nullptr;
};
