// Type-erased callables:
//   TFunction<R(Args...)>        owns a copy of any copyable callable,
//   TUniqueFunction<R(Args...)>  owns a move-only callable (not copyable itself),
//   TFunctionRef<R(Args...)>     refers to a callable owned by someone else; never null, never owning,
//                                meant for parameters that are only called during the call.
// Callables small enough live inside the function object, so making one allocates nothing.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// Wraps callables of different types behind one call signature, either by owning them or by
// referring to them. The two owning wrappers pass construction, copying, moving and calls to a
// shared storage class, which keeps a holder with virtual functions in its own buffer or on the
// heap. The storage tells these two cases apart by comparing the holder's address with the
// buffer's, and that decides how the holder is moved and destroyed. The non-owning wrapper
// bypasses the storage: it keeps an untyped address and a function that knows the real type, so it
// depends on the callable staying alive.
template <typename FuncType> class TFunction;
template <typename FuncType> class TUniqueFunction;
template <typename FuncType> class TFunctionRef;

namespace FunctionInternals
{
	// Matches exact types only, so callers strip references and const first; a const TFunction
	// would otherwise count as an ordinary callable.
	template <typename T> struct TIsFunctionWrapper : std::false_type {};
	template <typename F> struct TIsFunctionWrapper<TFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TUniqueFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TFunctionRef<F>> : std::true_type {};

	// Null function pointers and null member pointers make an unset function.
	template <typename FunctorType>
	bool IsNullCallable(const FunctorType& Functor)
	{
		if constexpr (std::is_pointer_v<FunctorType> || std::is_member_pointer_v<FunctorType>)
		{
			return Functor == nullptr;
		}
		else
		{
			return false;
		}
	}

	// Goes through std::invoke, so member pointers work too, with the object as the first
	// argument. The void branch discards the callable's result, which lets a callable returning
	// int serve a void signature.
	template <typename R, typename FunctorType, typename... ArgTypes>
	R Invoke(FunctorType& Functor, ArgTypes&&... Args)
	{
		if constexpr (std::is_void_v<R>)
		{
			std::invoke(Functor, std::forward<ArgTypes>(Args)...);
		}
		else
		{
			return std::invoke(Functor, std::forward<ArgTypes>(Args)...);
		}
	}

	// The limit includes the holder's vtable pointer. With 8-byte pointers, a lambda capturing
	// three pointers makes a 32-byte holder and stays inline; a fourth capture makes it 40 bytes
	// and sends it to the heap.
	inline constexpr SIZE_T InlineSize = 32;
	inline constexpr SIZE_T InlineAlignment = 16;

	template <typename R, typename... ParamTypes>
	struct ICallable
	{
		virtual ~ICallable() = default;
		// ParamTypes belong to the struct and are not deduced here, so && only collapses: a
		// parameter declared T arrives as T&&, one declared T& stays an lvalue reference.
		virtual R Call(ParamTypes&&... Params) = 0;
		// Copy into Buffer if it fits there, else onto the heap. Only copyable owners call it.
		virtual ICallable* CloneInto(void* Buffer) const = 0;
		// Only called on callables stored inline: heap ones are moved by moving the pointer.
		virtual ICallable* MoveInto(void* Buffer) = 0;
	};

	// Measured on the holder placed in the buffer, not the bare functor: the holder adds its
	// vtable pointer, so a functor that fits the buffer on its own may not fit once wrapped.
	template <typename HolderType>
	inline constexpr bool bFitsInline = sizeof(HolderType) <= InlineSize && alignof(HolderType) <= InlineAlignment
		&& std::is_nothrow_move_constructible_v<HolderType>;

	template <typename FunctorType, typename R, typename... ParamTypes>
	struct TCallable final : ICallable<R, ParamTypes...>
	{
		FunctorType Functor;

		// Copies or moves the functor depending on the argument: CloneInto passes a const lvalue,
		// MoveInto an rvalue.
		template <typename InFunctorType>
		explicit TCallable(InFunctorType&& InFunctor) : Functor(std::forward<InFunctorType>(InFunctor)) {}

		R Call(ParamTypes&&... Params) override { return Invoke<R>(Functor, std::forward<ParamTypes>(Params)...); }

		ICallable<R, ParamTypes...>* CloneInto(void* Buffer) const override
		{
			// Being virtual, this function is compiled for move-only functors too, so the copy has
			// to sit in a branch that is discarded for them.
			if constexpr (std::is_copy_constructible_v<FunctorType>)
			{
				if constexpr (bFitsInline<TCallable>)
				{
					return new (Buffer) TCallable(Functor);
				}
				else
				{
					return new TCallable(Functor);
				}
			}
			else
			{
				checkf(false, TEXT("Copying a function that holds a move-only callable"));
				return nullptr;
			}
		}

		ICallable<R, ParamTypes...>* MoveInto(void* Buffer) override { return new (Buffer) TCallable(std::move(Functor)); }
	};

	// The owning storage shared by TFunction and TUniqueFunction.
	template <typename R, typename... ParamTypes>
	class TFunctionStorage
	{
	public:
		using FCallable = ICallable<R, ParamTypes...>;

		TFunctionStorage() = default;
		~TFunctionStorage() { Reset(); }

		template <typename FunctorType>
		void Emplace(FunctorType&& Functor)
		{
			using FDecayed = std::decay_t<FunctorType>;
			Reset();
			if (IsNullCallable(Functor))
			{
				return;
			}
			using FHolder = TCallable<FDecayed, R, ParamTypes...>;
			if constexpr (bFitsInline<FHolder>)
			{
				// The same bFitsInline test is used here and in CloneInto, so a given holder type
				// is either always inline or always on the heap.
				Callable = new (Buffer) FHolder(std::forward<FunctorType>(Functor));
			}
			else
			{
				Callable = new FHolder(std::forward<FunctorType>(Functor));
			}
		}

		void CopyFrom(const TFunctionStorage& Other)
		{
			// The old callable must go before the buffer is reused. This would also destroy the
			// source if Other were this object, so the assignment operators check for
			// self-assignment first.
			Reset();
			if (Other.Callable)
			{
				Callable = Other.Callable->CloneInto(Buffer);
			}
		}

		void MoveFrom(TFunctionStorage& Other)
		{
			Reset();
			if (Other.IsInline())
			{
				// An inline holder's address is tied to its owner's buffer, so the functor itself
				// has to be moved. bFitsInline admits only holders with a nothrow move, which the
				// noexcept moves of the wrappers rely on.
				Callable = Other.Callable->MoveInto(Buffer);
				// Destroys the moved-from functor and leaves Other unset, matching the heap case.
				Other.Reset();
			}
			else
			{
				// Handing over the pointer leaves the functor at its address. An unset Other also
				// comes through here and passes on null.
				Callable = Other.Callable;
				Other.Callable = nullptr;
			}
		}

		void Reset()
		{
			if (IsInline())
			{
				// The buffer is part of this object, so only the destructor runs; delete would try
				// to free memory that was never allocated by itself.
				Callable->~FCallable();
			}
			else
			{
				delete Callable;
			}
			// Keeps a later Reset, including the one in the destructor, from destroying the same
			// holder twice.
			Callable = nullptr;
		}

		bool IsSet() const { return Callable != nullptr; }

		// Const covers only the pointer, not the holder, so calling a const function object can
		// still change the state of a mutable lambda.
		R Call(ParamTypes&&... Params) const
		{
			checkf(Callable != nullptr, TEXT("Attempting to call an unset TFunction"));
			return Callable->Call(std::forward<ParamTypes>(Params)...);
		}

	private:
		bool IsInline() const { return Callable != nullptr && static_cast<const void*>(Callable) == static_cast<const void*>(Buffer); }

		alignas(InlineAlignment) unsigned char Buffer[InlineSize];
		FCallable* Callable = nullptr;
	};
}

template <typename R, typename... ParamTypes>
class TFunction<R(ParamTypes...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}

	// Excluding TFunction itself keeps this template from beating the copy constructor when the
	// source is a non-const lvalue.
	template <typename FunctorType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TFunction>
			&& std::is_invocable_r_v<R, std::decay_t<FunctorType>&, ParamTypes...>>>
	TFunction(FunctorType&& Functor)
	{
		static_assert(std::is_copy_constructible_v<std::decay_t<FunctorType>>, "TFunction needs a copyable callable; use TUniqueFunction");
		Storage.Emplace(std::forward<FunctorType>(Functor));
	}

	TFunction(const TFunction& Other) { Storage.CopyFrom(Other.Storage); }
	TFunction(TFunction&& Other) noexcept { Storage.MoveFrom(Other.Storage); }

	TFunction& operator=(const TFunction& Other)
	{
		if (this != &Other)
		{
			Storage.CopyFrom(Other.Storage);
		}
		return *this;
	}

	TFunction& operator=(TFunction&& Other) noexcept
	{
		if (this != &Other)
		{
			Storage.MoveFrom(Other.Storage);
		}
		return *this;
	}

	TFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	// Calling an unset function is fatal.
	R operator()(ParamTypes... Params) const { return Storage.Call(std::forward<ParamTypes>(Params)...); }

	bool IsSet() const { return Storage.IsSet(); }
	explicit operator bool() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }

	friend bool operator==(const TFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	// Lets TUniqueFunction take the holder directly from Storage instead of wrapping the whole
	// TFunction as another callable.
	template <typename> friend class TUniqueFunction;

	mutable FunctionInternals::TFunctionStorage<R, ParamTypes...> Storage;
};

template <typename R, typename... ParamTypes>
class TUniqueFunction<R(ParamTypes...)>
{
public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}

	// Function wrappers are kept out so that an unset TFunction cannot be stored as if it were a
	// set callable; the two constructors below handle TFunction of the same signature.
	template <typename FunctorType,
		typename = std::enable_if_t<!FunctionInternals::TIsFunctionWrapper<std::decay_t<FunctorType>>::value
			&& std::is_invocable_r_v<R, std::decay_t<FunctorType>&, ParamTypes...>>>
	TUniqueFunction(FunctorType&& Functor)
	{
		Storage.Emplace(std::forward<FunctorType>(Functor));
	}

	// Takes over what a TFunction holds; an unset TFunction gives an unset TUniqueFunction.
	TUniqueFunction(TFunction<R(ParamTypes...)>&& Other) { Storage.MoveFrom(Other.Storage); }
	// Cloning works here because TFunction's constructor accepts only copyable callables.
	TUniqueFunction(const TFunction<R(ParamTypes...)>& Other) { Storage.CopyFrom(Other.Storage); }

	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;
	TUniqueFunction(TUniqueFunction&& Other) noexcept { Storage.MoveFrom(Other.Storage); }

	TUniqueFunction& operator=(TUniqueFunction&& Other) noexcept
	{
		if (this != &Other)
		{
			Storage.MoveFrom(Other.Storage);
		}
		return *this;
	}

	TUniqueFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	R operator()(ParamTypes... Params) const { return Storage.Call(std::forward<ParamTypes>(Params)...); }

	bool IsSet() const { return Storage.IsSet(); }
	explicit operator bool() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }

	friend bool operator==(const TUniqueFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	mutable FunctionInternals::TFunctionStorage<R, ParamTypes...> Storage;
};

template <typename R, typename... ParamTypes>
class TFunctionRef<R(ParamTypes...)>
{
public:
	// Refers to Functor, which must outlive this reference. A TFunction or TUniqueFunction given
	// here must be set.
	template <typename FunctorType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef>
			&& std::is_invocable_r_v<R, std::remove_reference_t<FunctorType>&, ParamTypes...>>>
	TFunctionRef(FunctorType&& Functor)
	{
		using FStored = std::remove_reference_t<FunctorType>;
		if constexpr (FunctionInternals::TIsFunctionWrapper<std::remove_cv_t<FStored>>::value)
		{
			checkf(static_cast<bool>(Functor), TEXT("TFunctionRef made from an unset function"));
		}
		// A function has no object address that converts to void* by static_cast, hence the
		// separate branch. A function pointer variable takes the other branch, and the reference
		// then points at that variable, which must stay alive.
		if constexpr (std::is_function_v<FStored>)
		{
			Object = reinterpret_cast<void*>(&Functor);
			Invoker = [](void* InObject, ParamTypes&&... Params) -> R
			{
				return FunctionInternals::Invoke<R>(*reinterpret_cast<FStored*>(InObject), std::forward<ParamTypes>(Params)...);
			};
		}
		else
		{
			// Const is removed only to fit the untyped pointer. FStored keeps it, so the cast in
			// Invoker restores it and a const callable is called as const.
			Object = const_cast<void*>(static_cast<const void*>(std::addressof(Functor)));
			Invoker = [](void* InObject, ParamTypes&&... Params) -> R
			{
				return FunctionInternals::Invoke<R>(*static_cast<FStored*>(InObject), std::forward<ParamTypes>(Params)...);
			};
		}
	}

	TFunctionRef(const TFunctionRef&) = default;
	// Copies refer to the same callable, and a reference cannot be pointed at another one after
	// construction.
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	R operator()(ParamTypes... Params) const { return Invoker(Object, std::forward<ParamTypes>(Params)...); }

private:
	void* Object = nullptr;
	R (*Invoker)(void*, ParamTypes&&...) = nullptr;
};
