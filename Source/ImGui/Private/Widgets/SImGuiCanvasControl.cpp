#include "Widgets/SImGuiCanvasControl.h"

#include "Widgets/ImGuiDragDropOperation.h"

#include "Framework/Application/SlateApplication.h"
#include "Layout/SlateRotatedRect.h"
#include "Math/Color.h"
#include "Rendering/DrawElements.h"

namespace
{
	// Eases the view back by this part of the remaining way at every tick after a release.
	constexpr float ReturnSpeed = 0.25f;
	// The decorations fade by this factor at every tick of the easing back.
	constexpr float FadeSpeed = 0.75f;
	// Closer than these to the normal view, the easing back snaps.
	constexpr float ZoomScaleSnap = 1.0f / 32.0f;
	constexpr float ZoomOffsetSnap = 1.0f;

	const FLinearColor& CanvasSurroundColor()
	{
		static const FLinearColor Color(FColor(0, 4, 32, 64));
		return Color;
	}

	const FLinearColor& CanvasOutlineColor()
	{
		static const FLinearColor Color(FColor(0, 0, 0, 127));
		return Color;
	}

	const FLinearColor& CanvasOutlinePanColor()
	{
		static const FLinearColor Color(FColor(16, 24, 64, 160));
		return Color;
	}

	const FLinearColor& FrameOutlineColor()
	{
		static const FLinearColor Color(FColor(222, 163, 9, 128));
		return Color;
	}

	const FLinearColor& FrameOutlineDragColor()
	{
		static const FLinearColor Color(FColor(255, 180, 10, 160));
		return Color;
	}

	FLinearColor Faded(const FLinearColor& Color, float Alpha)
	{
		// Scales the colour's own opacity: 0.5 at a fade of 0.5 becomes 0.25.
		return Color.CopyWithNewOpacity(Color.A * Alpha);
	}

	// The distances from each edge of the culling rectangle to the rectangle's edge inside it.
	FMargin MarginsTo(const FSlateRect& Cull, const FVector2D& TopLeft, const FVector2D& BottomRight)
	{
		return FMargin(TopLeft.X - Cull.Left, TopLeft.Y - Cull.Top, Cull.Right - BottomRight.X, Cull.Bottom - BottomRight.Y);
	}

	// The rectangle's size on screen differs from the culling rectangle's. A UI scale above the
	// viewport, which the layout cancels, leaves float residue of a ten-thousandth of a pixel in the
	// widget's size: a difference below a thousandth of a pixel is none.
	bool DiffersFromCull(const FMargin& Margins)
	{
		const float Horizontal = Margins.Left + Margins.Right;
		const float Vertical = Margins.Top + Margins.Bottom;
		const float SamePixels = 1.0e-3f;
		return Horizontal * Horizontal + Vertical * Vertical > SamePixels * SamePixels;
	}

	FSlateClippingZone OnePixelWider(const FVector2D& TopLeft, const FVector2D& BottomRight)
	{
		return FSlateClippingZone(FSlateRect(TopLeft - FVector2D(1.0f, 1.0f), BottomRight + FVector2D(1.0f, 1.0f)));
	}
}

// These margins never reach the screen: OnPaint sets them from the current geometry before
// drawing, which is why the brushes are mutable.
SImGuiCanvasControl::SImGuiCanvasControl()
	: CanvasBorder(FName(TEXT("SImGuiCanvasControl-CanvasBorder")), FMargin(0.0f, 0.0f, 1.0f, 1.0f),
		FSlateColor(FLinearColor::White), ESlateBrushImageType::FullColor)
	, FrameBorder(FName(TEXT("SImGuiCanvasControl-FrameBorder")), FMargin(0.0f, 0.0f, 1.0f, 1.0f),
		FSlateColor(FLinearColor::White), ESlateBrushImageType::FullColor)
{
}

void SImGuiCanvasControl::Construct(const FArguments& InArgs)
{
	OnTransformUpdated = InArgs._OnTransformUpdated;
	// Neither engaged nor returning yet, so the control starts Hidden.
	UpdateVisibility();
}

void SImGuiCanvasControl::SetActive(bool bInActive)
{
	// A repeated call must not go on: a second release after the view has come back would start
	// the easing again.
	if (bEngaged == bInActive)
	{
		return;
	}
	bEngaged = bInActive;
	bReturning = !bInActive;
	if (bInActive)
	{
		// An earlier return leaves the fade at or near zero, which would make the decorations
		// invisible.
		FadeAlpha = 1.0f;
	}
	SetVisibility(bInActive ? EVisibility::Visible : EVisibility::HitTestInvisible);
}

void SImGuiCanvasControl::UpdateVisibility()
{
	SetVisibility(bEngaged ? EVisibility::Visible : (bReturning ? EVisibility::HitTestInvisible : EVisibility::Hidden));
}

void SImGuiCanvasControl::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SLeafWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);

	if (!bReturning)
	{
		return;
	}

	// Per tick, not per second: the view comes back in the same number of frames at any rate.
	if (FMath::Abs(ZoomScale - 1.0f) > ZoomScaleSnap || FMath::Abs(ZoomOffset.X) > ZoomOffsetSnap
		|| FMath::Abs(ZoomOffset.Y) > ZoomOffsetSnap)
	{
		// Each tick leaves three quarters of the distance. A scale of 2 becomes 1.75, then 1.5625,
		// and comes within 1/32 of 1 after 13 ticks; if the offset is close enough too, the next
		// tick snaps.
		ZoomScale += (1.0f - ZoomScale) * ReturnSpeed;
		ZoomOffset -= ZoomOffset * ReturnSpeed;
		FadeAlpha *= FadeSpeed;
	}
	else
	{
		// Cleared before UpdateVisibility, which would otherwise choose HitTestInvisible instead
		// of Hidden.
		bReturning = false;
		ZoomOffset = FVector2D(0.0f, 0.0f);
		ZoomScale = 1.0f;
		FadeAlpha = 0.0f;
		UpdateVisibility();
	}
	// Also runs on the snapping tick, so the listener receives the exact normal scale with only
	// the pan left.
	ApplyTransform();
}

FReply SImGuiCanvasControl::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// One drag at a time: a second button is ignored until the pending one is released or dropped.
	if (PendingDrag != ECanvasDrag::None)
	{
		return FReply::Unhandled();
	}

	const FKey Button = MouseEvent.GetEffectingButton();
	if (Button == EKeys::RightMouseButton)
	{
		PendingDrag = ECanvasDrag::Pan;
	}
	else if (Button == EKeys::MiddleMouseButton)
	{
		PendingDrag = ECanvasDrag::Frame;
	}
	else
	{
		return FReply::Unhandled();
	}
	// Slate calls OnDragDetected once the cursor has moved far enough with this button down. The
	// capture brings the button's release here even when the cursor has left the widget.
	return FReply::Handled().DetectDrag(SharedThis(this), Button).CaptureMouse(SharedThis(this));
}

FReply SImGuiCanvasControl::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	const FKey Button = MouseEvent.GetEffectingButton();
	if ((PendingDrag == ECanvasDrag::Pan && Button == EKeys::RightMouseButton)
		|| (PendingDrag == ECanvasDrag::Frame && Button == EKeys::MiddleMouseButton))
	{
		// Covers a click that never became a drag; OnDrop clears the state after a real one.
		PendingDrag = ECanvasDrag::None;
	}
	return FReply::Unhandled();
}

FReply SImGuiCanvasControl::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	ZoomAt(MyGeometry, MouseEvent.GetWheelDelta() * ZoomStep, MouseEvent.GetScreenSpacePosition());
	return FReply::Unhandled();
}

FReply SImGuiCanvasControl::OnDragDetected(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (PendingDrag == ECanvasDrag::None)
	{
		return FReply::Unhandled();
	}

	const bool bFrameDrag = PendingDrag == ECanvasDrag::Frame;
	// The payload takes the offset that this kind of drag moves: the zoom offset for the frame,
	// the pan offset for the canvas. OnDragOver must write back to the same one.
	TSharedRef<FImGuiDragDropOperation> Operation = MakeShared<FImGuiDragDropOperation>(
		MouseEvent.GetScreenSpacePosition(), bFrameDrag ? ZoomOffset : PanOffset, bFrameDrag);
	return FReply::Handled().BeginDragDrop(Operation).LockMouseToWidget(SharedThis(this));
}

FReply SImGuiCanvasControl::OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent)
{
	TSharedPtr<FImGuiDragDropOperation> Operation = DragDropEvent.GetOperationAs<FImGuiDragDropOperation>();
	if (!Operation.IsValid())
	{
		return FReply::Unhandled();
	}

	// The movement in widget units: the widget's scale and rotation undone, its position ignored.
	const FVector2D ScreenDelta = DragDropEvent.GetScreenSpacePosition() - Operation->DragStart;
	const FVector2D Delta = MyGeometry.GetAccumulatedRenderTransform().GetMatrix().Inverse().TransformVector(ScreenDelta);
	if (Operation->bFrameDrag)
	{
		// The zoom offset is applied after scaling, so the movement goes in undivided.
		ZoomOffset = Operation->OffsetAtStart + Delta;
	}
	else
	{
		// ApplyTransform multiplies the pan by the scale, so the movement is divided by it first.
		// At scale 0.5 a movement of 100 adds 200 to the pan, which shifts the canvas by 100 and
		// keeps it with the cursor.
		PanOffset = Operation->OffsetAtStart + Delta / ZoomScale;
	}
	ApplyTransform();
	return FReply::Handled();
}

FReply SImGuiCanvasControl::OnDrop(const FGeometry&, const FDragDropEvent&)
{
	PendingDrag = ECanvasDrag::None;
	return FReply::Handled().ReleaseMouseLock();
}

FVector2D SImGuiCanvasControl::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return FVector2D(CanvasWidth, CanvasHeight) * LayoutScaleMultiplier;
}

int32 SImGuiCanvasControl::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle&, bool) const
{
	const FSlateRenderTransform& WidgetToScreen = AllottedGeometry.GetAccumulatedRenderTransform();
	const FPaintGeometry PaintGeometry = AllottedGeometry.ToPaintGeometry();

	// The canvas: a shaded surround up to the widget's edges and a one-pixel outline, which is all
	// that survives of a second box under a clip one pixel wider than the canvas.
	const FSlateRenderTransform CanvasToScreen = Concatenate(Transform, WidgetToScreen);
	// The corners pass through the canvas transform and then the widget's, which puts them in the
	// same screen space as the culling rectangle.
	const FVector2D CanvasTopLeft = CanvasToScreen.TransformPoint(FVector2D(0.0f, 0.0f));
	const FVector2D CanvasBottomRight = CanvasToScreen.TransformPoint(FVector2D(CanvasWidth, CanvasHeight));
	const FMargin CanvasMargins = MarginsTo(MyCullingRect, CanvasTopLeft, CanvasBottomRight);
	if (DiffersFromCull(CanvasMargins))
	{
		CanvasBorder.Margin = CanvasMargins;
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, PaintGeometry, &CanvasBorder, ESlateDrawEffect::None,
			Faded(CanvasSurroundColor(), FadeAlpha));

		OutDrawElements.PushClip(OnePixelWider(CanvasTopLeft, CanvasBottomRight));
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, PaintGeometry, &CanvasBorder, ESlateDrawEffect::None,
			Faded(PendingDrag == ECanvasDrag::Pan ? CanvasOutlinePanColor() : CanvasOutlineColor(), FadeAlpha));
		OutDrawElements.PopClip();
	}

	// The frame: what the normal view will show at the current pan.
	const FVector2D FrameSize(FMath::FloorToFloat(MyCullingRect.GetSize().X * ZoomScale),
		FMath::FloorToFloat(MyCullingRect.GetSize().Y * ZoomScale));
	// The normal view shows canvas point p at p + pan, the zoomed view at scale * (p + pan) + zoom
	// offset. The normal view's area therefore starts at the zoom offset and is scale times as
	// large, and the pan drops out. A 1920 x 1080 view at scale 0.5 gives a 960 x 540 frame.
	const FVector2D FrameTopLeft = WidgetToScreen.TransformPoint(
		FVector2D(FMath::FloorToFloat(ZoomOffset.X), FMath::FloorToFloat(ZoomOffset.Y)));
	const FSlateRect Frame = FSlateRect::FromPointAndExtent(FrameTopLeft, FrameSize);
	const FMargin FrameMargins = MarginsTo(MyCullingRect, Frame.GetTopLeft(), Frame.GetBottomRight());
	// At scale 1 the frame is as large as the view, so it is not drawn.
	if (DiffersFromCull(FrameMargins))
	{
		FrameBorder.Margin = FrameMargins;
		OutDrawElements.PushClip(OnePixelWider(Frame.GetTopLeft(), Frame.GetBottomRight()));
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, PaintGeometry, &FrameBorder, ESlateDrawEffect::None,
			Faded(PendingDrag == ECanvasDrag::Frame ? FrameOutlineDragColor() : FrameOutlineColor(), FadeAlpha));
		OutDrawElements.PopClip();
	}

	return LayerId;
}

void SImGuiCanvasControl::ZoomAt(const FGeometry& MyGeometry, float Delta, const FVector2D& AbsolutePosition)
{
	// Taken before the rounding below, so the cursor correction covers the rounding as well as the
	// wheel step. A scale of 0.77 rounds to 25/32, or 0.78125.
	const float PreviousZoomScale = ZoomScale;
	// A zoom stops the easing back.
	bReturning = false;

	// On the grid of wheel steps, whatever the easing back left.
	ZoomScale = FMath::FloorToFloat(ZoomScale * 32.0f + 0.5f) * ZoomStep;

	// Zooming out stops where the whole canvas fits the widget, even when that is above the limit.
	const FSlateRect Bounds = TransformRect(MyGeometry.GetAccumulatedLayoutTransform(),
		FSlateRotatedRect(FSlateRect(FVector2D(0.0f, 0.0f), MyGeometry.GetLocalSize()))).ToBoundingRect();
	const FMatrix2x2& M = MyGeometry.GetAccumulatedRenderTransform().GetMatrix();
	const FVector2D CanvasOnScreen(CanvasWidth * M.Get(0, 0) + CanvasHeight * M.Get(1, 0),
		CanvasWidth * M.Get(0, 1) + CanvasHeight * M.Get(1, 1));
	// The smaller ratio makes both sides fit. With unscaled geometry, a 1920 x 1200 widget gives
	// 0.5 and about 0.556, so the minimum is 0.5.
	const float MinZoomScale = FMath::Min(Bounds.GetSize().X / CanvasOnScreen.X, Bounds.GetSize().Y / CanvasOnScreen.Y);

	const float Requested = ZoomScale + Delta;
	// The minimum may lie between two wheel steps; the next zoom rounds it back onto the grid
	// first.
	ZoomScale = Requested < MinZoomScale ? MinZoomScale : FMath::Min(Requested, MaxZoomScale);

	// The canvas point under the cursor stays under the cursor.
	if (ZoomScale != PreviousZoomScale && PreviousZoomScale != 0.0f)
	{
		// With the cursor at 300, the offset at 100 and the scale going from 1 to 0.5, the offset
		// grows by 200 * 0.5 to 200. The cursor was at (300 - 100) / 1 = 200 in scaled-out units
		// and still is: (300 - 200) / 0.5 = 200.
		const FVector2D Position = MyGeometry.GetAccumulatedRenderTransform().Inverse().TransformPoint(AbsolutePosition);
		ZoomOffset += (Position - ZoomOffset) * (PreviousZoomScale - ZoomScale) / PreviousZoomScale;
	}

	ApplyTransform();
}

void SImGuiCanvasControl::ApplyTransform()
{
	// Only the resulting translation is rounded down; the stored offsets keep their fractions, so
	// rounding errors do not add up. Scale 0.5, pan 101 and zoom offset 10 give 60.5, hence 60.
	Transform = FTransform2D(FMatrix2x2(ZoomScale, 0.0f, 0.0f, ZoomScale),
		FVector2D(FMath::FloorToFloat(ZoomScale * PanOffset.X + ZoomOffset.X),
			FMath::FloorToFloat(ZoomScale * PanOffset.Y + ZoomOffset.Y)));
	OnTransformUpdated.ExecuteIfBound(Transform);
}
