// The engine's view of a surface that shows a world (FViewport) and the object that owns what it
// shows and takes its input (FViewportClient).
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GenericPlatform/ICursor.h"
#include "InputCoreTypes.h"

class FViewport;
class UWorld;

// A key event as the viewport hands it to its client.
struct FInputKeyEventArgs
{
	FInputKeyEventArgs(FViewport* InViewport, int32 InControllerId, FKey InKey, EInputEvent InEvent,
		float InAmountDepressed = 1.0f, bool bInIsTouchEvent = false)
		: Viewport(InViewport), ControllerId(InControllerId), Key(InKey), Event(InEvent)
		, AmountDepressed(InAmountDepressed), bIsTouchEvent(bInIsTouchEvent)
	{
	}

	bool IsGamepad() const { return Key.IsGamepadKey(); }

	FViewport* Viewport;
	int32 ControllerId;
	FKey Key;
	EInputEvent Event;
	float AmountDepressed;
	bool bIsTouchEvent;
};

// Receives what reaches a viewport once no widget took it. Each input call answers whether it
// consumed the event.
class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;

	virtual bool InputKey(const FInputKeyEventArgs& EventArgs) { return false; }
	virtual bool InputChar(FViewport* Viewport, int32 ControllerId, TCHAR Character) { return false; }
	virtual bool InputAxis(FViewport* Viewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples = 1, bool bGamepad = false)
	{
		return false;
	}
	virtual void MouseMove(FViewport* Viewport, int32 X, int32 Y) {}

	// The world the client shows, if any; a viewport of a game world takes the mouse on a click.
	virtual UWorld* GetWorld() const { return nullptr; }
	// How a click takes the mouse (see EMouseCaptureMode).
	virtual EMouseCaptureMode CaptureMouseOnClick() { return EMouseCaptureMode::CapturePermanently; }
	// The cursor the client shows at a point of the viewport; None while the game hides it.
	virtual EMouseCursor::Type GetCursor(FViewport* Viewport, int32 X, int32 Y) { return EMouseCursor::Default; }
	// Whether a captured mouse is also locked to the viewport.
	virtual bool LockDuringCapture() { return true; }
	// Whether a cursor the game shows is hidden while the viewport holds the mouse (its moves then
	// arrive as raw deltas, and the cursor comes back where it was).
	virtual bool HideCursorDuringCapture() const { return false; }
};

// A surface that shows a world: its size in pixels and whether its window is the one in front.
class ENGINE_API FViewport
{
public:
	explicit FViewport(FViewportClient* InViewportClient) : ViewportClient(InViewportClient) {}
	virtual ~FViewport() = default;

	FViewport(const FViewport&) = delete;
	FViewport& operator=(const FViewport&) = delete;

	virtual FIntPoint GetSizeXY() const = 0;

	// Whether the window that holds this viewport is the active (foreground) window.
	virtual bool IsForegroundWindow() const = 0;

	FViewportClient* GetClient() const { return ViewportClient; }

protected:
	FViewportClient* ViewportClient;
};
