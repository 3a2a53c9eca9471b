// FEngineLoop: the host's engine loop, as the engine's executable runs it.
//
//   FEngineLoop Loop;
//   int32 ExitCode = Loop.PreInit(Options);   // project, config, log, modules, Slate
//   if (ExitCode == 0) ExitCode = Loop.Init(); // engine, project modules, PIE, -ExecCmds
//   while (ExitCode == 0 && !Loop.ShouldExit()) Loop.Tick();
//   Loop.Exit();
//
// Run() does all of that. Start-up, in order: the command line and the project (its descriptor,
// configuration and log file Saved/Logs/Tarnwick.log), the engine modules, modules of the phases
// EarliestPossible and PostConfigInit, Slate with the SDL renderer, modules of PreDefault, Default
// and PostDefault, the editor modules (editor runs), the engine (UGameEngine with -game, else the
// editor engine) and its worlds, modules of PostEngineInit, the rendering thread, the
// Play-In-Editor session of -PIE=, the project settings page of -ProjectSettings (a window named
// "ProjectSettings" beside the viewports), the commands of -ExecCmds=, and the check of the input
// script's viewports.
//
// One frame (Tick): GFrameNumber grows by one; platform events (SDL in window runs) and the
// script's events of this frame reach FSlateApplication, and with -RecordInput= are written down
// as they go; the engine ticks every world (editor first, then PIE or game worlds);
// FSlateApplication::Tick paints and hands the frame to the renderer, which draws offscreen
// windows on the rendering thread while the next frame runs; in window runs new SDL windows are
// put where their Slate windows are and the real pointer takes Slate's cursor and mouse lock;
// requested screenshots are written (after the frame is drawn); every GarbageCollectionInterval
// frames the garbage collector runs (after the frames in flight are drawn). Headless and recorded
// runs step the clock by a fixed time; a recorded window run waits out the rest of each frame's
// time. Before each frame the loop waits out what t.MaxFPS leaves of the frame's time (FFramePacer):
// window runs start with a cap of 60 frames a second, or -MaxFPS=, headless runs with none.
//
// Exit: each game viewport's last frame into the -Screenshot= folder, the Play-In-Editor session
// ended, the rendering thread stopped, the engine shut down, Slate shut down with its renderer and
// platform, then (as in the engine, with Slate gone) modules shut down in reverse order of loading,
// and a last garbage collection. A run that a signal asked to end (SIGTERM, SIGINT, SIGHUP; see
// FHostSignals) ends after its frame in the same way, its log's last line naming the signal, and
// returns 128 + the signal's number.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "FramePacer.h"
#include "HostOptions.h"
#include "HostViewport.h"
#include "InputScript.h"
#include "ProjectDescriptor.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

class FHostProjectSettings;
class FHostPlatformApplication;
class FInputRecorder;
class FOutputDeviceFile;
class FSDLEventPump;
class FScriptedItemInput;
class FSDLSystemCursor;
class FSlateSDLRenderer;
class SWindow;
class UEngine;

class FEngineLoop
{
public:
	static constexpr int32 GarbageCollectionInterval = 60;
	static constexpr float DefaultHeadlessDeltaTime = 1.0f / 60.0f;

	FEngineLoop();
	~FEngineLoop();

	FEngineLoop(const FEngineLoop&) = delete;
	FEngineLoop& operator=(const FEngineLoop&) = delete;

	// Parses the arguments and runs; the process's exit code (2 for a refused command line, project
	// descriptor or input script, 1 for a project module that does not load or a screenshot that is
	// not written, with the message on stderr; 128 + N for a run that signal N asked to end).
	static int32 RunWithArgs(int32 ArgC, const char* const* ArgV);

	// PreInit, Init, frames until ShouldExit, Exit.
	int32 Run(const FHostOptions& InOptions);

	// Each returns 0 when the run can go on, else the exit code; Exit is still to be called.
	int32 PreInit(const FHostOptions& InOptions);
	int32 Init();
	void Tick();
	bool ShouldExit() const;
	void Exit();

	// Asks the run to end after the current frame.
	void RequestExit() { bExitRequested = true; }

	UEngine* GetEngine() const { return Engine; }
	FSlateSDLRenderer* GetRenderer() const { return Renderer.Get(); }
	const FHostOptions& GetOptions() const { return Options; }
	const FProjectDescriptor& GetProject() const { return Project; }
	// Frames run so far.
	int32 GetFrameCount() const { return FrameCount; }
	// The game viewports shown in windows, refreshed every frame.
	const TArray<FHostViewport>& GetViewports() const { return Viewports; }
	const FHostViewport* FindViewport(const FString& ContextName) const { return FHostViewport::Find(Viewports, ContextName); }
	// The pointer of a window run (null headless).
	const FSDLSystemCursor* GetSystemCursor() const { return SystemCursor.Get(); }
	// The modules this run loaded, in order.
	const TArray<FName>& GetLoadedModules() const { return LoadedModules; }
	const FString& GetLogFilename() const { return LogFilename; }
	// Writes the viewport's last frame as a PNG file; false when it has none.
	bool SaveScreenshot(const FHostViewport& Viewport, const FString& Filename) const;

	// What holds the frames to t.MaxFPS; tests give it a clock of their own.
	FFramePacer& GetFramePacer() { return FramePacer; }

	// The project settings page of -ProjectSettings, while it is open.
	FHostProjectSettings* GetProjectSettings() const { return ProjectSettings.Get(); }

	// The editor modules loaded by name, when they exist, at the editor's phase.
	static const TCHAR* const EditorModuleNames[4];

private:
	bool ResolveProjectFile(FString& OutProjectFile, FString& OutError) const;
	void StartLogFile();
	void LoadEngineModules();
	// False, with the error logged, when a module of the project or of one of its plugins does not load.
	bool LoadModulesForPhase(ELoadingPhase Phase);
	void LoadEditorModules();
	// Loads a module by name; a failure is logged, and the caller decides whether the run goes on.
	bool LoadModuleLogged(const FName ModuleName, const TCHAR* Why);
	int32 CreateEngine();
	bool StartPlayInEditor(int32 NumInstances);
	// A script's Editor play: the editor's Play button asks for a session of the run's instances.
	void PressPlay(const FInputScriptEvent& Event);
	void EndPlayInEditor();
	void RunExecCmds();
	// -ProjectSettings: the page's window, listed among the viewports.
	bool OpenProjectSettings();
	void CloseProjectSettings();
	void RefreshViewports();
	// Places the game viewport windows side by side on the desktop, so every script position
	// lands in its own window.
	void ArrangeWindows();
	int32 CheckScriptViewports() const;
	void DispatchScriptEvents();
	// Hands one pixel event (of the script or of an item line) to Slate.
	void DispatchInputEvent(const FInputScriptEvent& Event, const FHostViewport& Viewport);
	// The item lines' pixel events due by this frame.
	void DispatchPendingItemEvents();
	// Runs an item line, an expect or a wait-until; false when the script cannot go on this frame.
	bool RunItemLine(const FInputScriptEvent& Event, int32 EventIndex, const FHostViewport& Viewport);
	// The script stops at the line for up to Frames frames; the run lasts long enough for it.
	void HoldScriptAt(const FInputScriptEvent& Event, int32 EventIndex, int32 Frames, int32& OutHeldEvent);
	// The script goes on after the held line: later lines count from this frame.
	void ResumeScriptAfter(const FInputScriptEvent& Event);
	// A script line that failed at run time ends the run with exit code 1.
	void FailScript(const FInputScriptEvent& Event, const FString& Problem);
	// A screenshot that is not written ends the run, with exit code 1.
	void SaveScreenshotOrFail(const FHostViewport& Viewport, const FString& Filename);
	void WriteFinalScreenshots();
	FString GetScreenshotDir() const;

	FHostOptions Options;
	FProjectDescriptor Project;
	FInputScript Script;
	int32 NextScriptEvent = 0;
	// Added to the frame of every line after a wait-until that ended late.
	int32 ScriptFrameShift = 0;
	// The wait-until line being waited on and the frame it began in, or INDEX_NONE.
	int32 WaitingEvent = INDEX_NONE;
	// The item action waiting for its item to scroll into view, or INDEX_NONE (since WaitStartFrame).
	int32 ScrollingEvent = INDEX_NONE;
	int32 WaitStartFrame = 0;
	// The run lasts until the script's last line (no -Frames=), which a wait-until moves.
	bool bFrameLimitFromScript = false;
	// Item lines and expectations, while the script has any.
	TUniquePtr<FScriptedItemInput> ItemInput;
	// The pixel events item lines have still to deliver, with their frames.
	TArray<FInputScriptEvent> PendingItemEvents;
	// Screenshots the script asked for this frame: the viewport's name and the file.
	TArray<TPair<FString, FString>> PendingScreenshots;

	TSharedPtr<FSlateSDLRenderer> Renderer;
	TSharedPtr<FHostPlatformApplication> PlatformApplication;
	TUniquePtr<FSDLEventPump> EventPump;
	TUniquePtr<FHostProjectSettings> ProjectSettings;
	TUniquePtr<FSDLSystemCursor> SystemCursor;
	// -RecordInput=: what the run's input was, as an input script.
	TUniquePtr<FInputRecorder> Recorder;
	TUniquePtr<FOutputDeviceFile> LogFile;
	FString LogFilename;
	UEngine* Engine = nullptr;
	TArray<FHostViewport> Viewports;
	TArray<FName> LoadedModules;

	// The exit code of a run that started and then failed (0 while nothing did).
	int32 FailureExitCode = 0;
	// The signal that asked the run to end (FHostSignals), as Exit found it; 0 for none.
	int32 ExitSignal = 0;
	int32 FrameCount = 0;
	int32 FrameLimit = 0;
	bool bWindowed = false;
	bool bExitRequested = false;
	bool bPreInitDone = false;
	bool bExited = false;
	bool bRenderingThreadStarted = false;
	bool bPlayInEditor = false;
	double LastFrameTime = 0.0;
	FFramePacer FramePacer;
	// The clock's step per frame: -FixedDeltaTime=, else 1/60 s headless or recording; 0 measures it.
	float FrameStep = 0.0f;
};
