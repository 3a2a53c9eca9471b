/*
 * Covers the shared pointer family: counting owners, weak pointers, custom deleters, sharing from
 * inside an object, casts, and comparison by object. FTracked counts its live instances; the
 * fixture zeroes that count before each test and expects zero afterwards, so the tests built on it
 * also check for leaks. FSelfSharing and its child exercise TSharedFromThis, where an object hands
 * out references to itself that must join the owners it already has. Misuse that ends the process
 * is checked in separate death tests.
 */
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>
#include <vector>

namespace
{
	// Counts live instances so tests see exactly when an object dies.
	struct FTracked
	{
		// One counter for the base and derived types together, since FDerivedTracked is built
		// through this constructor.
		static inline int32 LiveCount = 0;
		int32 Value;

		explicit FTracked(int32 InValue = 0) : Value(InValue) { ++LiveCount; }
		// Virtual, so that an FDerivedTracked deleted through an FTracked pointer is destroyed
		// completely.
		virtual ~FTracked() { --LiveCount; }
	};

	struct FDerivedTracked : FTracked
	{
		int32 Extra = 7;
		using FTracked::FTracked;
	};

	class FSelfSharing : public TSharedFromThis<FSelfSharing>
	{
	public:
		virtual ~FSelfSharing() = default;
		TSharedRef<FSelfSharing> GetSelf() { return AsShared(); }
		TSharedRef<const FSelfSharing> GetConstSelf() const { return AsShared(); }
	};

	class FSelfSharingChild : public FSelfSharing
	{
	public:
		// SharedThis takes its type from the pointer passed in, so the result is a child reference
		// where AsShared would give the base type.
		TSharedRef<FSelfSharingChild> GetTypedSelf() { return SharedThis(this); }
		int32 ChildOnly = 42;
	};

	class SharedPointerTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FTracked::LiveCount = 0; }
		// Runs after the test body's local pointers are gone, so anything still counted was not
		// released; a count below zero would mean too many destructions.
		void TearDown() override { EXPECT_EQ(FTracked::LiveCount, 0) << "a test leaked or double-freed"; }
	};
}

TEST_F(SharedPointerTest, LastStrongReferenceDestroysTheObjectAndNullsWeakPins)
{
	// Declared outside the inner block so that it outlives the owners and can be checked after the
	// object's death.
	TWeakPtr<FTracked> Weak;
	{
		TSharedRef<FTracked> Ref = MakeShared<FTracked>(5);
		TSharedPtr<FTracked> Copy = Ref;
		Weak = Copy;
		// Ref and Copy are the two owners; the weak pointer adds nothing to the count.
		EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
		// Pin returns a temporary owner that is released at the end of the statement, so it does
		// not disturb the IsUnique check below.
		EXPECT_EQ(Weak.Pin()->Value, 5);
		EXPECT_TRUE(Weak.IsValid());

		Copy.Reset();
		EXPECT_EQ(FTracked::LiveCount, 1);
		EXPECT_TRUE(Ref.IsUnique());
		EXPECT_TRUE(Weak.Pin().IsValid());
	}
	EXPECT_EQ(FTracked::LiveCount, 0);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	EXPECT_EQ(Weak.Pin().Get(), nullptr);
}

TEST_F(SharedPointerTest, PinnedPointerKeepsObjectAliveAfterOtherOwnersLetGo)
{
	TSharedPtr<FTracked> Owner = MakeShared<FTracked>(1);
	const TWeakPtr<FTracked> Weak = Owner;
	TSharedPtr<FTracked> Pinned = Weak.Pin();
	// Pinned is now the only owner, which is why the object survives this reset and dies with the
	// next.
	Owner.Reset();
	EXPECT_EQ(FTracked::LiveCount, 1);
	EXPECT_TRUE(Weak.IsValid());
	Pinned.Reset();
	EXPECT_FALSE(Weak.IsValid());
}

TEST_F(SharedPointerTest, ReferenceGetGivesTheObjectItselfAndPointerGetItsAddress)
{
	// Checked at compile time: a reference's Get yields the object and a pointer's Get its
	// address. A const wrapper does not make the object const; only a const element type does.
	static_assert(std::is_same_v<decltype(std::declval<const TSharedRef<FTracked>&>().Get()), FTracked&>);
	static_assert(std::is_same_v<decltype(std::declval<const TSharedRef<const FTracked>&>().Get()), const FTracked&>);
	static_assert(std::is_same_v<decltype(std::declval<const TSharedPtr<FTracked>&>().Get()), FTracked*>);

	const TSharedRef<FTracked> Ref = MakeShared<FDerivedTracked>(3);
	Ref.Get().Value = 4;
	const TSharedPtr<FTracked> Ptr = Ref;
	EXPECT_EQ(&Ref.Get(), Ptr.Get());
	EXPECT_EQ(&Ref.Get(), &*Ref);
	EXPECT_EQ(Ptr->Value, 4);

	// Aliasing and SharedThis build on Get, so the address they keep is the object's.
	const TSharedRef<int32> Member(Ref, &Ref.Get().Value);
	// Member points at the int inside the object but shares ownership of the whole object.
	EXPECT_EQ(&Member.Get(), &Ptr->Value);
	const TSharedRef<FSelfSharingChild> Child = MakeShared<FSelfSharingChild>();
	EXPECT_EQ(&Child->GetTypedSelf().Get(), &Child.Get());
	EXPECT_TRUE(TWeakPtr<FTracked>(Ref).HasSameObject(Ptr.Get()));
}

TEST_F(SharedPointerTest, MakeShareableTakesOwnershipAndRunsCustomDeleter)
{
	{
		TSharedPtr<FTracked> Ptr = MakeShareable(new FTracked(3));
		TSharedRef<FTracked> Ref = MakeShareable(new FTracked(4));
		EXPECT_EQ(Ptr->Value, 3);
		EXPECT_EQ(Ref->Value, 4);
		EXPECT_EQ(FTracked::LiveCount, 2);
	}
	EXPECT_EQ(FTracked::LiveCount, 0);

	int32 DeleterCalls = 0;
	{
		// A custom deleter replaces the default delete, so it has to free the object itself or the
		// fixture's final count would be off.
		TSharedPtr<FTracked> Ptr = MakeShareable(new FTracked(9), [&DeleterCalls](FTracked* Object) { ++DeleterCalls; delete Object; });
	}
	EXPECT_EQ(DeleterCalls, 1);

	// A null object creates no count at all: the pointer is empty and reports 0 owners.
	const TSharedPtr<FTracked> FromNull = MakeShareable<FTracked>(nullptr);
	EXPECT_FALSE(FromNull.IsValid());
	EXPECT_EQ(FromNull.GetSharedReferenceCount(), 0);
}

TEST_F(SharedPointerTest, AsSharedFromMemberFunctionWorksForMakeSharedAndMakeShareable)
{
	const TSharedRef<FSelfSharing> Made = MakeShared<FSelfSharing>();
	const TSharedPtr<FSelfSharing> Shared = MakeShareable(new FSelfSharing());
	const TSharedPtr<FSelfSharing> FromRaw(new FSelfSharing());

	for (const TSharedPtr<FSelfSharing>& Owner : {TSharedPtr<FSelfSharing>(Made), Shared, FromRaw})
	{
		// The braced list holds copies that add owners of their own, so the starting count is read
		// rather than assumed.
		const int32 CountBefore = Owner.GetSharedReferenceCount();
		const TSharedRef<FSelfSharing> Self = Owner->GetSelf();
		EXPECT_EQ(&Self.Get(), Owner.Get());
		// The reference joins the existing owners instead of starting a second count.
		EXPECT_EQ(Owner.GetSharedReferenceCount(), CountBefore + 1);
		// The temporary from GetConstSelf is gone after this line.
		EXPECT_EQ(&Owner->GetConstSelf().Get(), Owner.Get());
		EXPECT_TRUE(Owner->DoesSharedInstanceExist());
	}
}

TEST_F(SharedPointerTest, SharedThisIsTypedAsTheSubclassAndSharesTheCount)
{
	TSharedPtr<FSelfSharing> Owner = MakeShared<FSelfSharingChild>();
	// The downcast is valid because the object was created as the child type.
	TSharedRef<FSelfSharingChild> Typed = static_cast<FSelfSharingChild*>(Owner.Get())->GetTypedSelf();
	EXPECT_EQ(Typed->ChildOnly, 42);
	EXPECT_EQ(Owner.GetSharedReferenceCount(), 2);

	TWeakPtr<FSelfSharing> Weak = Owner;
	Owner.Reset();
	// Owner has let go, so only Typed can be keeping the object alive.
	EXPECT_TRUE(Weak.IsValid()) << "SharedThis must hold a real reference";
}

TEST_F(SharedPointerTest, ObjectNotOwnedBySharedPointerHasNoSharedInstance)
{
	FSelfSharing OnStack;
	EXPECT_FALSE(OnStack.DoesSharedInstanceExist());
	// Unlike AsShared, AsWeak may be called without an owner and gives an empty weak pointer.
	EXPECT_FALSE(OnStack.AsWeak().IsValid());
}

TEST(SharedPointerDeathTest, AsSharedWithoutOwnerIsFatal)
{
	FSelfSharing OnStack;
	// EXPECT_DEATH runs the statement in a child process, so the test itself goes on; the text is
	// a pattern matched against what the child writes to stderr.
	EXPECT_DEATH(OnStack.GetSelf(), "AsShared called on an object that no shared pointer owns");
}

TEST(SharedPointerDeathTest, NullDereferenceAndNullRefAreFatal)
{
	TSharedPtr<FTracked> Null;
	EXPECT_DEATH((void)Null->Value, "Dereferencing a null TSharedPtr");
	EXPECT_DEATH((void)Null.ToSharedRef(), "ToSharedRef on a null TSharedPtr");
	// The pattern is a regular expression, so the parentheses are escaped to match literally.
	EXPECT_DEATH(TSharedRef<FTracked>(MakeShareable<FTracked>(nullptr)), "MakeShareable\\(nullptr\\)");
}

TEST_F(SharedPointerTest, StaticCastsKeepTheSameObjectAndCount)
{
	TSharedPtr<FTracked> Base = MakeShared<FDerivedTracked>(2);
	// The static cast checks nothing at run time; it is right here because the object was made as
	// FDerivedTracked.
	TSharedPtr<FDerivedTracked> Derived = StaticCastSharedPtr<FDerivedTracked>(Base);
	ASSERT_TRUE(Derived.IsValid());
	EXPECT_EQ(Derived->Extra, 7);
	EXPECT_EQ(Derived.Get(), Base.Get());
	EXPECT_EQ(Base.GetSharedReferenceCount(), 2);

	TSharedRef<FTracked> BaseRef = Base.ToSharedRef();
	TSharedRef<FDerivedTracked> DerivedRef = StaticCastSharedRef<FDerivedTracked>(BaseRef);
	EXPECT_EQ(DerivedRef->Value, 2);

	TSharedRef<const FTracked> ConstRef = BaseRef;
	TSharedRef<FTracked> Mutable = ConstCastSharedRef<FTracked>(ConstRef);
	Mutable->Value = 11;
	// All these pointers lead to one object, so a write through Mutable shows up through Derived.
	EXPECT_EQ(Derived->Value, 11);

	TWeakPtr<FTracked> WeakBase = Base;
	TWeakPtr<FDerivedTracked> WeakDerived = StaticCastWeakPtr<FDerivedTracked>(WeakBase);
	EXPECT_EQ(WeakDerived.Pin().Get(), Derived.Get());

	// Casting an empty pointer gives an empty pointer.
	EXPECT_FALSE(StaticCastSharedPtr<FDerivedTracked>(TSharedPtr<FTracked>()).IsValid());
}

TEST_F(SharedPointerTest, EqualityAndHashFollowTheObject)
{
	TSharedRef<FTracked> A = MakeShared<FTracked>(1);
	// Holds the same value as A on purpose: the comparisons must follow the object's identity, not
	// its contents.
	TSharedRef<FTracked> B = MakeShared<FTracked>(1);
	TSharedPtr<FTracked> APtr = A;
	TWeakPtr<FTracked> AWeak = A;

	EXPECT_TRUE(A == APtr);
	EXPECT_TRUE(APtr == A);
	EXPECT_FALSE(A == B);
	EXPECT_TRUE(A != B);
	EXPECT_TRUE(AWeak == APtr);
	EXPECT_TRUE(TSharedPtr<FTracked>() == nullptr);
	EXPECT_FALSE(APtr == nullptr);
	// Pointer kinds that compare equal must hash equally, or looking up a key through another kind
	// would miss.
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(APtr));
	EXPECT_EQ(GetTypeHash(AWeak), GetTypeHash(APtr));
	EXPECT_TRUE(AWeak.HasSameObject(&A.Get()));
	EXPECT_FALSE(AWeak.HasSameObject(&B.Get()));

	// Hashes spread distinct objects (a constant hash would put every key in one bucket).
	std::vector<TSharedRef<FTracked>> Many;
	std::unordered_set<uint32> Hashes;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		// Many keeps all 64 objects alive, so no address can be reused and repeat a hash.
		Many.push_back(MakeShared<FTracked>(Index));
		Hashes.insert(GetTypeHash(Many.back()));
	}
	EXPECT_EQ(Hashes.size(), 64u);
}

TEST_F(SharedPointerTest, MovedFromReferenceStaysValid)
{
	TSharedRef<FTracked> Source = MakeShared<FTracked>(8);
	TSharedRef<FTracked> Target = std::move(Source);
	// A TSharedRef can't be null, so moving from one leaves it still sharing the object. Moving
	// from a TSharedPtr, below, does empty it.
	EXPECT_EQ(Source->Value, 8);
	EXPECT_EQ(&Target.Get(), &Source.Get());

	TSharedPtr<FTracked> PtrSource = Target;
	TSharedPtr<FTracked> PtrTarget = std::move(PtrSource);
	EXPECT_FALSE(PtrSource.IsValid());
	// Source, Target and PtrTarget are the three owners.
	EXPECT_EQ(PtrTarget.GetSharedReferenceCount(), 3);
}
