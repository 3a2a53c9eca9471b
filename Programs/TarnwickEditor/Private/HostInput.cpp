/*
 * Turns one input script event into the FSlateApplication handler calls that a platform would
 * make, aimed at a given viewport's window. Dispatch converts the event's window position to the
 * desktop, brings the viewport into play when the event type calls for it, then calls the matching
 * handler. Bringing in means window activation plus focus, or focus alone, as the caller's
 * activation mode says. Nothing is kept here between calls: focus and the active window live in
 * Slate, controller connections go to the platform application, so events have to arrive in script
 * order.
 */
#include "HostInput.h"

#include "Framework/Application/SlateApplication.h"
#include "HostPlatformApplication.h"
#include "HostViewport.h"
#include "InputScript.h"
#include "KeyPlatformCodes.h"
#include "Layout/WidgetPath.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

namespace
{
	// Whether the user's focus is somewhere inside the window.
	bool IsUserFocusInWindow(const FSlateApplication& Application, int32 UserIndex, const TSharedPtr<SWindow>& Window)
	{
		const TSharedPtr<SWidget> Focused = Application.GetUserFocusedWidget(UserIndex);
		if (!Focused.IsValid())
		{
			return false;
		}
		FWidgetPath Path;
		// A focused widget with no path to a window counts as outside, so the caller moves the
		// focus.
		return Application.FindPathToWidget(Focused.ToSharedRef(), Path) && Path.GetWindow() == Window;
	}
}

void FHostInput::ActivateViewport(const FHostViewport& Viewport, int32 UserIndex)
{
	if (!FSlateApplication::IsInitialized() || !Viewport.Window.IsValid())
	{
		return;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	// An already active window gets no second activation, so a run of events in one window
	// activates it once.
	if (Application.GetActiveTopLevelWindow() != Viewport.Window)
	{
		Application.OnWindowActivationChanged(Viewport.Window.ToSharedRef(), EWindowActivation::Activate);
	}
	// Comes after activation, so it judges the focus that activation left. It also serves a user
	// whose focus is elsewhere although the window is already active.
	FocusViewport(Viewport, UserIndex);
}

void FHostInput::DeactivateViewport(const FHostViewport& Viewport)
{
	if (FSlateApplication::IsInitialized() && Viewport.Window.IsValid())
	{
		FSlateApplication::Get().OnWindowActivationChanged(Viewport.Window.ToSharedRef(), EWindowActivation::Deactivate);
	}
}

void FHostInput::FocusViewport(const FHostViewport& Viewport, int32 UserIndex)
{
	if (!FSlateApplication::IsInitialized() || !Viewport.Widget.IsValid())
	{
		return;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	// Focus already inside the window stays where it is: a text box opened over the viewport goes
	// on receiving keys instead of losing them to the viewport widget.
	if (!IsUserFocusInWindow(Application, UserIndex, Viewport.Window))
	{
		Application.SetUserFocus(UserIndex, Viewport.Widget, EFocusCause::WindowActivate);
	}
}

// Adds the window's desktop origin: (10, 20) in a window at (800, 0) becomes (810, 20). Without a
// window the position passes through unchanged.
FVector2D FHostInput::ToScreen(const FHostViewport& Viewport, const FVector2D& LocalPosition)
{
	return Viewport.Window.IsValid() ? Viewport.Window->GetPositionInScreen() + LocalPosition : LocalPosition;
}

// Slate's key handlers take platform codes rather than an FKey, hence the lookup. No character is
// sent here; typed text goes through OnKeyChar.
void FHostInput::SendKey(const FKey& Key, bool bDown, bool bRepeat)
{
	const FKeyPlatformCodes Codes = FKeyPlatformCodes::Of(Key);
	FSlateApplication& Application = FSlateApplication::Get();
	if (bDown)
	{
		Application.OnKeyDown(Codes.KeyCode, Codes.CharCode, bRepeat);
	}
	else
	{
		Application.OnKeyUp(Codes.KeyCode, Codes.CharCode, bRepeat);
	}
}

// Slate has to be initialized before this call, as Get() is used without the check the activation
// helpers make.
void FHostInput::Dispatch(const FInputScriptEvent& Event, const FHostViewport& Viewport, FHostPlatformApplication& Platform,
	EHostInputActivation Activation)
{
	FSlateApplication& Application = FSlateApplication::Get();
	// Mouse, keyboard and touch events use the default user 0; gamepad events pass the user their
	// controller maps to.
	auto Enter = [&Viewport, Activation](int32 UserIndex = 0)
	{
		if (Activation == EHostInputActivation::Activate)
		{
			ActivateViewport(Viewport, UserIndex);
		}
		else
		{
			FocusViewport(Viewport, UserIndex);
		}
	};
	const FVector2D Screen = ToScreen(Viewport, Event.Position);
	const TSharedPtr<SWindow>& Window = Viewport.Window;

	switch (Event.Type)
	{
	case EInputScriptEventType::MouseMove:
		// OnMouseMove takes no position, so the cursor must be moved first. A move neither
		// activates nor focuses.
		Application.SetCursorPos(Screen);
		Application.OnMouseMove();
		break;
	case EInputScriptEventType::MouseDown:
		Enter();
		Application.OnMouseDown(Window, Event.Button, Screen);
		break;
	case EInputScriptEventType::MouseUp:
		// A release leaves activation and focus alone, so a drag that ends over another window
		// does not switch to it.
		Application.OnMouseUp(Event.Button, Screen);
		break;
	case EInputScriptEventType::MouseDoubleClick:
		Enter();
		Application.OnMouseDoubleClick(Window, Event.Button, Screen);
		break;
	case EInputScriptEventType::MouseWheel:
		Application.OnMouseWheel(Event.Value, Screen);
		break;
	case EInputScriptEventType::KeyDown:
		Enter();
		// Modifiers go down before the key and, on KeyUp, come up after it in reverse: Ctrl,
		// Shift, S down is undone as S, Shift, Ctrl.
		for (const FKey& Modifier : Event.Modifiers)
		{
			SendKey(Modifier, true, false);
		}
		SendKey(Event.Key, true, Event.bRepeat);
		break;
	case EInputScriptEventType::KeyUp:
		Enter();
		SendKey(Event.Key, false, false);
		for (int32 Index = Event.Modifiers.Num() - 1; Index >= 0; --Index)
		{
			SendKey(Event.Modifiers[Index], false, false);
		}
		break;
	case EInputScriptEventType::Text:
		Enter();
		for (const TCHAR Character : Event.Text)
		{
			Application.OnKeyChar(Character, false);
		}
		break;
	case EInputScriptEventType::GamepadDown:
		// Connected before the user lookup and the button, so a script may use a controller
		// without a connect line first.
		Platform.SetControllerConnected(Event.Index, true);
		Enter(Application.GetUserIndexForController(Event.Index));
		Application.OnControllerButtonPressed(Event.Key, Event.Index, false);
		break;
	case EInputScriptEventType::GamepadUp:
		Platform.SetControllerConnected(Event.Index, true);
		Enter(Application.GetUserIndexForController(Event.Index));
		Application.OnControllerButtonReleased(Event.Key, Event.Index, false);
		break;
	case EInputScriptEventType::GamepadAxis:
		Platform.SetControllerConnected(Event.Index, true);
		Enter(Application.GetUserIndexForController(Event.Index));
		Application.OnControllerAnalog(Event.Key, Event.Index, Event.Value);
		break;
	case EInputScriptEventType::GamepadConnect:
	case EInputScriptEventType::GamepadDisconnect:
		// Plugging a controller in or out activates no window.
		Platform.SetControllerConnected(Event.Index, Event.Type == EInputScriptEventType::GamepadConnect);
		break;
	case EInputScriptEventType::Focus:
		// Activates the window even when the caller asked for focus only.
		ActivateViewport(Viewport);
		break;
	case EInputScriptEventType::Blur:
		DeactivateViewport(Viewport);
		break;
	case EInputScriptEventType::TouchStart:
		Enter();
		Application.OnTouchStarted(Window, Screen, 1.0f, Event.Index, 0);
		break;
	case EInputScriptEventType::TouchMove:
		// Event.Index ties moves and the end to the touch that started; only the start brings the
		// viewport in.
		Application.OnTouchMoved(Screen, 1.0f, Event.Index, 0);
		break;
	case EInputScriptEventType::TouchEnd:
		Application.OnTouchEnded(Screen, Event.Index, 0);
		break;
	case EInputScriptEventType::Console:
	case EInputScriptEventType::Screenshot:
	case EInputScriptEventType::EditorPlay:
	case EInputScriptEventType::ItemHover:
	case EInputScriptEventType::ItemClick:
	case EInputScriptEventType::ItemDoubleClick:
	case EInputScriptEventType::ItemCheck:
	case EInputScriptEventType::ItemUncheck:
	case EInputScriptEventType::ItemOpen:
	case EInputScriptEventType::ItemType:
	case EInputScriptEventType::ItemDrag:
	case EInputScriptEventType::Expect:
	case EInputScriptEventType::WaitUntil:
		// The engine loop runs these itself (item lines become the pixel events above).
		break;
	}
}
