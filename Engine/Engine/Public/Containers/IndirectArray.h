// An array that owns its elements through pointers: elements never move when the array grows, so
// references to them stay valid until they are removed.
#pragma once

#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"

template <typename T>
class TIndirectArray
{
public:
	TIndirectArray() = default;
	~TIndirectArray() { Empty(); }

	TIndirectArray(const TIndirectArray&) = delete;
	TIndirectArray& operator=(const TIndirectArray&) = delete;

	// Takes ownership of Item; returns its index.
	int32 Add(T* Item) { return Pointers.Add(Item); }

	// Deletes the element at Index; later elements move up.
	void RemoveAt(int32 Index)
	{
		checkf(Pointers.IsValidIndex(Index), TEXT("TIndirectArray::RemoveAt: index %d out of range (%d elements)"), Index, Pointers.Num());
		delete Pointers[Index];
		Pointers.RemoveAt(Index);
	}

	void Empty()
	{
		for (T* Item : Pointers)
		{
			delete Item;
		}
		Pointers.Empty();
	}

	int32 Num() const { return Pointers.Num(); }
	bool IsValidIndex(int32 Index) const { return Pointers.IsValidIndex(Index); }
	T& operator[](int32 Index) { return *Pointers[Index]; }
	const T& operator[](int32 Index) const { return *Pointers[Index]; }

	template <typename ElementType, typename PointerIterator>
	class TIterator
	{
	public:
		explicit TIterator(PointerIterator InIt) : It(InIt) {}
		ElementType& operator*() const { return **It; }
		ElementType* operator->() const { return *It; }
		TIterator& operator++() { ++It; return *this; }
		bool operator!=(const TIterator& Other) const { return It != Other.It; }
		bool operator==(const TIterator& Other) const { return It == Other.It; }

	private:
		PointerIterator It;
	};

	auto begin() { return TIterator<T, T**>(Pointers.GetData()); }
	auto end() { return TIterator<T, T**>(Pointers.GetData() + Pointers.Num()); }
	auto begin() const { return TIterator<const T, T* const*>(Pointers.GetData()); }
	auto end() const { return TIterator<const T, T* const*>(Pointers.GetData() + Pointers.Num()); }

private:
	TArray<T*> Pointers;
};
