// FSlateTestHands: the Slate layer of the test kit outside a test fixture: a running application
// with one window holding the content, and a person's hands on it (see FTestHands) whose clicks,
// key presses and typing each end with a frame, so the next is aimed at what that frame laid out.
//
//   FSlateTestHands Hands(SNew(SMyPanel));
//   Hands.ClickOn(Field);
//   Hands.TypeText("800");
//   Hands.PressKey(EKeys::Enter);
#pragma once

#include "CoreMinimal.h"
#include "SlateTestSession.h"

class FSlateTestHands : public FSlateTestSession
{
public:
	explicit FSlateTestHands(const TSharedRef<SWidget>& Content, const FVector2D& WindowSize = FVector2D(800.0f, 600.0f))
	{
		StartSlate(nullptr, WindowSize);
		Show(Content);
	}
	~FSlateTestHands() { StopSlate(); }
	FSlateTestHands(const FSlateTestHands&) = delete;
	FSlateTestHands& operator=(const FSlateTestHands&) = delete;

	void ClickAt(const FVector2D& ScreenPosition)
	{
		Click(ScreenPosition);
		Tick();
	}
	// A click at a point of the widget as it was last painted (its centre by default).
	void ClickOn(const TSharedRef<SWidget>& Widget, const FVector2D& Where = FVector2D(0.5f, 0.5f))
	{
		ClickAt(Widget->GetTickSpaceGeometry().GetAbsolutePositionAtCoordinates(Where));
	}
	bool PressKey(const FKey& InKey)
	{
		const bool bHandled = Key(InKey);
		Tick();
		return bHandled;
	}
	void TypeText(const char* Characters)
	{
		Text(Characters);
		Tick();
	}
};
