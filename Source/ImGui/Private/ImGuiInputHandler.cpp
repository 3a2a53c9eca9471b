#include "ImGuiInputHandler.h"

#include "ImGuiContextProxy.h"
#include "ImGuiInputState.h"
#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"

#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/InputSettings.h"
#include "InputCoreTypes.h"
#include "UObject/Reflection.h"

#if WITH_EDITOR
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Kismet2/DebuggerCommands.h"
#endif

DEFINE_LOG_CATEGORY(LogImGuiInputHandler)

DEFINE_CLASS(UImGuiInputHandler, "ImGui")
{
	Class.Flags(CLASS_Native)
		.Meta("ToolTip", "Handles input and sends it to the input state, which is copied to the ImGui IO at the beginning of the frame.\n"
			"Implementation of the input handler can be changed in the ImGui project settings by changing ImGuiInputHandlerClass.");
}

namespace
{
	FReply ConsumeUnless(bool bShared) { return bShared ? FReply::Unhandled() : FReply::Handled(); }

	// Checked: the modifier must be down; Unchecked: it must be up; Undetermined: either.
	bool MeetsCondition(ECheckBoxState Condition, bool bDown)
	{
		return Condition == ECheckBoxState::Undetermined || bDown == (Condition == ECheckBoxState::Checked);
	}
}

UImGuiInputHandler::UImGuiInputHandler() = default;

FReply UImGuiInputHandler::OnKeyChar(const FCharacterEvent& CharacterEvent)
{
	InputState->PushCharacter(CharacterEvent.GetCharacter());
	return ConsumeUnless(ModuleManager->GetProperties().IsKeyboardInputShared());
}

FReply UImGuiInputHandler::OnKeyDown(const FKeyEvent& KeyEvent)
{
	if (KeyEvent.GetKey().IsGamepadKey())
	{
		if (!InputState->HasGamepadNavigation())
		{
			return FReply::Unhandled();
		}
		InputState->ApplyGamepadButton(KeyEvent, true);
		return ConsumeUnless(ModuleManager->GetProperties().IsGamepadInputShared());
	}

	// The console must open, and Play-In-Editor must stop, whatever ImGui thinks of the key; a text
	// field being edited keeps the stop chord, though.
	if (IsConsoleEvent(KeyEvent) || (!HasImGuiActiveItem() && IsStopPlaySessionEvent(KeyEvent)))
	{
		return FReply::Unhandled();
	}

	FImGuiModuleProperties& Properties = ModuleManager->GetProperties();
	const bool bShared = Properties.IsKeyboardInputShared();
	// A consumed key never reaches the player input's debug binding of the toggle key, so the
	// handler flips input mode itself; a shared key reaches the binding, which flips it there.
	if (!bShared && IsToggleInputEvent(KeyEvent))
	{
		Properties.ToggleInput();
	}

	InputState->SetKeyState(KeyEvent, true);
	CopyModifierKeys(KeyEvent);
	return ConsumeUnless(bShared);
}

FReply UImGuiInputHandler::OnKeyUp(const FKeyEvent& KeyEvent)
{
	if (KeyEvent.GetKey().IsGamepadKey())
	{
		if (!InputState->HasGamepadNavigation())
		{
			return FReply::Unhandled();
		}
		InputState->ApplyGamepadButton(KeyEvent, false);
		return ConsumeUnless(ModuleManager->GetProperties().IsGamepadInputShared());
	}

	// Always recorded: a key let through on its way down may still be down in ImGui.
	InputState->SetKeyState(KeyEvent, false);
	CopyModifierKeys(KeyEvent);
	return ConsumeUnless(ModuleManager->GetProperties().IsKeyboardInputShared());
}

FReply UImGuiInputHandler::OnAnalogValueChanged(const FAnalogInputEvent& AnalogInputEvent)
{
	if (!AnalogInputEvent.GetKey().IsGamepadKey() || !InputState->HasGamepadNavigation())
	{
		return FReply::Unhandled();
	}
	InputState->ApplyGamepadAxis(AnalogInputEvent, AnalogInputEvent.GetAnalogValue());
	return ConsumeUnless(ModuleManager->GetProperties().IsGamepadInputShared());
}

FReply UImGuiInputHandler::OnMouseButtonDown(const FPointerEvent& MouseEvent)
{
	// A touch arrives as a button too; the touch functions record it.
	if (MouseEvent.IsTouchEvent())
	{
		return FReply::Unhandled();
	}
	InputState->SetMouseButtonState(MouseEvent, true);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnMouseButtonDoubleClick(const FPointerEvent& MouseEvent)
{
	InputState->SetMouseButtonState(MouseEvent, true);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnMouseButtonUp(const FPointerEvent& MouseEvent)
{
	if (MouseEvent.IsTouchEvent())
	{
		return FReply::Unhandled();
	}
	InputState->SetMouseButtonState(MouseEvent, false);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnMouseWheel(const FPointerEvent& MouseEvent)
{
	InputState->AddWheelDelta(MouseEvent.GetWheelDelta());
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnMouseMove(const FVector2D& MousePosition)
{
	InputState->SetMousePosition(MousePosition);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnMouseMove(const FVector2D& MousePosition, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.IsTouchEvent())
	{
		return FReply::Unhandled();
	}
	return OnMouseMove(MousePosition);
}

FReply UImGuiInputHandler::OnTouchStarted(const FVector2D& CursorPosition, const FPointerEvent&)
{
	InputState->SetTouchHeld(true);
	InputState->SetTouchPosition(CursorPosition);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnTouchMoved(const FVector2D& CursorPosition, const FPointerEvent&)
{
	InputState->SetTouchPosition(CursorPosition);
	return FReply::Handled();
}

FReply UImGuiInputHandler::OnTouchEnded(const FVector2D&, const FPointerEvent&)
{
	// The position stays: ImGui sees the release where the touch was.
	InputState->SetTouchHeld(false);
	return FReply::Handled();
}

void UImGuiInputHandler::OnKeyboardInputEnabled()
{
	bKeyboardInputEnabled = true;
}

void UImGuiInputHandler::OnKeyboardInputDisabled()
{
	if (bKeyboardInputEnabled)
	{
		bKeyboardInputEnabled = false;
		InputState->ReleaseKeyboard();
	}
}

void UImGuiInputHandler::OnGamepadInputEnabled()
{
	bGamepadInputEnabled = true;
}

void UImGuiInputHandler::OnGamepadInputDisabled()
{
	if (bGamepadInputEnabled)
	{
		bGamepadInputEnabled = false;
		InputState->ReleaseGamepad();
	}
}

void UImGuiInputHandler::OnMouseInputEnabled()
{
	if (!bMouseInputEnabled)
	{
		bMouseInputEnabled = true;
		UpdateInputStatePointer();
	}
}

void UImGuiInputHandler::OnMouseInputDisabled()
{
	if (bMouseInputEnabled)
	{
		bMouseInputEnabled = false;
		InputState->ReleaseMouse();
		UpdateInputStatePointer();
	}
}

void UImGuiInputHandler::CopyModifierKeys(const FInputEvent& InputEvent)
{
	InputState->SetControlDown(InputEvent.IsControlDown());
	InputState->SetShiftDown(InputEvent.IsShiftDown());
	InputState->SetAltDown(InputEvent.IsAltDown());
}

bool UImGuiInputHandler::IsConsoleEvent(const FKeyEvent& KeyEvent) const
{
	// With a modifier the console key is an ordinary key (a character on some layouts).
	const FModifierKeysState& Modifiers = KeyEvent.GetModifierKeys();
	if (Modifiers.IsShiftDown() || Modifiers.IsControlDown() || Modifiers.IsAltDown() || Modifiers.IsCommandDown())
	{
		return false;
	}
	const UInputSettings* InputSettings = UInputSettings::GetInputSettings();
	return InputSettings && InputSettings->ConsoleKeys.Contains(KeyEvent.GetKey());
}

bool UImGuiInputHandler::IsStopPlaySessionEvent(const FKeyEvent& KeyEvent) const
{
#if WITH_EDITOR
	if (!StopPlaySessionCommandInfo.IsValid())
	{
		return false;
	}

	const FInputChord Chord(KeyEvent.GetKey(), KeyEvent.IsShiftDown(), KeyEvent.IsControlDown(), KeyEvent.IsAltDown(),
		KeyEvent.IsCommandDown());
	if (!StopPlaySessionCommandInfo->HasActiveChord(Chord))
	{
		return false;
	}

	// Without the play-world command list nothing can stop a session: the key is ImGui's.
	const TSharedPtr<FUICommandList>& PlayWorldActions = FPlayWorldCommands::GlobalPlayWorldActions;
	return PlayWorldActions.IsValid() && PlayWorldActions->CanExecuteAction(StopPlaySessionCommandInfo.ToSharedRef());
#else
	return false;
#endif
}

bool UImGuiInputHandler::IsToggleInputEvent(const FKeyEvent& KeyEvent) const
{
	const FImGuiKeyInfo& KeyInfo = ModuleManager->GetSettings().GetToggleInputKey();
	// An empty key never equals a real one, so an unset toggle key never matches.
	return KeyEvent.GetKey() == KeyInfo.Key
		&& MeetsCondition(KeyInfo.Shift, KeyEvent.IsShiftDown())
		&& MeetsCondition(KeyInfo.Ctrl, KeyEvent.IsControlDown())
		&& MeetsCondition(KeyInfo.Alt, KeyEvent.IsAltDown())
		&& MeetsCondition(KeyInfo.Cmd, KeyEvent.IsCommandDown());
}

bool UImGuiInputHandler::HasImGuiActiveItem() const
{
	const FImGuiContextProxy* ContextProxy = ModuleManager->GetContextManager().GetContextProxy(ContextIndex);
	return ContextProxy && ContextProxy->HasActiveItem();
}

void UImGuiInputHandler::Initialize(FImGuiModuleManager* InModuleManager, UGameViewportClient* InGameViewport,
	int32 InContextIndex)
{
	ModuleManager = InModuleManager;
	GameViewport = InGameViewport;
	ContextIndex = InContextIndex;

	FImGuiContextProxy* ContextProxy = ModuleManager->GetContextManager().GetContextProxy(ContextIndex);
	checkf(ContextProxy, TEXT("Missing context during initialization of input handler: ContextIndex = %d"), ContextIndex);
	InputState = &ContextProxy->GetInputState();

	// Weak bindings: a released handler that the garbage collector took is skipped.
	ModuleManager->GetPostImGuiUpdateEvent().AddUObject(this, &UImGuiInputHandler::OnPostImGuiUpdate);
	FImGuiModuleSettings& Settings = ModuleManager->GetSettings();
	if (!Settings.OnUseSoftwareCursorChanged.IsBoundToObject(this))
	{
		Settings.OnUseSoftwareCursorChanged.AddUObject(this, &UImGuiInputHandler::OnSoftwareCursorChanged);
	}

#if WITH_EDITOR
	StopPlaySessionCommandInfo =
		FInputBindingManager::Get().FindCommandInContext(FName(TEXT("PlayWorld")), FName(TEXT("StopPlaySession")));
#endif
	if (!StopPlaySessionCommandInfo.IsValid())
	{
		UE_LOG(LogImGuiInputHandler, Warning,
			TEXT("Couldn't find 'StopPlaySession' in context 'PlayWorld'. PIE feature allowing execution of stop command in ImGui input mode will be disabled."));
	}
}

void UImGuiInputHandler::UpdateInputStatePointer()
{
	InputState->SetDrawMouseCursor(bMouseInputEnabled && ModuleManager->GetSettings().UseSoftwareCursor());
}

void UImGuiInputHandler::OnPostImGuiUpdate()
{
	InputState->ClearFrameInput();

	const FImGuiModuleProperties& Properties = ModuleManager->GetProperties();
	InputState->SetKeyboardNavigation(Properties.IsKeyboardNavigationEnabled());
	InputState->SetGamepadNavigation(Properties.IsGamepadNavigationEnabled());

	bool bGamepadAttached = false;
	if (FSlateApplication::IsInitialized())
	{
		const TSharedPtr<GenericApplication>& PlatformApplication = FSlateApplication::Get().GetPlatformApplication();
		bGamepadAttached = PlatformApplication.IsValid() && PlatformApplication->IsGamepadAttached();
	}
	InputState->SetGamepadAttached(bGamepadAttached);
}

void UImGuiInputHandler::OnSoftwareCursorChanged(bool)
{
	// The setting is read again, and the mouse must be over the widget for the cursor to show.
	UpdateInputStatePointer();
}

void UImGuiInputHandler::BeginDestroy()
{
	Super::BeginDestroy();

	// After a shutdown or a reload the settings this handler bound to are gone with their manager.
	if (ModuleManager && ModuleManager == ImGuiModuleManager)
	{
		ModuleManager->GetSettings().OnUseSoftwareCursorChanged.RemoveAll(this);
	}
}
