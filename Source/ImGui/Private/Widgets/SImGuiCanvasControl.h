// The canvas control: lets the user look at the ImGui canvas from a distance.
//
// The ImGui widget owns one as its only child, covering the same area, and engages it while Left
// Shift and Left Alt are held (unless the canvas follows the viewport). While engaged, the wheel
// zooms around the cursor, a right-button drag pans the canvas and a middle-button drag moves the
// frame that marks what the normal view will show. After release the zoom and the frame ease back
// over a few ticks while the decorations fade; the pan stays.
//
// The control keeps the canvas transform (a uniform scale and a translation) and reports every
// change through OnTransformUpdated. It treats the canvas as 3840 x 2160 ImGui units whatever size
// the widget gives its context.
//
// Pointer events are taken only while engaged; while easing back the control is painted but
// transparent to input; afterwards it is neither painted nor hit-tested.
#pragma once

#include "CoreMinimal.h"
#include "Brushes/SlateBorderBrush.h"
#include "Math/TransformCalculus2D.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SImGuiCanvasControl : public SLeafWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTransformUpdated, const FTransform2D&);

	SLATE_BEGIN_ARGS(SImGuiCanvasControl) {}
		SLATE_EVENT(FOnTransformUpdated, OnTransformUpdated)
	SLATE_END_ARGS()

	SImGuiCanvasControl();

	void Construct(const FArguments& InArgs);

	const FTransform2D& GetTransform() const { return Transform; }

	// Engages or releases the control; a release starts the easing back.
	void SetActive(bool bInActive);
	bool IsActive() const { return bEngaged; }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	// Unhandled, so the wheel reaches the ImGui widget too.
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
	FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

	// The canvas size the control assumes, in ImGui units.
	static constexpr float CanvasWidth = 3840.0f;
	static constexpr float CanvasHeight = 2160.0f;
	// Largest zoom, and the zoom change of one wheel notch.
	static constexpr float MaxZoomScale = 2.0f;
	static constexpr float ZoomStep = 1.0f / 32.0f;

private:
	enum class ECanvasDrag : uint8
	{
		None = 0,
		Pan = 1,
		Frame = 2,
	};

	void UpdateVisibility();
	void ZoomAt(const FGeometry& MyGeometry, float Delta, const FVector2D& AbsolutePosition);
	void ApplyTransform();

	mutable FSlateBorderBrush CanvasBorder;
	mutable FSlateBorderBrush FrameBorder;

	FOnTransformUpdated OnTransformUpdated;

	FTransform2D Transform;

	FVector2D PanOffset = FVector2D(0.0f, 0.0f);
	FVector2D ZoomOffset = FVector2D(0.0f, 0.0f);
	float ZoomScale = 1.0f;
	float FadeAlpha = 1.0f;

	bool bEngaged = false;
	bool bReturning = false;

	ECanvasDrag PendingDrag = ECanvasDrag::None;
};
