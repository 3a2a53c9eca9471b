/*
 * Supplies the base behaviour that widgets inherit: a measuring pass, a paint pass, default input
 * handlers and focus queries. SlatePrepass walks down the tree and stores desired sizes on the way
 * back up. Paint then records the geometry, ticks the widget, registers it for hit testing and
 * hands the drawing to OnPaint. The input handlers decline by default, so a derived widget
 * overrides just those it needs. Questions about focus, capture and direct hover go to the running
 * application, while plain hover is a flag kept here.
 */
#include "Widgets/SWidget.h"

#include "Application/SlateApplicationBase.h"
#include "Input/HittestGrid.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

SWidget::SWidget()
	: Visibility(EVisibility::Visible), EnabledState(true), Cursor(), ToolTipText(), RenderTransform(),
	  RenderTransformPivot(FVector2D(0.0f, 0.0f)), Clipping(EWidgetClipping::Inherit), bIsHovered(false), bCanTick(true),
	  PersistentState(), DesiredSize(), PrepassLayoutScaleMultiplier(1.0f), ParentWidgetPtr(nullptr),
	  TypeOfWidget(TEXT("SWidget")), Tag(), CreatedInLocation(""), CreatedInLine(0)
{
}

SWidget::~SWidget() = default;

// Wraps OnPaint with the bookkeeping a widget needs. It is const, yet it updates PersistentState
// and may tick the widget, so painting has side effects. The layer returned is whatever OnPaint
// reports.
int32 SWidget::Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	// Input and ticks use the geometry the widget was last painted at, in desktop space.
	PersistentState.AllottedGeometry = AllottedGeometry;
	PersistentState.DesktopGeometry = AllottedGeometry;
	// Appending applies the window's transform after the widget's own: a widget at (10, 20) in a
	// window at (100, 50), unscaled, lands at (110, 70) on the desktop. Drawing keeps using the
	// window-space AllottedGeometry.
	PersistentState.DesktopGeometry.AppendTransform(FSlateLayoutTransform(Args.GetWindowToDesktopTransform()));

	// Ticks come from painting, so a widget that is not painted does not tick through this path.
	if (bCanTick)
	{
		// Ticking may change what is painted below (visibility, children): it comes first.
		const_cast<SWidget*>(this)->Tick(PersistentState.DesktopGeometry, Args.GetCurrentTime(), Args.GetDeltaTime());
	}

	// Read once after the tick, so the widget's own hit test and the one passed to its children
	// agree even if the visibility is bound to changing state.
	const EVisibility MyVisibility = GetVisibility();
	const bool bClips = Clipping != EWidgetClipping::Inherit;
	FSlateRect CullingBounds = MyCullingRect;
	if (bClips)
	{
		FSlateClippingZone ClippingZone(AllottedGeometry);
		const bool bIntersect = Clipping != EWidgetClipping::ClipToBoundsWithoutIntersecting;
		ClippingZone.SetShouldIntersectParent(bIntersect);
		OutDrawElements.PushClip(ClippingZone);
		const FSlateRect MyBounds = AllottedGeometry.GetRenderBoundingRect();
		// With a culling range of 0 to 100 on one axis and bounds of 50 to 150, intersecting
		// leaves 50 to 100, while ClipToBoundsWithoutIntersecting keeps 50 to 150 and can reach
		// outside the parent's range.
		CullingBounds = bIntersect ? MyCullingRect.IntersectionWith(MyBounds) : MyBounds;
	}

	const bool bInheritedHittestability = Args.GetInheritedHittestability();
	if (FHittestGrid* HittestGrid = Args.GetHittestGrid())
	{
		// AsShared needs a shared owner, so a widget not held by a shared pointer is painted but
		// not registered. Registration precedes OnPaint, which puts a parent in the grid before
		// the children painted from there.
		if (bInheritedHittestability && MyVisibility.IsHitTestVisible() && DoesSharedInstanceExist())
		{
			HittestGrid->AddWidget(AsShared(), AllottedGeometry, CullingBounds);
		}
	}

	// The flag is combined with the inherited one, so once an ancestor turns hit testing off for
	// its children, no descendant painted with these arguments can turn it on again.
	const FPaintArgs UpdatedArgs =
		Args.WithNewParent(this).WithInheritedHittestability(bInheritedHittestability && MyVisibility.AreChildrenHitTestVisible());
	const int32 NewLayerId =
		OnPaint(UpdatedArgs, AllottedGeometry, CullingBounds, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);

	if (bClips)
	{
		// Must match the PushClip above under the same condition; an unbalanced stack would clip
		// whatever is painted next with this widget's zone.
		OutDrawElements.PopClip();
	}
	return NewLayerId;
}

void SWidget::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) {}

// Unhandled means this widget takes no action and the event may go on to others. The reply
// handlers below share this default.
FReply SWidget::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent& InFocusEvent) {}

FReply SWidget::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

// An override that does not call this base version leaves bIsHovered unchanged; the same goes for
// OnMouseLeave.
void SWidget::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	bIsHovered = true;
}

void SWidget::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	bIsHovered = false;
}

FReply SWidget::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

// An unset cursor leaves the choice to a widget further up. EMouseCursor::None is a set value, so
// it counts as an answer and hides the cursor.
FCursorReply SWidget::OnCursorQuery(const FGeometry& MyGeometry, const FPointerEvent& CursorEvent) const
{
	const TOptional<EMouseCursor::Type> TheCursor = GetCursor();
	return TheCursor.IsSet() ? FCursorReply::Cursor(TheCursor.GetValue()) : FCursorReply::Unhandled();
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

void SWidget::OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) {}

FReply SWidget::OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnTouchForceChanged(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnTouchFirstMove(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

void SWidget::OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) {}

void SWidget::OnDragLeave(const FDragDropEvent& DragDropEvent) {}

FReply SWidget::OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
	return FReply::Unhandled();
}

void SWidget::SlatePrepass()
{
	SlatePrepass(1.0f);
}

// Measures the subtree at the given scale. GetChildren must return a valid list even for a widget
// without children, and the count is read once, so children must not be removed during the loop.
void SWidget::SlatePrepass(float InLayoutScaleMultiplier)
{
	// Children first: a parent's desired size is made of its children's.
	FChildren* MyChildren = GetChildren();
	const int32 NumChildren = MyChildren->Num();
	for (int32 ChildIndex = 0; ChildIndex < NumChildren; ++ChildIndex)
	{
		const TSharedRef<SWidget> Child = MyChildren->GetChildAt(ChildIndex);
		// A collapsed child is skipped with its whole subtree and keeps the desired size of its
		// last prepass, so ComputeDesiredSize should not count it.
		if (Child->GetVisibility() != EVisibility::Collapsed)
		{
			// Scales multiply down the tree: at 2.0 here and a relative scale of 1.5, the child is
			// measured at 3.0. The default relative scale of 1.0 passes the parent's scale on
			// unchanged.
			const float ChildLayoutScaleMultiplier =
				InLayoutScaleMultiplier * GetRelativeLayoutScale(ChildIndex, InLayoutScaleMultiplier);
			Child->SlatePrepass(ChildLayoutScaleMultiplier);
		}
	}
	// Stored before measuring, so the member already holds the new scale while ComputeDesiredSize
	// runs.
	PrepassLayoutScaleMultiplier = InLayoutScaleMultiplier;
	SetDesiredSize(ComputeDesiredSize(InLayoutScaleMultiplier));
}

void SWidget::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	OnArrangeChildren(AllottedGeometry, ArrangedChildren);
}

bool SWidget::SupportsKeyboardFocus() const
{
	return false;
}

float SWidget::GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const
{
	return 1.0f;
}

// Gives null when there is no parent or the parent has no shared owner, as during its own
// constructor. The stored pointer does not keep the parent alive, so it has to be detached before
// the parent is destroyed.
TSharedPtr<SWidget> SWidget::GetParentWidget() const
{
	if (ParentWidgetPtr != nullptr && ParentWidgetPtr->DoesSharedInstanceExist())
	{
		return ParentWidgetPtr->AsShared();
	}
	return TSharedPtr<SWidget>();
}

void SWidget::AssignParentWidget(SWidget* InParent)
{
	ParentWidgetPtr = InParent;
}

// Clears the link only if it still points to the expected parent. If a widget moves from A to B
// and A detaches it afterwards, the link to B survives.
void SWidget::ConditionallyDetatchParentWidget(SWidget* InExpectedParent)
{
	if (ParentWidgetPtr == InExpectedParent)
	{
		ParentWidgetPtr = nullptr;
	}
}

bool SWidget::IsDirectlyHovered() const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().IsWidgetDirectlyHovered(this);
}

// The check comes first because Get is fatal without an application. The keyboard's user index is
// looked up, and the focus cause is reduced to a yes or no.
bool SWidget::HasKeyboardFocus() const
{
	if (!FSlateApplicationBase::IsInitialized())
	{
		return false;
	}
	const FSlateApplicationBase& Application = FSlateApplicationBase::Get();
	return Application.HasUserFocus(this, Application.GetUserIndexForKeyboard()).IsSet();
}

TOptional<EFocusCause> SWidget::HasUserFocus(int32 UserIndex) const
{
	return FSlateApplicationBase::IsInitialized() ? FSlateApplicationBase::Get().HasUserFocus(this, UserIndex)
												 : TOptional<EFocusCause>();
}

TOptional<EFocusCause> SWidget::HasAnyUserFocus() const
{
	return FSlateApplicationBase::IsInitialized() ? FSlateApplicationBase::Get().HasAnyUserFocus(this) : TOptional<EFocusCause>();
}

bool SWidget::HasFocusedDescendants() const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().HasFocusedDescendants(this);
}

bool SWidget::HasUserFocusedDescendants(int32 UserIndex) const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().HasUserFocusedDescendants(this, UserIndex);
}

bool SWidget::HasAnyUserFocusOrFocusedDescendants() const
{
	return HasAnyUserFocus().IsSet() || HasFocusedDescendants();
}

bool SWidget::HasMouseCapture() const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().DoesWidgetHaveMouseCapture(this);
}

bool SWidget::HasMouseCaptureByUser(int32 UserIndex, TOptional<int32> PointerIndex) const
{
	return FSlateApplicationBase::IsInitialized()
		&& FSlateApplicationBase::Get().DoesWidgetHaveMouseCaptureByUser(this, UserIndex, PointerIndex);
}

// Replaces the whole attribute, so an earlier binding is lost.
void SWidget::SetVisibility(TAttribute<EVisibility> InVisibility)
{
	Visibility = InVisibility;
}

// Gives the file followed by the line in parentheses, such as Menu.cpp(42).
FString SWidget::GetReadableLocation() const
{
	return FString(CreatedInLocation) + FString(TEXT("(")) + FString::FromInt(CreatedInLine) + FString(TEXT(")"));
}

FString SWidget::ToString() const
{
	return GetTypeAsString() + FString(TEXT(" [")) + GetReadableLocation() + FString(TEXT("]"));
}

void SWidget::SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 InLine)
{
	TypeOfWidget = FName(InType);
	CreatedInLocation = InFile;
	CreatedInLine = InLine;
}

// Copies the declarative arguments over the current values, so anything set on these members
// earlier is overwritten, even by an argument left at its default. Ticking, the parent link and
// the debug info are untouched.
void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	Visibility = Args._Visibility;
	EnabledState = Args._IsEnabled;
	ToolTipText = Args._ToolTipText;
	Cursor = Args._Cursor;
	RenderTransform = Args._RenderTransform;
	RenderTransformPivot = Args._RenderTransformPivot;
	Clipping = Args._Clipping;
	Tag = Args._Tag;
}
