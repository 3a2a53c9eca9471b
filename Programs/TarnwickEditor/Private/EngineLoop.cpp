#include "EngineLoop.h"

#include "CoreGlobals.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GenericPlatform/DisplayMetrics.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "HostInput.h"
#include "HostPlatformApplication.h"
#include "HostProjectSettings.h"
#include "HostSignals.h"
#include "InputRecorder.h"
#include "ScriptedItemInput.h"
#include "Slate/IViewportItemLocator.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "SDLEventPump.h"
#include "SDLSystemCursor.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWindow.h"

#if TARNWICK_HOST_WITH_EDITOR_ENGINE
#include "Editor/EditorEngine.h"
#endif


#include <cstdio>

DEFINE_LOG_CATEGORY_STATIC(LogHost, Log, All);

// Tried in this order by LoadEditorModules. A name that is not in the build is logged and skipped,
// and one that fails to load does not end the run either.
const TCHAR* const FEngineLoop::EditorModuleNames[4] = {TEXT("Settings"), TEXT("PropertyEditor"), TEXT("EditorStyle"), TEXT("UnrealEd")};

namespace
{
	// The engine's own modules with a module object, in dependency order. They are linked into the
	// host, so each one is registered already; loading starts its module object. (Slate is a
	// library without a module object: FSlateApplication is made by the host.)
	const TCHAR* const CoreModuleNames[] = {TEXT("Core"), TEXT("CoreUObject")};
	// Started later than the core modules: PreInit loads the project's EarliestPossible and
	// PostConfigInit modules between the two lists. Names that do not exist in the build are
	// skipped.
	const TCHAR* const EngineModuleNames[] = {TEXT("InputCore"), TEXT("SlateCore"), TEXT("Engine"), TEXT("SlateRenderer")};

	// What -RasterThreads= starts the run with; read before every frame.
	TAutoConsoleVariable<float> CVarRasterThreads(TEXT("r.Slate.RasterThreads"), 1.0f,
		TEXT("The threads that rasterise each offscreen viewport's frame, 1 to 8; 1 draws on the rendering thread alone."));

	constexpr const TCHAR* LogFileName = TEXT("Tarnwick.log");
	constexpr const TCHAR* ProjectFileName = TEXT("Tarnwick.uproject");
}

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
	// Covers a caller that drives the steps itself and leaves early. After Run this is a second
	// call, which bExited turns into nothing.
	Exit();
}

int32 FEngineLoop::RunWithArgs(int32 ArgC, const char* const* ArgV)
{
	FHostOptions Options;
	FString Error;
	if (!FHostOptions::Parse(ArgC, ArgV, Options, Error))
	{
		UE_LOG(LogHost, Error, TEXT("%s"), *Error);
		std::fprintf(stderr, "%s\n", TCHAR_TO_UTF8(FHostOptions::GetUsage()));
		return FHostOptions::UsageExitCode;
	}
	// A request to exit by signal ends the run as its last frame would; a crash leaves its log.
	FHostSignals::Install();
	FEngineLoop Loop;
	return Loop.Run(Options);
}

int32 FEngineLoop::Run(const FHostOptions& InOptions)
{
	int32 ExitCode = PreInit(InOptions);
	if (ExitCode == 0)
	{
		ExitCode = Init();
	}
	while (ExitCode == 0 && !ShouldExit())
	{
		Tick();
	}
	Exit();
	// A run that started but failed on the way (a screenshot not written) says so at its end.
	if (ExitCode == 0 && ExitSignal != 0)
	{
		return FHostSignals::GetExitCode(ExitSignal);
	}
	return ExitCode != 0 ? ExitCode : FailureExitCode;
}

// --- Start-up ---------------------------------------------------------------------------------------

int32 FEngineLoop::PreInit(const FHostOptions& InOptions)
{
	checkf(!bPreInitDone, TEXT("FEngineLoop::PreInit runs once per loop (frame %d)"), FrameCount);
	bPreInitDone = true;
	Options = InOptions;
	FCommandLine::Set(*Options.ToCommandLine());

	FString ProjectFile;
	FString Error;
	if (!ResolveProjectFile(ProjectFile, Error))
	{
		UE_LOG(LogHost, Error, TEXT("%s"), *Error);
		return FHostOptions::UsageExitCode;
	}
	FPaths::SetProjectFilePath(ProjectFile);
	StartLogFile();
	UE_LOG(LogHost, Log, TEXT("Command line: %s"), FCommandLine::Get());
	UE_LOG(LogHost, Log, TEXT("Project: %s"), *ProjectFile);

	if (!Project.Load(ProjectFile, Error))
	{
		UE_LOG(LogHost, Error, TEXT("%s"), *Error);
		return FHostOptions::UsageExitCode;
	}
	Project.ResolvePluginModules(FPaths::ProjectDir());
	// A project whose modules were built against this build from a folder of its own
	// (-DTARNWICK_ENGINE_BUILD) has them in its Binaries folder; the host's own folder comes first.
	FModuleManager::Get().AddModuleSearchPath(FPaths::Combine(FPaths::ProjectDir(), TEXT("Binaries")));

	if (!Options.InputFile.IsEmpty())
	{
		const FString InputFile = FPaths::ConvertRelativePathToFull(Options.InputFile);
		if (!FInputScript::LoadFromFile(InputFile, Script, Error))
		{
			UE_LOG(LogHost, Error, TEXT("%s"), *Error);
			return FHostOptions::UsageExitCode;
		}
		UE_LOG(LogHost, Log, TEXT("Input script %s: %d events"), *InputFile, Script.GetEvents().Num());
		const bool bExpectsLog = Script.GetEvents().ContainsByPredicate(
			[](const FInputScriptEvent& Event) { return Event.Expectation == EInputScriptExpectation::Log; });
		ItemInput = MakeUnique<FScriptedItemInput>(bExpectsLog);
	}

#if !TARNWICK_HOST_WITH_EDITOR_ENGINE
	// A game build has no editor: it runs the game, as a game's executable does.
	if (!Options.bGame && Options.NumPIEInstances == 0)
	{
		UE_LOG(LogHost, Log, TEXT("This build has no editor; running the game"));
		Options.bGame = true;
	}
#endif
	GIsEditor = !Options.bGame;
	GIsRequestingExit = false;

	// A host killed while it saved a configuration file left the new file beside the old one.
	FFileHelper::DeleteStaleTemporaryFiles(FPaths::ProjectConfigDir());

	// The project's configuration: the engine ini is read now; others are read on first use.
	const FString EngineIni = FConfigCacheIni::GetConfigFilename(TEXT("Engine"));
	if (FPaths::FileExists(EngineIni))
	{
		GConfig->LoadFile(EngineIni);
		UE_LOG(LogHost, Log, TEXT("Configuration: %s"), *EngineIni);
	}
	else
	{
		UE_LOG(LogHost, Warning, TEXT("No project configuration at %s; engine defaults apply"), *EngineIni);
	}

	for (const TCHAR* Name : CoreModuleNames)
	{
		LoadModuleLogged(FName(Name), TEXT("engine"));
	}
	if (!LoadModulesForPhase(ELoadingPhase::EarliestPossible) || !LoadModulesForPhase(ELoadingPhase::PostConfigInit))
	{
		return 1;
	}
	LoadEngineModules();

	// Slate and its renderer: real windows with -Window where a display exists, else offscreen.
	Renderer = MakeShared<FSlateSDLRenderer>(Options.bWindow ? ESlateSDLTargetType::Window : ESlateSDLTargetType::Offscreen);
	Renderer->Initialize();
	bWindowed = Renderer->GetWindowTargetType() == ESlateSDLTargetType::Window;
	if (Options.bWindow && !bWindowed)
	{
		UE_LOG(LogHost, Warning, TEXT("-Window: no display to open windows on; the run is headless"));
	}
	PlatformApplication = MakeShared<FHostPlatformApplication>();
	PlatformApplication->SetUsesWindows(bWindowed);
	FSlateApplication::Create(Renderer, PlatformApplication);
	// A recorded run steps its clock by a fixed time, as its headless replay will: Dear ImGui's
	// timing (double clicks, held keys, animations) then comes out the same.
	const bool bRecording = !Options.RecordInputFile.IsEmpty();
	FrameStep = Options.FixedDeltaTime.IsSet() || !bWindowed || bRecording ? Options.FixedDeltaTime.Get(DefaultHeadlessDeltaTime) : 0.0f;
	if (FrameStep > 0.0f)
	{
		FSlateApplication::Get().SetFixedDeltaTime(FrameStep);
	}
	if (bRecording)
	{
		Recorder = MakeUnique<FInputRecorder>();
		if (!Recorder->Open(Options.RecordInputFile, FCommandLine::Get(), FrameStep, Error))
		{
			UE_LOG(LogHost, Error, TEXT("%s"), *Error);
			return FHostOptions::UsageExitCode;
		}
		UE_LOG(LogHost, Log, TEXT("Recording input to %s"), *Recorder->GetFilename());
	}
	if (bWindowed)
	{
		EventPump = MakeUnique<FSDLEventPump>(*Renderer, *PlatformApplication);
		EventPump->Initialize();
		EventPump->SetRecorder(Recorder.Get());
		SystemCursor = MakeUnique<FSDLSystemCursor>(*Renderer);
	}
	// The desktop is the platform's display, whatever size the viewports have: the one the line
	// gives, else the real display in a window run, else a common monitor.
	FIntPoint Desktop = FHostOptions::DefaultHeadlessDesktop;
	const TCHAR* DesktopSource = TEXT("default");
	if (Options.Desktop.IsSet())
	{
		Desktop = Options.Desktop.GetValue();
		DesktopSource = TEXT("-Desktop=");
	}
	else if (bWindowed && FSDLEventPump::ReadDisplaySize(Desktop))
	{
		DesktopSource = TEXT("the display");
	}
	if (EventPump)
	{
		EventPump->SetFollowsDisplay(!Options.Desktop.IsSet());
	}
	PlatformApplication->SetDesktopSize(Desktop);
	UE_LOG(LogHost, Log, TEXT("Desktop: %d x %d (%s)"), Desktop.X, Desktop.Y, DesktopSource);
	// Headless, a run lasts at least until its script's last frame, so a recorded run replays to its end.
	// With the remote view, a headless run goes on until it is stopped, as a window run does.
	FrameLimit = Options.Frames.IsSet() ? Options.Frames.GetValue()
		: (bWindowed || Options.RemoteViewPort.IsSet() ? 0 : FMath::Max(FHostOptions::DefaultHeadlessFrames, Script.GetLastFrame()));
	bFrameLimitFromScript = !Options.Frames.IsSet() && !bWindowed && !Options.RemoteViewPort.IsSet();

	if (!LoadModulesForPhase(ELoadingPhase::PreDefault) || !LoadModulesForPhase(ELoadingPhase::Default)
		|| !LoadModulesForPhase(ELoadingPhase::PostDefault))
	{
		return 1;
	}
	if (GIsEditor)
	{
		LoadEditorModules();
	}
	return 0;
}

int32 FEngineLoop::Init()
{
	const int32 EngineResult = CreateEngine();
	if (EngineResult != 0)
	{
		return EngineResult;
	}
	// t.MaxFPS and r.Slate.RasterThreads from then on: the console may change them while the run goes.
	Engine->SetMaxFPS(Options.GetMaxFPS(bWindowed));
	if (IConsoleVariable* Variable = CVarRasterThreads.AsVariable())
	{
		Variable->Set(float(Options.GetRasterThreads()));
	}
	if (!LoadModulesForPhase(ELoadingPhase::PostEngineInit))
	{
		return 1;
	}
	FCoreDelegates::OnPostEngineInit.Broadcast();

	StartRenderingThread();
	bRenderingThreadStarted = true;

	if (Options.NumPIEInstances > 0 && !StartPlayInEditor(Options.NumPIEInstances))
	{
		return 1;
	}
	RefreshViewports();
	if (Options.ProjectSettingsSection.IsSet() && !OpenProjectSettings())
	{
		return 1;
	}
	ArrangeWindows();
	RunExecCmds();

	const int32 ScriptResult = CheckScriptViewports();
	if (ScriptResult != 0)
	{
		return ScriptResult;
	}
	// The UI reports its items only when a script aims at them or a recording names them (also
	// after a reload of the plugin: the engine tells the new copy's locator).
	IViewportItemLocator::SetItemsWanted(Script.NeedsItems() || Recorder.IsValid());
	LastFrameTime = FPlatformTime::Seconds();
	UE_LOG(LogHost, Log, TEXT("Started: %s, %d game viewport(s), %s"), GIsEditor ? TEXT("editor") : TEXT("game"),
		Viewports.Num(), FrameLimit > 0 ? *FString::Printf(TEXT("%d frames"), FrameLimit) : TEXT("until the last window closes"));
	// What start-up said is on disk before the first frame, whatever that frame does.
	if (LogFile)
	{
		LogFile->Flush();
	}
	return 0;
}

bool FEngineLoop::ResolveProjectFile(FString& OutProjectFile, FString& OutError) const
{
	if (!Options.ProjectFile.IsEmpty())
	{
		// A project named on the command line is final: when it does not exist the run is refused,
		// and the working folder is not tried instead.
		OutProjectFile = FPaths::ConvertRelativePathToFull(Options.ProjectFile);
		if (!FPaths::FileExists(OutProjectFile))
		{
			OutError = FString::Printf(TEXT("project file %s does not exist"), *OutProjectFile);
			return false;
		}
		return true;
	}
	// Without a project on the line: the one in the working folder, and no other. (Falling back on
	// the project the host was built from would write a run's files into that project unasked.)
	const FString WorkingFolderProject = FPaths::ConvertRelativePathToFull(FString(ProjectFileName));
	if (FPaths::FileExists(WorkingFolderProject))
	{
		OutProjectFile = WorkingFolderProject;
		return true;
	}
	OutError = FString::Printf(TEXT("no project file: the working folder %s has no %s; give the project on the command line or run in its folder"),
		*FPaths::GetPath(WorkingFolderProject), ProjectFileName);
	return false;
}

void FEngineLoop::StartLogFile()
{
	LogFilename = FPaths::Combine(FPaths::ProjectLogDir(), LogFileName);
	LogFile = MakeUnique<FOutputDeviceFile>(*LogFilename);
	// Opened now rather than at the first line, so a log that cannot be written is said at once.
	if (!LogFile->Open())
	{
		UE_LOG(LogHost, Warning, TEXT("The log file %s cannot be created; the log goes to stderr only"), *LogFilename);
		LogFile.Reset();
		return;
	}
	GLog->AddOutputDevice(LogFile.Get());
	FHostSignals::SetCrashLogFile(LogFile.Get());
	if (LogFile->IsAlternateFile())
	{
		// Another host runs on this project: each log stays one process's.
		const FString InUse = LogFilename;
		LogFilename = FString(UTF8_TO_TCHAR(LogFile->GetFilename().c_str()));
		UE_LOG(LogHost, Log, TEXT("The log file %s is in use by another process; this run logs to %s"), *InUse, *LogFilename);
	}
}

void FEngineLoop::LoadEngineModules()
{
	for (const TCHAR* Name : EngineModuleNames)
	{
		if (FModuleManager::Get().ModuleExists(Name))
		{
			LoadModuleLogged(FName(Name), TEXT("engine"));
		}
	}
}

// Stops at the first module that fails, leaving the rest of the phase unloaded. A phase without
// modules succeeds.
bool FEngineLoop::LoadModulesForPhase(ELoadingPhase Phase)
{
	for (const FModuleDescriptor& Module : Project.GetModulesForPhase(Phase))
	{
		const FString Why = Module.PluginName.IsEmpty()
			? FString::Printf(TEXT("project, %s"), FProjectDescriptor::LoadingPhaseToString(Phase))
			: FString::Printf(TEXT("plugin %s, %s"), *Module.PluginName, FProjectDescriptor::LoadingPhaseToString(Phase));
		// A project without its own modules or plugins is not the project: the run ends here.
		if (!LoadModuleLogged(FName(*Module.Name), *Why))
		{
			UE_LOG(LogHost, Error, TEXT("The project's module %s did not load; the run ends"), *Module.Name);
			return false;
		}
	}
	return true;
}

void FEngineLoop::LoadEditorModules()
{
	for (const TCHAR* Name : EditorModuleNames)
	{
		if (FModuleManager::Get().ModuleExists(Name))
		{
			LoadModuleLogged(FName(Name), TEXT("editor"));
		}
		else
		{
			UE_LOG(LogHost, Log, TEXT("Editor module %s is not part of this build"), Name);
		}
	}
}

bool FEngineLoop::LoadModuleLogged(const FName ModuleName, const TCHAR* Why)
{
	FModuleManager& Manager = FModuleManager::Get();
	if (Manager.IsModuleLoaded(ModuleName))
	{
		LoadedModules.AddUnique(ModuleName);
		return true;
	}
	EModuleLoadResult Result = EModuleLoadResult::Success;
	if (!Manager.LoadModuleWithFailureReason(ModuleName, Result))
	{
		UE_LOG(LogHost, Error, TEXT("Module %s (%s) could not be loaded"), *ModuleName.ToString(), Why);
		if (Result == EModuleLoadResult::FileNotFound)
		{
			// Most often a module just added to the descriptor that no build has made yet. Every
			// module is a CMake target of its name in the build this host comes from.
			const TArray<FString> Folders = Manager.GetModuleSearchPaths();
			const FString BuildFolder = Folders.Num() > 0 ? FPaths::GetPath(Folders[0]) : FString(TEXT("build"));
			UE_LOG(LogHost, Error, TEXT("Module %s is not built: its CMake target %s builds it (cmake --build %s --target %s), and bash scripts/demo.sh builds every module of the project"),
				*ModuleName.ToString(), *ModuleName.ToString(), *BuildFolder, *ModuleName.ToString());
		}
		return false;
	}
	LoadedModules.Add(ModuleName);
	UE_LOG(LogHost, Log, TEXT("Module %s loaded (%s)"), *ModuleName.ToString(), Why);
	return true;
}

int32 FEngineLoop::CreateEngine()
{
	if (Options.bGame)
	{
		Engine = NewObject<UGameEngine>(GetTransientPackage());
	}
	else
	{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
		Engine = NewObject<UEditorEngine>(GetTransientPackage());
#else
		UE_LOG(LogHost, Error, TEXT("This build has no editor engine (module UnrealEd): -PIE= needs an editor build"));
		return 1;
#endif
	}
	Engine->Init();
	return 0;
}

bool FEngineLoop::StartPlayInEditor(int32 NumInstances)
{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	UEditorEngine* EditorEngine = Cast<UEditorEngine>(Engine);
	checkf(EditorEngine != nullptr, TEXT("FEngineLoop: -PIE=%d needs the editor engine, the engine is %s"), NumInstances, *Engine->GetName());
	FRequestPlaySessionParams Params;
	Params.NumInstances = NumInstances;
	Params.WindowSize = Options.Resolution;
	EditorEngine->StartPlayInEditorSession(Params);
	// Success is judged by counting what plays. If 3 instances were asked for and 2 run, the start
	// counts as failed and Init returns 1.
	if (EditorEngine->GetNumPlayInEditorInstances() != NumInstances)
	{
		UE_LOG(LogHost, Error, TEXT("The Play-In-Editor session with %d instances did not start (%d play)"), NumInstances,
			EditorEngine->GetNumPlayInEditorInstances());
		return false;
	}
	UE_LOG(LogHost, Log, TEXT("Play-In-Editor session started with %d instances"), NumInstances);
	bPlayInEditor = true;
	return true;
#else
	UE_LOG(LogHost, Error, TEXT("-PIE=%d: this build has no editor engine"), NumInstances);
	return false;
#endif
}

void FEngineLoop::PressPlay(const FInputScriptEvent& Event)
{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	UEditorEngine* EditorEngine = Cast<UEditorEngine>(Engine);
	checkf(EditorEngine != nullptr, TEXT("FEngineLoop: %s:%d: Editor play without the editor engine (the engine is %s)"),
		*Script.GetSourceName(), Event.Line, *Engine->GetName());
	if (EditorEngine->IsPlaySessionInProgress())
	{
		// As the editor's button is while a session plays: it does nothing.
		UE_LOG(LogHost, Warning, TEXT("%s:%d: a Play-In-Editor session is already in progress; Play does nothing"),
			*Script.GetSourceName(), Event.Line);
		return;
	}
	// The editor starts the session on its next tick, whose viewports the next frame collects.
	FRequestPlaySessionParams Params;
	Params.NumInstances = FMath::Max(Options.NumPIEInstances, 1);
	Params.WindowSize = Options.Resolution;
	EditorEngine->RequestPlaySession(Params);
	UE_LOG(LogHost, Log, TEXT("%s:%d: Play pressed: a Play-In-Editor session with %d instances is requested"),
		*Script.GetSourceName(), Event.Line, Params.NumInstances);
	bPlayInEditor = true;
#else
	checkf(false, TEXT("FEngineLoop: %s:%d: Editor play in a build without the editor engine"), *Script.GetSourceName(), Event.Line);
#endif
}

// Without a started session this just clears a flag that is already false, so Exit calls it for
// game runs as well.
void FEngineLoop::EndPlayInEditor()
{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	if (bPlayInEditor)
	{
		if (UEditorEngine* EditorEngine = Cast<UEditorEngine>(Engine))
		{
			EditorEngine->EndPlayMap();
		}
	}
#endif
	bPlayInEditor = false;
}

void FEngineLoop::RunExecCmds()
{
	if (Options.RemoteViewPort.IsSet())
	{
		const int32 Port = Options.RemoteViewPort.GetValue();
		const FString Command = Port >= 0 ? FString::Printf(TEXT("ImGui.Remote.Start %d"), Port) : FString(TEXT("ImGui.Remote.Start"));
		UE_LOG(LogHost, Log, TEXT("RemoteView: %s"), *Command);
		IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, GWorld);
	}
	for (const FString& Command : Options.ExecCmds)
	{
		UE_LOG(LogHost, Log, TEXT("ExecCmds: %s"), *Command);
		IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, GWorld);
	}
}

bool FEngineLoop::OpenProjectSettings()
{
#if TARNWICK_HOST_WITH_SETTINGS_PAGE
	ProjectSettings = MakeUnique<FHostProjectSettings>();
	ProjectSettings->Open(Options.ProjectSettingsSection.GetValue());
	FHostViewport Page;
	Page.ContextName = FHostProjectSettings::ViewportName;
	Page.Window = ProjectSettings->GetWindow();
	// Listing the page as a viewport lets script events and screenshots reach it by name, like a
	// game window.
	Viewports.Add(MoveTemp(Page));
	UE_LOG(LogHost, Log, TEXT("Project settings page %s opened"), *Options.ProjectSettingsSection.GetValue());
	return true;
#else
	UE_LOG(LogHost, Error, TEXT("-ProjectSettings: this build has no editor modules (Settings, PropertyEditor)"));
	return false;
#endif
}

void FEngineLoop::CloseProjectSettings()
{
	if (!ProjectSettings)
	{
		return;
	}
	const TSharedPtr<SWindow> Window = ProjectSettings->GetWindow();
	// The entry is removed before the page is destroyed, so the list does not keep the page's
	// window alive. The local Window pointer holds it for the comparison.
	Viewports.RemoveAll([&Window](const FHostViewport& Viewport) { return Viewport.Window == Window; });
	ProjectSettings.Reset();
}

void FEngineLoop::RefreshViewports()
{
	if (Engine)
	{
		FHostViewport::Collect(*Engine, Viewports);
	}
	else
	{
		// Reached from Exit when start-up failed before an engine was made; the list is then
		// simply empty.
		Viewports.Reset();
	}
}

void FEngineLoop::ArrangeWindows()
{
	float X = 0.0f;
	for (const FHostViewport& Viewport : Viewports)
	{
		// Windows that overlapped would make one screen position belong to two of them. Two
		// windows 800 wide land at X 0 and 800, so X 799 is still in the first and X 800 in the
		// second.
		Viewport.Window->MoveWindowTo(FVector2D(X, 0.0f));
		X += Viewport.Window->GetSizeInScreen().X;
	}
}

int32 FEngineLoop::CheckScriptViewports() const
{
	FString Names;
	for (const FHostViewport& Viewport : Viewports)
	{
		Names += (Names.IsEmpty() ? TEXT("") : TEXT(", ")) + Viewport.ContextName;
	}
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	const bool bHasEditor = Cast<UEditorEngine>(Engine) != nullptr;
#else
	const bool bHasEditor = false;
#endif
	for (const FInputScriptEvent& Event : Script.GetEvents())
	{
		if (Event.Type == EInputScriptEventType::EditorPlay)
		{
			if (!bHasEditor)
			{
				UE_LOG(LogHost, Error, TEXT("%s:%d: Editor play presses the editor's Play button, and this run has no editor (%s)"),
					*Script.GetSourceName(), Event.Line, Options.bGame ? TEXT("a game run") : TEXT("a build without the editor engine"));
				return FHostOptions::UsageExitCode;
			}
			continue;
		}
		if (!FHostViewport::Find(Viewports, Event.ContextName))
		{
			UE_LOG(LogHost, Error, TEXT("%s:%d: no viewport %s in this run (viewports: %s)"), *Script.GetSourceName(), Event.Line,
				*Event.ContextName, Names.IsEmpty() ? TEXT("none") : *Names);
			return FHostOptions::UsageExitCode;
		}
		if (Event.NeedsItems() && !IViewportItemLocator::Get())
		{
			UE_LOG(LogHost, Error, TEXT("%s:%d: the line aims at a UI item, but no loaded module finds UI items by path (is the ImGui plugin enabled?)"),
				*Script.GetSourceName(), Event.Line);
			return FHostOptions::UsageExitCode;
		}
		if (FrameLimit > 0 && Event.Frame > FrameLimit)
		{
			UE_LOG(LogHost, Warning, TEXT("%s:%d: frame %d comes after the run's last frame %d; the event never happens"),
				*Script.GetSourceName(), Event.Line, Event.Frame, FrameLimit);
		}
	}
	return 0;
}

// --- Frames -----------------------------------------------------------------------------------------

void FEngineLoop::Tick()
{
	++GFrameNumber;
	++FrameCount;
	FString RecorderError;
	if (Recorder && !Recorder->BeginFrame(FrameCount, RecorderError))
	{
		// The recording is the run's bug report: one that is not written ends the run.
		UE_LOG(LogHost, Error, TEXT("%s; the run ends with exit code 1"), *RecorderError);
		FailureExitCode = 1;
		RequestExit();
	}

	RefreshViewports();
	if (EventPump)
	{
		EventPump->PumpEvents(Viewports);
		if (EventPump->IsQuitRequested())
		{
			RequestExit();
		}
		RefreshViewports();
	}
	DispatchScriptEvents();
	if (ProjectSettings)
	{
		ProjectSettings->Tick();
	}

	// Window runs are held to t.MaxFPS (60 unless asked otherwise), headless runs to none.
	FramePacer.WaitForNextFrame(Engine->GetMaxFPS());
	Renderer->SetRasterThreadCount(FMath::RoundToInt(CVarRasterThreads.GetValueOnGameThread()));

	double Now = FPlatformTime::Seconds();
	float DeltaSeconds = FrameStep;
	if (FrameStep > 0.0f && bWindowed)
	{
		// A person's window run on a fixed step keeps pace with the wall clock.
		const double Wait = LastFrameTime + FrameStep - Now;
		if (Wait > 0.0)
		{
			FPlatformProcess::Sleep(static_cast<float>(Wait));
			Now = FPlatformTime::Seconds();
		}
	}
	else if (FrameStep <= 0.0f)
	{
		// Measured, but a stall (a debugger, a dragged window) is not one giant step.
		DeltaSeconds = static_cast<float>(FMath::Clamp(Now - LastFrameTime, 0.0001, 0.25));
	}
	LastFrameTime = Now;

	Engine->Tick(DeltaSeconds, false);

	// Slate paints this frame while the rendering thread may still draw the last one; the renderer
	// hands the frame over behind what the worlds sent to the rendering thread (texture uploads).
	FSlateApplication::Get().Tick();
	if (SystemCursor)
	{
		SystemCursor->Update(Viewports);
	}
	if (bWindowed && Engine->GetMaxFPS() > 0.0f)
	{
		// A paced run has the time to wait for the frame to be drawn: the windows show the frame
		// just painted rather than the one before it. Unpaced, the next frame shows it, and paints
		// while this one is drawn.
		Renderer->PresentWindows();
	}

	for (const TPair<FString, FString>& Pending : PendingScreenshots)
	{
		if (const FHostViewport* Viewport = FindViewport(Pending.Key))
		{
			SaveScreenshotOrFail(*Viewport, Pending.Value);
		}
	}
	PendingScreenshots.Reset();

	if (FrameCount % GarbageCollectionInterval == 0)
	{
		CollectGarbage();
	}

	if (FrameLimit > 0 && FrameCount >= FrameLimit)
	{
		RequestExit();
	}
	if (bWindowed && FSlateApplication::Get().GetTopLevelWindows().Num() == 0)
	{
		RequestExit();
	}

	// The last lines before a crash are on disk, whatever kills the process.
	if (LogFile)
	{
		LogFile->Flush();
	}
}

void FEngineLoop::DispatchScriptEvents()
{
	DispatchPendingItemEvents();
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	if (WaitingEvent != INDEX_NONE)
	{
		const FInputScriptEvent& Wait = Events[WaitingEvent];
		const FHostViewport* Viewport = FindViewport(Wait.ContextName);
		FString Problem = TEXT("its viewport is gone");
		if (Viewport && ItemInput->Holds(Wait, *Viewport, Problem))
		{
			WaitingEvent = INDEX_NONE;
			ResumeScriptAfter(Wait);
		}
		else if (FrameCount - WaitStartFrame >= Wait.WaitFrames)
		{
			FailScript(Wait, FString::Printf(TEXT("waited %d frames: %s"), Wait.WaitFrames, *Problem));
			return;
		}
		else
		{
			return;
		}
	}
	if (ScrollingEvent != INDEX_NONE)
	{
		const FInputScriptEvent& Scrolling = Events[ScrollingEvent];
		const FHostViewport* Viewport = FindViewport(Scrolling.ContextName);
		if (!Viewport)
		{
			FailScript(Scrolling, TEXT("its viewport is gone"));
			return;
		}
		if (!RunItemLine(Scrolling, ScrollingEvent, *Viewport))
		{
			return;
		}
	}
	while (NextScriptEvent < Events.Num() && Events[NextScriptEvent].Frame + ScriptFrameShift <= FrameCount)
	{
		const int32 EventIndex = NextScriptEvent++;
		const FInputScriptEvent& Event = Events[EventIndex];
		if (Event.Type == EInputScriptEventType::EditorPlay)
		{
			if (Recorder)
			{
				Recorder->Record(Event);
			}
			PressPlay(Event);
			continue;
		}
		const FHostViewport* Viewport = FindViewport(Event.ContextName);
		if (!Viewport)
		{
			UE_LOG(LogHost, Warning, TEXT("%s:%d: viewport %s is gone; the event is dropped"), *Script.GetSourceName(), Event.Line, *Event.ContextName);
			continue;
		}
		if (Recorder)
		{
			Recorder->Record(Event);
		}
		if (Event.Type >= EInputScriptEventType::ItemHover)
		{
			if (!RunItemLine(Event, EventIndex, *Viewport))
			{
				return;
			}
			continue;
		}
		if (Event.Type == EInputScriptEventType::Console)
		{
			UE_LOG(LogHost, Log, TEXT("%s:%d: console command in %s: %s"), *Script.GetSourceName(), Event.Line, *Event.ContextName, *Event.Text);
			if (UConsole* Console = Viewport->Client ? Viewport->Client->ViewportConsole : nullptr)
			{
				Console->ConsoleCommand(Event.Text);
			}
			else
			{
				IConsoleManager::Get().ProcessUserConsoleInput(*Event.Text, *GLog, Viewport->Client ? Viewport->Client->GetWorld() : GWorld);
			}
		}
		else if (Event.Type == EInputScriptEventType::Screenshot)
		{
			const FString Name = Event.Text.IsEmpty() ? FString::Printf(TEXT("%s-Frame%d.png"), *Event.ContextName, FrameCount) : Event.Text;
			PendingScreenshots.Add(TPair<FString, FString>{Event.ContextName, FPaths::Combine(GetScreenshotDir(), Name)});
		}
		else
		{
			DispatchInputEvent(Event, *Viewport);
		}
	}
}

void FEngineLoop::DispatchInputEvent(const FInputScriptEvent& Event, const FHostViewport& Viewport)
{
	FHostInput::Dispatch(Event, Viewport, *PlatformApplication);
}

void FEngineLoop::DispatchPendingItemEvents()
{
	int32 Done = 0;
	for (; Done < PendingItemEvents.Num() && PendingItemEvents[Done].Frame <= FrameCount; ++Done)
	{
		const FInputScriptEvent& Event = PendingItemEvents[Done];
		if (const FHostViewport* Viewport = FindViewport(Event.ContextName))
		{
			DispatchInputEvent(Event, *Viewport);
		}
	}
	if (Done > 0)
	{
		PendingItemEvents.RemoveAt(0, Done);
	}
}

bool FEngineLoop::RunItemLine(const FInputScriptEvent& Event, int32 EventIndex, const FHostViewport& Viewport)
{
	if (!ItemInput)
	{
		ItemInput = MakeUnique<FScriptedItemInput>(false);
	}
	FString Problem;
	if (Event.Type == EInputScriptEventType::Expect)
	{
		if (!ItemInput->Holds(Event, Viewport, Problem))
		{
			FailScript(Event, Problem);
			return false;
		}
		return true;
	}
	if (Event.Type == EInputScriptEventType::WaitUntil)
	{
		if (ItemInput->Holds(Event, Viewport, Problem))
		{
			return true;
		}
		HoldScriptAt(Event, EventIndex, Event.WaitFrames, WaitingEvent);
		return false;
	}
	// The actions of one line follow those of the lines before it, in frame order.
	TArray<FInputScriptEvent> Expanded;
	bool bScrolled = false;
	if (!ItemInput->Expand(Event, Viewport, FrameCount, Expanded, Problem, bScrolled))
	{
		if (bScrolled && (ScrollingEvent != EventIndex || FrameCount - WaitStartFrame < FScriptedItemInput::ScrollFrames))
		{
			if (ScrollingEvent != EventIndex)
			{
				HoldScriptAt(Event, EventIndex, FScriptedItemInput::ScrollFrames, ScrollingEvent);
			}
			return false;
		}
		FailScript(Event, Problem);
		return false;
	}
	if (ScrollingEvent == EventIndex)
	{
		ScrollingEvent = INDEX_NONE;
		ResumeScriptAfter(Event);
	}
	for (FInputScriptEvent& Pixel : Expanded)
	{
		int32 Index = PendingItemEvents.Num();
		while (Index > 0 && PendingItemEvents[Index - 1].Frame > Pixel.Frame)
		{
			--Index;
		}
		PendingItemEvents.Insert(MoveTemp(Pixel), Index);
	}
	DispatchPendingItemEvents();
	return true;
}

void FEngineLoop::HoldScriptAt(const FInputScriptEvent& Event, int32 EventIndex, int32 Frames, int32& OutHeldEvent)
{
	OutHeldEvent = EventIndex;
	WaitStartFrame = FrameCount;
	if (bFrameLimitFromScript)
	{
		// The run lasts as long as the line may hold, and the rest of the script after it.
		FrameLimit = FMath::Max(FrameLimit, FrameCount + Frames + Script.GetLastFrame() - Event.Frame + 1);
	}
}

void FEngineLoop::ResumeScriptAfter(const FInputScriptEvent& Event)
{
	ScriptFrameShift = FrameCount - Event.Frame;
	if (bFrameLimitFromScript)
	{
		FrameLimit = FMath::Max(FHostOptions::DefaultHeadlessFrames, Script.GetLastFrame() + ScriptFrameShift);
	}
}

void FEngineLoop::FailScript(const FInputScriptEvent& Event, const FString& Problem)
{
	UE_LOG(LogHost, Error, TEXT("%s:%d: %s; the run ends with exit code 1"), *Script.GetSourceName(), Event.Line, *Problem);
	FailureExitCode = 1;
	NextScriptEvent = Script.GetEvents().Num();
	WaitingEvent = INDEX_NONE;
	ScrollingEvent = INDEX_NONE;
	PendingItemEvents.Reset();
	RequestExit();
}

bool FEngineLoop::ShouldExit() const
{
	return bExitRequested || GIsRequestingExit || FHostSignals::GetExitSignal() != 0;
}

// --- Exit -------------------------------------------------------------------------------------------

FString FEngineLoop::GetScreenshotDir() const
{
	return Options.ScreenshotDir.IsEmpty() ? FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Screenshots"))
		: FPaths::ConvertRelativePathToFull(Options.ScreenshotDir);
}

bool FEngineLoop::SaveScreenshot(const FHostViewport& Viewport, const FString& Filename) const
{
	// The renderer says why when it cannot write the file (no frame yet, a folder it cannot write).
	if (!Renderer || !Viewport.Window.IsValid() || !Renderer->SaveWindowScreenshot(*Viewport.Window, Filename))
	{
		return false;
	}
	UE_LOG(LogHost, Log, TEXT("Screenshot of %s: %s"), *Viewport.ContextName, *Filename);
	return true;
}

void FEngineLoop::SaveScreenshotOrFail(const FHostViewport& Viewport, const FString& Filename)
{
	if (!SaveScreenshot(Viewport, Filename))
	{
		UE_LOG(LogHost, Error, TEXT("The screenshot %s of %s was not written; the run ends with exit code 1"), *Filename,
			*Viewport.ContextName);
		// The exit code is what counts when this is called from Exit, where the frame loop is over
		// and RequestExit changes nothing more.
		FailureExitCode = 1;
		RequestExit();
	}
}

void FEngineLoop::WriteFinalScreenshots()
{
	// With no frame run there is no picture to save; trying anyway would turn the run's result
	// into a failure. Otherwise a viewport called Game is written as Game.png, without a frame
	// number.
	if (Options.ScreenshotDir.IsEmpty() || FrameCount == 0)
	{
		return;
	}
	for (const FHostViewport& Viewport : Viewports)
	{
		SaveScreenshotOrFail(Viewport, FPaths::Combine(GetScreenshotDir(), Viewport.ContextName + TEXT(".png")));
	}
}

void FEngineLoop::Exit()
{
	if (!bPreInitDone || bExited)
	{
		return;
	}
	bExited = true;
	ExitSignal = FHostSignals::GetExitSignal();
	if (ExitSignal != 0)
	{
		UE_LOG(LogHost, Log, TEXT("%s: the run ends as asked"), *FHostSignals::GetSignalName(ExitSignal));
	}
	if (FrameCount > 0)
	{
		UE_LOG(LogHost, Log, TEXT("Run ends after %d frames"), FrameCount);
	}

	if (bRenderingThreadStarted)
	{
		FlushRenderingCommands();
	}
	RefreshViewports();
	FString RecorderError;
	if (Recorder && !Recorder->Finish(Viewports, RecorderError))
	{
		UE_LOG(LogHost, Error, TEXT("%s; the run ends with exit code 1"), *RecorderError);
		FailureExitCode = 1;
	}
	WriteFinalScreenshots();
	CloseProjectSettings();
	EndPlayInEditor();
	if (bRenderingThreadStarted)
	{
		StopRenderingThread();
		bRenderingThreadStarted = false;
	}
	if (Engine)
	{
		Engine->PreExit();
		Engine = nullptr;
	}
	Viewports.Reset();
	SystemCursor.Reset();
	EventPump.Reset();
	Recorder.Reset();

	// Slate and its renderer go before the modules, as in the engine: a module's shutdown finds
	// Slate gone and lets go of its widgets and textures without it.
	if (FSlateApplication::IsInitialized())
	{
		// The host's windows go first, each through a reference of its own: the application's
		// shutdown hands DestroyWindowImmediately an element of the array it removes it from.
		FSlateApplication& Application = FSlateApplication::Get();
		while (Application.GetTopLevelWindows().Num() > 0)
		{
			const TSharedRef<SWindow> Window = Application.GetTopLevelWindows().Last();
			Application.DestroyWindowImmediately(Window);
		}
		FSlateApplication::Shutdown();
	}
	if (Renderer)
	{
		Renderer->Destroy();
		Renderer.Reset();
	}
	PlatformApplication.Reset();
	FModuleManager::Get().UnloadModulesAtShutdown();
	FDisplayMetrics::ResetHostPrimaryDisplaySize();
	CollectGarbage();

	if (ExitSignal != 0)
	{
		UE_LOG(LogHost, Log, TEXT("Exit by %s, exit code %d"), *FHostSignals::GetSignalName(ExitSignal), FHostSignals::GetExitCode(ExitSignal));
	}
	if (LogFile)
	{
		FHostSignals::SetCrashLogFile(nullptr);
		GLog->RemoveOutputDevice(LogFile.Get());
		LogFile->TearDown();
		LogFile.Reset();
	}
}
