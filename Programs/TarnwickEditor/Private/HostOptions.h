// FHostOptions: what the host's command line asks for, checked before anything starts.
//
//   TarnwickEditor [Tarnwick.uproject] [-game] [-PIE=N] [-ExecCmds="cmd1, cmd2"] [-ResX=W] [-ResY=H]
//                  [-Desktop=WxH] [-Frames=N] [-Screenshot=DIR] [-Input=FILE] [-Window] [-RecordInput=FILE]
//                  [-FixedDeltaTime=S] [-MaxFPS=N] [-RasterThreads=N] [-ProjectSettings[=Category/Section]]
//                  [-RemoteView[=PORT]]
//
// Option names ignore case, as the engine's do. Anything else on the line, a value that does not
// fit its option, or viewports too large together for the renderer, is refused with a message that
// names it; the host then exits with code 2.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Misc/Optional.h"

struct FHostOptions
{
	// Frames a headless run stops after when -Frames= is not given.
	static constexpr int32 DefaultHeadlessFrames = 5;
	// The desktop of a headless run when -Desktop= is not given: a common monitor.
	static constexpr FIntPoint DefaultHeadlessDesktop = FIntPoint(1920, 1080);
	// The page -ProjectSettings shows without a value.
	static constexpr const TCHAR* DefaultProjectSettingsSection = TEXT("Plugins/ImGui");
	// The exit code of a run refused for its command line or its input script.
	static constexpr int32 UsageExitCode = 2;
	static constexpr int32 MaxPIEInstances = 16;
	// Per side of a viewport.
	static constexpr int32 MaxViewportSize = 16384;
	// All viewports of a run together: 1 GiB of frame buffers at four bytes a pixel.
	static constexpr int64 MaxTotalViewportPixels = int64(16384) * 16384;
	// The cap on frames a second of a window run without -MaxFPS= (headless runs have none).
	static constexpr float DefaultWindowMaxFPS = 60.0f;
	static constexpr float MaxMaxFPS = 1000.0f;
	// Threads that rasterise an offscreen viewport's frame at most (the renderer's limit).
	static constexpr int32 MaxRasterThreads = 8;

	// Reads the program's arguments (without the program name). False, with OutError naming the
	// offending argument, when one is unknown or has a bad value.
	static bool Parse(const TArray<FString>& Args, FHostOptions& OutOptions, FString& OutError);
	static bool Parse(int32 ArgC, const char* const* ArgV, FHostOptions& OutOptions, FString& OutError);

	// The options in one line, as FCommandLine keeps it for the engine (the game engine reads
	// -ResX= and -ResY= there): the resolution the host parsed first, then every other argument.
	FString ToCommandLine() const;

	// How many frames the run lasts; 0 runs until the last window closes (or, with the remote view
	// and no window, until the process is stopped).
	int32 GetFrameLimit() const;

	// The cap on frames a second that the run starts with (t.MaxFPS), for a run with real windows or
	// a headless one: -MaxFPS= when given, else 60 in windows and none (0) headless.
	float GetMaxFPS(bool bWindowed) const;

	// The threads that rasterise each offscreen frame at the start of the run (r.Slate.RasterThreads):
	// -RasterThreads= when given, else TARNWICK_RASTER_THREADS from the environment (1 to 8), else
	// the machine's cores up to 8.
	int32 GetRasterThreads() const;

	// The usage text printed after a refused command line.
	static const TCHAR* GetUsage();

	// The project descriptor; empty: the host looks for Tarnwick.uproject itself.
	FString ProjectFile;
	bool bGame = false;
	// Play-In-Editor instances started after start-up (editor runs only).
	int32 NumPIEInstances = 0;
	// Console commands run after start-up, in this order.
	TArray<FString> ExecCmds;
	// The size of every game viewport (-ResX=, -ResY=).
	FIntPoint Resolution = FIntPoint(1280, 720);
	// The desktop the run is on: the primary display's size that the game is told, whatever size
	// its viewports have. Unset: DefaultHeadlessDesktop headless, the display's own size in windows.
	TOptional<FIntPoint> Desktop;
	TOptional<int32> Frames;
	FString ScreenshotDir;
	FString InputFile;
	bool bWindow = false;
	// Window runs write every input event here, as an input script that -Input= replays.
	FString RecordInputFile;
	// Unset: 1/60 s headless, measured time in windows.
	TOptional<float> FixedDeltaTime;
	// -MaxFPS=: frames a second at most, 0 for no cap; unset: see GetMaxFPS.
	TOptional<float> MaxFPS;
	// -RasterThreads=: threads rasterising each offscreen frame; unset: see GetRasterThreads.
	TOptional<int32> RasterThreads;
	// "Category/Section" of the project settings page shown in a window of its own; unset: none.
	TOptional<FString> ProjectSettingsSection;
	// -RemoteView[=PORT]: "ImGui.Remote.Start [PORT]" before the -ExecCmds commands; -1 for the
	// settings' port. Unset: no remote view asked for on the command line.
	TOptional<int32> RemoteViewPort;
	// The arguments as given, for the engine's command line.
	TArray<FString> RawArgs;
};
