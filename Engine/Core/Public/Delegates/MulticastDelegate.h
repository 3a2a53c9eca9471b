// TMulticastDelegate<void(Args...)>: a list of bindings that Broadcast calls in the order they
// were added. Usually named through the DECLARE_MULTICAST_DELEGATE macros.
//
// Listeners may change the list while it is being broadcast: a binding removed during a broadcast
// is not called afterwards (in this or an enclosing broadcast), one added during a broadcast is
// first called by the next, and a listener may broadcast the same delegate again. Removal during a
// broadcast only marks the entry; the list is compacted when the outermost broadcast ends, so the
// binding that is running is never destroyed under its own feet.
#pragma once

#include "CoreTypes.h"
#include "Delegates/SingleCastDelegate.h"
#include "Misc/AssertionMacros.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
	static_assert((!std::is_rvalue_reference_v<ParamTypes> && ...), "A multicast delegate hands each argument to several listeners, so it cannot take rvalue references");

	using FFuncType = void(ParamTypes...);
	using FInstance = IBaseDelegateInstance<FFuncType>;

	template <bool bConst, typename UserClass, typename... VarTypes>
	using TMethodPtr = DelegateInternals::TMemFunPtr<bConst, UserClass, void(ParamTypes..., VarTypes...)>;

public:
	using FDelegate = TDelegate<FFuncType>;

	TMulticastDelegate() = default;

	// Copies hold copies of the live bindings (with their handles).
	TMulticastDelegate(const TMulticastDelegate& Other) { CopyFrom(Other); }

	TMulticastDelegate(TMulticastDelegate&& Other) noexcept
	{
		checkf(Other.LockCount == 0, TEXT("Moving a multicast delegate while it broadcasts"));
		InvocationList = std::move(Other.InvocationList);
		bHasRemovedEntries = Other.bHasRemovedEntries;
		Other.InvocationList.clear();
		Other.bHasRemovedEntries = false;
	}

	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			checkf(LockCount == 0, TEXT("Assigning to a multicast delegate while it broadcasts"));
			InvocationList.clear();
			CopyFrom(Other);
		}
		return *this;
	}

	TMulticastDelegate& operator=(TMulticastDelegate&& Other) noexcept
	{
		if (this != &Other)
		{
			checkf(LockCount == 0 && Other.LockCount == 0, TEXT("Moving a multicast delegate while it broadcasts"));
			InvocationList = std::move(Other.InvocationList);
			bHasRemovedEntries = Other.bHasRemovedEntries;
			Other.InvocationList.clear();
			Other.bHasRemovedEntries = false;
		}
		return *this;
	}

	~TMulticastDelegate() = default;

	// --- Adding ----------------------------------------------------------------------------------

	// Adds the delegate's binding and returns its handle. An unbound delegate adds nothing and
	// gives an unset handle.
	FDelegateHandle Add(FDelegate&& InNewDelegate)
	{
		if (!InNewDelegate.Instance)
		{
			return FDelegateHandle();
		}
		const FDelegateHandle Handle = InNewDelegate.Instance->GetHandle();
		AddInstance(std::move(InNewDelegate.Instance));
		return Handle;
	}

	FDelegateHandle Add(const FDelegate& InNewDelegate) { return Add(FDelegate(InNewDelegate)); }

	template <typename... VarTypes>
	FDelegateHandle AddStatic(std::type_identity_t<void (*)(ParamTypes..., VarTypes...)> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateStatic(InFunc, std::move(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateLambda(std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateRaw(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddRaw(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateRaw(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedRef<UserClass, Mode>& InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddSP(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddSP(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* InUserObject, TMethodPtr<false, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(const UserClass* InUserObject, TMethodPtr<true, UserClass, VarTypes...> InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::move(Vars)...));
	}

	template <typename ObjectType, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddSPLambda(ObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSPLambda(std::forward<ObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	template <typename ObjectType, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(ObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateWeakLambda(std::forward<ObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	// --- Removing --------------------------------------------------------------------------------

	// Removes the binding with this handle; false if there is none (already removed, or unset).
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (SIZE_T Index = 0; Index < InvocationList.size(); ++Index)
		{
			if (!InvocationList[Index].bRemoved && InvocationList[Index].Instance->GetHandle() == Handle)
			{
				RemoveAt(Index);
				return true;
			}
		}
		return false;
	}

	// Removes every binding that calls into InUserObject; returns how many.
	int32 RemoveAll(const void* InUserObject)
	{
		int32 NumRemoved = 0;
		for (SIZE_T Index = 0; Index < InvocationList.size();)
		{
			if (!InvocationList[Index].bRemoved && InvocationList[Index].Instance->HasSameObject(InUserObject))
			{
				++NumRemoved;
				if (RemoveAt(Index))
				{
					continue;
				}
			}
			++Index;
		}
		return NumRemoved;
	}

	void Clear()
	{
		if (LockCount > 0)
		{
			for (FEntry& Entry : InvocationList)
			{
				Entry.bRemoved = true;
			}
			bHasRemovedEntries = !InvocationList.empty();
		}
		else
		{
			// Destroyed after the list is consistent again: a binding's destructor may use it.
			std::vector<FEntry> Old;
			Old.swap(InvocationList);
			bHasRemovedEntries = false;
		}
	}

	// --- Use -------------------------------------------------------------------------------------

	// True if some binding would run now: not removed, and its object (if held weakly) lives.
	bool IsBound() const
	{
		for (const FEntry& Entry : InvocationList)
		{
			if (!Entry.bRemoved && Entry.Instance->IsSafeToExecute())
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		for (const FEntry& Entry : InvocationList)
		{
			if (!Entry.bRemoved && Entry.Instance->HasSameObject(InUserObject))
			{
				return true;
			}
		}
		return false;
	}

	// Calls every binding present when the broadcast starts, in the order they were added, skipping
	// those removed meanwhile and those whose object died. Allocates nothing.
	void Broadcast(ParamTypes... Params) const
	{
		FBroadcastScope Scope(*this);
		const SIZE_T NumToCall = InvocationList.size();
		for (SIZE_T Index = 0; Index < NumToCall; ++Index)
		{
			// Read the entry afresh each time: listeners may have added entries (moving the list).
			// The instance itself stays where it is until the outermost broadcast ends.
			const FEntry& Entry = InvocationList[Index];
			if (!Entry.bRemoved)
			{
				const FInstance* Instance = Entry.Instance.get();
				Instance->ExecuteIfSafe(Params...);
			}
		}
	}

private:
	struct FEntry
	{
		std::unique_ptr<FInstance> Instance;
		// Removed during a broadcast: skipped, and dropped once no broadcast runs.
		bool bRemoved = false;
	};

	// Keeps entries in place while a broadcast runs, however it ends.
	struct FBroadcastScope
	{
		const TMulticastDelegate& Delegate;

		explicit FBroadcastScope(const TMulticastDelegate& InDelegate) : Delegate(InDelegate) { ++Delegate.LockCount; }

		~FBroadcastScope()
		{
			if (--Delegate.LockCount == 0 && Delegate.bHasRemovedEntries)
			{
				Delegate.CompactRemoved();
			}
		}
	};

	void CopyFrom(const TMulticastDelegate& Other)
	{
		InvocationList.reserve(Other.InvocationList.size());
		for (const FEntry& Entry : Other.InvocationList)
		{
			if (!Entry.bRemoved)
			{
				InvocationList.push_back(FEntry{std::unique_ptr<FInstance>(Entry.Instance->Clone())});
			}
		}
	}

	void AddInstance(std::unique_ptr<FInstance>&& Instance)
	{
		// Bindings whose objects died can never run again; drop them while nothing iterates, so
		// lists that outlive many short-lived listeners do not grow without bound.
		if (LockCount == 0)
		{
			for (FEntry& Entry : InvocationList)
			{
				Entry.bRemoved = Entry.bRemoved || !Entry.Instance->IsSafeToExecute();
			}
			InvocationList.push_back(FEntry{std::move(Instance)});
			CompactRemoved();
			return;
		}
		InvocationList.push_back(FEntry{std::move(Instance)});
	}

	// Removes or, during a broadcast, marks the entry. True if the entry left the list.
	bool RemoveAt(SIZE_T Index)
	{
		if (LockCount > 0)
		{
			InvocationList[Index].bRemoved = true;
			bHasRemovedEntries = true;
			return false;
		}
		std::unique_ptr<FInstance> Doomed = std::move(InvocationList[Index].Instance);
		InvocationList.erase(InvocationList.begin() + static_cast<std::ptrdiff_t>(Index));
		return true;
	}

	void CompactRemoved() const
	{
		// Moving the entries out first: destroying a binding may run a destructor that touches this
		// delegate (a lambda capture releasing the listener's last owner, say).
		std::vector<std::unique_ptr<FInstance>> Removed;
		SIZE_T NumKept = 0;
		for (SIZE_T Index = 0; Index < InvocationList.size(); ++Index)
		{
			if (InvocationList[Index].bRemoved)
			{
				Removed.push_back(std::move(InvocationList[Index].Instance));
			}
			else
			{
				if (NumKept != Index)
				{
					InvocationList[NumKept].Instance = std::move(InvocationList[Index].Instance);
					InvocationList[NumKept].bRemoved = false;
				}
				++NumKept;
			}
		}
		InvocationList.resize(NumKept);
		bHasRemovedEntries = false;
	}

	mutable std::vector<FEntry> InvocationList;
	mutable int32 LockCount = 0;
	mutable bool bHasRemovedEntries = false;
};
