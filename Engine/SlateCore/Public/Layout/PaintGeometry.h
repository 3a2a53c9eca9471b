// FPaintGeometry: where a draw element goes, the local rectangle (0,0)-(local size) and the
// transforms that take it to the window.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"
#include "Rendering/SlateLayoutTransform.h"
#include "Rendering/SlateRenderTransform.h"

class FPaintGeometry
{
public:
	// An empty geometry at the origin.
	FPaintGeometry()
		: DrawPosition(0.0f, 0.0f), DrawSize(0.0f, 0.0f), DrawScale(1.0f), LocalSize(0.0f, 0.0f),
		  AccumulatedRenderTransform(), bHasRenderTransform(false)
	{
	}

	FPaintGeometry(const FSlateLayoutTransform& InLayoutTransform, const FSlateRenderTransform& InRenderTransform,
		const FVector2D& InLocalSize, bool bInHasRenderTransform)
		: DrawPosition(InLayoutTransform.GetTranslation()), DrawSize(TransformVector(InLayoutTransform, InLocalSize)),
		  DrawScale(InLayoutTransform.GetScale()), LocalSize(InLocalSize), AccumulatedRenderTransform(InRenderTransform),
		  bHasRenderTransform(bInHasRenderTransform)
	{
	}

	// A paint geometry in absolute (window) space without any render transform.
	FPaintGeometry(const FVector2D& InDrawPosition, const FVector2D& InDrawSize, float InDrawScale)
		: DrawPosition(InDrawPosition), DrawSize(InDrawSize), DrawScale(InDrawScale),
		  LocalSize(InDrawSize / InDrawScale),
		  AccumulatedRenderTransform(FSlateLayoutTransform(InDrawScale, InDrawPosition).ToTransform2D()),
		  bHasRenderTransform(false)
	{
	}

	const FVector2D& GetLocalSize() const { return LocalSize; }
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return AccumulatedRenderTransform; }
	bool HasRenderTransform() const { return bHasRenderTransform; }

	// Moves the whole geometry by a further layout transform (for example a window offset).
	void AppendTransform(const FSlateLayoutTransform& LayoutTransform)
	{
		const FSlateLayoutTransform Accumulated = Concatenate(FSlateLayoutTransform(DrawScale, DrawPosition), LayoutTransform);
		DrawPosition = Accumulated.GetTranslation();
		DrawScale = Accumulated.GetScale();
		DrawSize = TransformVector(Accumulated, LocalSize);
		AccumulatedRenderTransform = Concatenate(AccumulatedRenderTransform, LayoutTransform);
	}

	// Absolute position of the layout rectangle's top-left corner.
	FVector2D DrawPosition;
	// Absolute size of the layout rectangle.
	FVector2D DrawSize;
	// Accumulated layout scale.
	float DrawScale;

private:
	FVector2D LocalSize;
	FSlateRenderTransform AccumulatedRenderTransform;
	bool bHasRenderTransform;
};
