// What the Slate tests share: a running application with one window, input given the way a
// person gives it (move the mouse, press a button, press a key) through the application's
// platform entry points, the recording widget, and a container that records what bubbles through it.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "InputKeyManager.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWindow.h"
#include "STestContainer.h"
#include "STestRecorder.h"

#include <gtest/gtest.h>

// A fixture that runs the application with one 800 x 600 window at the screen's origin.
class FSlateTestDriver : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FSlateApplication::Create();
		FSlateApplication::Get().SetFixedDeltaTime(1.0f / 60.0f);
		Window = SNew(SWindow).ClientSize(FVector2D(800.0f, 600.0f));
	}

	void TearDown() override
	{
		Window.Reset();
		FSlateApplication::Shutdown();
	}

	FSlateApplication& App() { return FSlateApplication::Get(); }

	// Puts the content into the window, shows it and runs one frame (the layout).
	void Show(const TSharedRef<SWidget>& Content)
	{
		Window->SetContent(Content);
		App().AddWindow(Window.ToSharedRef());
		Tick();
	}

	void Tick() { App().Tick(); }

	void MoveMouse(float X, float Y)
	{
		App().SetCursorPos(FVector2D(X, Y));
		App().OnMouseMove();
	}
	void Press(EMouseButtons::Type Button = EMouseButtons::Left) { App().OnMouseDown(Window, Button); }
	void Release(EMouseButtons::Type Button = EMouseButtons::Left) { App().OnMouseUp(Button); }
	void Click(float X, float Y, EMouseButtons::Type Button = EMouseButtons::Left)
	{
		MoveMouse(X, Y);
		Press(Button);
		Release(Button);
	}

	// Presses and releases a keyboard key by its platform codes, as the host's keyboard does.
	bool KeyDown(const FKey& Key)
	{
		uint32 KeyCode = 0;
		uint32 CharCode = 0;
		Codes(Key, KeyCode, CharCode);
		return App().OnKeyDown(static_cast<int32>(KeyCode), CharCode, false);
	}
	bool KeyUp(const FKey& Key)
	{
		uint32 KeyCode = 0;
		uint32 CharCode = 0;
		Codes(Key, KeyCode, CharCode);
		return App().OnKeyUp(static_cast<int32>(KeyCode), CharCode, false);
	}
	bool PressKey(const FKey& Key)
	{
		const bool bHandled = KeyDown(Key);
		KeyUp(Key);
		return bHandled;
	}
	bool Type(TCHAR Character) { return App().OnKeyChar(Character, false); }

	TSharedPtr<SWindow> Window;
	FEventLog Log;

private:
	static void Codes(const FKey& Key, uint32& OutKeyCode, uint32& OutCharCode)
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
		OutKeyCode = KeyCode != nullptr ? *KeyCode : 0;
		OutCharCode = CharCode != nullptr ? *CharCode : 0;
	}
};
