// Warm host frames allocate nothing: every heap call of the process, on every thread, is counted
// while the editor runs Play-In-Editor instances with the plugin's windows in their viewports
// (world ticks, the context manager's ticks, the widgets' paint, the rendering thread's drawing
// and a garbage collection), also with Dear ImGui's item hooks on for a script that aims at items;
// with the frames rasterised on one thread and in bands on several. The project's code makes none;
// SDL makes none on one thread, and its calls in bands are reported.
#include "EngineLoop.h"
#include "HeapCallCounter.h"
#include "HostOptions.h"
#include "HostTestProject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace
{
	// The number of raster threads is the test's parameter.
	class HostFrameAllocation : public ::testing::TestWithParam<int32>
	{
	};

	// Runs the editor with the arguments, warms it up and counts the heap calls of one collection
	// interval of frames.
	void ExpectWarmFramesMakeNoHeapCalls(const FHostTestProject& Project, int32 RasterThreads, std::initializer_list<const char*> Args)
	{
		TArray<FString> Line;
		for (const char* Arg : Args)
		{
			Line.Add(FString(UTF8_TO_TCHAR(Arg)));
		}
		Line.Add(FString::Printf(TEXT("-RasterThreads=%d"), RasterThreads));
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
		const int32 SDLCalls = FHeapCallCounter::GetSDLCalls();
		Loop.Exit();
		EXPECT_EQ(Counted - SDLCalls, 0) << "heap calls of the project's code in " << FEngineLoop::GarbageCollectionInterval
										 << " warm frames\n" << FHeapCallCounter::Sites();
		// SDL's own: none on one thread in these scenes. In bands, SDL makes a node of its list of
		// blit maps (and frees the last) whenever the copies a band draws change colour from one to
		// the next, which changes when a band's edges move with the frame's content.
		::testing::Test::RecordProperty("SDLHeapCalls", SDLCalls);
		if (RasterThreads == 1)
		{
			EXPECT_EQ(SDLCalls, 0) << "SDL's heap calls in warm frames\n" << FHeapCallCounter::Sites();
		}
		else if (SDLCalls > 0)
		{
			std::printf("SDL's own heap calls in %d warm frames: %d\n", FEngineLoop::GarbageCollectionInterval, SDLCalls);
		}
	}
}

TEST_P(HostFrameAllocation, WarmEditorFramesWithPlayInEditorAndImGuiWindowsMakeNoHeapCalls)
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
	// The viewports hold ImGui's default window whole: SDL's software renderer makes a temporary
	// surface for every stretched copy that crosses the edge of its target, which is SDL's own heap
	// use, not ours.
	ExpectWarmFramesMakeNoHeapCalls(Project, GetParam(), {"-PIE=2", "-ResX=640", "-ResY=480", "-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo"});
}

// A script that aims at items turns Dear ImGui's item hooks on: with the demo window open they
// report hundreds of items a frame into tables that keep their memory.
TEST_P(HostFrameAllocation, WarmFramesWithTheItemHooksOnMakeNoHeapCalls)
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
	const std::string Script = Project.WriteFile("Items.input",
		"3 PIEContext0 click \"Debug/Demo Window\"\n"
		"4 PIEContext0 wait-until \"Dear ImGui Demo\" visible 30\n"
		"5 PIEContext0 expect \"Dear ImGui Demo\" visible\n");
	const std::string Input = "-Input=" + Script;
	// The demo window is cut at the edge of the viewport (see above): at 1280 by 720 it is whole.
	ExpectWarmFramesMakeNoHeapCalls(Project, GetParam(), {"-PIE=1", "-ResX=1280", "-ResY=720", "-Frames=1000000",
		"-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput", Input.c_str()});
}

// The same with the remote view on and nobody watching: the frames are still copied and encoded
// every frame (on the game thread and the encoder's), from buffers that keep their capacity.
TEST_P(HostFrameAllocation, WarmFramesWithTheRemoteViewOnMakeNoHeapCalls)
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
	ExpectWarmFramesMakeNoHeapCalls(Project, GetParam(), {"-PIE=2", "-ResX=640", "-ResY=480", "-Frames=1000000",
		"-ExecCmds=ImGui.ToggleDemo", "-RemoteView=0", "-MaxFPS=0"});
}

// A window run (on SDL's dummy video driver, unpaced): the frames drawn on the rendering thread and
// shown by the game thread through the windows' own renderers; two windows where the editor plays
// in them, the game's one in a game build.
TEST_P(HostFrameAllocation, WarmWindowRunFramesMakeNoHeapCalls)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the address sanitizer owns the heap";
	}
	::setenv("SDL_VIDEODRIVER", "dummy", 1);
	FHostTestProject Project;
	if (TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		ExpectWarmFramesMakeNoHeapCalls(Project, GetParam(), {"-PIE=2", "-Window", "-MaxFPS=0", "-ResX=640", "-ResY=480",
			"-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo"});
	}
	else
	{
		ExpectWarmFramesMakeNoHeapCalls(Project, GetParam(), {"-game", "-Window", "-MaxFPS=0", "-ResX=640", "-ResY=480",
			"-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo"});
	}
}

INSTANTIATE_TEST_SUITE_P(RasterThreads, HostFrameAllocation, ::testing::Values(1, 2, 8),
	[](const ::testing::TestParamInfo<int32>& Info) { return std::to_string(Info.param) + "Threads"; });
