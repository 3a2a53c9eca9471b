// TStrongObjectPtr<T>: owns a reference that keeps its object alive through garbage collection,
// for code outside the object system.
#pragma once

#include "UObject/GCObject.h"
#include "UObject/Object.h"

#include <memory>

// The pointer lives in a heap-allocated FHolder, which reports it to the garbage collector. Both
// base constructors create a holder, even for null, and nothing releases it early, so Get needs no
// check of Holder.
template <typename T> class TStrongObjectPtr
{
public:
	TStrongObjectPtr() : Holder(std::make_unique<FHolder>()) {}
	explicit TStrongObjectPtr(T* Object) : Holder(std::make_unique<FHolder>()) { Holder->Object = Object; }
	// A copy gets a holder of its own, so the object stays referenced until the last copy is reset
	// or destroyed. Declaring the copy operations suppresses the implicit moves; moving therefore
	// copies and the source keeps its reference.
	TStrongObjectPtr(const TStrongObjectPtr& Other) : TStrongObjectPtr(Other.Get()) {}
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
		return *this;
	}

	T* Get() const { return Holder->Object; }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	bool IsValid() const { return Get() != nullptr; }
	explicit operator bool() const { return IsValid(); }
	void Reset(T* Object = nullptr) { Holder->Object = Object; }

	bool operator==(const TStrongObjectPtr& Other) const { return Get() == Other.Get(); }
	bool operator!=(const TStrongObjectPtr& Other) const { return Get() != Other.Get(); }

private:
	struct FHolder final : FGCObject
	{
		T* Object = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return TEXT("TStrongObjectPtr"); }
	};
	std::unique_ptr<FHolder> Holder;
};
