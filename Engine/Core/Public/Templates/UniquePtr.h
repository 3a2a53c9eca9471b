// TUniquePtr: sole ownership of a heap object, deleted when the owner goes away. Moves transfer
// ownership; copies are not allowed.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <type_traits>

// Owns one heap object or array through a raw pointer with a deleter stored beside it. Every
// deletion goes through Reset, which the destructor and the assignments call and which hands the
// old pointer to the deleter. Release is the way out without deletion, and move assignment chains
// the two. MakeUnique picks the single or the array form from T.
template<typename T>
struct TDefaultDelete
{
	TDefaultDelete() = default;
	// Lets the deleter of a derived type become that of its base when a TUniquePtr is converted.
	// The object is then deleted through a T*, so T needs a virtual destructor.
	template<typename U>
		requires std::is_convertible_v<U*, T*>
	TDefaultDelete(const TDefaultDelete<U>&) {}

	void operator()(T* Ptr) const
	{
		// Deleting an incomplete type could compile yet skip its destructor. The check fires where
		// this operator is instantiated, so T must be complete wherever an owner can delete.
		static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
		delete Ptr;
	}
};

template<typename T>
struct TDefaultDelete<T[]>
{
	void operator()(T* Ptr) const
	{
		static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
		delete[] Ptr;
	}
};

template<typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
	template<typename, typename> friend class TUniquePtr;

public:
	using ElementType = T;

	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(T* InPtr) : Ptr(InPtr) {}
	TUniquePtr(T* InPtr, const Deleter& InDeleter) : Ptr(InPtr), DeleterInstance(InDeleter) {}

	TUniquePtr(TUniquePtr&& Other) : Ptr(Other.Ptr), DeleterInstance(MoveTemp(Other.DeleterInstance))
	{
		Other.Ptr = nullptr;
	}

	template<typename OtherT, typename OtherDeleter>
		requires std::is_convertible_v<OtherT*, T*>
	TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other) : Ptr(Other.Ptr), DeleterInstance(MoveTemp(Other.DeleterInstance))
	{
		Other.Ptr = nullptr;
	}

	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;

	TUniquePtr& operator=(TUniquePtr&& Other)
	{
		if (this != &Other)
		{
			// Reset comes first so that the old object is deleted by the deleter it came with; the
			// incoming deleter takes over afterwards.
			Reset(Other.Release());
			DeleterInstance = MoveTemp(Other.DeleterInstance);
		}
		return *this;
	}

	template<typename OtherT, typename OtherDeleter>
		requires std::is_convertible_v<OtherT*, T*>
	TUniquePtr& operator=(TUniquePtr<OtherT, OtherDeleter>&& Other)
	{
		Reset(Other.Release());
		DeleterInstance = MoveTemp(Other.DeleterInstance);
		return *this;
	}

	TUniquePtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	~TUniquePtr() { Reset(); }

	FORCEINLINE bool IsValid() const { return Ptr != nullptr; }
	FORCEINLINE explicit operator bool() const { return Ptr != nullptr; }
	FORCEINLINE bool operator!() const { return Ptr == nullptr; }
	FORCEINLINE T* operator->() const { return Ptr; }
	FORCEINLINE T& operator*() const { return *Ptr; }
	FORCEINLINE T* Get() const { return Ptr; }

	// Gives up ownership without deleting.
	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}

	void Reset(T* InPtr = nullptr)
	{
		T* Old = Ptr;
		// Stored before the deleter runs, so code reached from the old object's destructor sees
		// the new pointer here.
		Ptr = InPtr;
		// Reset(Get()) must keep the object: deleting it would leave Ptr dangling.
		if (Old && Old != InPtr)
		{
			DeleterInstance(Old);
		}
	}

	Deleter& GetDeleter() { return DeleterInstance; }
	const Deleter& GetDeleter() const { return DeleterInstance; }

	template<typename OtherT, typename OtherDeleter>
	bool operator==(const TUniquePtr<OtherT, OtherDeleter>& Other) const { return Ptr == Other.Get(); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr = nullptr;
	[[no_unique_address]] Deleter DeleterInstance;
};

template<typename T, typename Deleter>
class TUniquePtr<T[], Deleter>
{
public:
	using ElementType = T;

	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(T* InPtr) : Ptr(InPtr) {}
	TUniquePtr(TUniquePtr&& Other) : Ptr(Other.Ptr) { Other.Ptr = nullptr; }
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	TUniquePtr& operator=(TUniquePtr&& Other)
	{
		if (this != &Other)
		{
			Reset(Other.Release());
		}
		return *this;
	}
	~TUniquePtr() { Reset(); }

	FORCEINLINE bool IsValid() const { return Ptr != nullptr; }
	FORCEINLINE explicit operator bool() const { return Ptr != nullptr; }
	// Neither null nor range is checked, and no element count is stored, so the caller must keep
	// it.
	FORCEINLINE T& operator[](SIZE_T Index) const { return Ptr[Index]; }
	FORCEINLINE T* Get() const { return Ptr; }
	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}
	void Reset(T* InPtr = nullptr)
	{
		T* Old = Ptr;
		Ptr = InPtr;
		if (Old && Old != InPtr)
		{
			DeleterInstance(Old);
		}
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr = nullptr;
	[[no_unique_address]] Deleter DeleterInstance;
};

template<typename T, typename... ArgTypes>
	requires(!std::is_array_v<T>)
FORCEINLINE TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(Forward<ArgTypes>(Args)...));
}

// An array of Count value-initialised elements.
template<typename T>
	requires std::is_unbounded_array_v<T>
FORCEINLINE TUniquePtr<T> MakeUnique(SIZE_T Count)
{
	// The trailing () value-initialises, so MakeUnique<int32[]>(4) yields four zeros. T is an
	// array type here, which selects the owner that uses delete[].
	return TUniquePtr<T>(new std::remove_extent_t<T>[Count]());
}

template<typename T, typename Deleter>
FORCEINLINE uint32 GetTypeHash(const TUniquePtr<T, Deleter>& Ptr)
{
	// Hashes the address, in step with operator==, and null gives 0. Moving from or resetting the
	// pointer changes its hash.
	return PointerHash(Ptr.Get());
}
