// SWidget: the base of every Slate widget.
//
// A widget lays out in two passes: SlatePrepass computes desired sizes bottom-up (children first,
// each with the layout scale multiplier that accumulates down the tree), then parents arrange
// their children into child geometries top-down (OnArrangeChildren). Paint walks the arranged
// tree: it records the geometry the widget was painted at (the geometry input and ticks use),
// ticks the widget, applies its clipping, registers it for hit testing and calls OnPaint, which
// adds draw elements and paints the children. Input arrives through the On* virtuals with the
// widget's geometry; each returns an FReply saying whether it handled the event.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "GenericPlatform/ICursor.h"
#include "Input/CursorReply.h"
#include "Input/DragAndDrop.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Internationalization/Text.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Children.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Layout/Visibility.h"
#include "Math/Vector2D.h"
#include "Misc/Attribute.h"
#include "Misc/Optional.h"
#include "Rendering/SlateRenderTransform.h"
#include "Templates/SharedPointer.h"
#include "Types/PaintArgs.h"
#include "UObject/NameTypes.h"

class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
struct FSlateBaseNamedArgs;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	virtual ~SWidget();

	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	// --- Painting --------------------------------------------------------------------------------

	// Paints the widget: caches the geometry, ticks, clips as the widget's clipping says, records
	// it for hit testing and calls OnPaint. Returns the highest layer painted.
	int32 Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const;

	// --- Ticking ---------------------------------------------------------------------------------

	// Called once per frame while the widget is painted, just before OnPaint, with the widget's
	// desktop-space geometry.
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime);

	// --- Focus -----------------------------------------------------------------------------------

	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent);
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent);

	// --- Keys ------------------------------------------------------------------------------------

	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);
	// Routed from the window down to the focused widget before OnKeyDown bubbles up.
	virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent);

	// --- Mouse -----------------------------------------------------------------------------------

	// Routed from the window down to the widget under the cursor before OnMouseButtonDown.
	virtual FReply OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	// The cursor entered the widget (or a child of it); the base marks the widget hovered.
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	// The cursor left the widget and its children; the base clears the hovered mark.
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent);
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	// The cursor shape over the widget; the base answers the widget's cursor if one is set.
	virtual FCursorReply OnCursorQuery(const FGeometry& MyGeometry, const FPointerEvent& CursorEvent) const;
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent);
	// The widget lost the capture it held.
	virtual void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent);

	// --- Touch -----------------------------------------------------------------------------------

	virtual FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual FReply OnTouchForceChanged(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent);
	virtual FReply OnTouchFirstMove(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent);

	// --- Drag and drop ---------------------------------------------------------------------------

	// A drag asked for with FReply::DetectDrag passed the trigger distance.
	virtual FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent);
	virtual void OnDragLeave(const FDragDropEvent& DragDropEvent);
	virtual FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent);
	virtual FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent);

	// --- Layout ----------------------------------------------------------------------------------

	// Computes and caches the desired size of the children (those not collapsed) and then this
	// widget. The multiplier is the layout scale accumulated from the root; each child gets it
	// times GetRelativeLayoutScale of its slot.
	void SlatePrepass();
	void SlatePrepass(float InLayoutScaleMultiplier);

	// The size computed by the last prepass (zero before the first).
	FVector2D GetDesiredSize() const { return DesiredSize.Get(FVector2D(0.0f, 0.0f)); }
	// The multiplier of the last prepass.
	float GetPrepassLayoutScaleMultiplier() const { return PrepassLayoutScaleMultiplier; }

	// Arranges the children that pass the filter of ArrangedChildren.
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;

	virtual FChildren* GetChildren() = 0;

	// Whether the widget may take keyboard focus.
	virtual bool SupportsKeyboardFocus() const;

	// --- Parent ----------------------------------------------------------------------------------

	TSharedPtr<SWidget> GetParentWidget() const;
	bool IsParentValid() const { return ParentWidgetPtr != nullptr; }
	// Slots call these as widgets enter and leave them.
	void AssignParentWidget(SWidget* InParent);
	void ConditionallyDetatchParentWidget(SWidget* InExpectedParent);

	// --- State the application tracks ------------------------------------------------------------

	// The cursor is over this widget or one of its children.
	virtual bool IsHovered() const { return bIsHovered; }
	// The cursor is over this widget and not over a child of it.
	virtual bool IsDirectlyHovered() const;
	bool HasKeyboardFocus() const;
	TOptional<EFocusCause> HasUserFocus(int32 UserIndex) const;
	TOptional<EFocusCause> HasAnyUserFocus() const;
	bool HasFocusedDescendants() const;
	bool HasUserFocusedDescendants(int32 UserIndex) const;
	bool HasAnyUserFocusOrFocusedDescendants() const;
	bool HasMouseCapture() const;
	bool HasMouseCaptureByUser(int32 UserIndex, TOptional<int32> PointerIndex = TOptional<int32>()) const;

	// --- Properties ------------------------------------------------------------------------------

	EVisibility GetVisibility() const { return Visibility.Get(); }
	virtual void SetVisibility(TAttribute<EVisibility> InVisibility);

	EWidgetClipping GetClipping() const { return Clipping; }
	void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }

	// The cursor over this widget; unset lets the parent's (or the default) show.
	TOptional<EMouseCursor::Type> GetCursor() const { return Cursor.Get(); }
	void SetCursor(const TAttribute<TOptional<EMouseCursor::Type>>& InCursor) { Cursor = InCursor; }

	bool IsEnabled() const { return EnabledState.Get(); }
	void SetEnabled(const TAttribute<bool>& InEnabledState) { EnabledState = InEnabledState; }
	bool ShouldBeEnabled(bool bParentEnabled) const { return bParentEnabled && IsEnabled(); }

	FText GetToolTipText() const { return ToolTipText.Get(); }
	void SetToolTipText(const TAttribute<FText>& InToolTipText) { ToolTipText = InToolTipText; }

	// A render transform moves what is drawn and hit-tested, not the layout.
	const TOptional<FSlateRenderTransform>& GetRenderTransform() const { return RenderTransform.Get(); }
	void SetRenderTransform(const TAttribute<TOptional<FSlateRenderTransform>>& InTransform) { RenderTransform = InTransform; }
	// Normalised: (0, 0) top-left, (0.5, 0.5) the centre.
	FVector2D GetRenderTransformPivot() const { return RenderTransformPivot.Get(); }
	void SetRenderTransformPivot(const TAttribute<FVector2D>& InPivot) { RenderTransformPivot = InPivot; }

	FName GetTag() const { return Tag; }
	void SetTag(FName InTag) { Tag = InTag; }

	// The geometry of the last paint: in desktop space (what ticks and input use) and in window
	// paint space.
	const FGeometry& GetTickSpaceGeometry() const { return PersistentState.DesktopGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return PersistentState.AllottedGeometry; }
	const FGeometry& GetCachedGeometry() const { return GetTickSpaceGeometry(); }

	// --- Debugging -------------------------------------------------------------------------------

	// The class name given to SNew, e.g. "SOverlay".
	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	// "File(Line)" of the SNew that made the widget.
	FString GetReadableLocation() const;
	FString ToString() const;
	void SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 InLine);

	// Applies the arguments every widget takes (visibility, clipping, cursor, ...).
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);

	// Draws the widget and its children; returns the highest layer used.
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const = 0;

	// The size the widget would like, in its local units, at the given layout scale.
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;

	// Places the children that pass the filter.
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const = 0;

	// How much more (or less) the layout of a child is scaled than this widget's; scale boxes
	// and DPI scalers answer their scale.
	virtual float GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const;

protected:
	SWidget();

	void SetDesiredSize(const FVector2D& InDesiredSize) { DesiredSize = InDesiredSize; }

	TAttribute<EVisibility> Visibility;
	TAttribute<bool> EnabledState;
	TAttribute<TOptional<EMouseCursor::Type>> Cursor;
	TAttribute<FText> ToolTipText;
	TAttribute<TOptional<FSlateRenderTransform>> RenderTransform;
	TAttribute<FVector2D> RenderTransformPivot;
	EWidgetClipping Clipping;
	bool bIsHovered;
	bool bCanTick;

private:
	struct FPersistentState
	{
		// Paint (window) space.
		FGeometry AllottedGeometry;
		// Desktop space: paint space moved by the window's position.
		FGeometry DesktopGeometry;
	};

	mutable FPersistentState PersistentState;
	TOptional<FVector2D> DesiredSize;
	float PrepassLayoutScaleMultiplier;
	SWidget* ParentWidgetPtr;
	FName TypeOfWidget;
	FName Tag;
	const ANSICHAR* CreatedInLocation;
	int32 CreatedInLine;
};
