// FTestHands: a person's hands on the running Slate application, the base of the tests' fixtures.
// They speak the input script's events (move, down, up, click, doubleclick, wheel, keydown, keyup,
// key, keyrepeat, text, gamepaddown, gamepadup, gamepadaxis, touchstart, touchmove, touchend,
// focus, blur), each given through the application's platform entry points, keys with the codes
// the platform's keyboard gives (FKeyPlatformCodes), as the host delivers a script's lines.
// Positions are on the screen; buttons and touches go to Window, the window the hands are over.
// Unlike the host, the hands activate no window before a press and plug in no controller: a test
// that wants a window activated says so (focus).
//
//   Hands.Move(40.0f, 30.0f);
//   Hands.Down(EMouseButtons::Right);
//   Hands.Key(EKeys::Enter);
//   Hands.Text("800");
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "KeyPlatformCodes.h"
#include "Widgets/SWindow.h"

class FTestHands
{
public:
	// The window the hands are over (mouse buttons are pressed in it).
	TSharedPtr<SWindow> Window;

	static FSlateApplication& App() { return FSlateApplication::Get(); }

	// --- The input script's events -------------------------------------------------------------

	bool Move(const FVector2D& ScreenPosition)
	{
		App().SetCursorPos(ScreenPosition);
		return App().OnMouseMove();
	}
	bool Move(float X, float Y) { return Move(FVector2D(X, Y)); }
	bool Down(EMouseButtons::Type Button = EMouseButtons::Left) { return Down(Window, Button); }
	bool Down(const TSharedPtr<SWindow>& InWindow, EMouseButtons::Type Button) { return App().OnMouseDown(InWindow, Button); }
	bool Up(EMouseButtons::Type Button = EMouseButtons::Left) { return App().OnMouseUp(Button); }
	void Click(const FVector2D& ScreenPosition, EMouseButtons::Type Button = EMouseButtons::Left)
	{
		Move(ScreenPosition);
		Down(Button);
		Up(Button);
	}
	void Click(float X, float Y, EMouseButtons::Type Button = EMouseButtons::Left) { Click(FVector2D(X, Y), Button); }
	bool DoubleClick(EMouseButtons::Type Button = EMouseButtons::Left) { return App().OnMouseDoubleClick(Window, Button); }
	bool Wheel(float Delta) { return App().OnMouseWheel(Delta); }

	bool KeyDown(const FKey& InKey) { return SendKey(InKey, true, false); }
	bool KeyRepeat(const FKey& InKey) { return SendKey(InKey, true, true); }
	bool KeyUp(const FKey& InKey) { return SendKey(InKey, false, false); }
	// A press and release; whether the press was handled.
	bool Key(const FKey& InKey)
	{
		const bool bHandled = KeyDown(InKey);
		KeyUp(InKey);
		return bHandled;
	}
	bool Text(TCHAR Character) { return App().OnKeyChar(Character, false); }
	void Text(const char* Characters)
	{
		for (const char* Character = Characters; *Character != '\0'; ++Character)
		{
			Text(TCHAR(*Character));
		}
	}

	bool GamepadDown(const FKey& Button, int32 ControllerId = 0) { return App().OnControllerButtonPressed(Button, ControllerId, false); }
	bool GamepadUp(const FKey& Button, int32 ControllerId = 0) { return App().OnControllerButtonReleased(Button, ControllerId, false); }
	bool GamepadAxis(const FKey& Axis, float Value, int32 ControllerId = 0) { return App().OnControllerAnalog(Axis, ControllerId, Value); }

	bool TouchStart(const FVector2D& ScreenPosition, int32 TouchIndex = 0) { return App().OnTouchStarted(Window, ScreenPosition, 1.0f, TouchIndex, 0); }
	bool TouchMove(const FVector2D& ScreenPosition, int32 TouchIndex = 0) { return App().OnTouchMoved(ScreenPosition, 1.0f, TouchIndex, 0); }
	bool TouchEnd(const FVector2D& ScreenPosition, int32 TouchIndex = 0) { return App().OnTouchEnded(ScreenPosition, TouchIndex, 0); }

	// The platform activates Window (brings it to the front) or takes it from the front.
	bool Focus() { return App().OnWindowActivationChanged(Window.ToSharedRef(), EWindowActivation::Activate); }
	bool Blur() { return App().OnWindowActivationChanged(Window.ToSharedRef(), EWindowActivation::Deactivate); }

	// --- The same events by the names the older tests give them --------------------------------

	bool MoveMouse(float X, float Y) { return Move(X, Y); }
	bool Press(EMouseButtons::Type Button = EMouseButtons::Left) { return Down(Button); }
	bool Release(EMouseButtons::Type Button = EMouseButtons::Left) { return Up(Button); }
	bool PressKey(const FKey& InKey) { return Key(InKey); }
	bool Type(TCHAR Character) { return Text(Character); }

	// The key's platform codes, as the hands send them.
	static uint32 KeyCode(const FKey& InKey) { return static_cast<uint32>(FKeyPlatformCodes::Of(InKey).KeyCode); }
	static uint32 CharCode(const FKey& InKey) { return FKeyPlatformCodes::Of(InKey).CharCode; }

private:
	static bool SendKey(const FKey& InKey, bool bDown, bool bRepeat)
	{
		const FKeyPlatformCodes Codes = FKeyPlatformCodes::Of(InKey);
		return bDown ? App().OnKeyDown(Codes.KeyCode, Codes.CharCode, bRepeat) : App().OnKeyUp(Codes.KeyCode, Codes.CharCode, bRepeat);
	}
};
