// UGameViewportClient: the engine's side of a game viewport. It owns the viewport widget (an
// SViewport whose content is an overlay ordered by Z-order, under the project's UI scale), its
// FViewport, and its console, and it
// passes on what reaches the viewport: to the console first, then to the player controller.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UnrealClient.h"

class FSceneViewport;
class SOverlay;
class SViewport;
class SWidget;
class SWindow;
class UConsole;
class UGameInstance;
class UWorld;
struct FWorldContext;

class ENGINE_API UGameViewportClient : public UObject, public FViewportClient
{
	DECLARE_CLASS_BODY(UGameViewportClient, UObject)

public:
	UGameViewportClient();
	virtual ~UGameViewportClient() override;

	// Raised on the game thread for every game viewport made, once GEngine->GameViewport names it.
	DECLARE_EVENT(UGameViewportClient, FOnViewportCreated);
	static FOnViewportCreated& OnViewportCreated() { return CreatedDelegate; }

	// Binds the client to a world context (which then names it as its GameViewport) and makes its
	// console.
	virtual void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance, bool bCreateNewAudioDevice = true);

	// Makes the viewport widget (SViewport over an overlay) and the FViewport, sized InSize, and,
	// with a window, puts the widget into the window. Then raises OnViewportCreated: set
	// GEngine->GameViewport first when this is to be the engine's viewport.
	void CreateGameViewport(FIntPoint InSize, const TSharedPtr<SWindow>& InWindow = nullptr);

	// Takes the widget out of its window and drops the viewport.
	void CloseGameViewport();

	// The world of the client's world context.
	virtual UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const { return GameInstance; }

	// The viewport's size in pixels (zero without a viewport).
	void GetViewportSize(FVector2D& ViewportSize) const;

	// The UI scale of the widgets over the game: the user-interface settings' DPI curve at the
	// viewport's size.
	float GetDPIScale() const;

	FViewport* GetViewport() const;
	FSceneViewport* GetGameViewport() const { return SceneViewport.Get(); }
	TSharedPtr<SViewport> GetGameViewportWidget() const;
	TSharedPtr<SWindow> GetWindow() const { return Window.Pin(); }

	// Widgets over the game, in the overlay ordered by Z-order (higher on top; equal Z-orders in
	// the order added).
	virtual void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	virtual void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	// Removes every widget added over the game.
	virtual void RemoveAllViewportWidgets();

	// What reaches the viewport once no widget handled it: the console first, then the player
	// controller of the event's controller id.
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs) override;
	virtual bool InputChar(FViewport* InViewport, int32 ControllerId, TCHAR Character) override;
	virtual bool InputAxis(FViewport* InViewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples = 1, bool bGamepad = false) override;

	// A click into the viewport takes the mouse for the game by this mode; by default on the first
	// press, which the game sees too.
	virtual EMouseCaptureMode CaptureMouseOnClick() override { return MouseCaptureMode; }
	void SetMouseCaptureMode(EMouseCaptureMode InMouseCaptureMode) { MouseCaptureMode = InMouseCaptureMode; }
	// A captured mouse is locked to the viewport by this mode; by default on capture.
	virtual bool LockDuringCapture() override;
	EMouseLockMode GetMouseLockMode() const { return MouseLockMode; }
	void SetMouseLockMode(EMouseLockMode InMouseLockMode) { MouseLockMode = InMouseLockMode; }
	// A game that shows its cursor may have it hidden while the viewport holds the mouse.
	virtual bool HideCursorDuringCapture() const override { return bHideCursorDuringCapture; }
	void SetHideCursorDuringCapture(bool InHideCursorDuringCapture) { bHideCursorDuringCapture = InHideCursorDuringCapture; }
	// None unless the first local player's controller shows the mouse cursor.
	virtual EMouseCursor::Type GetCursor(FViewport* InViewport, int32 X, int32 Y) override;

	// Applies the pending Slate operations of the game instance's local players.
	void ApplyLocalPlayerSlateOperations();

	virtual void BeginDestroy() override;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// The viewport's console; its state is NAME_None while it is closed.
	UConsole* ViewportConsole = nullptr;

private:
	static FOnViewportCreated CreatedDelegate;

	FWorldContext* WorldContext = nullptr;
	UGameInstance* GameInstance = nullptr;
	TSharedPtr<FSceneViewport> SceneViewport;
	TSharedPtr<SViewport> ViewportWidget;
	TSharedPtr<SOverlay> ViewportOverlayWidget;
	TWeakPtr<SWindow> Window;
	EMouseCaptureMode MouseCaptureMode = EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	bool bHideCursorDuringCapture = false;
};
