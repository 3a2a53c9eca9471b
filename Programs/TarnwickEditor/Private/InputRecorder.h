// FInputRecorder: writes what a person does in a window run as an input script (-RecordInput=FILE),
// so that -Input=FILE replays it headless and gives the same pictures. A bug seen by hand becomes a
// reproducible run.
//
// Every SDL event becomes the host's input events once (Translate, which the pump calls); the pump
// dispatches them and the recorder writes them out, each as the script line that makes the host do
// the same, with the frame it was handled in and the viewport whose window it belongs to:
//
//   window focus gained / lost   focus / blur
//   mouse motion, buttons        move X Y, down / up / doubleclick Button X Y (inside the window)
//   wheel                        wheel Delta X Y, at the cursor
//   keys                         keydown / keyup Key by the engine's name; a held key's repeats
//                                are keyrepeat Key (modifiers are keys of their own)
//   text input                   text "..."
//   controllers                  gamepadconnect / gamepaddisconnect, gamepaddown / gamepadup,
//                                gamepadaxis, with the controller id the pump gave it
//   touches                      touchstart / touchmove / touchend Index X Y
//
// A left click, double click or drag that starts on a Dear ImGui item that can be named by a path
// is written as the item's line instead (click "Debug/Demo Window", doubleclick, drag "Window/Slider"
// DX DY in the UI's units), at the frame of its first press, so the recording replays onto a layout
// that moved; the pointer's moves in between are left out. A click is held back for up to
// DoubleClickFrames frames in case it becomes a double click. Elsewhere the mouse is pixels.
//
// Controller events belong to no window: they go to the viewport in front (else the first one).
// Lines of the run's own input script are written as they are delivered, so a recorded run that
// also had -Input= replays both. At the end one screenshot line per viewport marks the last frame:
// a headless replay runs until its script's last frame, so it lasts exactly as long as the
// recording and pictures that frame.
//
// Not written, as the engine never sees them: window events other than focus, keys the engine has
// no name for, mouse buttons it does not know, wheel turns that are only sideways. Closing a window
// is not input: a replay keeps every window. The file is written as the run goes and flushed every
// frame, so a run that crashes leaves its input behind.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "InputScript.h"
#include "Math/Vector2D.h"

#include <cstdio>
#include <string>

class FSDLEventPump;
struct FHostViewport;
struct FInputScriptEvent;
union SDL_Event;

class FInputRecorder
{
public:
	FInputRecorder() = default;
	~FInputRecorder();

	FInputRecorder(const FInputRecorder&) = delete;
	FInputRecorder& operator=(const FInputRecorder&) = delete;

	// Creates the file (and its folder) and writes a header naming the run's command line and its
	// frame time. False, with OutError naming the file, when it cannot be written.
	bool Open(const FString& InFilename, const FString& CommandLine, float FrameSeconds, FString& OutError);
	bool IsOpen() const { return File != nullptr; }
	const FString& GetFilename() const { return Filename; }

	// The events recorded from now on happen in this frame; what was written before is flushed.
	// False, with OutError naming the file and the reason, when it could not be written: the file
	// is closed then and records nothing more.
	bool BeginFrame(int32 InFrame, FString& OutError);

	// Writes one of the host's input events that the pump made of an SDL event, before it is
	// dispatched.
	void Record(const FInputScriptEvent& Event, const TArray<FHostViewport>& Viewports);
	// Writes a line of the run's own input script as it is delivered.
	void Record(const FInputScriptEvent& Event);

	// Writes the last frame's screenshot lines and closes the file; false, with OutError, when what
	// was written did not all reach the file.
	bool Finish(const TArray<FHostViewport>& Viewports, FString& OutError);

	// The script events one SDL event stands for, as the pump hands it on (none for an event that
	// carries no input). Frame and Line are left 0.
	static void Translate(const SDL_Event& Event, const FSDLEventPump& Pump, const TArray<FHostViewport>& Viewports,
		TArray<FInputScriptEvent>& OutEvents);

	// The event as a line of the input script format, without the line break.
	static FString FormatLine(const FInputScriptEvent& Event);

	// How long a click on an item waits for its second click.
	static constexpr int32 DoubleClickFrames = 30;

private:
	void WriteLine(const FInputScriptEvent& Event);
	// Whether the event belongs to the gesture on an item being held back (it is kept then).
	bool HoldInGesture(const FInputScriptEvent& Event, const TArray<FHostViewport>& Viewports);
	// Writes what is held back as it happened, in pixels.
	void FlushGesture();
	void WriteGestureLine(EInputScriptEventType Type, const FVector2D& Delta);

	// A press on an item and what followed it, until its release tells a click from a drag.
	TArray<FInputScriptEvent> Gesture;
	TArray<FString> GesturePath;
	FVector2D GestureUnitScale = FVector2D(1.0f, 1.0f);
	bool bGestureReleased = false;
	bool Flush(FString& OutError);

	FString Filename;
	FILE* File = nullptr;
	int32 Frame = 0;
	// Reused for every event, so a busy mouse does not allocate once warm.
	TArray<FInputScriptEvent> Translated;
	std::string Line;
};
