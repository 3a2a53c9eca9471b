// Warm host frames allocate nothing: every heap call of the process, on every thread, is counted
// while the editor runs Play-In-Editor instances with the plugin's windows in their viewports
// (world ticks, the context manager's ticks, the widgets' paint, the rendering thread's drawing
// and a garbage collection).
#include "EngineLoop.h"
#include "HeapCallCounter.h"
#include "HostOptions.h"
#include "HostTestProject.h"

#include <gtest/gtest.h>

TEST(HostFrameAllocation, WarmEditorFramesWithPlayInEditorAndImGuiWindowsMakeNoHeapCalls)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the address sanitizer owns the heap";
	}
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	TArray<FString> Line;
	// The viewports hold ImGui's default window whole: SDL's software renderer makes a temporary
	// surface for every stretched copy that crosses the edge of its target, which is SDL's own heap
	// use, not ours.
	for (const char* Arg : {"-PIE=2", "-ResX=640", "-ResY=480", "-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo"})
	{
		Line.Add(FString(UTF8_TO_TCHAR(Arg)));
	}
	Line.Insert(FHostTestProject::ToFString(Project.ProjectFile()), 0);
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(Options), 0);
	ASSERT_EQ(Loop.Init(), 0);

	// Warm: windows laid out, textures uploaded, every buffer grown, a collection done.
	for (int32 Frame = 0; Frame < 2 * FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	FHeapCallCounter::Start(true);
	// One collection falls inside the counted frames.
	for (int32 Frame = 0; Frame < FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	const int32 Counted = FHeapCallCounter::Stop();
	Loop.Exit();
	EXPECT_EQ(Counted, 0) << "heap calls in " << FEngineLoop::GarbageCollectionInterval << " warm frames\n"
						   << FHeapCallCounter::Sites();
}

// The same with the remote view on and nobody watching: the frames are still copied and encoded
// every frame (on the game thread and the encoder's), from buffers that keep their capacity.
TEST(HostFrameAllocation, WarmFramesWithTheRemoteViewOnMakeNoHeapCalls)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the address sanitizer owns the heap";
	}
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	// The plugin's descriptor, which lists the remote-view module.
	Project.WriteFile("Source/ImGui/ImGui.uplugin", FHostTestProject::ReadFile(TARNWICK_SOURCE_DIR "/Source/ImGui/ImGui.uplugin"));
	TArray<FString> Line;
	for (const char* Arg : {"-PIE=2", "-ResX=640", "-ResY=480", "-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo", "-RemoteView=0", "-MaxFPS=0"})
	{
		Line.Add(FString(UTF8_TO_TCHAR(Arg)));
	}
	Line.Insert(FHostTestProject::ToFString(Project.ProjectFile()), 0);
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(Options), 0);
	ASSERT_EQ(Loop.Init(), 0);

	for (int32 Frame = 0; Frame < 2 * FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	FHeapCallCounter::Start(true);
	for (int32 Frame = 0; Frame < FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	const int32 Counted = FHeapCallCounter::Stop();
	Loop.Exit();
	EXPECT_EQ(Counted, 0) << "heap calls in " << FEngineLoop::GarbageCollectionInterval << " warm frames\n"
						   << FHeapCallCounter::Sites();
}
