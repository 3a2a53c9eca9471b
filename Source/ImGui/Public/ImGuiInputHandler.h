// The input handler: decides, event by event, what ImGui gets from the engine's input and what the
// game still receives.
//
// Every ImGui widget (one per game viewport) owns one handler and forwards each of its Slate input
// events to it, positions already in the context's ImGui coordinates. The handler writes what ImGui
// should see into the input state of the widget's context, which is copied into ImGui at the next
// frame start. Its reply says who has the event: FReply::Handled() consumes it, FReply::Unhandled()
// lets the engine route it on to the game. Keyboard and gamepad events are consumed unless that
// kind of input is shared with the game (module properties); mouse sharing is the widget's to
// apply. The console key and, in the editor, the key that stops Play-In-Editor always go through
// (the latter unless an ImGui item is active), and the configured toggle key flips input mode.
//
// Game modules may derive from this class and name the subclass in the settings
// (ImGuiInputHandlerClass); every event function is virtual. The widget keeps its handler in the
// root set while it uses it and lets the garbage collector take it afterwards.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Logging/LogMacros.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FImGuiInputState;
class FImGuiModuleManager;
class FUICommandInfo;
class UGameViewportClient;

// The plugin's log category.
IMGUI_API DECLARE_LOG_CATEGORY_EXTERN(LogImGuiInputHandler, Warning, All)

/**
 * Handles input and sends it to the input state, which is copied to the ImGui IO at the beginning of the frame.
 * Implementation of the input handler can be changed in the ImGui project settings by changing ImGuiInputHandlerClass.
 */
class IMGUI_API UImGuiInputHandler : public UObject
{
	DECLARE_CLASS_BODY(UImGuiInputHandler, UObject)

public:
	UImGuiInputHandler();

	virtual FReply OnKeyChar(const FCharacterEvent& CharacterEvent);
	virtual FReply OnKeyDown(const FKeyEvent& KeyEvent);
	virtual FReply OnKeyUp(const FKeyEvent& KeyEvent);
	virtual FReply OnAnalogValueChanged(const FAnalogInputEvent& AnalogInputEvent);

	virtual FReply OnMouseButtonDown(const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDoubleClick(const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FPointerEvent& MouseEvent);
	virtual FReply OnMouseWheel(const FPointerEvent& MouseEvent);
	// The cursor is at MousePosition (ImGui coordinates).
	virtual FReply OnMouseMove(const FVector2D& MousePosition);
	// A move event: touch moves are left to the touch functions, the rest go to the one above.
	virtual FReply OnMouseMove(const FVector2D& MousePosition, const FPointerEvent& MouseEvent);

	virtual FReply OnTouchStarted(const FVector2D& CursorPosition, const FPointerEvent& TouchEvent);
	virtual FReply OnTouchMoved(const FVector2D& CursorPosition, const FPointerEvent& TouchEvent);
	virtual FReply OnTouchEnded(const FVector2D& CursorPosition, const FPointerEvent& TouchEvent);

	// The widget gained or lost keyboard focus (keyboard and gamepad together) or the pointer. A
	// loss releases everything of that kind in ImGui, once per loss.
	virtual void OnKeyboardInputEnabled();
	virtual void OnKeyboardInputDisabled();
	virtual void OnGamepadInputEnabled();
	virtual void OnGamepadInputDisabled();
	virtual void OnMouseInputEnabled();
	virtual void OnMouseInputDisabled();

protected:
	// Control, Shift and Alt of the event into the input state; Command is not copied.
	void CopyModifierKeys(const FInputEvent& InputEvent);

	// One of the engine's console keys, without any modifier.
	bool IsConsoleEvent(const FKeyEvent& KeyEvent) const;
	// The editor's chord that stops Play-In-Editor, while the editor can stop it.
	bool IsStopPlaySessionEvent(const FKeyEvent& KeyEvent) const;
	// The configured toggle key with its modifier conditions met.
	bool IsToggleInputEvent(const FKeyEvent& KeyEvent) const;
	// The context's last frame had an active item (a text field being edited, a dragged slider).
	bool HasImGuiActiveItem() const;

private:
	void Initialize(FImGuiModuleManager* InModuleManager, UGameViewportClient* InGameViewport, int32 InContextIndex);

	void UpdateInputStatePointer();
	void OnPostImGuiUpdate();
	void OnSoftwareCursorChanged(bool);

	void BeginDestroy() override;

	FImGuiInputState* InputState = nullptr;

	bool bMouseInputEnabled = false;
	bool bKeyboardInputEnabled = false;
	bool bGamepadInputEnabled = false;

	FImGuiModuleManager* ModuleManager = nullptr;
	TWeakObjectPtr<UGameViewportClient> GameViewport;
	int32 ContextIndex = -1;

	TSharedPtr<FUICommandInfo> StopPlaySessionCommandInfo;

	friend class FImGuiInputHandlerFactory;
};
