#include "Utilities/RedirectableHandle.h"

#include <gtest/gtest.h>

namespace
{
	using FIntHandle = TRedirectableHandle<int>;

	// Counts the targets a handle announces. Unbinds itself when it goes away, since a test's locals
	// die in reverse order and the handle announces a null target from its destructor.
	struct FChangeRecorder
	{
		explicit FChangeRecorder(FIntHandle& InHandle)
			: Handle(InHandle)
			, Binding(InHandle.OnHandleChanged().AddLambda([this](int* Target) { Targets.Add(Target); }))
		{
		}

		~FChangeRecorder()
		{
			Handle.OnHandleChanged().Remove(Binding);
		}

		FChangeRecorder(const FChangeRecorder&) = delete;
		FChangeRecorder& operator=(const FChangeRecorder&) = delete;

		TArray<int*> Targets;
		FIntHandle& Handle;
		FDelegateHandle Binding;
	};
}

TEST(RedirectableHandle, WithoutParentUsesItsOwnTarget)
{
	int Target = 0;
	FIntHandle Handle(&Target);
	EXPECT_EQ(Handle.Get(), &Target);
	EXPECT_EQ(Handle.GetParent(), nullptr);
}

TEST(RedirectableHandle, FollowsParentAndAnnouncesOnce)
{
	int ParentTarget = 0, ChildTarget = 0;
	FIntHandle Parent(&ParentTarget);
	FIntHandle Child(&ChildTarget);
	FChangeRecorder Recorder(Child);

	Child.SetParent(&Parent);
	Child.SetParent(&Parent);

	EXPECT_EQ(Child.Get(), &ParentTarget);
	ASSERT_EQ(Recorder.Targets.Num(), 1);
	EXPECT_EQ(Recorder.Targets[0], &ParentTarget);
}

TEST(RedirectableHandle, NeverBecomesItsOwnParent)
{
	int Target = 0;
	FIntHandle Handle(&Target);
	Handle.SetParent(&Handle);
	EXPECT_EQ(Handle.GetParent(), nullptr);
	EXPECT_EQ(Handle.Get(), &Target);
}

TEST(RedirectableHandle, ChainOfThreeFollowsItsRootAndFallsBackWhenParentDies)
{
	int RootTarget = 0, MiddleTarget = 0, LeafTarget = 0, NewRootTarget = 0;
	FIntHandle NewRoot(&NewRootTarget);
	FIntHandle Leaf(&LeafTarget);
	{
		FIntHandle Root(&RootTarget);
		FIntHandle Middle(&MiddleTarget);
		Middle.SetParent(&Root);
		Leaf.SetParent(&Middle);
		EXPECT_EQ(Leaf.Get(), &RootTarget);

		// The root itself is redirected: the whole chain takes the new target.
		Root.SetParent(&NewRoot);
		EXPECT_EQ(Middle.Get(), &NewRootTarget);
		EXPECT_EQ(Leaf.Get(), &NewRootTarget);

		Root.SetParent(nullptr);
		EXPECT_EQ(Leaf.Get(), &RootTarget);
	}
	// Middle went away (after Root): the leaf is back on its own target and has no parent.
	EXPECT_EQ(Leaf.GetParent(), nullptr);
	EXPECT_EQ(Leaf.Get(), &LeafTarget);
}

TEST(RedirectableHandle, ParentChangeAfterDetachIsIgnored)
{
	int ParentTarget = 0, OtherTarget = 0, ChildTarget = 0;
	FIntHandle Other(&OtherTarget);
	FIntHandle Parent(&ParentTarget);
	FIntHandle Child(&ChildTarget);
	Child.SetParent(&Parent);
	Child.SetParent(nullptr);
	Parent.SetParent(&Other);
	EXPECT_EQ(Child.Get(), &ChildTarget);
}
