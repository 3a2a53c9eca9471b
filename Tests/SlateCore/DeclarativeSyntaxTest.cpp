// Declarative widget construction: arguments, attributes, events and slots reach Construct, and
// the arguments every widget takes are applied before it.
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SPanel.h"

#include <gtest/gtest.h>

namespace
{
	DECLARE_DELEGATE_OneParam(FOnValueCommitted, int32);

	// Leaf widget with one argument of each kind: plain, attribute and event. Construct copies
	// them into public fields, where the tests compare them with what was written in SNew.
	class STestLeaf : public SLeafWidget
	{
	public:
		// Size and Count get defaults here. Pointer gets none, which lets a test see what an
		// argument without a default holds.
		SLATE_BEGIN_ARGS(STestLeaf) : _Size(FVector2D(10.0f, 20.0f)), _Count(3) {}
			SLATE_ARGUMENT(FVector2D, Size)
			SLATE_ARGUMENT(int32, Count)
			SLATE_ARGUMENT(float*, Pointer)
			SLATE_ATTRIBUTE(float, Value)
			SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Size = InArgs._Size;
			Count = InArgs._Count;
			Pointer = InArgs._Pointer;
			Value = InArgs._Value;
			OnValueCommitted = InArgs._OnValueCommitted;
			bConstructed = true;
		}

		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
			const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}

		// Scales with the layout factor: the default size at a factor of 2 gives 20 by 40.
		FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return Size * LayoutScaleMultiplier; }

		// Getter for another widget's attribute. It reads Value on each call, so a later change
		// here reaches the reader.
		float GetDoubled() const { return Value.Get() * 2.0f; }
		void Commit(int32 InValue) { LastCommitted = InValue; }

		FVector2D Size;
		int32 Count = 0;
		// A non-null start value that is never dereferenced. Only Construct can turn it into the
		// nullptr that the defaults test expects.
		float* Pointer = reinterpret_cast<float*>(0x1);
		TAttribute<float> Value;
		FOnValueCommitted OnValueCommitted;
		int32 LastCommitted = 0;
		bool bConstructed = false;
	};

	// Compound widget with a default slot, a named slot and two required arguments. The required
	// ones follow the type name in SNew and arrive in Construct after InArgs.
	class STestCompound : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(STestCompound) {}
			SLATE_DEFAULT_SLOT(FArguments, Content)
			SLATE_NAMED_SLOT(FArguments, Header)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, int32 InRequired, const FString& InName)
		{
			Required = InRequired;
			Name = InName;
			// Header is only stored. Content alone goes into ChildSlot, and that is the step that
			// makes this widget its parent.
			Header = InArgs._Header.Widget;
			ChildSlot[InArgs._Content.Widget];
		}

		TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }

		int32 Required = 0;
		FString Name;
		TSharedPtr<SWidget> Header;
	};

	// Panel that only collects its slots, enough to check how they travel from the + operators
	// through the arguments into Children. It arranges nothing and asks for no space.
	class STestPanel : public SPanel
	{
	public:
		class FSlot : public TSlotBase<FSlot>, public TSupportsContentPaddingMixin<FSlot>
		{
		public:
			// Returns the slot itself so that calls can be chained before the content bracket.
			FSlot& Order(int32 InOrder)
			{
				OrderValue = InOrder;
				return *this;
			}
			int32 OrderValue = 0;
		};

		// The slot is allocated here and then handed on by pointer: operator + puts it into the
		// arguments, and Construct passes it to Children.
		static FSlot& Slot() { return *new FSlot(); }

		SLATE_BEGIN_ARGS(STestPanel) {}
			SLATE_SUPPORTS_SLOT(FSlot)
		SLATE_END_ARGS()

		STestPanel() : Children(this) {}

		void Construct(const FArguments& InArgs)
		{
			// Slots are added in the order written. OrderValue is carried along but does not sort
			// them.
			for (FSlot* NewSlot : InArgs.Slots)
			{
				Children.Add(NewSlot);
			}
		}

		FChildren* GetChildren() override { return &Children; }
		void OnArrangeChildren(const FGeometry&, FArrangedChildren&) const override {}
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(0.0f, 0.0f); }

		TPanelChildren<FSlot> Children;
	};
}

TEST(DeclarativeSyntax, ArgumentsReachConstructWithDefaultsForUnsetOnes)
{
	const TSharedRef<STestLeaf> Leaf = SNew(STestLeaf).Count(7);

	EXPECT_TRUE(Leaf->bConstructed);
	EXPECT_EQ(Leaf->Count, 7);
	EXPECT_EQ(Leaf->Size, FVector2D(10.0f, 20.0f)) << "the default given in SLATE_BEGIN_ARGS";
	EXPECT_EQ(Leaf->Pointer, nullptr) << "an argument without a default is value-initialised";
	EXPECT_FALSE(Leaf->Value.IsSet());
	// The type name comes from the class named in SNew.
	EXPECT_EQ(Leaf->GetType(), FName(TEXT("STestLeaf")));
}

// STestLeaf::Construct reads none of these arguments, so values found on the widget were put there
// by the common construction code.
TEST(DeclarativeSyntax, CommonArgumentsAreAppliedBeforeConstruct)
{
	const TSharedRef<STestLeaf> Leaf = SNew(STestLeaf)
										   .Visibility(EVisibility::SelfHitTestInvisible)
										   .Clipping(EWidgetClipping::ClipToBounds)
										   .Cursor(EMouseCursor::Hand)
										   .IsEnabled(false)
										   .Tag(FName(TEXT("Tagged")));

	EXPECT_EQ(Leaf->GetVisibility(), EVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Leaf->GetClipping(), EWidgetClipping::ClipToBounds);
	// GetValue needs a set cursor, so the test stops here if there is none.
	ASSERT_TRUE(Leaf->GetCursor().IsSet());
	EXPECT_EQ(Leaf->GetCursor().GetValue(), EMouseCursor::Hand);
	EXPECT_FALSE(Leaf->IsEnabled());
	EXPECT_EQ(Leaf->GetTag(), FName(TEXT("Tagged")));
}

TEST(DeclarativeSyntax, AttributeBoundToWidgetMethodReadsTheWidgetAtEveryGet)
{
	const TSharedRef<STestLeaf> Source = SNew(STestLeaf).Value(1.5f);
	// Builds a chain of getters: Reader's attribute calls GetDoubled on Source, which reads
	// Source's own attribute. 1.5 gives 3, and after the change 4 gives 8.
	const TSharedRef<STestLeaf> Reader = SNew(STestLeaf).Value(&*Source, &STestLeaf::GetDoubled);

	EXPECT_FLOAT_EQ(Reader->Value.Get(), 3.0f);
	Source->Value.Set(4.0f);
	EXPECT_FLOAT_EQ(Reader->Value.Get(), 8.0f);
}

TEST(DeclarativeSyntax, AttributeLambdaAndEventBindingsReachTheWidget)
{
	float Backing = 2.0f;
	const TSharedRef<STestLeaf> Target = SNew(STestLeaf);
	const TSharedRef<STestLeaf> Leaf =
		SNew(STestLeaf).Value_Lambda([&Backing] { return Backing; }).OnValueCommitted(&*Target, &STestLeaf::Commit);

	// Changed after construction, so a value copied when the widget was built would still read 2.
	Backing = 5.0f;
	EXPECT_FLOAT_EQ(Leaf->Value.Get(), 5.0f);
	ASSERT_TRUE(Leaf->OnValueCommitted.IsBound());
	Leaf->OnValueCommitted.Execute(42);
	EXPECT_EQ(Target->LastCommitted, 42);
}

// The first bracket belongs to Header() and returns the arguments, so the second bracket fills the
// default slot. Swapping the two would swap the widgets.
TEST(DeclarativeSyntax, SlotsAndRequiredArgumentsReachConstruct)
{
	TSharedPtr<STestLeaf> Inner;
	TSharedPtr<STestLeaf> Header;
	const TSharedRef<STestCompound> Compound =
		SNew(STestCompound, 12, FString(TEXT("Named"))).Header()[SAssignNew(Header, STestLeaf)][SAssignNew(Inner, STestLeaf)];

	EXPECT_EQ(Compound->Required, 12);
	EXPECT_EQ(Compound->Name, FString(TEXT("Named")));
	ASSERT_TRUE(Inner.IsValid());
	EXPECT_EQ(Compound->GetContent(), Inner.ToSharedRef());
	EXPECT_EQ(Compound->Header, Header);
	EXPECT_EQ(Inner->GetParentWidget(), TSharedPtr<SWidget>(Compound)) << "the child slot assigns the parent";
}

TEST(DeclarativeSyntax, UnfilledSlotHoldsTheNullWidget)
{
	const TSharedRef<STestCompound> Compound = SNew(STestCompound, 0, FString());

	EXPECT_EQ(Compound->GetContent(), SNullWidget::NullWidget);
	EXPECT_EQ(SNullWidget::NullWidget->GetVisibility(), EVisibility::Hidden);
	// One null widget stands in for every unfilled slot, so it cannot belong to any single parent.
	EXPECT_FALSE(SNullWidget::NullWidget->IsParentValid()) << "the shared null widget never gets a parent";
}

TEST(DeclarativeSyntax, PanelSlotsAreAddedInOrderWithTheirSettings)
{
	TSharedPtr<STestLeaf> First;
	TSharedPtr<STestLeaf> Second;
	const TSharedRef<STestPanel> Panel = SNew(STestPanel)
		+ STestPanel::Slot().Order(1)[SAssignNew(First, STestLeaf)]
		+ STestPanel::Slot().Order(2).Padding(3.0f)[SAssignNew(Second, STestLeaf)];

	ASSERT_EQ(Panel->Children.Num(), 2);
	EXPECT_EQ(Panel->Children.GetChildAt(0), TSharedRef<SWidget>(First.ToSharedRef()));
	EXPECT_EQ(Panel->Children[1].OrderValue, 2);
	// A single number sets all four sides of the margin.
	EXPECT_EQ(Panel->Children[1].SlotPadding.Get(), FMargin(3.0f));
	EXPECT_EQ(Second->GetParentWidget(), TSharedPtr<SWidget>(Panel));

	// Removal shifts Second down to index 0 and clears the parent of First, which stays alive
	// through the test's own pointer.
	Panel->Children.RemoveAt(0);
	EXPECT_FALSE(First->IsParentValid()) << "a removed slot detaches its widget";
	EXPECT_EQ(Panel->Children.Num(), 1);
}
