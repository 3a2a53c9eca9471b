// A reference to a target that can be redirected to the target of another handle.
//
// Every loaded copy of the plugin library owns its targets (the current-context slot, the debug
// delegates). When a newer copy is loaded, its handles take the older copy's handles as parents, so
// both copies share one target. A handle tells its followers whenever its target changes, so chains
// of handles always follow their root; a parent going away announces a null target, on which its
// children fall back to their own targets.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

template<typename TTarget>
class TRedirectableHandle
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FHandleChangedEvent, TTarget*);

	explicit TRedirectableHandle(TTarget* InDefaultHandle)
		: Handle(InDefaultHandle)
		, DefaultHandle(InDefaultHandle)
	{
	}

	~TRedirectableHandle()
	{
		if (Parent)
		{
			Parent->HandleChangedEvent.RemoveAll(this);
		}
		// Followers must not keep pointing at a target whose owner is going away.
		HandleChangedEvent.Broadcast(nullptr);
	}

	TRedirectableHandle(const TRedirectableHandle&) = delete;
	TRedirectableHandle& operator=(const TRedirectableHandle&) = delete;

	TTarget* Get() const { return Handle; }

	TRedirectableHandle* GetParent() const { return Parent; }

	FHandleChangedEvent& OnHandleChanged() { return HandleChangedEvent; }

	void SetParent(TRedirectableHandle* InParent)
	{
		if (InParent == this)
		{
			InParent = nullptr;
		}
		if (InParent == Parent)
		{
			return;
		}

		if (Parent)
		{
			Parent->HandleChangedEvent.RemoveAll(this);
		}

		Parent = InParent;

		if (Parent)
		{
			Parent->HandleChangedEvent.AddRaw(this, &TRedirectableHandle::OnParentChanged);
		}

		UpdateHandle(Parent ? Parent->Handle : DefaultHandle);
	}

private:
	void OnParentChanged(TTarget* InParentHandle)
	{
		if (InParentHandle)
		{
			UpdateHandle(InParentHandle);
		}
		else
		{
			SetParent(nullptr);
		}
	}

	void UpdateHandle(TTarget* InHandle)
	{
		if (InHandle != Handle)
		{
			Handle = InHandle;
			HandleChangedEvent.Broadcast(Handle);
		}
	}

	TTarget* Handle = nullptr;
	TTarget* DefaultHandle = nullptr;
	TRedirectableHandle* Parent = nullptr;
	FHandleChangedEvent HandleChangedEvent;
};
