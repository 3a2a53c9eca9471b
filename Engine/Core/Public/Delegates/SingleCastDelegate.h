// TDelegate<R(Args...)>: holds at most one binding and calls it with Execute (which returns the
// binding's result) or ExecuteIfBound (void delegates only). Usually named through the
// DECLARE_DELEGATE macros. Copying a delegate copies its binding, handle included.
//
// Bindings (Create* make a delegate, Bind* rebind this one; extra arguments after the function are
// payload, passed after the call's own arguments):
//   Static(Function)                  a free function
//   Lambda(Functor)                   any callable
//   Raw(Object*, &Class::Method)      a method; the caller keeps the object alive
//   SP(TSharedRef or TSharedFromThis object, &Class::Method)     weak: skipped once the object died
//   UObject(UObject*, &Class::Method)                            weak through TWeakObjectPtr
//   WeakLambda(Object, Functor)       a callable that runs only while Object lives: weak through
//                                     TWeakPtr for shared objects (TSharedRef or TSharedFromThis),
//                                     through TWeakObjectPtr otherwise
//   SPLambda(shared object, Functor)  a weak lambda on a shared object
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"

#include <memory>
#include <type_traits>
#include <utility>

// Wraps one callable behind a single type, whatever kind of function, method or functor it came
// from. Each Create function allocates an instance class that fits its target and hands it to the
// private constructor, and each Bind function builds such a delegate and moves it into this one.
// Calls and queries then go through the instance's virtual-style interface, with a null instance
// standing for unbound. Whether a weakly held object still lives is decided by the instance, not
// by the delegate.
template <typename DelegateSignature> class TDelegate;
// Declared ahead so that TDelegate can name a specialization of it as a friend.
template <typename DelegateSignature> class TMulticastDelegate;

namespace DelegateInternals
{
	// Satisfied by whether the call compiles, not by a base class check. UserClass may be const,
	// in which case AsShared must be callable on a const object.
	template <typename UserClass>
	concept CHasAsShared = requires(UserClass* Object) { Object->AsShared(); };

	// The TSharedRef<UserClass> that owns Object, which derives from TSharedFromThis.
	template <typename UserClass>
	auto SharedRefOf(UserClass* Object)
	{
		// Has to come before the next line, which already calls a method through Object.
		checkf(Object != nullptr, TEXT("Binding a shared-pointer delegate to a null object"));
		// AsShared yields a reference typed for the class that derives from TSharedFromThis, which
		// may be a base of UserClass. The static cast brings it back to UserClass so that the
		// method pointer and the object agree on the type.
		return StaticCastSharedRef<UserClass>(Object->AsShared());
	}
}

// Only function types match this specialization: TDelegate<void(int32)> gives RetValType void and
// ParamTypes {int32}.
template <typename RetValType, typename... ParamTypes>
class TDelegate<RetValType(ParamTypes...)>
{
	using FFuncType = RetValType(ParamTypes...);
	using FInstance = IBaseDelegateInstance<FFuncType>;

	// Payload types are appended to the call's own parameters. With TDelegate<void(int32)> and one
	// FString payload, the bound method must take (int32, FString).
	template <bool bConst, typename UserClass, typename... VarTypes>
	using TMethodPtr = DelegateInternals::TMemFunPtr<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>;

public:
	using RetType = RetValType;
	using TFuncType = FFuncType;

	TDelegate() = default;
	// Lets nullptr stand for an unbound delegate, both as an argument and in an assignment such as
	// D = nullptr.
	TDelegate(std::nullptr_t) {}
	// The unique_ptr cannot be shared, so the copy gets its own clone. Unbinding or rebinding
	// either delegate afterwards leaves the other untouched.
	TDelegate(const TDelegate& Other) : Instance(Other.Instance ? Other.Instance->Clone() : nullptr) {}
	// Moving takes over the instance without cloning and leaves Other unbound.
	TDelegate(TDelegate&& Other) noexcept = default;

	TDelegate& operator=(const TDelegate& Other)
	{
		// Self-assignment would otherwise replace the instance with a needless clone of itself.
		if (this != &Other)
		{
			// The clone is made before reset destroys the old instance. An unbound Other unbinds
			// this delegate.
			Instance.reset(Other.Instance ? Other.Instance->Clone() : nullptr);
		}
		return *this;
	}

	// The Bind functions end here: their new delegate is complete before the previous instance is
	// destroyed.
	TDelegate& operator=(TDelegate&& Other) noexcept = default;

	// --- Creation --------------------------------------------------------------------------------

	template <typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(std::type_identity_t<RetValType (*)(ParamTypes..., VarTypes...)> InFunc, VarTypes... Vars)
	{
		// type_identity_t keeps InFunc out of template deduction, so VarTypes comes from Vars
		// alone and InFunc must convert to the resulting pointer type. For TDelegate<void(int32)>
		// with payload 2.0f, that is void (*)(int32, float).
		return TDelegate(new TBaseStaticDelegateInstance<FFuncType, VarTypes...>(InFunc, std::move(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		// A functor passed as an lvalue deduces FunctorType as a reference; decay_t strips it, so
		// a named lambda and a temporary one give the same instance type.
		return TDelegate(new TBaseFunctorDelegateInstance<FFuncType, std::decay_t<FunctorType>, VarTypes...>(
			std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return TDelegate(new TBaseRawMethodDelegateInstance<false, UserClass, FFuncType, VarTypes...>(InUserObject, InFunc, std::move(Vars)...));
	}

	// Serves const methods. A non-const object can be passed too, because its pointer converts to
	// a const one.
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return TDelegate(new TBaseRawMethodDelegateInstance<true, UserClass, FFuncType, VarTypes...>(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return TDelegate(new TBaseSPMethodDelegateInstance<false, UserClass, Mode, FFuncType, VarTypes...>(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		using FClass = std::remove_const_t<UserClass>;
		// UserClass may itself be const here. Stripping it and converting the reference to const
		// FClass makes TSharedRef<Foo> and TSharedRef<const Foo> produce the same instance type.
		return TDelegate(new TBaseSPMethodDelegateInstance<true, FClass, Mode, FFuncType, VarTypes...>(
			TSharedRef<const FClass, Mode>(InUserObject), InFunc, std::move(Vars)...));
	}

	// Object derives from TSharedFromThis and is already owned by a shared pointer.
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		// The argument is now a TSharedRef, so this resolves to the overloads above and does not
		// recurse. That reference is a temporary, which ends with this statement.
		return CreateSP(DelegateInternals::SharedRefOf(InUserObject), InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		// SharedRefOf sees a pointer to const and returns TSharedRef<const UserClass>, so the
		// const-method overload for shared references takes it and strips the const again.
		return CreateSP(DelegateInternals::SharedRefOf(InUserObject), InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return TDelegate(new TBaseUObjectMethodDelegateInstance<false, UserClass, FFuncType, VarTypes...>(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return TDelegate(new TBaseUObjectMethodDelegateInstance<true, UserClass, FFuncType, VarTypes...>(InUserObject, InFunc, std::move(Vars)...));
	}

	// The object only decides whether the functor may run; it is not passed to it. A functor that
	// captures a strong reference to the same object keeps that object alive for as long as the
	// binding exists.
	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return TDelegate(new TBaseSPLambdaDelegateInstance<UserClass, Mode, FFuncType, std::decay_t<FunctorType>, VarTypes...>(
			InUserObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	// The constraint rejects a pointer to a class without AsShared at the call itself, instead of
	// with an error inside SharedRefOf.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
		requires DelegateInternals::CHasAsShared<UserClass>
	[[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return CreateSPLambda(DelegateInternals::SharedRefOf(InUserObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(const TSharedRef<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return CreateSPLambda(InUserObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		// Decided at compile time, and the branch not taken is not instantiated, so a class needs
		// to support only one of the two kinds of weak reference. A class that has AsShared takes
		// the shared path, whatever else it derives from.
		if constexpr (DelegateInternals::CHasAsShared<UserClass>)
		{
			return CreateSPLambda(InUserObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...);
		}
		else
		{
			// Const is dropped from the class but not from the pointer passed on.
			return TDelegate(new TWeakBaseFunctorDelegateInstance<std::remove_const_t<UserClass>, FFuncType, std::decay_t<FunctorType>, VarTypes...>(
				InUserObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...));
		}
	}

	// --- Binding this delegate -------------------------------------------------------------------

	template <typename... VarTypes>
	void BindStatic(std::type_identity_t<RetValType (*)(ParamTypes..., VarTypes...)> InFunc, VarTypes... Vars)
	{
		*this = CreateStatic(InFunc, std::move(Vars)...);
	}

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		*this = CreateLambda(std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindRaw(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateRaw(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindRaw(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateRaw(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindSP(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindSP(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::move(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::move(Vars)...);
	}

	// ObjectType is deduced freely so that this one template takes both shared references and
	// pointers; overload resolution in CreateSPLambda then tells them apart.
	template <typename ObjectType, typename FunctorType, typename... VarTypes>
	void BindSPLambda(ObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		*this = CreateSPLambda(std::forward<ObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	template <typename ObjectType, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(ObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		*this = CreateWeakLambda(std::forward<ObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	// --- Use -------------------------------------------------------------------------------------

	// Calls the binding and returns its result. Fatal if unbound or if its object is gone: check
	// IsBound first where that can happen.
	RetValType Execute(ParamTypes... Params) const
	{
		// Catches only a missing instance. A weak binding whose object has died gets past this
		// check and reaches the instance's own Execute.
		checkf(Instance != nullptr, TEXT("Execute called on an unbound delegate"));
		// ParamTypes come from the signature and are not deduced here, so forward moves by-value
		// parameters and keeps references as they are. For void(FString, int32&), the string is
		// moved on and the integer is still the caller's variable.
		return Instance->Execute(std::forward<ParamTypes>(Params)...);
	}

	// Calls the binding if there is one whose object still lives; true if it ran.
	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		return Instance != nullptr && Instance->ExecuteIfSafe(std::forward<ParamTypes>(Params)...);
	}

	// Bound, and a weakly held object (if any) still lives.
	bool IsBound() const { return Instance != nullptr && Instance->IsSafeToExecute(); }

	// Compares a bare address, so pass the pointer as it was bound: with multiple inheritance, a
	// pointer to another base of the same object can hold a different address.
	bool IsBoundToObject(const void* InUserObject) const { return Instance != nullptr && Instance->HasSameObject(InUserObject); }

	// Destroys the instance along with the functor and payload it holds; does nothing when already
	// unbound.
	void Unbind() { Instance.reset(); }

	// The handle of the current binding; unset when unbound.
	FDelegateHandle GetHandle() const { return Instance ? Instance->GetHandle() : FDelegateHandle(); }

private:
	// Opens the private constructor and Instance to the multicast delegate with the same
	// parameters. The return type there is void whatever RetValType is.
	friend class TMulticastDelegate<void(ParamTypes...)>;

	// Takes ownership, so InInstance must come from new and belong to no other delegate. Being
	// explicit and private, it keeps raw instance pointers from turning into delegates elsewhere.
	explicit TDelegate(FInstance* InInstance) : Instance(InInstance) {}

	// Null means unbound, and each use above tests for that before calling through it. The
	// instance is deleted through its interface type, so that type needs a virtual destructor.
	std::unique_ptr<FInstance> Instance;
};
