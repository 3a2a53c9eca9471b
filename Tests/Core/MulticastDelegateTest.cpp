// Multicast delegates: adding and removing bindings, weak bindings, and changes to the list made
// by listeners while it is being broadcast.
#include "Delegates/Delegate.h"
#include "StandInWeakObjectPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_MULTICAST_DELEGATE_TwoParams(FTestPairEvent, int32, const std::string&);

namespace
{
	// Plain listener without lifetime tracking, bound through AddRaw. The event cannot tell when
	// it dies, so it has to outlive every broadcast that reaches it.
	class FListener
	{
	public:
		explicit FListener(std::vector<std::string>& InLog, std::string InName) : Log(&InLog), Name(std::move(InName)) {}
		void OnEvent() { Log->push_back(Name); }
		// Tag is not an event argument: it is payload stored with the binding when it is added.
		void OnEventTagged(const char* Tag) { Log->push_back(Name + Tag); }

		std::vector<std::string>* Log;
		std::string Name;
	};

	// TSharedFromThis lets a raw pointer to the object lead back to its shared owner, which the
	// weak lambda binding below depends on.
	class FSharedListener : public TSharedFromThis<FSharedListener>
	{
	public:
		explicit FSharedListener(std::vector<std::string>& InLog) : Log(&InLog) {}
		void OnEvent() { Log->push_back("Shared"); }
		std::vector<std::string>* Log;
	};

	// Object whose bindings go through a weak object pointer, so they notice when it is deleted.
	class UListenerObject : public UStandInObject
	{
	public:
		explicit UListenerObject(std::vector<std::string>& InLog) : Log(&InLog) {}
		void OnEvent() { Log->push_back("Object"); }
		std::vector<std::string>* Log;
	};

	// Owns the event in the way engine classes own theirs.
	class FEventOwner
	{
	public:
		DECLARE_EVENT_OneParam(FEventOwner, FOnChanged, int32);
		FOnChanged& OnChanged() { return ChangedEvent; }
		// Other code gets the event through OnChanged to add bindings, while the broadcast is made
		// here, inside the owner.
		void Change(int32 Value) { ChangedEvent.Broadcast(Value); }

	private:
		FOnChanged ChangedEvent;
	};

	using FLog = std::vector<std::string>;
}

TEST(MulticastDelegate, BroadcastCallsEveryBindingInOrderWithArgumentsAndPayload)
{
	FLog Log;
	FTestPairEvent Event;
	EXPECT_FALSE(Event.IsBound());
	// Broadcasting with no bindings is allowed and does nothing.
	Event.Broadcast(0, "nobody listens");

	Event.AddLambda([&Log](int32 Value, const std::string& Text) { Log.push_back("L" + std::to_string(Value) + Text); });
	// The unary plus turns the lambda without captures into a plain function pointer. The log
	// pointer and the tag are payload and arrive after the two event arguments.
	Event.AddStatic(+[](int32 Value, const std::string& Text, FLog* Out, char Tag) { Out->push_back(std::string(1, Tag) + Text); }, &Log, 'S');
	Event.AddLambda([&Log](int32 Value, const std::string&, const char* Payload) { Log.push_back(Payload); }, "P");
	EXPECT_TRUE(Event.IsBound());

	Event.Broadcast(4, "x");
	// With the arguments 4 and x, the bindings yield L + 4 + x, then the tag S + x, then the
	// payload P alone, in the order they were added.
	EXPECT_EQ(Log, (FLog{"L4x", "Sx", "P"}));
}

TEST(MulticastDelegate, RemoveByHandleRemovesExactlyThatBinding)
{
	FLog Log;
	FSimpleMulticastDelegate Event;
	const FDelegateHandle A = Event.AddLambda([&Log]() { Log.push_back("A"); });
	const FDelegateHandle B = Event.AddLambda([&Log]() { Log.push_back("B"); });
	const FDelegateHandle C = Event.AddLambda([&Log]() { Log.push_back("C"); });
	EXPECT_NE(A, B);
	EXPECT_NE(B, C);

	EXPECT_TRUE(Event.Remove(B));
	EXPECT_FALSE(Event.Remove(B)) << "a handle removes its binding only once";
	// A default handle belongs to no binding, so removing it reports false and leaves the list
	// unchanged.
	EXPECT_FALSE(Event.Remove(FDelegateHandle()));
	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"A", "C"}));

	EXPECT_TRUE(Event.Remove(A));
	EXPECT_TRUE(Event.Remove(C));
	EXPECT_FALSE(Event.IsBound());
}

TEST(MulticastDelegate, AddingADelegateKeepsItsHandleAndUnboundOnesAddNothing)
{
	int32 Calls = 0;
	FSimpleMulticastDelegate Event;
	const FSimpleDelegate Single = FSimpleDelegate::CreateLambda([&Calls]() { ++Calls; });
	const FDelegateHandle Handle = Event.Add(Single);
	// The handle comes from the delegate and is not made anew by the event, which is why Single's
	// own handle can remove the binding further down.
	EXPECT_EQ(Handle, Single.GetHandle());

	// An unbound delegate adds no entry, and the invalid handle returned tells the caller so.
	const FDelegateHandle Unset = Event.Add(FSimpleDelegate());
	EXPECT_FALSE(Unset.IsValid());

	Event.Broadcast();
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Event.Remove(Single.GetHandle()));
	Event.Broadcast();
	EXPECT_EQ(Calls, 1);
}

TEST(MulticastDelegate, RemoveAllRemovesOnlyThatObjectsBindings)
{
	FLog Log;
	FListener First(Log, "First");
	FListener Second(Log, "Second");
	const TSharedRef<FSharedListener> Shared = MakeShared<FSharedListener>(Log);
	UListenerObject Object(Log);

	FSimpleMulticastDelegate Event;
	Event.AddRaw(&First, &FListener::OnEvent);
	Event.AddRaw(&Second, &FListener::OnEvent);
	Event.AddRaw(&First, &FListener::OnEventTagged, "!");
	Event.AddLambda([&Log]() { Log.push_back("Lambda"); });
	Event.AddSP(Shared, &FSharedListener::OnEvent);
	Event.AddUObject(&Object, &UListenerObject::OnEvent);
	Event.AddWeakLambda(&Object, [&Log]() { Log.push_back("ObjectLambda"); });

	// First was bound twice, once with payload, and both entries go in one call. The returned
	// number is how many were removed.
	EXPECT_EQ(Event.RemoveAll(&First), 2);
	EXPECT_FALSE(Event.IsBoundToObject(&First));
	EXPECT_TRUE(Event.IsBoundToObject(&Second));
	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"Second", "Lambda", "Shared", "Object", "ObjectLambda"}));

	Log.clear();
	// A weak lambda counts as bound to the object it was given, so it is removed along with the
	// member function binding.
	EXPECT_EQ(Event.RemoveAll(&Object), 2);
	EXPECT_EQ(Event.RemoveAll(&Shared.Get()), 1);
	EXPECT_EQ(Event.RemoveAll(&First), 0);
	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"Second", "Lambda"}));
}

TEST(MulticastDelegate, WeakBindingsAreSkippedOnceTheirObjectDied)
{
	FLog Log;
	FSimpleMulticastDelegate Event;
	TSharedPtr<FSharedListener> Shared = MakeShared<FSharedListener>(Log);
	auto* Object = new UListenerObject(Log);
	Event.AddSP(Shared.ToSharedRef(), &FSharedListener::OnEvent);
	Event.AddWeakLambda(Shared.Get(), [&Log]() { Log.push_back("SharedLambda"); });
	Event.AddUObject(Object, &UListenerObject::OnEvent);
	Event.AddWeakLambda(Object, [&Log]() { Log.push_back("ObjectLambda"); });

	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"Shared", "SharedLambda", "Object", "ObjectLambda"}));

	// Drops the only owning reference, so the two bindings on the shared object are dead from here
	// on, though nobody removed them.
	Shared.Reset();
	delete Object;
	EXPECT_FALSE(Event.IsBound()) << "only dead bindings are left";
	Log.clear();
	Event.Broadcast();
	EXPECT_TRUE(Log.empty());

	// Dead entries must not get in the way of a new binding or its call.
	Event.AddLambda([&Log]() { Log.push_back("Live"); });
	EXPECT_TRUE(Event.IsBound());
	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"Live"}));
}

TEST(MulticastDelegate, ListenerKillingAnotherListenersObjectDuringBroadcastSkipsIt)
{
	FLog Log;
	FSimpleMulticastDelegate Event;
	TSharedPtr<FSharedListener> Shared = MakeShared<FSharedListener>(Log);
	// Destroys the next listener's object in the middle of the broadcast. Whether a weak binding
	// is alive must therefore be checked when its turn comes, not once at the start.
	Event.AddLambda([&Shared]() { Shared.Reset(); });
	Event.AddSP(Shared.ToSharedRef(), &FSharedListener::OnEvent);
	Event.Broadcast();
	EXPECT_TRUE(Log.empty());
}

// Listener Remover removes listener Victim (possibly itself) during a broadcast of four.
TEST(MulticastDelegate, RemovalDuringBroadcastSkipsOnlyTheRemovedListener)
{
	constexpr int32 NumListeners = 4;
	// Runs through all 16 pairs of remover and victim, each with a new event, so removal is
	// covered before, at and after the running position.
	for (int32 Remover = 0; Remover < NumListeners; ++Remover)
	{
		for (int32 Victim = 0; Victim < NumListeners; ++Victim)
		{
			SCOPED_TRACE(testing::Message() << "listener " << Remover << " removes " << Victim);
			FSimpleMulticastDelegate Event;
			std::vector<FDelegateHandle> Handles(NumListeners);
			std::vector<int32> Calls;
			bool bFirstBroadcast = true;
			for (int32 Index = 0; Index < NumListeners; ++Index)
			{
				// Index is captured by value because the loop variable changes, while the other
				// locals are captured by reference so the listeners see the handles filled in
				// later.
				Handles[Index] = Event.AddLambda([&, Index]()
					{
						Calls.push_back(Index);
						if (Index == Remover)
						{
							// Only the first removal finds the binding.
							EXPECT_EQ(Event.Remove(Handles[Victim]), bFirstBroadcast);
						}
					});
			}

			Event.Broadcast();
			std::vector<int32> Expected;
			// With remover 1 and victim 2 the calls are 0, 1, 3. With remover 2 and victim 1 they
			// are 0, 1, 2, 3, because listener 1 had run before it was removed.
			for (int32 Index = 0; Index < NumListeners; ++Index)
			{
				// A listener that already ran stays run; a later victim is not called.
				if (Index != Victim || Victim <= Remover)
				{
					Expected.push_back(Index);
				}
			}
			EXPECT_EQ(Calls, Expected);

			// The next broadcast calls everyone but the victim.
			bFirstBroadcast = false;
			Calls.clear();
			Expected.clear();
			for (int32 Index = 0; Index < NumListeners; ++Index)
			{
				if (Index != Victim)
				{
					Expected.push_back(Index);
				}
			}
			// Unless it removed itself, the remover runs again here and its Remove must now return
			// false.
			Event.Broadcast();
			EXPECT_EQ(Calls, Expected);
		}
	}
}

TEST(MulticastDelegate, ListenerRemovingItselfStaysIntactUntilItReturns)
{
	// The capture's destructor marks it dead: the running listener must not be destroyed by its
	// own removal.
	struct FCapture
	{
		bool* bDestroyed;
		~FCapture() { *bDestroyed = true; }
	};

	FSimpleMulticastDelegate Event;
	bool bDestroyed = false;
	bool bIntactAfterRemove = false;
	FDelegateHandle Handle;
	{
		// The inner block ends this local reference, leaving the binding's lambda as the only
		// owner. The flag therefore turns true exactly when the lambda is destroyed.
		auto Capture = std::make_shared<FCapture>(&bDestroyed);
		// Handle is captured by reference because it gets its value only after the lambda has been
		// built.
		Handle = Event.AddLambda([&Event, &Handle, &bIntactAfterRemove, Capture]()
			{
				Event.Remove(Handle);
				// Reads the flag through the lambda's own capture after the removal, which works
				// only if the running lambda has been kept alive.
				bIntactAfterRemove = !*Capture->bDestroyed;
			});
	}
	Event.Broadcast();
	EXPECT_TRUE(bIntactAfterRemove);
	EXPECT_TRUE(bDestroyed) << "the removed binding is released when the broadcast ends";
	EXPECT_FALSE(Event.IsBound());
}

TEST(MulticastDelegate, RemoveAllAndClearDuringBroadcastStopTheRest)
{
	FLog Log;
	FListener Target(Log, "Target");
	FSimpleMulticastDelegate Event;
	// Target is next in line, so its removal must take effect within this same broadcast.
	Event.AddLambda([&]() { Event.RemoveAll(&Target); });
	Event.AddRaw(&Target, &FListener::OnEvent);
	Event.AddLambda([&]() { Log.push_back("After"); Event.Clear(); });
	Event.AddLambda([&]() { Log.push_back("Cleared"); });
	// Capturing the log by reference does not tie a lambda to it: only bindings made with an
	// object count.
	EXPECT_FALSE(Event.IsBoundToObject(&Log));

	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"After"}));
	EXPECT_FALSE(Event.IsBound());
}

TEST(MulticastDelegate, BindingAddedDuringBroadcastRunsFromTheNextOne)
{
	FLog Log;
	FSimpleMulticastDelegate Event;
	int32 NumAdded = 0;
	Event.AddLambda([&]()
		{
			Log.push_back("Adder");
			// Enough additions to force the list to grow while it is being walked.
			for (int32 Index = 0; Index < 8; ++Index)
			{
				Event.AddLambda([&Log]() { Log.push_back("Added"); });
				++NumAdded;
			}
		});
	Event.AddLambda([&Log]() { Log.push_back("Second"); });

	Event.Broadcast();
	EXPECT_EQ(Log, (FLog{"Adder", "Second"}));

	Log.clear();
	NumAdded = 0;
	// The first eight additions run now, while the eight made during this pass wait for another
	// broadcast. That gives 1 + 1 + 8 = 10 entries.
	Event.Broadcast();
	FLog Expected{"Adder", "Second"};
	Expected.insert(Expected.end(), 8, "Added");
	EXPECT_EQ(Log, Expected);
}

TEST(MulticastDelegate, BroadcastCanBeReenteredFromAListener)
{
	FLog Log;
	FTestPairEvent Event;
	// Filled in only after the second listener has been added, hence captured by reference.
	FDelegateHandle LastHandle;
	Event.AddLambda([&](int32 Depth, const std::string&)
		{
			Log.push_back("A" + std::to_string(Depth));
			if (Depth == 0)
			{
				Event.Broadcast(1, "inner");
				// The inner broadcast removed the last listener: the outer one must not call it.
			}
		});
	Event.AddLambda([&](int32 Depth, const std::string&)
		{
			Log.push_back("B" + std::to_string(Depth));
			if (Depth == 1)
			{
				Event.Remove(LastHandle);
			}
		});
	LastHandle = Event.AddLambda([&](int32 Depth, const std::string&) { Log.push_back("C" + std::to_string(Depth)); });

	Event.Broadcast(0, "outer");
	// The outer call logs A0 and starts the inner one, which logs A1 and B1 and removes the last
	// listener. Back in the outer call B0 follows, and C is called at neither depth.
	EXPECT_EQ(Log, (FLog{"A0", "A1", "B1", "B0"}));

	Log.clear();
	// Depth 2 meets neither condition, so this pass neither nests nor removes anything.
	Event.Broadcast(2, "again");
	EXPECT_EQ(Log, (FLog{"A2", "B2"}));
}

TEST(MulticastDelegate, CopiesHoldTheSameBindingsAndHandles)
{
	int32 Calls = 0;
	FSimpleMulticastDelegate Original;
	const FDelegateHandle Handle = Original.AddLambda([&Calls]() { ++Calls; });
	Original.AddLambda([&Calls]() { Calls += 10; });

	FSimpleMulticastDelegate Copy = Original;
	// The handle is valid in the copy too, and removing there leaves the original's binding in
	// place.
	EXPECT_TRUE(Copy.Remove(Handle));
	Copy.Broadcast();
	EXPECT_EQ(Calls, 10);
	Original.Broadcast();
	// The original still has both bindings and adds 1 + 10 to the earlier 10. The moved event adds
	// 11 again, which gives 32.
	EXPECT_EQ(Calls, 21);

	FSimpleMulticastDelegate Moved = std::move(Original);
	Moved.Broadcast();
	EXPECT_EQ(Calls, 32);
}

TEST(MulticastDelegate, EventIsBroadcastByItsOwner)
{
	FEventOwner Owner;
	int32 Seen = 0;
	Owner.OnChanged().AddLambda([&Seen](int32 Value) { Seen = Value; });
	Owner.Change(5);
	EXPECT_EQ(Seen, 5);
}
