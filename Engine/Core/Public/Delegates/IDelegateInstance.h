// What a delegate holds when it is bound: one binding (an object and function, a lambda, a free
// function) with its payload. TDelegate owns exactly one; TMulticastDelegate a list of them.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateHandle.h"

class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	// The handle is made with the binding; copies of a binding keep it, so a copy added to a
	// multicast delegate is removed with the handle of the original.
	FDelegateHandle GetHandle() const { return Handle; }

	// True if this binding calls into InUserObject (raw, shared-pointer, object or weak-lambda
	// bindings); lambdas and free functions are bound to no object.
	virtual bool HasSameObject(const void* InUserObject) const = 0;

	// False once a weakly held object has died: the binding can no longer run.
	virtual bool IsSafeToExecute() const = 0;

protected:
	IDelegateInstance() : Handle(FDelegateHandle::GenerateNewHandle) {}
	IDelegateInstance(const IDelegateInstance&) = default;
	IDelegateInstance& operator=(const IDelegateInstance&) = delete;

private:
	FDelegateHandle Handle;
};

template <typename FuncType> class IBaseDelegateInstance;

template <typename RetValType, typename... ParamTypes>
class IBaseDelegateInstance<RetValType(ParamTypes...)> : public IDelegateInstance
{
public:
	// Runs the binding; fatal if a weakly held object is gone.
	virtual RetValType Execute(ParamTypes... Params) const = 0;

	// Runs the binding if its object still lives (the result, if any, is dropped); false if it
	// did not run.
	virtual bool ExecuteIfSafe(ParamTypes... Params) const = 0;

	virtual IBaseDelegateInstance* Clone() const = 0;
};
