// What the Slate tests share: a running application with one window, input given the way a
// person gives it (move the mouse, press a button, press a key) through the application's
// platform entry points, the recording widget, and a container that records what bubbles through it.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "InputKeyManager.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SWindow.h"
#include "STestRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A compound widget that logs the events bubbling through it.
class STestContainer : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STestContainer)
		: _Name("container")
		, _Log(nullptr)
		, _bFocusable(false)
		, _bHandleMouse(false)
		, _bHandleKeys(false)
	{
	}
		SLATE_ARGUMENT(std::string, Name)
		SLATE_ARGUMENT(FEventLog*, Log)
		SLATE_ARGUMENT(bool, bFocusable)
		SLATE_ARGUMENT(bool, bHandleMouse)
		SLATE_ARGUMENT(bool, bHandleKeys)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Name = InArgs._Name;
		Log = InArgs._Log;
		bFocusable = InArgs._bFocusable;
		bHandleMouse = InArgs._bHandleMouse;
		bHandleKeys = InArgs._bHandleKeys;
		ChildSlot.HAlign(HAlign_Left).VAlign(VAlign_Top)[InArgs._Content.Widget];
	}

	bool SupportsKeyboardFocus() const override { return bFocusable; }
	FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) override
	{
		Record("MouseDown");
		return bHandleMouse ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) override
	{
		Record("MouseUp");
		return bHandleMouse ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnKeyDown(const FGeometry&, const FKeyEvent&) override
	{
		Record("KeyDown");
		return bHandleKeys ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnKeyUp(const FGeometry&, const FKeyEvent&) override
	{
		Record("KeyUp");
		return bHandleKeys ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnKeyChar(const FGeometry&, const FCharacterEvent&) override
	{
		Record("Char");
		return bHandleKeys ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnFocusReceived(const FGeometry&, const FFocusEvent&) override
	{
		Record("FocusReceived");
		return FReply::Handled();
	}
	void OnFocusLost(const FFocusEvent&) override { Record("FocusLost"); }

private:
	void Record(const std::string& Event) const
	{
		if (Log != nullptr)
		{
			Log->push_back(Name + ":" + Event);
		}
	}

	std::string Name;
	FEventLog* Log = nullptr;
	bool bFocusable = false;
	bool bHandleMouse = false;
	bool bHandleKeys = false;
};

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

// The entries of the log about one widget ("front:..."), in order.
inline FEventLog EventsOf(const FEventLog& Log, const std::string& Name)
{
	FEventLog Result;
	for (const std::string& Entry : Log)
	{
		if (Entry.rfind(Name + ":", 0) == 0)
		{
			Result.push_back(Entry);
		}
	}
	return Result;
}
