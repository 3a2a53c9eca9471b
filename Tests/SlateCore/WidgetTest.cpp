// Widgets in a tree: prepass with the accumulated layout scale, compound arrangement, paint
// (tick, clipping, cached geometry, layers) and hit testing recorded during paint.
#include "Brushes/SlateColorBrush.h"
#include "Input/HittestGrid.h"
#include "Layout/LayoutUtils.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
	// A leaf of a fixed size that draws one box and counts its ticks.
	class SBoxLeaf : public SLeafWidget
	{
	public:
		// The sizes worked out in the tests below rest on this 40 x 30 default.
		SLATE_BEGIN_ARGS(SBoxLeaf) : _Size(FVector2D(40.0f, 30.0f)) {}
			SLATE_ARGUMENT(FVector2D, Size)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) { Size = InArgs._Size; }

		void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override
		{
			// The tick count, time and geometry show whether painting ticked the widget and which
			// space it passed.
			++Ticks;
			LastTickTime = InCurrentTime;
			LastTickGeometry = AllottedGeometry;
		}

		int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
			FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
		{
			LastCullingRect = MyCullingRect;
			// The box goes on the incoming layer, and the same number is returned as the highest
			// layer used.
			FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Brush);
			return LayerId;
		}

		FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override
		{
			LastMultiplier = LayoutScaleMultiplier;
			return Size;
		}

		FVector2D Size;
		FSlateColorBrush Brush{FLinearColor(1.0f, 0.0f, 0.0f, 1.0f)};
		int32 Ticks = 0;
		double LastTickTime = 0.0;
		FGeometry LastTickGeometry;
		// OnPaint and ComputeDesiredSize are const, so what they record has to be mutable.
		mutable FSlateRect LastCullingRect;
		mutable float LastMultiplier = 0.0f;
	};

	// Scales its content's layout, as a DPI scaler does.
	class SScaler : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SScaler) : _Scale(1.0f) {}
			SLATE_ATTRIBUTE(float, Scale)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			// Keeps the attribute and not its current value, so a bound getter is read anew on
			// every layout.
			Scale = InArgs._Scale;
			ChildSlot[InArgs._Content.Widget];
		}

		void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override
		{
			// Read once, so that the size and the transform use the same value even with a getter
			// bound. It must not be zero, as the size is divided by it.
			const float S = Scale.Get();
			// Dividing the size and scaling by the same factor leaves the child covering the same
			// area: 200 x 100 at scale 2.5 gives it 80 x 40 local units.
			ArrangedChildren.AddWidget(AllottedGeometry.MakeChild(ChildSlot.GetWidget(), AllottedGeometry.GetLocalSize() / S,
				FSlateLayoutTransform(S)));
		}

		FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override
		{
			// The child's size is in its own units; multiplying brings it into this widget's
			// units, so 40 x 30 at 1.5 becomes 60 x 45.
			return ChildSlot.GetWidget()->GetDesiredSize() * Scale.Get();
		}

		// The prepass multiplies this into the scale it hands down. It must match the scale used
		// in OnArrangeChildren, or children would be measured at one scale and painted at another.
		float GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const override { return Scale.Get(); }

		TAttribute<float> Scale;
	};

	// A plain compound with a padded, aligned slot.
	class SFrame : public SCompoundWidget
	{
	public:
		// By default the child fills the whole frame, with no padding.
		SLATE_BEGIN_ARGS(SFrame) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(0.0f)) {}
			SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
			SLATE_ARGUMENT(EVerticalAlignment, VAlign)
			SLATE_ARGUMENT(FMargin, Padding)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content.Widget];
		}
	};

	// Runs one whole frame: prepass, root geometry at scale 1, then paint from layer 0, returning
	// the highest layer used. A null grid skips hit-test recording. The window offset stays out of
	// the root geometry and goes only into the paint arguments.
	int32 PaintRoot(const TSharedRef<SWidget>& Root, const FVector2D& Size, FSlateWindowElementList& List, FHittestGrid* Grid,
		double Time = 1.0, const FVector2D& WindowOffset = FVector2D(0.0f, 0.0f))
	{
		// Has to come before painting, because arranging an aligned child uses the desired size
		// cached here.
		Root->SlatePrepass(1.0f);
		const FGeometry Geometry = FGeometry::MakeRoot(Size, FSlateLayoutTransform());
		const FPaintArgs Args(nullptr, Grid, WindowOffset, Time, 0.016f);
		return Root->Paint(Args, Geometry, FSlateRect(FVector2D(0.0f, 0.0f), Size), List, 0, FWidgetStyle(), true);
	}
}

TEST(Widget, PrepassPassesTheAccumulatedLayoutScaleDownAndSizesBottomUp)
{
	TSharedPtr<SBoxLeaf> Leaf;
	// The nested scalers give the leaf 1 * 2 * 1.5 = 3.
	const TSharedRef<SWidget> Root = SNew(SScaler).Scale(2.0f)[SNew(SScaler).Scale(1.5f)[SAssignNew(Leaf, SBoxLeaf)]];

	Root->SlatePrepass(1.0f);

	EXPECT_FLOAT_EQ(Leaf->LastMultiplier, 3.0f);
	EXPECT_FLOAT_EQ(Leaf->GetPrepassLayoutScaleMultiplier(), 3.0f);
	// Sizes travel back up through both scalers: 40 * 1.5 * 2 = 120 and 30 * 1.5 * 2 = 90.
	EXPECT_EQ(Root->GetDesiredSize(), FVector2D(120.0f, 90.0f));
}

TEST(Widget, ScaleReadThroughAGetterTakesEffectAtTheNextLayout)
{
	float CurrentScale = 1.0f;
	TSharedPtr<SBoxLeaf> Leaf;
	// The getter refers to the local variable, which is declared first and so outlives the widget.
	const TSharedRef<SWidget> Root = SNew(SScaler).Scale_Lambda([&CurrentScale] { return CurrentScale; })[SAssignNew(Leaf, SBoxLeaf)];
	FSlateWindowElementList List;

	PaintRoot(Root, FVector2D(200.0f, 100.0f), List, nullptr);
	EXPECT_FLOAT_EQ(Leaf->GetPaintSpaceGeometry().Scale, 1.0f);

	CurrentScale = 2.5f;
	// Drops the first frame's elements, which the second paint would otherwise add to.
	List.ResetElementList();
	PaintRoot(Root, FVector2D(200.0f, 100.0f), List, nullptr);
	EXPECT_FLOAT_EQ(Leaf->LastMultiplier, 2.5f);
	EXPECT_FLOAT_EQ(Leaf->GetPaintSpaceGeometry().Scale, 2.5f) << "the layout scale accumulates through child geometry";
	// The leaf fills the scaled space: 200 / 2.5 = 80 and 100 / 2.5 = 40.
	EXPECT_EQ(Leaf->GetPaintSpaceGeometry().GetLocalSize(), FVector2D(80.0f, 40.0f));
}

TEST(Widget, CompoundArrangesItsChildByPaddingAndAlignment)
{
	TSharedPtr<SBoxLeaf> Leaf;
	const TSharedRef<SWidget> Root =
		SNew(SFrame).HAlign(HAlign_Right).VAlign(VAlign_Center).Padding(FMargin(10.0f, 20.0f, 30.0f, 40.0f))[SAssignNew(Leaf, SBoxLeaf)];
	FSlateWindowElementList List;
	PaintRoot(Root, FVector2D(200.0f, 160.0f), List, nullptr);

	const FGeometry& Geometry = Leaf->GetPaintSpaceGeometry();
	// Without fill alignment the child keeps its desired size, however much room there is.
	EXPECT_EQ(Geometry.GetLocalSize(), FVector2D(40.0f, 30.0f));
	// Right: 200 - 40 - 30. Centre: (160 - 30) / 2 + 20 - 60 / 2.
	EXPECT_EQ(Geometry.AbsolutePosition, FVector2D(130.0f, 55.0f));
	// 40 + 10 + 30 = 80 and 30 + 20 + 40 = 90.
	EXPECT_EQ(Root->GetDesiredSize(), FVector2D(80.0f, 90.0f)) << "child size plus padding";
}

TEST(Widget, FillAlignmentGivesTheChildTheSpaceInsideThePadding)
{
	// The horizontal case uses the left and right padding, leaving 100 - 5 - 15 = 80. Fill ignores
	// the child's own size of 10.
	const AlignmentArrangeResult Result = AlignChild<Orient_Horizontal>(0, 100.0f, 10.0f, FMargin(5.0f, 0.0f, 15.0f, 0.0f));
	EXPECT_FLOAT_EQ(Result.Offset, 5.0f);
	EXPECT_FLOAT_EQ(Result.Size, 80.0f);
}

TEST(Widget, PaintTicksCachesGeometryAndPaintsTheChildOneLayerUp)
{
	TSharedPtr<SBoxLeaf> Leaf;
	const TSharedRef<SWidget> Root = SNew(SFrame)[SAssignNew(Leaf, SBoxLeaf)];
	FSlateWindowElementList List;

	// The offset differs from zero so that paint space and desktop space can be told apart below.
	const int32 MaxLayer = PaintRoot(Root, FVector2D(50.0f, 60.0f), List, nullptr, 3.5, FVector2D(100.0f, 200.0f));

	// The frame is painted at layer 0 and draws nothing itself; its child gets layer 1, which
	// comes back as the highest.
	EXPECT_EQ(MaxLayer, 1);
	ASSERT_EQ(List.GetDrawElements().Num(), 1);
	EXPECT_EQ(List.GetDrawElements()[0].GetLayer(), 1);
	EXPECT_EQ(Leaf->Ticks, 1);
	EXPECT_DOUBLE_EQ(Leaf->LastTickTime, 3.5);
	// Paint space is relative to the window, so the window offset does not appear here.
	EXPECT_EQ(Leaf->GetPaintSpaceGeometry().AbsolutePosition, FVector2D(0.0f, 0.0f));
	EXPECT_EQ(Leaf->GetTickSpaceGeometry().AbsolutePosition, FVector2D(100.0f, 200.0f)) << "ticks and input use desktop space";
	EXPECT_EQ(Leaf->LastTickGeometry, Leaf->GetTickSpaceGeometry());
}

TEST(Widget, HiddenAndCollapsedChildrenAreNeitherPaintedNorTicked)
{
	TSharedPtr<SBoxLeaf> Leaf;
	const TSharedRef<SWidget> Root = SNew(SFrame)[SAssignNew(Leaf, SBoxLeaf).Visibility(EVisibility::Hidden)];
	FSlateWindowElementList List;
	PaintRoot(Root, FVector2D(50.0f, 60.0f), List, nullptr);
	EXPECT_EQ(List.GetDrawElements().Num(), 0);
	EXPECT_EQ(Leaf->Ticks, 0);

	Leaf->SetVisibility(EVisibility::Collapsed);
	// The desired size is cached, so the new visibility shows only after another prepass. The
	// frame has no padding, which leaves exactly zero.
	Root->SlatePrepass(1.0f);
	EXPECT_EQ(Root->GetDesiredSize(), FVector2D(0.0f, 0.0f)) << "a collapsed child takes no space";
}

TEST(Widget, ClipToBoundsClipsTheWidgetsElementsAndNarrowsTheCullingRect)
{
	TSharedPtr<SBoxLeaf> Leaf;
	// The leaf fills what the padding leaves of 100 x 100, so its bounds and its clip run from 10
	// to 90 both ways.
	const TSharedRef<SWidget> Root = SNew(SFrame).Padding(FMargin(10.0f))[SAssignNew(Leaf, SBoxLeaf).Clipping(EWidgetClipping::ClipToBounds)];
	FSlateWindowElementList List;
	PaintRoot(Root, FVector2D(100.0f, 100.0f), List, nullptr);

	ASSERT_EQ(List.GetDrawElements().Num(), 1);
	EXPECT_EQ(List.GetDrawElements()[0].GetClippingRect(), FSlateRect(10.0f, 10.0f, 90.0f, 90.0f));
	// The culling rectangle handed to OnPaint is narrowed too, so a widget can skip content that
	// the clip would hide.
	EXPECT_EQ(Leaf->LastCullingRect, FSlateRect(10.0f, 10.0f, 90.0f, 90.0f));
	EXPECT_EQ(List.GetClipStackDepth(), 0) << "the widget pops what it pushed";
}

TEST(Widget, HitTestGridRecordsOnlyHitTestableWidgetsTopmostFirst)
{
	TSharedPtr<SBoxLeaf> Leaf;
	TSharedPtr<SFrame> Inner;
	const TSharedRef<SWidget> Root = SNew(SFrame).Visibility(EVisibility::SelfHitTestInvisible).Padding(FMargin(10.0f))
		[SAssignNew(Inner, SFrame)[SAssignNew(Leaf, SBoxLeaf)]];
	FSlateWindowElementList List;
	FHittestGrid Grid;
	// The grid is cleared before each painted frame, or records of an earlier frame would remain.
	Grid.Clear(FVector2D(100.0f, 100.0f));
	PaintRoot(Root, FVector2D(100.0f, 100.0f), List, &Grid, 1.0, FVector2D(100.0f, 100.0f));

	EXPECT_EQ(Grid.NumWidgets(), 2) << "the self-hit-test-invisible root is not recorded";
	// With the window at (100, 100) this is the point (50, 50) in the window. The inner frame and
	// the leaf both cover it, and the leaf, painted above its parent, wins.
	EXPECT_EQ(Grid.FindTopmostWidgetAt(FVector2D(150.0f, 150.0f)), TSharedPtr<SWidget>(Leaf));
	// The point (5, 5) in the window lies within the padding of 10, where only the unrecorded root
	// is.
	EXPECT_FALSE(Grid.FindTopmostWidgetAt(FVector2D(105.0f, 105.0f)).IsValid()) << "the root's padding area";

	TArray<TSharedRef<SWidget>> Path;
	Grid.GetBubblePath(FVector2D(150.0f, 150.0f), Path);
	ASSERT_EQ(Path.Num(), 3) << "the path holds every ancestor, hit-testable or not";
	// The path runs from the outermost widget to the one hit: root, inner frame, leaf.
	EXPECT_EQ(Path[0], Root);
	EXPECT_EQ(Path[2], TSharedRef<SWidget>(Leaf.ToSharedRef()));

	// Unlike the root's setting, this one also takes the children out of hit testing, so the leaf
	// disappears from the grid although its own visibility is unchanged.
	Inner->SetVisibility(EVisibility::HitTestInvisible);
	Grid.Clear(FVector2D(100.0f, 100.0f));
	List.ResetElementList();
	PaintRoot(Root, FVector2D(100.0f, 100.0f), List, &Grid, 1.0, FVector2D(100.0f, 100.0f));
	EXPECT_EQ(Grid.NumWidgets(), 0) << "a hit-test-invisible parent hides its children from hit tests";
	EXPECT_EQ(List.GetDrawElements().Num(), 1) << "but they are still painted";
}

TEST(Widget, BaseHandlersAreUnhandledAndHoverIsTracked)
{
	const TSharedRef<SBoxLeaf> Leaf = SNew(SBoxLeaf);
	const FGeometry Geometry;
	const FPointerEvent Event;

	EXPECT_FALSE(Leaf->OnMouseButtonDown(Geometry, Event).IsEventHandled());
	EXPECT_FALSE(Leaf->OnKeyDown(Geometry, FKeyEvent()).IsEventHandled());
	EXPECT_FALSE(Leaf->OnDragOver(Geometry, FDragDropEvent(Event, nullptr)).IsEventHandled());
	EXPECT_FALSE(Leaf->SupportsKeyboardFocus());
	// No cursor has been set yet, so the query is left for other widgets to answer.
	EXPECT_FALSE(Leaf->OnCursorQuery(Geometry, Event).IsEventHandled());

	// None is a cursor value of its own, meaning a hidden pointer, and differs from an unset
	// optional.
	Leaf->SetCursor(TOptional<EMouseCursor::Type>(EMouseCursor::None));
	EXPECT_EQ(Leaf->OnCursorQuery(Geometry, Event).GetCursorType(), EMouseCursor::None);

	EXPECT_FALSE(Leaf->IsHovered());
	// The base handlers keep the hover flag themselves, so the calls need no application.
	Leaf->OnMouseEnter(Geometry, Event);
	EXPECT_TRUE(Leaf->IsHovered());
	Leaf->OnMouseLeave(Event);
	EXPECT_FALSE(Leaf->IsHovered());
	EXPECT_FALSE(Leaf->HasKeyboardFocus()) << "no application runs";
}
