// What the host tests put into viewports: a leaf that fills its slot, paints itself in one colour
// and records the input that reaches it (with positions inside itself).
#pragma once

#include "CoreMinimal.h"
#include "Brushes/SlateColorBrush.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Rendering/DrawElements.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <string>
#include <vector>

class SHostTestTarget : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SHostTestTarget)
		: _Color(FLinearColor::White)
	{
	}
		SLATE_ARGUMENT(FLinearColor, Color)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Brush = FSlateColorBrush(InArgs._Color);
	}

	// "<event> <x> <y>" for pointer events (positions inside the widget), "<event> <key>" for keys,
	// "char <c>" for characters.
	std::vector<std::string> Events;

	bool SupportsKeyboardFocus() const override { return true; }
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(64.0f, 64.0f); }

	int32 OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle&, bool) const override
	{
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Brush);
		return LayerId + 1;
	}

	FReply OnMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		RecordPointer("down", Geometry, Event);
		return FReply::Handled();
	}
	FReply OnMouseButtonUp(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		RecordPointer("up", Geometry, Event);
		return FReply::Handled();
	}
	FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		Events.push_back("keydown " + std::string(TCHAR_TO_UTF8(*Event.GetKey().ToString())) + (Event.IsControlDown() ? " ctrl" : ""));
		return FReply::Handled();
	}
	FReply OnKeyChar(const FGeometry&, const FCharacterEvent& Event) override
	{
		const TCHAR Text[2] = {Event.GetCharacter(), 0};
		Events.push_back("char " + std::string(TCHAR_TO_UTF8(Text)));
		return FReply::Handled();
	}

private:
	void RecordPointer(const char* Name, const FGeometry& Geometry, const FPointerEvent& Event)
	{
		const FVector2D Local = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
		Events.push_back(std::string(Name) + " " + std::to_string(FMath::RoundToInt(Local.X)) + " " + std::to_string(FMath::RoundToInt(Local.Y)));
	}

	FSlateColorBrush Brush = FSlateColorBrush(FLinearColor::White);
};
