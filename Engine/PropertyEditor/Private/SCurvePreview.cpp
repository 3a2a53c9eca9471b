#include "SCurvePreview.h"

#include "Brushes/SlateColorBrush.h"
#include "Curves/RichCurve.h"
#include "Rendering/DrawElements.h"

namespace
{
	// Room around the line, so the dots of the first and last key are whole.
	constexpr float Margin = 4.0f;
	constexpr float LineThickness = 1.5f;
	constexpr float DotSize = 4.0f;
	const FLinearColor LineColor(0.9f, 0.6f, 0.1f, 1.0f);

	const FSlateBrush& GetWhiteBrush()
	{
		static const FSlateColorBrush Brush(FLinearColor::White);
		return Brush;
	}

	void DrawRect(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FVector2D& Offset,
		const FVector2D& Size, const FLinearColor& Color)
	{
		FSlateDrawElement::MakeBox(OutDrawElements, uint32(LayerId), Geometry.ToPaintGeometry(Offset, Size), &GetWhiteBrush(),
			ESlateDrawEffect::None, Color);
	}
}

void SCurvePreview::Construct(const FArguments& InArgs)
{
	Curve = InArgs._Curve;
	Size = InArgs._Size;
	SetVisibility(EVisibility::HitTestInvisible);
}

FVector2D SCurvePreview::ComputeDesiredSize(float) const
{
	return Size;
}

bool SCurvePreview::GetBounds(float& OutMinTime, float& OutMaxTime, float& OutMinValue, float& OutMaxValue) const
{
	const FRichCurve* Shown = Curve.Get(nullptr);
	if (!Shown || Shown->GetNumKeys() == 0)
	{
		return false;
	}
	const TArray<FRichCurveKey>& Keys = Shown->GetConstRefOfKeys();
	OutMinTime = Keys[0].Time;
	OutMaxTime = Keys.Last().Time;
	OutMinValue = Keys[0].Value;
	OutMaxValue = Keys[0].Value;
	for (const FRichCurveKey& Key : Keys)
	{
		OutMinValue = FMath::Min(OutMinValue, Key.Value);
		OutMaxValue = FMath::Max(OutMaxValue, Key.Value);
	}
	if (OutMaxTime - OutMinTime < KINDA_SMALL_NUMBER)
	{
		OutMinTime -= 1.0f;
		OutMaxTime += 1.0f;
	}
	if (OutMaxValue - OutMinValue < KINDA_SMALL_NUMBER)
	{
		OutMinValue -= 1.0f;
		OutMaxValue += 1.0f;
	}
	return true;
}

bool SCurvePreview::GetLocalPoint(float InTime, float InValue, const FVector2D& InLocalSize, FVector2D& OutPoint) const
{
	float MinTime = 0.0f, MaxTime = 0.0f, MinValue = 0.0f, MaxValue = 0.0f;
	if (!GetBounds(MinTime, MaxTime, MinValue, MaxValue))
	{
		return false;
	}
	const FVector2D Inner = InLocalSize - FVector2D(2.0f * Margin, 2.0f * Margin);
	// Higher values are drawn higher up.
	OutPoint = FVector2D(Margin + (InTime - MinTime) / (MaxTime - MinTime) * Inner.X,
		Margin + (MaxValue - InValue) / (MaxValue - MinValue) * Inner.Y);
	return true;
}

int32 SCurvePreview::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle&, bool bParentEnabled) const
{
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize();
	DrawRect(OutDrawElements, LayerId, AllottedGeometry, FVector2D::ZeroVector, LocalSize, FLinearColor(0.02f, 0.02f, 0.02f, 1.0f));
	const FRichCurve* Shown = Curve.Get(nullptr);
	float MinTime = 0.0f, MaxTime = 0.0f, MinValue = 0.0f, MaxValue = 0.0f;
	if (!Shown || !GetBounds(MinTime, MaxTime, MinValue, MaxValue))
	{
		return LayerId;
	}
	FLinearColor Color = LineColor;
	if (!ShouldBeEnabled(bParentEnabled))
	{
		Color.A *= 0.45f;
	}

	// One upright stroke per pixel column, from where the last column's value was to this one's: a
	// steep step stays a joined line.
	const float Left = Margin;
	const float Right = FMath::Max(Left, LocalSize.X - Margin);
	FVector2D Previous;
	GetLocalPoint(MinTime, Shown->Eval(MinTime), LocalSize, Previous);
	for (float X = Left; X <= Right; X += 1.0f)
	{
		const float Time = MinTime + (X - Left) / FMath::Max(Right - Left, 1.0f) * (MaxTime - MinTime);
		FVector2D Point;
		GetLocalPoint(Time, Shown->Eval(Time), LocalSize, Point);
		const float Top = FMath::Min(Previous.Y, Point.Y) - LineThickness * 0.5f;
		const float Bottom = FMath::Max(Previous.Y, Point.Y) + LineThickness * 0.5f;
		DrawRect(OutDrawElements, LayerId + 1, AllottedGeometry, FVector2D(X - 0.5f, Top), FVector2D(1.0f, Bottom - Top), Color);
		Previous = Point;
	}
	for (const FRichCurveKey& Key : Shown->GetConstRefOfKeys())
	{
		FVector2D Point;
		GetLocalPoint(Key.Time, Key.Value, LocalSize, Point);
		DrawRect(OutDrawElements, LayerId + 2, AllottedGeometry, Point - FVector2D(DotSize * 0.5f, DotSize * 0.5f),
			FVector2D(DotSize, DotSize), FLinearColor::White);
	}
	return LayerId + 2;
}
