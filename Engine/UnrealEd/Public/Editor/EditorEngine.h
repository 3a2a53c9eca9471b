// UEditorEngine: the engine of the editor. It owns the editor world (world context of type Editor,
// without a game viewport of its own) and runs Play-In-Editor sessions: each session plays N
// instances, numbered from 0, each with its game instance, PIE world context and world, local player
// and player controller, and a game viewport in its own window.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Math/IntPoint.h"
#include "Misc/Optional.h"

class UGameInstance;
class UWorld;

// What a Play-In-Editor session is asked to play.
struct FRequestPlaySessionParams
{
	// Instances to play, numbered from 0; at least one is played.
	int32 NumInstances = 1;
	// Client size of each instance's window and viewport.
	FIntPoint WindowSize = FIntPoint(1280, 720);
};

class UNREALED_API UEditorEngine : public UEngine
{
	DECLARE_CLASS_BODY(UEditorEngine, UEngine)

public:
	UEditorEngine();

	// Starts the editor: GIsEditor, GEngine and GEditor, and the editor world context with its world,
	// which becomes GWorld.
	virtual void Init() override;
	// Ends a running session, then tears the engine down; GEditor is cleared.
	virtual void PreExit() override;

	// One editor frame: first a requested end of the session, then a queued session start, then the
	// worlds tick: the editor world first, then each PIE world in instance order.
	virtual void Tick(float DeltaSeconds, bool bIdleMode) override;

	FWorldContext& GetEditorWorldContext();
	// The PIE context of the instance; null when it does not play.
	FWorldContext* GetPIEWorldContext(int32 WorldPIEInstance = 0);

	// Queues a session to start at the next Tick (the way menus and console commands start one).
	void RequestPlaySession(const FRequestPlaySessionParams& InParams);
	void CancelRequestPlaySession();
	bool IsPlaySessionRequestQueued() const { return PlaySessionRequest.IsSet(); }
	// Starts the queued session now, if there is one.
	void StartQueuedPlaySessionRequest();

	// Starts a session now: for each instance a game instance with its PIE world context and world,
	// the viewport client and local player, a window added to the Slate application (when it runs)
	// holding the viewport, and play begun. GameViewport names each new viewport while it is
	// announced (UGameViewportClient::OnViewportCreated) and the last one afterwards. A session
	// already running is left alone (warning, false).
	bool StartPlayInEditorSession(const FRequestPlaySessionParams& InParams);
	// The same with NumInstances instances and windows of the default size.
	bool StartPlayInEditorSession(int32 NumInstances);

	// A session plays, or one is queued to start.
	bool IsPlaySessionInProgress() const { return PlayWorld != nullptr || IsPlaySessionRequestQueued(); }
	// Instances the running session plays (0 without one).
	int32 GetNumPlayInEditorInstances() const;

	// Asks for the session to end at the next Tick: what the stop command does, so that the session's
	// windows are not destroyed under the input event that stops it.
	void RequestEndPlayMap();
	bool ShouldEndPlayMap() const { return bRequestEndPlayMapQueued; }
	// Ends the session now: the viewports close, their windows leave the Slate application, the game
	// instances shut down (local players, PIE worlds and world contexts go), GWorld is the editor
	// world again, and garbage is collected. Without a session it does nothing.
	void EndPlayMap();

	// The world of PIE instance 0 while a session plays; null otherwise.
	UWorld* PlayWorld = nullptr;

private:
	void StartPlayInEditorInstance(int32 PIEInstance, const FRequestPlaySessionParams& InParams);

	TOptional<FRequestPlaySessionParams> PlaySessionRequest;
	bool bRequestEndPlayMapQueued = false;
};

// The running editor engine; null outside the editor.
extern UNREALED_API UEditorEngine* GEditor;
