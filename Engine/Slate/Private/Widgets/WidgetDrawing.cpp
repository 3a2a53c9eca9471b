/*
 * Draws the plain boxes that the input widgets are built from, by adding box elements with shared
 * white brushes. The brushes carry no colour of their own, so the tint passed in is the colour
 * that shows.
 */
#include "Widgets/WidgetDrawing.h"

#include "Brushes/SlateColorBrush.h"
#include "Rendering/DrawElements.h"

namespace
{
	// Resourceless brushes draw white under their tint; the border's margin is one texel of that
	// white, i.e. one pixel.
	const FSlateBrush& GetFillBrush()
	{
		// The draw call takes the brush by address, so it is a static that outlives the call.
		static const FSlateColorBrush Brush(FLinearColor::White);
		return Brush;
	}

	const FSlateBrush& GetOutlineBrush()
	{
		// The lambda lets the brush be const although its fields are set one by one; it runs once,
		// on first use.
		static const FSlateBrush Brush = []()
		{
			FSlateBrush Made;
			Made.DrawAs = ESlateBrushDrawType::Border;
			Made.Margin = FMargin(1.0f);
			return Made;
		}();
		return Brush;
	}
}

void SlateWidgetDrawing::DrawFill(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FLinearColor& Color)
{
	FSlateDrawElement::MakeBox(OutDrawElements, uint32(LayerId), Geometry.ToPaintGeometry(), &GetFillBrush(), ESlateDrawEffect::None, Color);
}

void SlateWidgetDrawing::DrawFill(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry,
	const FVector2D& LocalOffset, const FVector2D& LocalSize, const FLinearColor& Color)
{
	FSlateDrawElement::MakeBox(OutDrawElements, uint32(LayerId), Geometry.ToPaintGeometry(LocalOffset, LocalSize), &GetFillBrush(),
		ESlateDrawEffect::None, Color);
}

void SlateWidgetDrawing::DrawOutline(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FLinearColor& Color)
{
	FSlateDrawElement::MakeBox(OutDrawElements, uint32(LayerId), Geometry.ToPaintGeometry(), &GetOutlineBrush(), ESlateDrawEffect::None, Color);
}

void SlateWidgetDrawing::DrawFrame(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry,
	const FLinearColor& Fill, const FLinearColor& Outline)
{
	// Both parts go on the same layer, the fill being added first.
	DrawFill(OutDrawElements, LayerId, Geometry, Fill);
	DrawOutline(OutDrawElements, LayerId, Geometry, Outline);
}
