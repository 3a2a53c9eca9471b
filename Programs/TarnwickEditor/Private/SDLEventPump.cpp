/*
 * Drains SDL's event queue and passes each event on to Slate as host input events. After
 * Initialize, PumpEvents feeds every event to HandleEvent, which translates it, updates the pump's
 * own state, then records and dispatches the translated inputs. Two arrays carry state between
 * events: a controller's position in Controllers is its controller id, and a finger's position in
 * ActiveFingers is its touch index. Translation reads both through the lookup methods, so the
 * order of translating and updating matters.
 */
#include "SDLEventPump.h"

#include "Containers/StringConv.h"
#include "Framework/Application/SlateApplication.h"
#include "HostInput.h"
#include "HostPlatformApplication.h"
#include "HostViewport.h"
#include "HostPlatformApplication.h"
#include "InputRecorder.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

DEFINE_LOG_CATEGORY_STATIC(LogHostInput, Log, All);

EMouseButtons::Type FSDLEventPump::ToMouseButton(uint8 Button)
{
	switch (Button)
	{
	case SDL_BUTTON_LEFT: return EMouseButtons::Left;
	case SDL_BUTTON_MIDDLE: return EMouseButtons::Middle;
	case SDL_BUTTON_RIGHT: return EMouseButtons::Right;
	case SDL_BUTTON_X1: return EMouseButtons::Thumb01;
	case SDL_BUTTON_X2: return EMouseButtons::Thumb02;
	default: return EMouseButtons::Invalid;
	}
}

// Face buttons map by position rather than letter, so A becomes the bottom button. Buttons without
// a counterpart here give an invalid key.
FKey FSDLEventPump::ToGamepadButton(uint8 Button)
{
	switch (Button)
	{
	case SDL_CONTROLLER_BUTTON_A: return EKeys::Gamepad_FaceButton_Bottom;
	case SDL_CONTROLLER_BUTTON_B: return EKeys::Gamepad_FaceButton_Right;
	case SDL_CONTROLLER_BUTTON_X: return EKeys::Gamepad_FaceButton_Left;
	case SDL_CONTROLLER_BUTTON_Y: return EKeys::Gamepad_FaceButton_Top;
	case SDL_CONTROLLER_BUTTON_BACK: return EKeys::Gamepad_Special_Left;
	case SDL_CONTROLLER_BUTTON_START: return EKeys::Gamepad_Special_Right;
	case SDL_CONTROLLER_BUTTON_LEFTSTICK: return EKeys::Gamepad_LeftThumbstick;
	case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return EKeys::Gamepad_RightThumbstick;
	case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return EKeys::Gamepad_LeftShoulder;
	case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return EKeys::Gamepad_RightShoulder;
	case SDL_CONTROLLER_BUTTON_DPAD_UP: return EKeys::Gamepad_DPad_Up;
	case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return EKeys::Gamepad_DPad_Down;
	case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return EKeys::Gamepad_DPad_Left;
	case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return EKeys::Gamepad_DPad_Right;
	default: return EKeys::Invalid;
	}
}

bool FSDLEventPump::ToGamepadAxis(uint8 Axis, int16 RawValue, FKey& OutKey, float& OutValue)
{
	// The two halves of the range differ by one, so each has its own divisor: -32768 gives exactly
	// -1 and 32767 exactly 1.
	const float Value = RawValue < 0 ? RawValue / 32768.0f : RawValue / 32767.0f;
	switch (Axis)
	{
	case SDL_CONTROLLER_AXIS_LEFTX: OutKey = EKeys::Gamepad_LeftX; OutValue = Value; return true;
	// SDL reports a stick pushed fully up as -32768; negating turns that into +1, the engine's up.
	// Triggers only run from 0 upwards and keep their sign.
	case SDL_CONTROLLER_AXIS_LEFTY: OutKey = EKeys::Gamepad_LeftY; OutValue = -Value; return true;
	case SDL_CONTROLLER_AXIS_RIGHTX: OutKey = EKeys::Gamepad_RightX; OutValue = Value; return true;
	case SDL_CONTROLLER_AXIS_RIGHTY: OutKey = EKeys::Gamepad_RightY; OutValue = -Value; return true;
	case SDL_CONTROLLER_AXIS_TRIGGERLEFT: OutKey = EKeys::Gamepad_LeftTriggerAxis; OutValue = Value; return true;
	case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: OutKey = EKeys::Gamepad_RightTriggerAxis; OutValue = Value; return true;
	default: return false;
	}
}

FSDLEventPump::FSDLEventPump(FSlateSDLRenderer& InRenderer, FHostPlatformApplication& InPlatform)
	: Renderer(InRenderer)
	, Platform(InPlatform)
{
}

FSDLEventPump::~FSDLEventPump()
{
	// Controllers are closed before the subsystem that owns them shuts down.
	for (const TPair<int32, _SDL_GameController*>& Controller : Controllers)
	{
		SDL_GameControllerClose(Controller.Value);
	}
	Controllers.Empty();
	if (bInitialized)
	{
		SDL_StopTextInput();
		SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
	}
}

bool FSDLEventPump::Initialize()
{
	if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
	{
		UE_LOG(LogHostInput, Error, TEXT("SDL events are not available: %s"), UTF8_TO_TCHAR(SDL_GetError()));
		return false;
	}
	// Only the event subsystem is essential. Without controller support the run goes on with a
	// warning.
	if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
	{
		UE_LOG(LogHostInput, Warning, TEXT("No game controller support: %s"), UTF8_TO_TCHAR(SDL_GetError()));
		SDL_InitSubSystem(SDL_INIT_EVENTS);
	}
	// SDL sends typed text as events only while text input is started.
	SDL_StartTextInput();
	// Until this is set, PumpEvents does nothing and the destructor leaves SDL's subsystems alone.
	bInitialized = true;
	return true;
}

void FSDLEventPump::PumpEvents(const TArray<FHostViewport>& Viewports)
{
	if (!bInitialized)
	{
		return;
	}
	SDL_Event Event;
	while (SDL_PollEvent(&Event))
	{
		HandleEvent(Event, Viewports);
	}
}

// Goes from SDL's window id to the SDL window, then looks for the viewport whose render target
// draws into it. The result points into Viewports, so it is valid only as long as that array is
// unchanged. Null means the window is gone or shows no viewport.
const FHostViewport* FSDLEventPump::FindViewportOfWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId) const
{
	SDL_Window* SDLWindow = SDL_GetWindowFromID(WindowId);
	if (!SDLWindow)
	{
		return nullptr;
	}
	for (const FHostViewport& Viewport : Viewports)
	{
		const FSlateSDLRenderTarget* Target = Viewport.Window.IsValid() ? Renderer.FindRenderTarget(*Viewport.Window) : nullptr;
		if (Target && Target->GetSDLWindow() == SDLWindow)
		{
			return &Viewport;
		}
	}
	return nullptr;
}

void FSDLEventPump::HandleEvent(const SDL_Event& Event, const TArray<FHostViewport>& Viewports)
{
	// Translated in the state the event arrives in: the controller id of a controller being
	// plugged in, the touch index of a finger touching down.
	Translated.Reset();
	// Must come before the switch below. With one controller open, an arriving one is due id 1,
	// which GetNumControllers gives only until it is added; a departing one can be looked up only
	// until it is removed.
	FInputRecorder::Translate(Event, *this, Viewports, Translated);

	switch (Event.type)
	{
	case SDL_QUIT:
		bQuitRequested = true;
		break;
	case SDL_WINDOWEVENT:
		if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
		{
			CloseWindow(Viewports, Event.window.windowID);
		}
		break;
	case SDL_CONTROLLERDEVICEADDED:
	case SDL_CONTROLLERDEVICEREMOVED:
		HandleControllerDevice(Event);
		break;
	case SDL_FINGERDOWN:
		// Called for its side effect: it reserves the index that GetNextTouchIndex announced
		// during translation.
		TouchIndexOf(Event.tfinger.fingerId, true);
		break;
	case SDL_DISPLAYEVENT:
		HandleDisplayEvent();
		break;
	default:
		break;
	}

	for (const FInputScriptEvent& Input : Translated)
	{
		// Recording comes before dispatch and does not depend on it, so an input whose context
		// matches no viewport is still recorded.
		if (Recorder)
		{
			Recorder->Record(Input, Viewports);
		}
		FSlateApplication& Application = FSlateApplication::Get();
		if (Input.Type == EInputScriptEventType::MouseMove && Application.IsUsingHighPrecisionMouseMovment())
		{
			// In Slate's high-precision mode (SDL's relative mode, where the platform has one) the
			// pointer is held: only the deltas count, which SDL reports in either mode.
			Application.OnRawMouseMove(Event.motion.xrel, Event.motion.yrel);
		}
		else if (const FHostViewport* Viewport = FHostViewport::Find(Viewports, Input.ContextName))
		{
			// FocusOnly lets input move Slate focus without bringing the window to the front;
			// activation follows SDL's own focus events.
			FHostInput::Dispatch(Input, *Viewport, Platform, EHostInputActivation::FocusOnly);
		}
	}

	// The slot is released last, since FindTouchIndex must still know the finger while its lifting
	// is translated. It is marked free rather than removed, so the other fingers keep their
	// indices.
	if (Event.type == SDL_FINGERUP)
	{
		const int32 TouchIndex = FindTouchIndex(Event.tfinger.fingerId);
		if (TouchIndex != INDEX_NONE)
		{
			ActiveFingers[TouchIndex] = -1;
		}
	}
}

void FSDLEventPump::HandleControllerDevice(const SDL_Event& Event)
{
	if (Event.type == SDL_CONTROLLERDEVICEADDED)
	{
		// For an added device, which is a device index; for a removed one it is the instance id.
		// The list is therefore keyed by the instance id, asked for once the controller is open.
		if (_SDL_GameController* Controller = SDL_GameControllerOpen(Event.cdevice.which))
		{
			const int32 InstanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
			Controllers.Add(TPair<int32, _SDL_GameController*>{InstanceId, Controller});
			UE_LOG(LogHostInput, Log, TEXT("Game controller %d connected: %s"), ControllerIdOf(InstanceId),
				UTF8_TO_TCHAR(SDL_GameControllerName(Controller)));
			UpdateGamepadAttached();
		}
		return;
	}

	for (int32 Index = 0; Index < Controllers.Num(); ++Index)
	{
		if (Controllers[Index].Key == Event.cdevice.which)
		{
			SDL_GameControllerClose(Controllers[Index].Value);
			// Later controllers move down one place, and their ids with them: of ids 0, 1 and 2,
			// removing 1 makes the former 2 the new 1.
			Controllers.RemoveAt(Index);
			break;
		}
	}
	UpdateGamepadAttached();
}

void FSDLEventPump::CloseWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId)
{
	FSlateApplication& Application = FSlateApplication::Get();
	const FHostViewport* Viewport = FindViewportOfWindow(Viewports, WindowId);
	// The window is destroyed only if it shows a viewport and another top-level window remains;
	// otherwise the run is asked to end.
	if (Viewport && Application.GetTopLevelWindows().Num() > 1)
	{
		Application.DestroyWindowImmediately(Viewport->Window.ToSharedRef());
	}
	else
	{
		bQuitRequested = true;
	}
}

bool FSDLEventPump::ReadDisplaySize(FIntPoint& OutSize)
{
	SDL_DisplayMode Mode;
	// Display 0 is SDL's primary one. OutSize is written only when the mode is known and at least
	// one pixel each way.
	if (SDL_GetDesktopDisplayMode(0, &Mode) != 0 || Mode.w < 1 || Mode.h < 1)
	{
		UE_LOG(LogHostInput, Warning, TEXT("SDL does not tell the display's size: %s"), UTF8_TO_TCHAR(SDL_GetError()));
		return false;
	}
	OutSize = FIntPoint(Mode.w, Mode.h);
	return true;
}

void FSDLEventPump::HandleDisplayEvent() const
{
	// SDL tells of displays connected, removed or turned; whichever it was, the primary display's
	// size is read again, and the platform announces it if it is another.
	FIntPoint Size;
	// The flag is tested first, so a run with a fixed desktop neither queries SDL nor logs its
	// warning.
	if (bFollowsDisplay && ReadDisplaySize(Size))
	{
		// The cast relies on Slate's platform application being the host's own
		// FHostPlatformApplication.
		static_cast<FHostPlatformApplication&>(*FSlateApplication::Get().GetPlatformApplication()).SetDesktopSize(Size);
	}
}

void FSDLEventPump::UpdateGamepadAttached() const
{
	if (const TSharedPtr<GenericApplication>& Platform = FSlateApplication::Get().GetPlatformApplication())
	{
		// Stays true until the last controller is gone, so unplugging one of two changes nothing.
		Platform->SetGamepadAttached(Controllers.Num() > 0);
	}
}

int32 FSDLEventPump::ControllerIdOf(int32 InstanceId) const
{
	for (int32 Index = 0; Index < Controllers.Num(); ++Index)
	{
		if (Controllers[Index].Key == InstanceId)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 FSDLEventPump::FindTouchIndex(int64 FingerId) const
{
	return ActiveFingers.IndexOfByKey(FingerId);
}

// Has to pick the same slot as TouchIndexOf does when assigning: the first free one, else a new
// one at the end. With fingers 7, -1, 9 that is 1; with 7, 9 it is 2.
int32 FSDLEventPump::GetNextTouchIndex() const
{
	const int32 FreeIndex = ActiveFingers.IndexOfByKey(-1);
	return FreeIndex != INDEX_NONE ? FreeIndex : ActiveFingers.Num();
}

// Looks for the finger itself before any free slot, so a finger already down keeps its index and
// never occupies two. The array does not shrink; it grows only when every slot is taken.
int32 FSDLEventPump::TouchIndexOf(int64 FingerId, bool bAssign)
{
	for (int32 Index = 0; Index < ActiveFingers.Num(); ++Index)
	{
		if (ActiveFingers[Index] == FingerId)
		{
			return Index;
		}
	}
	if (!bAssign)
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < ActiveFingers.Num(); ++Index)
	{
		if (ActiveFingers[Index] == -1)
		{
			ActiveFingers[Index] = FingerId;
			return Index;
		}
	}
	return ActiveFingers.Add(FingerId);
}
