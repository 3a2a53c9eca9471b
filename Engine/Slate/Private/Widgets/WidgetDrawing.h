// How Slate's own input widgets look: a dark field with a thin outline, lighter under the
// cursor, with an accent outline while it has the keyboard. Shared by the button, the text
// fields and the check box so that they read as one family.
#pragma once

#include "CoreTypes.h"
#include "Layout/Geometry.h"
#include "Math/Color.h"

class FSlateWindowElementList;

namespace SlateWidgetDrawing
{
	inline const FLinearColor FieldColor(0.025f, 0.025f, 0.025f, 1.0f);
	inline const FLinearColor ButtonColor(0.05f, 0.05f, 0.05f, 1.0f);
	inline const FLinearColor HoveredColor(0.09f, 0.09f, 0.09f, 1.0f);
	inline const FLinearColor PressedColor(0.015f, 0.015f, 0.015f, 1.0f);
	inline const FLinearColor OutlineColor(0.2f, 0.2f, 0.2f, 1.0f);
	inline const FLinearColor FocusColor(0.05f, 0.35f, 0.9f, 1.0f);
	inline const FLinearColor SelectionColor(0.05f, 0.25f, 0.6f, 1.0f);
	inline const FLinearColor MarkColor(0.85f, 0.85f, 0.85f, 1.0f);

	// A solid rectangle over the geometry (or a part of it, in local units).
	void DrawFill(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FLinearColor& Color);
	void DrawFill(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FVector2D& LocalOffset,
		const FVector2D& LocalSize, const FLinearColor& Color);
	// A one-pixel outline along the geometry's edges.
	void DrawOutline(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FLinearColor& Color);
	// A filled rectangle with its outline.
	void DrawFrame(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Geometry, const FLinearColor& Fill,
		const FLinearColor& Outline);
}
