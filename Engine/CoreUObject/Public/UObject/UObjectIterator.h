// TObjectIterator<T>: walks the live objects of T and its subclasses (class default objects left
// out unless asked), as they were when the iterator was made.
#pragma once

#include "UObject/UObjectHash.h"
#include "UObject/Class.h"

template <class T> class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
	{
		GetObjectsOfClass(T::StaticClass(), Objects, bIncludeDerivedClasses, AdditionalExclusionFlags);
	}
	explicit operator bool() const { return Index < Objects.Num(); }
	T* operator*() const { return static_cast<T*>(Objects[Index]); }
	T* operator->() const { return **this; }
	TObjectIterator& operator++()
	{
		++Index;
		return *this;
	}

private:
	TArray<UObject*> Objects;
	int32 Index = 0;
};
