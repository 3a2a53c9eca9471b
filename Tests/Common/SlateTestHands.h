// FSlateTestHands: a running Slate application with one window, and a person's hands on it: the
// mouse moved to and clicked on widgets, keys pressed, text typed, all through the application's
// platform entry points as the host's keyboard and mouse deliver them.
//
//   FSlateTestHands Hands(SNew(SMyPanel));
//   Hands.ClickOn(Field);
//   Hands.TypeText("800");
//   Hands.PressKey(EKeys::Enter);
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "InputKeyManager.h"
#include "Widgets/SWindow.h"

class FSlateTestHands
{
public:
	explicit FSlateTestHands(const TSharedRef<SWidget>& Content, const FVector2D& WindowSize = FVector2D(800.0f, 600.0f))
	{
		FSlateApplication::Create();
		FSlateApplication::Get().SetFixedDeltaTime(1.0f / 60.0f);
		Window = SNew(SWindow).ClientSize(WindowSize)[Content];
		FSlateApplication::Get().AddWindow(Window.ToSharedRef());
		Tick();
	}
	~FSlateTestHands()
	{
		Window.Reset();
		FSlateApplication::Shutdown();
	}
	FSlateTestHands(const FSlateTestHands&) = delete;
	FSlateTestHands& operator=(const FSlateTestHands&) = delete;

	// One frame: layout, paint and the geometry clicks are aimed with.
	void Tick() { FSlateApplication::Get().Tick(); }

	void ClickAt(const FVector2D& ScreenPosition)
	{
		FSlateApplication& Application = FSlateApplication::Get();
		Application.SetCursorPos(ScreenPosition);
		Application.OnMouseMove();
		Application.OnMouseDown(Window, EMouseButtons::Left);
		Application.OnMouseUp(EMouseButtons::Left);
		Tick();
	}
	// A click at a point of the widget as it was last painted (its centre by default).
	void ClickOn(const TSharedRef<SWidget>& Widget, const FVector2D& Where = FVector2D(0.5f, 0.5f))
	{
		ClickAt(Widget->GetTickSpaceGeometry().GetAbsolutePositionAtCoordinates(Where));
	}

	bool PressKey(const FKey& Key)
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
		FSlateApplication& Application = FSlateApplication::Get();
		const bool bHandled = Application.OnKeyDown(KeyCode ? int32(*KeyCode) : 0, CharCode ? *CharCode : 0, false);
		Application.OnKeyUp(KeyCode ? int32(*KeyCode) : 0, CharCode ? *CharCode : 0, false);
		Tick();
		return bHandled;
	}
	void TypeText(const char* Text)
	{
		for (const char* Character = Text; *Character != '\0'; ++Character)
		{
			FSlateApplication::Get().OnKeyChar(TCHAR(*Character), false);
		}
		Tick();
	}

	TSharedPtr<SWindow> Window;
};
