// Single-cast delegates: every kind of binding, payloads, weak bindings and handles.
#include "Delegates/Delegate.h"
#include "StandInWeakObjectPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Lists only what the caller passes. A target may take further parameters after these, which the
// binding fills from the payload given when it was made.
DECLARE_DELEGATE_RetVal_OneParam(int32, FTestIntDelegate, int32);
DECLARE_DELEGATE_TwoParams(FTestRecordDelegate, int32, const std::string&);

namespace
{
	// Each target returns Arg * 10 + Payload so the test sees both reached the function.
	int32 StaticTarget(int32 Arg, int32 Payload) { return Arg * 10 + Payload; }

	// Bound by plain pointer, so nothing tracks its life: the object must outlive every call made
	// through the delegate.
	class FRawTarget
	{
	public:
		int32 Method(int32 Arg, int32 Payload) { return Arg * 10 + Payload + Offset; }
		int32 ConstMethod(int32 Arg, int32 Payload) const { return Arg * 10 + Payload + Offset; }
		// Read through the object, so a call needs a proper this pointer. It stays 0 here and
		// leaves the expected sums unchanged.
		int32 Offset = 0;
	};

	// TSharedFromThis lets a binding start from a plain pointer and still find the shared owner.
	// That requires an owner: an object no shared pointer holds ends in a fatal error.
	class FSharedTarget : public TSharedFromThis<FSharedTarget>
	{
	public:
		int32 Method(int32 Arg, int32 Payload) { return Arg * 10 + Payload; }
		int32 ConstMethod(int32 Arg, int32 Payload) const { return Arg * 10 + Payload; }

		// For member functions that bind themselves, as widgets do.
		FTestIntDelegate MakeSelfDelegate() { return FTestIntDelegate::CreateSP(this, &FSharedTarget::Method, 4); }

		// Takes no payload and leaves a trace in the object, unlike the two methods above.
		int32 CountCalls(int32 Arg)
		{
			++Calls;
			return Arg;
		}

		int32 Calls = 0;
	};

	// The base class lets object bindings notice that their target was deleted, without any shared
	// pointer.
	class UTestObject : public UStandInObject
	{
	public:
		int32 Method(int32 Arg, int32 Payload) { return Arg * 10 + Payload; }
		int32 ConstMethod(int32 Arg, int32 Payload) const { return Arg * 10 + Payload; }
	};

	// One row of the table below. Name only labels a failure, since the loop has no other way to
	// tell which binding was at fault.
	struct FBindingCase
	{
		const char* Name;
		FTestIntDelegate Delegate;
	};
}

TEST(Delegate, EveryBindingKindReturnsItsResultWithPayload)
{
	FRawTarget Raw;
	const FRawTarget ConstRaw;
	const TSharedRef<FSharedTarget> Shared = MakeShared<FSharedTarget>();
	UTestObject Object;
	const UTestObject ConstObject;

	// The vector copies its rows out of the initializer list, so the delegates executed below are
	// copies of the ones created here.
	const std::vector<FBindingCase> Cases = {
		{"Static", FTestIntDelegate::CreateStatic(&StaticTarget, 1)},
		{"Lambda", FTestIntDelegate::CreateLambda([](int32 Arg, int32 Payload) { return Arg * 10 + Payload; }, 2)},
		{"Raw", FTestIntDelegate::CreateRaw(&Raw, &FRawTarget::Method, 3)},
		{"RawConst", FTestIntDelegate::CreateRaw(&ConstRaw, &FRawTarget::ConstMethod, 4)},
		{"RawConstMethodOnMutableObject", FTestIntDelegate::CreateRaw(&Raw, &FRawTarget::ConstMethod, 5)},
		{"SPRef", FTestIntDelegate::CreateSP(Shared, &FSharedTarget::Method, 6)},
		{"SPRefConst", FTestIntDelegate::CreateSP(Shared, &FSharedTarget::ConstMethod, 7)},
		{"SPFromThis", FTestIntDelegate::CreateSP(&Shared.Get(), &FSharedTarget::Method, 8)},
		{"SPLambda", FTestIntDelegate::CreateSPLambda(Shared, [](int32 Arg, int32 Payload) { return Arg * 10 + Payload; }, 9)},
		{"WeakLambdaShared", FTestIntDelegate::CreateWeakLambda(&Shared.Get(), [](int32 Arg, int32 Payload) { return Arg * 10 + Payload; }, 1)},
		{"UObject", FTestIntDelegate::CreateUObject(&Object, &UTestObject::Method, 2)},
		{"UObjectConst", FTestIntDelegate::CreateUObject(&ConstObject, &UTestObject::ConstMethod, 3)},
		{"WeakLambdaObject", FTestIntDelegate::CreateWeakLambda(&Object, [](int32 Arg, int32 Payload) { return Arg * 10 + Payload; }, 4)},
	};

	// Runs parallel to Cases, so a new row there needs its payload at the same index here. The
	// fourth row, RawConst, binds 4 and must return 7 * 10 + 4 = 74.
	const int32 Payloads[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4};
	for (SIZE_T Index = 0; Index < Cases.size(); ++Index)
	{
		SCOPED_TRACE(Cases[Index].Name);
		ASSERT_TRUE(Cases[Index].Delegate.IsBound());
		EXPECT_EQ(Cases[Index].Delegate.Execute(7), 70 + Payloads[Index]);
		EXPECT_TRUE(Cases[Index].Delegate.GetHandle().IsValid());
	}
}

TEST(Delegate, BindReplacesTheBindingAndPayloadsFollowCallArguments)
{
	std::vector<std::string> Calls;
	FTestRecordDelegate Delegate;
	EXPECT_FALSE(Delegate.IsBound());

	// Call arguments come first and payloads follow: 3 and "abc" from the call, then '!' and "?"
	// from the binding, give "3abc!?".
	Delegate.BindLambda([&Calls](int32 Arg, const std::string& Text, char Extra, const char* Tail)
		{ Calls.push_back(std::to_string(Arg) + Text + Extra + Tail); },
		'!', "?");
	EXPECT_TRUE(Delegate.ExecuteIfBound(3, "abc"));

	// The unary plus turns the captureless lambda into a function pointer. Such a function cannot
	// capture Calls, so its address travels as payload. Binding again without an Unbind must drop
	// the first lambda, or the call would record more than "x4".
	Delegate.BindStatic(+[](int32 Arg, const std::string& Text, std::vector<std::string>* Out) { Out->push_back(Text + std::to_string(Arg)); }, &Calls);
	EXPECT_TRUE(Delegate.ExecuteIfBound(4, "x"));

	EXPECT_EQ(Calls, (std::vector<std::string>{"3abc!?", "x4"}));
}

TEST(Delegate, ExecuteIfBoundRunsOnlyWhenBound)
{
	int32 Calls = 0;
	FSimpleDelegate Delegate;
	// An unbound delegate only returns false here, whereas Execute would be fatal.
	EXPECT_FALSE(Delegate.ExecuteIfBound());

	Delegate.BindLambda([&Calls]() { ++Calls; });
	EXPECT_TRUE(Delegate.ExecuteIfBound());
	EXPECT_EQ(Calls, 1);

	Delegate.Unbind();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound());
	EXPECT_EQ(Calls, 1);
	// Unbinding also gives up the handle, so it no longer identifies any binding.
	EXPECT_FALSE(Delegate.GetHandle().IsValid());
}

TEST(Delegate, SharedPointerBindingIsWeakAndDiesWithItsObject)
{
	TSharedPtr<FSharedTarget> Owner = MakeShared<FSharedTarget>();
	// Kept for comparing addresses. After the owner is reset it must not be dereferenced.
	FSharedTarget* Raw = Owner.Get();
	TWeakPtr<FSharedTarget> Weak = Owner;

	TDelegate<int32(int32)> Counting = TDelegate<int32(int32)>::CreateSP(Owner.ToSharedRef(), &FSharedTarget::CountCalls);
	TDelegate<void()> Lambda;
	int32 LambdaCalls = 0;
	Lambda.BindWeakLambda(Raw, [&LambdaCalls]() { ++LambdaCalls; });
	// Made from a plain this pointer inside the object, yet it has to be as weak as the other two.
	// Its payload is 4, so Execute(1) gives 1 * 10 + 4 = 14.
	const FTestIntDelegate Self = Owner->MakeSelfDelegate();

	// Three bindings exist at this point, and still Owner is the only strong reference.
	EXPECT_EQ(Owner.GetSharedReferenceCount(), 1) << "bindings must not own their object";
	EXPECT_TRUE(Counting.IsBoundToObject(Raw));
	EXPECT_TRUE(Lambda.IsBoundToObject(Raw));
	EXPECT_EQ(Self.Execute(1), 14);
	EXPECT_TRUE(Lambda.ExecuteIfBound());
	EXPECT_EQ(LambdaCalls, 1);

	// Drops the only strong reference, so the object dies here while the delegates live on.
	Owner.Reset();
	ASSERT_FALSE(Weak.IsValid());
	for (const bool bBound : {Counting.IsBound(), Lambda.IsBound(), Self.IsBound()})
	{
		EXPECT_FALSE(bBound);
	}
	EXPECT_FALSE(Lambda.ExecuteIfBound());
	EXPECT_EQ(LambdaCalls, 1);
	// The address is still the one that was bound, but a dead target matches nothing.
	EXPECT_FALSE(Counting.IsBoundToObject(Raw));
}

TEST(Delegate, SharedPointerBindingKeepsObjectAliveDuringTheCall)
{
	// The call releases the object's last outside owner: the binding's own pin must keep the object
	// alive until the call returns.
	struct FSelfReleasing
	{
		// Points at the test's own shared pointer, which lets the object drop its last outside
		// owner from within a call.
		TSharedPtr<FSelfReleasing>* Owner = nullptr;
		// The flag lives outside the object, so it can still be read after the destructor has set
		// it.
		bool* bDestroyed = nullptr;
		bool bAliveAfterRelease = false;

		void Release()
		{
			// If the binding held no strong reference during the call, this would run the
			// destructor and the lines below would write to a dead object.
			Owner->Reset();
			bAliveAfterRelease = !*bDestroyed;
			*ReportTo = bAliveAfterRelease;
		}

		// Carries the result out, because the object and its own copy are gone once the call has
		// returned.
		bool* ReportTo = nullptr;
		~FSelfReleasing() { *bDestroyed = true; }
	};

	for (const bool bUseLambda : {false, true})
	{
		SCOPED_TRACE(bUseLambda ? "SPLambda" : "SP method");
		bool bDestroyed = false;
		bool bAliveAfterRelease = false;
		TSharedPtr<FSelfReleasing> Owner = MakeShared<FSelfReleasing>();
		Owner->Owner = &Owner;
		Owner->bDestroyed = &bDestroyed;
		Owner->ReportTo = &bAliveAfterRelease;
		// The lambda captures this plain pointer, since capturing a shared pointer would itself
		// keep the object alive and hide a missing pin.
		FSelfReleasing* Raw = Owner.Get();

		// Both bindings start from a shared reference, so the struct does not need
		// TSharedFromThis.
		FSimpleDelegate Delegate = bUseLambda
			? FSimpleDelegate::CreateSPLambda(Owner.ToSharedRef(), [Raw]() { Raw->Release(); })
			: FSimpleDelegate::CreateSP(Owner.ToSharedRef(), &FSelfReleasing::Release);

		EXPECT_TRUE(Delegate.ExecuteIfBound());
		EXPECT_TRUE(bAliveAfterRelease);
		// The pin must end with the call: alive inside Release, destroyed by the time
		// ExecuteIfBound returns, and unbound from then on.
		EXPECT_TRUE(bDestroyed);
		EXPECT_FALSE(Delegate.IsBound());
	}
}

TEST(Delegate, ObjectBindingsSkipDestroyedObjects)
{
	// Allocated on the heap so the test can end its life while both delegates still exist.
	auto* Object = new UTestObject();
	int32 LambdaCalls = 0;
	FTestIntDelegate Method = FTestIntDelegate::CreateUObject(Object, &UTestObject::Method, 5);
	FSimpleDelegate Lambda = FSimpleDelegate::CreateWeakLambda(Object, [&LambdaCalls]() { ++LambdaCalls; });

	EXPECT_EQ(Method.Execute(2), 25);
	EXPECT_TRUE(Lambda.ExecuteIfBound());
	EXPECT_TRUE(Method.IsBoundToObject(Object));
	EXPECT_TRUE(Lambda.IsBoundToObject(Object));

	delete Object;
	// A new object may take the same address; it must not revive the old bindings.
	UTestObject Successor;
	EXPECT_FALSE(Method.IsBound());
	EXPECT_FALSE(Lambda.IsBound());
	EXPECT_FALSE(Lambda.ExecuteIfBound());
	EXPECT_EQ(LambdaCalls, 1);
	// If Successor landed on the old address, comparing addresses alone would wrongly report a
	// match.
	EXPECT_FALSE(Method.IsBoundToObject(&Successor));
}

TEST(Delegate, CopiesShareTheHandleButNotTheBinding)
{
	int32 Calls = 0;
	FSimpleDelegate Original = FSimpleDelegate::CreateLambda([&Calls]() { ++Calls; });
	FSimpleDelegate Copy = Original;
	EXPECT_EQ(Copy.GetHandle(), Original.GetHandle());

	// Clears only this delegate. The copy has its own binding and must still run, although both
	// had the same handle.
	Original.Unbind();
	EXPECT_TRUE(Copy.ExecuteIfBound());
	EXPECT_EQ(Calls, 1);

	FSimpleDelegate Moved = std::move(Copy);
	EXPECT_TRUE(Moved.IsBound());
}

TEST(Delegate, UnbindReleasesTheLambdasCaptures)
{
	TSharedRef<int32> Captured = MakeShared<int32>(3);
	TDelegate<int32()> Delegate = TDelegate<int32()>::CreateLambda([Captured]() { return *Captured; });
	EXPECT_EQ(Delegate.Execute(), 3);
	// One reference is the local, the other sits in the lambda stored by the delegate.
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 2);
	// The capture must go now and not when the delegate is destroyed, or unbinding would keep
	// resources alive.
	Delegate.Unbind();
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 1);
}

TEST(Delegate, MutableLambdaKeepsItsStateBetweenCalls)
{
	// Count lives in the lambda stored by the delegate, so each call must run that same stored
	// lambda and not a fresh copy.
	TDelegate<int32()> Counter = TDelegate<int32()>::CreateLambda([Count = 0]() mutable { return ++Count; });
	EXPECT_EQ(Counter.Execute(), 1);
	EXPECT_EQ(Counter.Execute(), 2);
}

TEST(DelegateHandle, HandlesAreUniqueAndValidUntilReset)
{
	FDelegateHandle Unset;
	EXPECT_FALSE(Unset.IsValid());

	std::set<uint32> Hashes;
	std::vector<FDelegateHandle> Handles;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		// The delegate is a temporary and is gone after this line. Its handle stays valid, because
		// it names a binding without keeping it.
		Handles.push_back(FSimpleDelegate::CreateLambda([]() {}).GetHandle());
		EXPECT_TRUE(Handles.back().IsValid());
		Hashes.insert(GetTypeHash(Handles.back()));
	}
	// Starts at 1 because each handle is compared with its predecessor.
	for (SIZE_T Index = 1; Index < Handles.size(); ++Index)
	{
		EXPECT_NE(Handles[Index], Handles[Index - 1]);
		EXPECT_NE(Handles[Index], Handles[0]);
	}
	// Equal handles must hash alike, so 100 different hashes also show that no two of the handles
	// are equal.
	EXPECT_EQ(Hashes.size(), Handles.size());

	FDelegateHandle Copy = Handles[0];
	EXPECT_EQ(Copy, Handles[0]);
	// Resets the copy alone; the handle it was copied from remains valid.
	Copy.Reset();
	EXPECT_FALSE(Copy.IsValid());
	EXPECT_NE(Copy, Handles[0]);

	// Rebinding makes a new binding, so a new handle.
	FSimpleDelegate Delegate;
	Delegate.BindLambda([]() {});
	const FDelegateHandle First = Delegate.GetHandle();
	Delegate.BindLambda([]() {});
	EXPECT_NE(Delegate.GetHandle(), First);
}

TEST(DelegateDeathTest, ExecuteOnUnboundDelegateIsFatal)
{
	FTestIntDelegate Delegate;
	// The statement runs in a child process, so the fatal error does not end the test program. The
	// text is a pattern matched against what the child prints.
	EXPECT_DEATH(Delegate.Execute(1), "Execute called on an unbound delegate");
}

TEST(DelegateDeathTest, ExecuteAfterObjectDiedIsFatal)
{
	TSharedPtr<FSharedTarget> Owner = MakeShared<FSharedTarget>();
	FTestIntDelegate Delegate = FTestIntDelegate::CreateSP(Owner.ToSharedRef(), &FSharedTarget::Method, 1);
	// The delegate still holds a binding, but its target is gone, which has a message of its own,
	// apart from the unbound case.
	Owner.Reset();
	EXPECT_DEATH(Delegate.Execute(1), "Executing a delegate whose bound object .* is gone");
}

TEST(DelegateDeathTest, BindingSharedPointerToUnownedObjectIsFatal)
{
	FSharedTarget OnStack;
	EXPECT_DEATH((void)OnStack.MakeSelfDelegate(), "AsShared called on an object that no shared pointer owns");
}

TEST(Delegate, ReferenceParametersReachTheCallerAndMoveOnlyArgumentsPassThrough)
{
	// A unique_ptr cannot be copied, so the delegate has to forward it by moving, while the int32
	// reference must reach the caller's own variable.
	TDelegate<bool(int32&, std::unique_ptr<int32>)> Delegate = TDelegate<bool(int32&, std::unique_ptr<int32>)>::CreateLambda(
		[](int32& Out, std::unique_ptr<int32> Owned) { Out = *Owned; return true; });
	int32 Result = 0;
	EXPECT_TRUE(Delegate.Execute(Result, std::make_unique<int32>(6)));
	EXPECT_EQ(Result, 6);

	DECLARE_MULTICAST_DELEGATE_OneParam(FOnCount, int32&);
	FOnCount Event;
	Event.AddLambda([](int32& Count) { ++Count; });
	Event.AddLambda([](int32& Count) { Count *= 10; });
	int32 Count = 1;
	// Both lambdas change the same variable in the order they were added: (1 + 1) * 10 = 20. The
	// reverse order would give 1 * 10 + 1 = 11.
	Event.Broadcast(Count);
	EXPECT_EQ(Count, 20);
}
