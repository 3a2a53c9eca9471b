// Reference-counted ownership for objects outside the object system:
//   TSharedPtr<T>   shared owner that may be null,
//   TSharedRef<T>   shared owner that is never null,
//   TWeakPtr<T>     observer that can be pinned into a TSharedPtr while the object lives,
//   TSharedFromThis lets an object hand out shared references to itself (AsShared, SharedThis).
// Objects come from MakeShared<T>(Args...) (one allocation) or MakeShareable(new T(...)).
// The counts live in a standard control block, so they are atomic whatever the ESPMode says.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointerInternals.h"

#include <memory>
#include <type_traits>
#include <utility>

template <class ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedRef;
template <class ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedPtr;
template <class ObjectType, ESPMode Mode = ESPMode::Fast> class TWeakPtr;
template <class ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedFromThis;

// Never null: built from a new object, a MakeShareable proxy, or another reference.
template <class ObjectType, ESPMode Mode>
class TSharedRef
{
public:
	using ElementType = ObjectType;

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedRef(OtherType* InObject)
		: Ptr(InObject)
	{
		CheckNotNull(TEXT("TSharedRef built from a null pointer"));
	}

	template <class OtherType, class DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(OtherType* InObject, DeleterType&& InDeleter)
		: Ptr(InObject, std::forward<DeleterType>(InDeleter))
	{
		CheckNotNull(TEXT("TSharedRef built from a null pointer"));
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(const SharedPointerInternals::FRawPtrProxy<OtherType>& InProxy)
		: Ptr(InProxy.Object)
	{
		CheckNotNull(TEXT("TSharedRef built from MakeShareable(nullptr)"));
	}

	template <class OtherType, class DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(SharedPointerInternals::FRawPtrProxyWithDeleter<OtherType, DeleterType>&& InProxy)
		: Ptr(InProxy.Object, std::move(InProxy.Deleter))
	{
		CheckNotNull(TEXT("TSharedRef built from MakeShareable(nullptr)"));
	}

	// Moving copies: a reference must stay valid even after it was moved from.
	TSharedRef(const TSharedRef& Other) = default;
	TSharedRef(TSharedRef&& Other) : Ptr(Other.Ptr) {}
	TSharedRef& operator=(const TSharedRef& Other) = default;
	TSharedRef& operator=(TSharedRef&& Other)
	{
		Ptr = Other.Ptr;
		return *this;
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(Other.Ptr)
	{
	}

	// Shares ownership with Other while pointing at InObject (e.g. a member of Other's object).
	template <class OtherType>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject)
		: Ptr(Other.Ptr, InObject)
	{
		CheckNotNull(TEXT("TSharedRef aliasing a null pointer"));
	}

	// A reference, as the object is always there; TSharedPtr::Get gives a pointer.
	ObjectType& Get() const { return *Ptr; }
	ObjectType* operator->() const { return Ptr.get(); }
	ObjectType& operator*() const { return *Ptr; }

	// Always true; lets generic code treat references and pointers alike.
	bool IsValid() const { return true; }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	bool IsUnique() const { return Ptr.use_count() == 1; }

	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

private:
	template <class, ESPMode> friend class TSharedRef;
	template <class, ESPMode> friend class TSharedPtr;
	template <class, ESPMode> friend class TWeakPtr;
	friend struct SharedPointerInternals::FAccess;

	explicit TSharedRef(std::shared_ptr<ObjectType>&& InPtr)
		: Ptr(std::move(InPtr))
	{
		CheckNotNull(TEXT("TSharedRef made from a null shared pointer"));
	}

	void CheckNotNull(const TCHAR* Message) const
	{
		checkf(Ptr != nullptr, TEXT("%s"), Message);
	}

	std::shared_ptr<ObjectType> Ptr;
};

// Shared owner that may be null.
template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
	using ElementType = ObjectType;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedPtr(OtherType* InObject)
	{
		// A null raw pointer gives an empty pointer, not an owner of nothing with a count of one.
		if (InObject)
		{
			Ptr = std::shared_ptr<ObjectType>(InObject);
		}
	}

	template <class OtherType, class DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(OtherType* InObject, DeleterType&& InDeleter)
	{
		if (InObject)
		{
			Ptr = std::shared_ptr<ObjectType>(InObject, std::forward<DeleterType>(InDeleter));
		}
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const SharedPointerInternals::FRawPtrProxy<OtherType>& InProxy)
		: TSharedPtr(InProxy.Object)
	{
	}

	template <class OtherType, class DeleterType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(SharedPointerInternals::FRawPtrProxyWithDeleter<OtherType, DeleterType>&& InProxy)
		: TSharedPtr(InProxy.Object, std::move(InProxy.Deleter))
	{
	}

	TSharedPtr(const TSharedPtr& Other) = default;
	TSharedPtr(TSharedPtr&& Other) = default;
	TSharedPtr& operator=(const TSharedPtr& Other) = default;
	TSharedPtr& operator=(TSharedPtr&& Other) = default;

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Ptr(Other.Ptr) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other) : Ptr(std::move(Other.Ptr)) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Ptr(Other.Ptr) {}

	// Shares ownership with Other while pointing at InObject.
	template <class OtherType>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject) : Ptr(Other.Ptr, InObject) {}

	template <class OtherType>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Ptr(Other.Ptr, InObject) {}

	TSharedPtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr& operator=(const SharedPointerInternals::FRawPtrProxy<OtherType>& InProxy)
	{
		*this = TSharedPtr(InProxy);
		return *this;
	}

	ObjectType* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }

	ObjectType* operator->() const
	{
		CheckValid(TEXT("Dereferencing a null TSharedPtr"));
		return Ptr.get();
	}

	ObjectType& operator*() const
	{
		CheckValid(TEXT("Dereferencing a null TSharedPtr"));
		return *Ptr;
	}

	TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		CheckValid(TEXT("ToSharedRef on a null TSharedPtr"));
		return TSharedRef<ObjectType, Mode>(std::shared_ptr<ObjectType>(Ptr));
	}

	void Reset() { Ptr.reset(); }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	bool IsUnique() const { return Ptr.use_count() == 1; }

private:
	template <class, ESPMode> friend class TSharedRef;
	template <class, ESPMode> friend class TSharedPtr;
	template <class, ESPMode> friend class TWeakPtr;
	friend struct SharedPointerInternals::FAccess;

	explicit TSharedPtr(std::shared_ptr<ObjectType>&& InPtr) : Ptr(std::move(InPtr)) {}

	void CheckValid(const TCHAR* Message) const
	{
		checkf(Ptr != nullptr, TEXT("%s"), Message);
	}

	std::shared_ptr<ObjectType> Ptr;
};

// Observes a shared object without keeping it alive. The raw address is kept beside the weak count
// so that a dead pointer still hashes and compares as the slot it was.
template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
	using ElementType = ObjectType;

	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Other) : Weak(Other.Ptr), Object(Other.Get()) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedRef<OtherType, Mode>& Other) : Weak(Other.Ptr), Object(Other.Ptr.get()) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other) : Weak(Other.Weak), Object(Other.Object) {}

	TWeakPtr(const TWeakPtr& Other) = default;
	TWeakPtr(TWeakPtr&& Other) = default;
	TWeakPtr& operator=(const TWeakPtr& Other) = default;
	TWeakPtr& operator=(TWeakPtr&& Other) = default;

	TWeakPtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	// A strong pointer to the object, or null once the last strong reference is gone.
	TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Weak.lock()); }

	bool IsValid() const { return !Weak.expired(); }

	void Reset()
	{
		Weak.reset();
		Object = nullptr;
	}

	// True if this points (or pointed) at InOtherPtr and that object still lives.
	bool HasSameObject(const void* InOtherPtr) const { return IsValid() && Object == InOtherPtr; }

private:
	template <class, ESPMode> friend class TWeakPtr;
	friend struct SharedPointerInternals::FAccess;

	std::weak_ptr<ObjectType> Weak;
	ObjectType* Object = nullptr;
};

// What the casts and TSharedFromThis need from the pointers' storage.
struct SharedPointerInternals::FAccess
{
	template <class ObjectType, ESPMode Mode>
	static const std::shared_ptr<ObjectType>& Std(const TSharedRef<ObjectType, Mode>& In) { return In.Ptr; }
	template <class ObjectType, ESPMode Mode>
	static const std::shared_ptr<ObjectType>& Std(const TSharedPtr<ObjectType, Mode>& In) { return In.Ptr; }

	template <class ObjectType, ESPMode Mode>
	static TSharedRef<ObjectType, Mode> MakeRef(std::shared_ptr<ObjectType>&& In) { return TSharedRef<ObjectType, Mode>(std::move(In)); }
	template <class ObjectType, ESPMode Mode>
	static TSharedPtr<ObjectType, Mode> MakePtr(std::shared_ptr<ObjectType>&& In) { return TSharedPtr<ObjectType, Mode>(std::move(In)); }

	template <class ToType, bool bConst, class FromType, ESPMode Mode>
	static TWeakPtr<ToType, Mode> CastWeak(const TWeakPtr<FromType, Mode>& In)
	{
		TWeakPtr<ToType, Mode> Out;
		if constexpr (bConst)
		{
			Out.Weak = std::const_pointer_cast<ToType>(In.Weak.lock());
			Out.Object = const_cast<ToType*>(In.Object);
		}
		else
		{
			Out.Weak = std::static_pointer_cast<ToType>(In.Weak.lock());
			Out.Object = static_cast<ToType*>(In.Object);
		}
		return Out;
	}

	template <class ObjectType, ESPMode Mode>
	static uint32 HashWeak(const TWeakPtr<ObjectType, Mode>& In) { return HashPointer(In.Object); }
};

// Base for objects that need shared references to themselves. The owner is recorded when the first
// TSharedPtr/TSharedRef takes the object (MakeShared, MakeShareable, or from a raw pointer), so
// AsShared cannot be called from the constructor.
template <class ObjectType, ESPMode Mode>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	TSharedRef<ObjectType, Mode> AsShared()
	{
		std::shared_ptr<ObjectType> Owner = this->weak_from_this().lock();
		checkf(Owner != nullptr, TEXT("AsShared called on an object that no shared pointer owns (object %p)"), this);
		return SharedPointerInternals::FAccess::MakeRef<ObjectType, Mode>(std::move(Owner));
	}

	TSharedRef<const ObjectType, Mode> AsShared() const
	{
		std::shared_ptr<const ObjectType> Owner = this->weak_from_this().lock();
		checkf(Owner != nullptr, TEXT("AsShared called on an object that no shared pointer owns (object %p)"), this);
		return SharedPointerInternals::FAccess::MakeRef<const ObjectType, Mode>(std::move(Owner));
	}

	TWeakPtr<ObjectType, Mode> AsWeak()
	{
		return DoesSharedInstanceExist() ? TWeakPtr<ObjectType, Mode>(AsShared()) : TWeakPtr<ObjectType, Mode>();
	}

	// False before the first owner exists and after the last one let go.
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	TSharedFromThis() = default;
	// A copy is a new object: it does not share the original's owner.
	TSharedFromThis(const TSharedFromThis&) {}
	TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
	~TSharedFromThis() = default;

	// AsShared typed as the derived class: SharedThis(this) in a member function of a subclass.
	template <class OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		TSharedRef<ObjectType, Mode> Base = ThisPtr->AsShared();
		return TSharedRef<OtherType, Mode>(Base, static_cast<OtherType*>(std::addressof(Base.Get())));
	}

	template <class OtherType>
	static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* ThisPtr)
	{
		TSharedRef<const ObjectType, Mode> Base = ThisPtr->AsShared();
		return TSharedRef<const OtherType, Mode>(Base, static_cast<const OtherType*>(std::addressof(Base.Get())));
	}

private:
	template <class, ESPMode> friend class TSharedRef;
	template <class, ESPMode> friend class TSharedPtr;
};

// Makes the object and its reference counts in one allocation.
template <class ObjectType, ESPMode Mode = ESPMode::Fast, typename... ArgTypes>
TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	return SharedPointerInternals::FAccess::MakeRef<ObjectType, Mode>(std::make_shared<ObjectType>(std::forward<ArgTypes>(Args)...));
}

// Hands a new object to the TSharedPtr or TSharedRef it is assigned to.
template <class ObjectType>
SharedPointerInternals::FRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return SharedPointerInternals::FRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
SharedPointerInternals::FRawPtrProxyWithDeleter<ObjectType, DeleterType> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return SharedPointerInternals::FRawPtrProxyWithDeleter<ObjectType, DeleterType>(InObject, std::forward<DeleterType>(InDeleter));
}

// Casts. The caller vouches that the object really is a CastToType.
template <class CastToType, class CastFromType, ESPMode Mode>
TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::MakePtr<CastToType, Mode>(std::static_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(In)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::MakeRef<CastToType, Mode>(std::static_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(In)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::MakePtr<CastToType, Mode>(std::const_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(In)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::MakeRef<CastToType, Mode>(std::const_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(In)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TWeakPtr<CastToType, Mode> StaticCastWeakPtr(const TWeakPtr<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::CastWeak<CastToType, false>(In);
}

template <class CastToType, class CastFromType, ESPMode Mode>
TWeakPtr<CastToType, Mode> ConstCastWeakPtr(const TWeakPtr<CastFromType, Mode>& In)
{
	return SharedPointerInternals::FAccess::CastWeak<CastToType, true>(In);
}

// Comparison is by object address.
template <class A, class B, ESPMode Mode>
bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return std::addressof(Lhs.Get()) == std::addressof(Rhs.Get()); }
template <class A, class B, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return Lhs.Get() == Rhs.Get(); }
template <class A, class B, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return Lhs.Get() == std::addressof(Rhs.Get()); }
template <class A, class B, ESPMode Mode>
bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return std::addressof(Lhs.Get()) == Rhs.Get(); }
template <class A, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t) { return !Lhs.IsValid(); }
template <class A, class B, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, const TWeakPtr<B, Mode>& Rhs) { return Lhs.Pin().Get() == Rhs.Pin().Get(); }
template <class A, class B, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return Lhs.Pin().Get() == Rhs.Get(); }
template <class A, class B, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return Lhs.Pin().Get() == std::addressof(Rhs.Get()); }
template <class A, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, std::nullptr_t) { return !Lhs.IsValid(); }

template <class ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& In) { return SharedPointerInternals::HashPointer(std::addressof(In.Get())); }
template <class ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& In) { return SharedPointerInternals::HashPointer(In.Get()); }
template <class ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TWeakPtr<ObjectType, Mode>& In) { return SharedPointerInternals::FAccess::HashWeak(In); }
