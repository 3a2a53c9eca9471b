// The kinds of binding a delegate can hold. Each keeps its payload (extra arguments given at bind
// time, passed after the call's own arguments) and knows whether its object is still there:
//   raw method      object pointer, not checked (the binder keeps the object alive),
//   shared pointer  TWeakPtr to the object: skipped once the object died,
//   object method   TWeakObjectPtr to an object of the object system: skipped once it died,
//   static          a free function,
//   lambda          any callable, owned by the binding,
//   weak lambda     a callable that runs only while a weakly held object lives.
#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

// Weak pointer to an object of the object system, defined by CoreUObject: constructible from T*,
// Get() gives the object or null once it was destroyed. Only code that includes CoreUObject
// instantiates the object bindings, so Core never needs the definition.
template <class T> class TWeakObjectPtr;

namespace DelegateInternals
{
	// Left undefined on purpose: only the two specializations below, which take a function type
	// apart, have a Type, so anything other than a plain signature fails to compile.
	template <bool bConst, class UserClass, class FuncType> struct TMemFunPtrType;

	// Example: false, FDoor and void(int32) give void (FDoor::*)(int32).
	template <class UserClass, class RetValType, class... ArgTypes>
	struct TMemFunPtrType<false, UserClass, RetValType(ArgTypes...)>
	{
		using Type = RetValType (UserClass::*)(ArgTypes...);
	};

	// The trailing const is part of a member function pointer's type, so const methods need a
	// specialization of their own.
	template <class UserClass, class RetValType, class... ArgTypes>
	struct TMemFunPtrType<true, UserClass, RetValType(ArgTypes...)>
	{
		using Type = RetValType (UserClass::*)(ArgTypes...) const;
	};

	// Const is stripped from the class because bConst alone decides which kind of method is meant.
	// As the type is reached through a nested name, the compiler cannot deduce template arguments
	// from it: in functions such as AddRaw, UserClass comes from the object and VarTypes from the
	// payload values. The method argument then only has to convert, which picks the right overload
	// and accepts methods inherited from a base class.
	template <bool bConst, class UserClass, class FuncType>
	using TMemFunPtr = typename TMemFunPtrType<bConst, std::remove_const_t<UserClass>, FuncType>::Type;

	// The target of a binding whose object cannot die under it.
	struct FAlwaysAlive
	{
		// Lets the shared code test this target as it tests a pointer. Bindings that use it always
		// pass the test, so ExecuteIfSafe always runs them.
		explicit operator bool() const { return true; }
	};

	// Calls Callable with the call's arguments followed by the payload.
	template <typename RetValType, typename PayloadType, typename CallableType, typename... ArgTypes>
	RetValType InvokeWithPayload(PayloadType& Payload, CallableType& Callable, ArgTypes&&... Args)
	{
		// Unpacks the payload tuple into Vars. A binding with payload 7 that is called with 3 runs
		// Callable(3, 7). For methods the first of Args is the object pointer, which std::invoke
		// takes as the object to call on, giving (Object->*Method)(3, 7). The call's arguments are
		// forwarded and may be moved from, while the payload is passed as lvalues because the next
		// call needs it again.
		return std::apply(
			[&](auto&... Vars) -> RetValType
			{
				// A void delegate may hold a callable that returns something. Returning that value
				// from a void function would not compile, so this branch drops it.
				if constexpr (std::is_void_v<RetValType>)
				{
					std::invoke(Callable, std::forward<ArgTypes>(Args)..., Vars...);
				}
				else
				{
					return std::invoke(Callable, std::forward<ArgTypes>(Args)..., Vars...);
				}
			},
			Payload);
	}

	// Execute, ExecuteIfSafe and Clone for every kind of binding. DerivedType supplies
	// LockTarget() (something that tests false once the object is gone and keeps it alive during
	// the call) and CallTarget(Target, Params...).
	template <typename DerivedType, typename FuncType, typename... VarTypes> class TDelegateInstanceCommon;

	// The virtual calls of IBaseDelegateInstance land here and are passed to the concrete class by
	// a static cast, so LockTarget and CallTarget need not be virtual. A call goes from Execute or
	// ExecuteIfSafe to LockTarget, then CallTarget, then InvokeWithPayload. ParamTypes are the
	// arguments of the delegate's signature; VarTypes are the payload types, which do not show in
	// the interface, so bindings with different payloads fit the same delegate.
	template <typename DerivedType, typename RetValType, typename... ParamTypes, typename... VarTypes>
	class TDelegateInstanceCommon<DerivedType, RetValType(ParamTypes...), VarTypes...> : public IBaseDelegateInstance<RetValType(ParamTypes...)>
	{
	public:
		RetValType Execute(ParamTypes... Params) const override
		{
			// Target stays in a local until the call returns. For shared-pointer bindings it is an
			// owning reference, so the object survives even if the method releases its last other
			// owner.
			auto Target = Derived().LockTarget();
			// The weak pointer can no longer name a dead object, so the message takes the address
			// from GetRawObject.
			checkf(static_cast<bool>(Target), TEXT("Executing a delegate whose bound object (%p) is gone"), Derived().GetRawObject());
			return Derived().CallTarget(Target, std::forward<ParamTypes>(Params)...);
		}

		bool ExecuteIfSafe(ParamTypes... Params) const override
		{
			// The object is locked once, and the same target is tested and then called. Calling
			// IsSafeToExecute and then Execute would lock twice, and the object could die in
			// between.
			auto Target = Derived().LockTarget();
			if (!Target)
			{
				return false;
			}
			Derived().CallTarget(Target, std::forward<ParamTypes>(Params)...);
			return true;
		}

		// The lock is released before this returns, so true describes that moment only and does
		// not keep the object alive for a later call.
		bool IsSafeToExecute() const override { return static_cast<bool>(Derived().LockTarget()); }

		// Copies the concrete type with its payload, callable and handle; the caller owns the
		// result. Payload and callable must be copyable even if no one copies the delegate,
		// because a virtual function is compiled with its class: a lambda that captures a
		// std::unique_ptr is rejected. Copies share no payload or lambda state, so a counter that
		// stands at 3 when cloned goes on separately in each.
		IBaseDelegateInstance<RetValType(ParamTypes...)>* Clone() const override { return new DerivedType(Derived()); }

	protected:
		// The tag sets this forwarding constructor apart from the copy constructor that Clone
		// relies on, whatever the payload types are. With no payload the tuple is simply empty.
		template <typename... InVarTypes>
		explicit TDelegateInstanceCommon(std::in_place_t, InVarTypes&&... Vars) : Payload(std::forward<InVarTypes>(Vars)...)
		{
		}

		// The payload is handed to the target as lvalues it may change, as a lambda's captures are.
		mutable std::tuple<VarTypes...> Payload;

	private:
		// Valid because each binding class passes itself as DerivedType. It must not be used from
		// this class's constructor, when the derived members do not exist yet.
		const DerivedType& Derived() const { return static_cast<const DerivedType&>(*this); }
	};
}

// Declared without a body so that the specialization below can split FuncType into its return and
// parameter types. The other binding classes follow the same pattern.
template <bool bConst, typename UserClass, typename FuncType, typename... VarTypes> class TBaseRawMethodDelegateInstance;

// This binding reports itself safe to execute even after its object is destroyed, so a multicast
// delegate does not drop it along with dead weak bindings. It has to be removed by handle or with
// RemoveAll before the object goes away.
template <bool bConst, typename UserClass, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseRawMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseRawMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseRawMethodDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	// The base calls the private LockTarget, GetRawObject and CallTarget through Derived().
	friend Super;

public:
	using FObject = std::conditional_t<bConst, const UserClass, UserClass>;
	using FMethodPtr = DelegateInternals::TMemFunPtr<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>;

	// The method must take the delegate's parameters first and the payload types after them. Vars
	// has its own template pack so that payload values can be moved into the tuple.
	template <typename... InVarTypes>
	TBaseRawMethodDelegateInstance(FObject* InUserObject, FMethodPtr InMethod, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), UserObject(InUserObject), Method(InMethod)
	{
		// Checked when binding, where the faulty caller is still on the stack, rather than at some
		// later call.
		checkf(InUserObject != nullptr && InMethod != nullptr, TEXT("Binding a raw method needs an object (%p) and a method"), static_cast<const void*>(InUserObject));
	}

	// Compares plain addresses. With multiple inheritance a pointer to a second base, say 8 bytes
	// into the object, differs from a pointer to the whole object, so RemoveAll has to be given
	// the address that was used to bind.
	bool HasSameObject(const void* InUserObject) const override { return UserObject == InUserObject; }

private:
	DelegateInternals::FAlwaysAlive LockTarget() const { return {}; }
	const void* GetRawObject() const { return UserObject; }

	template <typename... ArgTypes>
	RetValType CallTarget(DelegateInternals::FAlwaysAlive, ArgTypes&&... Args) const
	{
		// Payload belongs to a base that depends on template parameters, so it is found only
		// through this->.
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Method, UserObject, std::forward<ArgTypes>(Args)...);
	}

	FObject* UserObject;
	FMethodPtr Method;
};

template <bool bConst, typename UserClass, ESPMode Mode, typename FuncType, typename... VarTypes> class TBaseSPMethodDelegateInstance;

// Holds its object weakly: being bound does not prolong the object's life, and only a running call
// does.
template <bool bConst, typename UserClass, ESPMode Mode, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseSPMethodDelegateInstance<bConst, UserClass, Mode, RetValType(ParamTypes...), VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseSPMethodDelegateInstance<bConst, UserClass, Mode, RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseSPMethodDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	using FObject = std::conditional_t<bConst, const UserClass, UserClass>;
	using FMethodPtr = DelegateInternals::TMemFunPtr<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>;

	template <typename... InVarTypes>
	TBaseSPMethodDelegateInstance(const TSharedRef<FObject, Mode>& InUserObject, FMethodPtr InMethod, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), UserObject(InUserObject), RawObject(std::addressof(InUserObject.Get())), Method(InMethod)
	{
		// Only the method is tested, since a shared reference's Get() yields a reference and
		// leaves no pointer to check.
		checkf(InMethod != nullptr, TEXT("Binding a null method of object %p"), static_cast<const void*>(RawObject));
	}

	bool HasSameObject(const void* InUserObject) const override { return UserObject.HasSameObject(InUserObject); }

private:
	// Gives an empty pointer once the object died. Otherwise the result shares ownership during
	// the call, so the object's destructor may run right after the method returns, when the
	// caller's Target goes out of scope.
	TSharedPtr<FObject, Mode> LockTarget() const { return UserObject.Pin(); }
	const void* GetRawObject() const { return RawObject; }

	template <typename... ArgTypes>
	RetValType CallTarget(const TSharedPtr<FObject, Mode>& Target, ArgTypes&&... Args) const
	{
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Method, Target.Get(), std::forward<ArgTypes>(Args)...);
	}

	TWeakPtr<FObject, Mode> UserObject;
	// Kept for the message in Execute; it may dangle and must not be dereferenced.
	const void* RawObject;
	FMethodPtr Method;
};

template <bool bConst, typename UserClass, typename FuncType, typename... VarTypes> class TBaseUObjectMethodDelegateInstance;

template <bool bConst, typename UserClass, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseUObjectMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseUObjectMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseUObjectMethodDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	using FObject = std::conditional_t<bConst, const UserClass, UserClass>;
	using FMethodPtr = DelegateInternals::TMemFunPtr<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>;

	// The weak pointer is declared for the non-const class, hence the const_cast. LockTarget
	// returns FObject*, which puts the const back for const methods.
	template <typename... InVarTypes>
	TBaseUObjectMethodDelegateInstance(FObject* InUserObject, FMethodPtr InMethod, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), UserObject(const_cast<UserClass*>(InUserObject)), RawObject(InUserObject), Method(InMethod)
	{
		checkf(InUserObject != nullptr && InMethod != nullptr, TEXT("Binding an object method needs an object (%p) and a method"), RawObject);
	}

	// Get() is null once the object died, so without the null test a null argument would match
	// every dead binding. A dead object's old address matches nothing either; such bindings are
	// dropped by a later Add instead.
	bool HasSameObject(const void* InUserObject) const override { return InUserObject != nullptr && UserObject.Get() == InUserObject; }

private:
	// A plain pointer: it tells whether the object lives but, unlike a pinned shared pointer,
	// holds no ownership during the call.
	FObject* LockTarget() const { return UserObject.Get(); }
	const void* GetRawObject() const { return RawObject; }

	template <typename... ArgTypes>
	RetValType CallTarget(FObject* Target, ArgTypes&&... Args) const
	{
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Method, Target, std::forward<ArgTypes>(Args)...);
	}

	TWeakObjectPtr<UserClass> UserObject;
	const void* RawObject;
	FMethodPtr Method;
};

template <typename FuncType, typename... VarTypes> class TBaseStaticDelegateInstance;

template <typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseStaticDelegateInstance<RetValType(ParamTypes...), VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseStaticDelegateInstance<RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseStaticDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	using FFuncPtr = RetValType (*)(ParamTypes..., VarTypes...);

	template <typename... InVarTypes>
	explicit TBaseStaticDelegateInstance(FFuncPtr InFunction, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), Function(InFunction)
	{
		checkf(InFunction != nullptr, TEXT("Binding a null function"));
	}

	// No address matches a free function, so RemoveAll never removes this binding; it takes the
	// handle or Clear.
	bool HasSameObject(const void*) const override { return false; }

private:
	DelegateInternals::FAlwaysAlive LockTarget() const { return {}; }
	const void* GetRawObject() const { return nullptr; }

	template <typename... ArgTypes>
	RetValType CallTarget(DelegateInternals::FAlwaysAlive, ArgTypes&&... Args) const
	{
		// No object is inserted here, so the function receives just the call's arguments and then
		// the payload.
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Function, std::forward<ArgTypes>(Args)...);
	}

	FFuncPtr Function;
};

template <typename FuncType, typename FunctorType, typename... VarTypes> class TBaseFunctorDelegateInstance;

template <typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TBaseFunctorDelegateInstance<RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseFunctorDelegateInstance<RetValType(ParamTypes...), FunctorType, VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseFunctorDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	// InFunctorType is deduced apart from FunctorType, so a temporary lambda is moved in and a
	// named one copied. With a single argument this template could also accept another binding of
	// this class. Clone passes a const reference, for which the copy constructor wins; a non-const
	// one would select this constructor instead.
	template <typename InFunctorType, typename... InVarTypes>
	explicit TBaseFunctorDelegateInstance(InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), Functor(std::forward<InFunctorType>(InFunctor))
	{
	}

	// Holds even for a lambda that captures this: RemoveAll(this) does not find it, so keep the
	// handle or bind a weak lambda.
	bool HasSameObject(const void*) const override { return false; }

private:
	DelegateInternals::FAlwaysAlive LockTarget() const { return {}; }
	const void* GetRawObject() const { return nullptr; }

	// The callable runs from storage inside this binding, so the binding must outlive the call.
	// TMulticastDelegate sees to that by only marking entries removed while it broadcasts.
	template <typename... ArgTypes>
	RetValType CallTarget(DelegateInternals::FAlwaysAlive, ArgTypes&&... Args) const
	{
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Functor, std::forward<ArgTypes>(Args)...);
	}

	// Calls may change the lambda's own state (mutable lambdas), as they could if it were called
	// directly.
	mutable FunctorType Functor;
};

// A lambda tied to an object of the object system: runs only while that object lives.
template <typename UserClass, typename FuncType, typename FunctorType, typename... VarTypes> class TWeakBaseFunctorDelegateInstance;

template <typename UserClass, typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TWeakBaseFunctorDelegateInstance<UserClass, RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TWeakBaseFunctorDelegateInstance<UserClass, RetValType(ParamTypes...), FunctorType, VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TWeakBaseFunctorDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	// The object is only tested for life, never called through, so a const pointer is accepted and
	// its const cast away for storage.
	template <typename InFunctorType, typename... InVarTypes>
	TWeakBaseFunctorDelegateInstance(const UserClass* InUserObject, InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), UserObject(const_cast<UserClass*>(InUserObject)), RawObject(InUserObject),
		  Functor(std::forward<InFunctorType>(InFunctor))
	{
		checkf(InUserObject != nullptr, TEXT("Binding a weak lambda needs an object"));
	}

	// Unlike a plain lambda, this binding can be found by its object, so RemoveAll works on it.
	bool HasSameObject(const void* InUserObject) const override { return InUserObject != nullptr && UserObject.Get() == InUserObject; }

private:
	// Reduces the object to a yes or no answer; nothing holds on to it while the callable runs.
	bool LockTarget() const { return UserObject.Get() != nullptr; }
	const void* GetRawObject() const { return RawObject; }

	// The lock result is ignored and the callable is not given the object: it must capture what it
	// needs.
	template <typename... ArgTypes>
	RetValType CallTarget(bool, ArgTypes&&... Args) const
	{
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Functor, std::forward<ArgTypes>(Args)...);
	}

	TWeakObjectPtr<UserClass> UserObject;
	const void* RawObject;
	mutable FunctorType Functor;
};

// A lambda tied to a shared object: runs only while that object lives, and keeps it alive for the
// length of the call.
template <typename UserClass, ESPMode Mode, typename FuncType, typename FunctorType, typename... VarTypes> class TBaseSPLambdaDelegateInstance;

template <typename UserClass, ESPMode Mode, typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TBaseSPLambdaDelegateInstance<UserClass, Mode, RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public DelegateInternals::TDelegateInstanceCommon<TBaseSPLambdaDelegateInstance<UserClass, Mode, RetValType(ParamTypes...), FunctorType, VarTypes...>, RetValType(ParamTypes...), VarTypes...>
{
	using Super = DelegateInternals::TDelegateInstanceCommon<TBaseSPLambdaDelegateInstance, RetValType(ParamTypes...), VarTypes...>;
	friend Super;

public:
	// The callable should not capture a shared pointer to the same object. The binding would then
	// own its object, which could not die while bound.
	template <typename InFunctorType, typename... InVarTypes>
	TBaseSPLambdaDelegateInstance(const TSharedRef<UserClass, Mode>& InUserObject, InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::in_place, std::forward<InVarTypes>(Vars)...), UserObject(InUserObject), RawObject(std::addressof(InUserObject.Get())),
		  Functor(std::forward<InFunctorType>(InFunctor))
	{
	}

	bool HasSameObject(const void* InUserObject) const override { return UserObject.HasSameObject(InUserObject); }

private:
	TSharedPtr<UserClass, Mode> LockTarget() const { return UserObject.Pin(); }
	const void* GetRawObject() const { return RawObject; }

	// The unnamed parameter refers to the Target local in Execute or ExecuteIfSafe, and that local
	// is what keeps the object alive while the callable runs.
	template <typename... ArgTypes>
	RetValType CallTarget(const TSharedPtr<UserClass, Mode>&, ArgTypes&&... Args) const
	{
		return DelegateInternals::InvokeWithPayload<RetValType>(this->Payload, Functor, std::forward<ArgTypes>(Args)...);
	}

	TWeakPtr<UserClass, Mode> UserObject;
	const void* RawObject;
	mutable FunctorType Functor;
};
