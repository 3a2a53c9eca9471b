// The host's engine loop run in process: the worlds and viewports a run makes, its frames, its
// start-up commands, scripted input reaching widgets, and what it leaves behind.
#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Engine/WorldDelegates.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameUserSettings.h"
#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "GenericPlatform/GenericApplication.h"
#include "HAL/IConsoleManager.h"
#include "HostPlatformApplication.h"
#include "HostTestProject.h"
#include "HostTestWidgets.h"
#include "LogCapture.h"
#include "Misc/OutputDeviceFile.h"
#include "SlateSDLRenderer.h"
#include "UObject/UObjectIterator.h"
#include "UnrealClient.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
	// A parse failure is a non-fatal expectation, so the test goes on with whatever Parse left in
	// Options, and its error text shows in the report. The list holds no program name: the project
	// file or the first option comes first.
	FHostOptions MakeOptions(const std::vector<std::string>& Args)
	{
		TArray<FString> Line;
		for (const std::string& Arg : Args)
		{
			Line.Add(FHostTestProject::ToFString(Arg));
		}
		FHostOptions Options;
		FString Error;
		EXPECT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
		return Options;
	}

	// Play-In-Editor needs the editor engine, which game builds leave out.
#define SKIP_WITHOUT_EDITOR() \
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE) \
	{ \
		GTEST_SKIP() << "a game build has no editor engine"; \
	}

	// The only way out is the loop's own ShouldExit, so every caller gives -Frames. Exit is left
	// to the caller, because pixels, viewports and worlds have to be looked at before it.
	void RunFrames(FEngineLoop& Loop)
	{
		while (!Loop.ShouldExit())
		{
			Loop.Tick();
		}
	}

	// Reads the frame a viewport's window last drew into the renderer's target, so it belongs
	// between a Tick and Exit. A missing viewport or target gives a test failure and transparent
	// black instead of a null access. A caller's EXPECT_NE on that colour could still pass, but
	// the test has failed by then.
	FColor PixelOf(const FEngineLoop& Loop, const char* ContextName, int32 X, int32 Y)
	{
		const FHostViewport* Viewport = Loop.FindViewport(FString(ContextName));
		const FSlateSDLRenderTarget* Target = Viewport ? Loop.GetRenderer()->FindRenderTarget(*Viewport->Window) : nullptr;
		FColor Color(0, 0, 0, 0);
		EXPECT_TRUE(Target && Target->GetPixel(X, Y, Color)) << "no frame of " << ContextName;
		return Color;
	}
}

TEST(HostLoop, EditorRunWithTwoPIEInstancesHasEditorAndInstanceContextsAndWritesBothViewports)
{
	SKIP_WITHOUT_EDITOR();
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Frames=2", "-ResX=320", "-ResY=200",
		"-Screenshot=" + Project.Path("Shots")})), 0);
	ASSERT_EQ(Loop.Init(), 0);

	const TIndirectArray<FWorldContext>& Contexts = Loop.GetEngine()->GetWorldContexts();
	// One editor world plus one for each of the two instances of -PIE=2. The viewports checked
	// further down number only two, as the editor's context has none.
	ASSERT_EQ(Contexts.Num(), 3);
	EXPECT_EQ(Contexts[0].WorldType, EWorldType::Editor);
	EXPECT_EQ(Contexts[0].GameViewport, nullptr) << "the editor world has no game viewport of its own";
	EXPECT_EQ(Contexts[1].WorldType, EWorldType::PIE);
	EXPECT_EQ(Contexts[1].PIEInstance, 0);
	EXPECT_EQ(Contexts[2].WorldType, EWorldType::PIE);
	EXPECT_EQ(Contexts[2].PIEInstance, 1);

	const TArray<FName>& Loaded = Loop.GetLoadedModules();
	// Find gives the position in load order, so the greater index is the later module.
	EXPECT_GT(Loaded.Find(FName(TEXT("UnrealEd"))), Loaded.Find(FName(TEXT("ImGui")))) << "editor modules load after the project's";

	ASSERT_EQ(Loop.GetViewports().Num(), 2);
	EXPECT_EQ(Loop.GetViewports()[0].ContextName, FString(TEXT("PIEContext0")));
	EXPECT_EQ(Loop.GetViewports()[1].ContextName, FString(TEXT("PIEContext1")));
	// Side by side on the desktop, so that a position names one window.
	EXPECT_EQ(Loop.GetViewports()[1].Window->GetPositionInScreen().X, 320.0f);

	// Something distinct in the second viewport shows in its frame only.
	TSharedRef<STestRecorder> Red = HostTestWidgets::MakeTarget(nullptr, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	// Added after Init, when the viewports exist, and before the first frame, so both frames draw
	// it. The Z order of 1000 keeps it above what the game itself may add at lower orders.
	Loop.FindViewport(TEXT("PIEContext1"))->Client->AddViewportWidgetContent(Red, 1000);

	RunFrames(Loop);
	EXPECT_EQ(Loop.GetFrameCount(), 2);
	// (160, 100) is the middle of a 320 by 200 viewport. Full red there proves that the widget was
	// drawn, and the same point in the other viewport proves that the two windows don't share a
	// target.
	EXPECT_EQ(PixelOf(Loop, "PIEContext1", 160, 100).R, 255);
	EXPECT_NE(PixelOf(Loop, "PIEContext0", 160, 100).R, 255);
	Loop.Exit();

	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/PIEContext0.png")));
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/PIEContext1.png")));
	// Pictures are named after viewport contexts, and the editor context has no viewport to take
	// one of.
	EXPECT_FALSE(std::filesystem::exists(Project.Path("Shots/Editor.png")));
	// Exit clears the global engine pointer; the tests share a process, and the next one starts
	// its own engine.
	EXPECT_EQ(GEngine, nullptr);
}

TEST(HostLoop, GameRunHasOneGameWorldWithItsPlayerAndViewport)
{
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1", "-Screenshot=" + Project.Path("Shots")})), 0);
	ASSERT_EQ(Loop.Init(), 0);

	const TIndirectArray<FWorldContext>& Contexts = Loop.GetEngine()->GetWorldContexts();
	ASSERT_EQ(Contexts.Num(), 1);
	EXPECT_EQ(Contexts[0].WorldType, EWorldType::Game);
	UWorld* World = Contexts[0].World();
	ASSERT_NE(World, nullptr);
	EXPECT_TRUE(World->IsGameWorld());
	// The controller is there before any Tick: Init alone has to log the player in.
	EXPECT_NE(World->GetFirstPlayerController(), nullptr);
	// The game module, loaded by name in its phase before the engine started, gives the game mode.
	ASSERT_NE(World->GetAuthGameMode(), nullptr);
	EXPECT_EQ(World->GetAuthGameMode()->GetClass()->GetName(), FString(TEXT("TarnwickGameModeBase")));
	EXPECT_EQ(static_cast<UWorld*>(GWorld), World);
	EXPECT_FALSE(GIsEditor);

	ASSERT_EQ(Loop.GetViewports().Num(), 1);
	EXPECT_EQ(Loop.GetViewports()[0].ContextName, FString(TEXT("Game")));
	FVector2D Size;
	Loop.GetViewports()[0].Client->GetViewportSize(Size);
	// No -ResX or -ResY is given in this run, so the size comes from the options' defaults.
	EXPECT_EQ(Size, FVector2D(1280.0f, 720.0f)) << "the default resolution";

	RunFrames(Loop);
	Loop.Exit();
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/Game.png")));
}

// The font height stands in for the scale, which the test can't read directly. The first run
// records the heights at scale 1 and at scale 2, and the other two runs are compared with them, so
// no pixel height is written down here.
TEST(HostLoop, TheDesktopNotTheViewportSetsImGuisScaleAndAChangeOfItReachesThePlugin)
{
	// The font atlas is the tallest texture the plugin keeps; twice the font size makes it taller.
	const auto TallestRootedTexture = [] {
		// The iterator visits every UTexture2D in the process, so the root-set filter is what
		// narrows it to textures held on purpose. With none rooted the result is 0, which the
		// first expectation on FontHeight would catch.
		int32 Tallest = 0;
		for (TObjectIterator<UTexture2D> It; It; ++It)
		{
			if (It->IsRooted())
			{
				Tallest = FMath::Max(Tallest, It->GetSizeY());
			}
		}
		return Tallest;
	};
	struct FRun
	{
		FIntPoint Desktop;
		int32 FontHeight = 0;
		int32 FontHeightAfterChange = 0;
	};
	// A game run with these options; then its platform's desktop becomes ChangeTo, as a display
	// change in a window run does.
	const auto Run = [&](std::vector<std::string> Args, FIntPoint ChangeTo) {
		// Project and loop live for one call only, so each run starts from a fresh engine and a
		// fresh plugin, and no scale carries over from the run before.
		FHostTestProject Project;
		FEngineLoop Loop;
		// Args is a by-value copy, so putting the common options in front leaves the caller's list
		// alone.
		Args.insert(Args.begin(), {Project.ProjectFile(), "-game", "-Frames=4"});
		FRun Result;
		EXPECT_EQ(Loop.PreInit(MakeOptions(Args)), 0);
		EXPECT_EQ(Loop.Init(), 0);
		// Read through the engine's user settings, the way game code asks for it, and before
		// SetDesktopSize replaces the value.
		Result.Desktop = GEngine->GetGameUserSettings()->GetDesktopResolution();
		// Two frames before the change and two after it use up -Frames=4. Each height is read only
		// after a full second frame, so a scale that takes effect one frame late is still seen.
		Loop.Tick();
		Loop.Tick();
		Result.FontHeight = TallestRootedTexture();
		// The cast is unchecked: it relies on the host having given Slate its own platform
		// application.
		static_cast<FHostPlatformApplication&>(*FSlateApplication::Get().GetPlatformApplication()).SetDesktopSize(ChangeTo);
		Loop.Tick();
		Loop.Tick();
		Result.FontHeightAfterChange = TallestRootedTexture();
		// Both heights are taken by now. After Exit the engine is gone, and the textures can't be
		// counted on.
		Loop.Exit();
		return Result;
	};

	const FRun Default = Run({}, FIntPoint(3840, 2160));
	EXPECT_EQ(Default.Desktop, FHostOptions::DefaultHeadlessDesktop);
	EXPECT_GT(Default.FontHeight, 2) << "the font texture exists";
	EXPECT_GT(Default.FontHeightAfterChange, Default.FontHeight) << "a desktop of 2160 lines doubles the scale with the default curve";

	// The viewport has the 2160 lines that doubled the font in the first run, yet the height must
	// stay that of scale 1. Setting the desktop to 1920 by 1080 then changes nothing, as that is
	// its size already.
	const FRun LargeViewport = Run({"-ResX=3840", "-ResY=2160"}, FIntPoint(1920, 1080));
	EXPECT_EQ(LargeViewport.Desktop, FHostOptions::DefaultHeadlessDesktop) << "the viewport is not the desktop";
	EXPECT_EQ(LargeViewport.FontHeight, Default.FontHeight);
	EXPECT_EQ(LargeViewport.FontHeightAfterChange, Default.FontHeight) << "no change, no new scale";

	// The reverse of the run above: a small viewport on a large desktop. It starts at the doubled
	// height and must come back down, so the plugin has to follow a shrinking desktop as well as a
	// growing one.
	const FRun LargeDesktop = Run({"-ResX=640", "-ResY=360", "-Desktop=3840x2160"}, FIntPoint(2560, 1440));
	EXPECT_EQ(LargeDesktop.Desktop, FIntPoint(3840, 2160));
	EXPECT_EQ(LargeDesktop.FontHeight, Default.FontHeightAfterChange);
	EXPECT_EQ(LargeDesktop.FontHeightAfterChange, Default.FontHeight) << "1440 lines are back at scale 1";
}

// The recorded ticks are compared as a whole list, so a skipped world, a world ticked twice, a
// wrong order or a jump in the frame number each fail it. Three frames of three worlds make nine
// entries.
TEST(HostLoop, FrameNumberGrowsByOnePerFrameAndEveryWorldTicksInEachFrame)
{
	SKIP_WITHOUT_EDITOR();
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Frames=3"})), 0);
	ASSERT_EQ(Loop.Init(), 0);

	std::vector<std::pair<uint32, int32>> Ticks;
	// The delegate is global and the lambda refers to the local Ticks, so it has to be removed
	// before this test returns. Removing it before Exit also keeps ticks during shutdown out of
	// the list.
	const FDelegateHandle Handle = FWorldDelegates::OnWorldTickStart.AddLambda([&](UWorld* World, ELevelTick, float)
	{
		Ticks.emplace_back(GFrameNumber, static_cast<int32>(World->WorldType));
	});
	// The loop raises GFrameNumber before it ticks the worlds. If it stands at 7 after Init, the
	// ticks must carry 8, 9 and 10.
	const uint32 FirstFrame = GFrameNumber + 1;
	RunFrames(Loop);
	FWorldDelegates::OnWorldTickStart.Remove(Handle);
	Loop.Exit();

	std::vector<std::pair<uint32, int32>> Expected;
	for (uint32 Frame = FirstFrame; Frame < FirstFrame + 3; ++Frame)
	{
		// Within a frame the order is that of the world contexts: the editor first, then both
		// instances.
		Expected.emplace_back(Frame, static_cast<int32>(EWorldType::Editor));
		Expected.emplace_back(Frame, static_cast<int32>(EWorldType::PIE));
		Expected.emplace_back(Frame, static_cast<int32>(EWorldType::PIE));
	}
	EXPECT_EQ(Ticks, Expected);
}

TEST(HostLoop, ExecCmdsRunAfterStartUpInTheirOrder)
{
	// Declared ahead of the commands and the loop so that it is destroyed after them; the command
	// lambdas hold a reference to it.
	std::vector<std::string> Ran;
	FAutoConsoleCommand First(TEXT("HostTest.First"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&] { Ran.push_back("First"); }));
	FAutoConsoleCommand Second(TEXT("HostTest.Second"), TEXT(""), FConsoleCommandWithArgsDelegate::CreateLambda([&](const TArray<FString>& Args)
	{
		// The argument is joined on without a space, so "HostTest.Second 1" is recorded as
		// "Second1". This tells the two calls of the same command apart.
		Ran.push_back("Second" + std::string(Args.Num() > 0 ? TCHAR_TO_UTF8(*Args[0]) : ""));
		EXPECT_NE(GEngine, nullptr) << "commands run once the engine started";
	}));

	FHostTestProject Project;
	FEngineLoop Loop;
	// One comma is followed by a space and the other is not; both must split the list. The order
	// differs from that of registration, so running the commands as registered would fail.
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1",
		"-ExecCmds=HostTest.Second 1, HostTest.First,HostTest.Second 2"})), 0);
	// PreInit takes the options in but must not run the commands, since there is no engine for
	// them yet.
	EXPECT_TRUE(Ran.empty());
	ASSERT_EQ(Loop.Init(), 0);
	EXPECT_THAT(Ran, ElementsAre("Second1", "First", "Second2"));
	Loop.Exit();
}

TEST(HostLoop, ScriptedClickReachesTheWidgetUnderItInTheAimedViewport)
{
	SKIP_WITHOUT_EDITOR();
	FHostTestProject Project;
	// Each script line begins with the frame it belongs to, counted from 1, and then names the
	// viewport it aims at. The two lines of frame 3 name no widget: they go to whatever has
	// keyboard focus after the click of frame 2.
	const std::string Script = Project.WriteFile("Input.txt",
		"# a click into the second instance, then keys to whatever the click focused\n"
		"1 PIEContext1 move 100 50\n"
		"2 PIEContext1 click Left 100 50\n"
		"3 PIEContext1 keydown Ctrl+A\n"
		"3 PIEContext1 text \"hi\"\n");
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Frames=3", "-ResX=300", "-ResY=200", "-Input=" + Script})), 0);
	ASSERT_EQ(Loop.Init(), 0);

	FEventLog FirstLog;
	FEventLog SecondLog;
	// Both viewports get the same kind of widget with a log each, so input that went to the wrong
	// window would show up in FirstLog instead of vanishing.
	TSharedRef<STestRecorder> InFirst = HostTestWidgets::MakeTarget(&FirstLog);
	TSharedRef<STestRecorder> InSecond = HostTestWidgets::MakeTarget(&SecondLog);
	Loop.FindViewport(TEXT("PIEContext0"))->Client->AddViewportWidgetContent(InFirst, 1000);
	Loop.FindViewport(TEXT("PIEContext1"))->Client->AddViewportWidgetContent(InSecond, 1000);
	RunFrames(Loop);

	EXPECT_TRUE(HostTestWidgets::ButtonsKeysAndCharacters(FirstLog).empty());
	// The position is the viewport's own: the script's 100 50 arrives as 100 50, though this
	// window isn't the first on the desktop. Ctrl+A arrives as two key presses, the modifier first
	// and both marked ctrl, with no release because the script has only keydown. The text arrives
	// as one character event per letter. The move of frame 1 is missing because the helper keeps
	// only buttons, keys and characters.
	EXPECT_THAT(HostTestWidgets::ButtonsKeysAndCharacters(SecondLog), ElementsAre("target:MouseDown 100 50", "target:MouseUp 100 50",
		"target:KeyDown:LeftControl ctrl", "target:KeyDown:A ctrl", "target:Char:h", "target:Char:i"));
	Loop.Exit();
}

TEST(HostLoop, ScriptedBlurAndFocusMoveTheViewportsWindowOutOfAndBackIntoTheForeground)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt",
		"1 Game click Left 10 10\n"
		"2 Game blur\n"
		"3 Game focus\n"
		"4 Game blur\n"
		"5 Game keydown A\n");
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=5", "-ResX=300", "-ResY=200", "-Input=" + Script})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	const FHostViewport& Viewport = Loop.GetViewports()[0];
	// Viewport and GameViewport both point into the running loop, so they are good only until
	// Exit.
	FViewport* GameViewport = Viewport.Client->GetViewport();

	// Frame by frame: in front, and whether the game holds the mouse from its click.
	const struct
	{
		bool bInFront;
		bool bGameHasMouse;
	} Frames[] = {{true, true}, {false, false}, {true, false}, {false, false}, {true, false}};
	// Row n is the state after frame n. The click of frame 1 gives the game the mouse, and the
	// blur of frame 2 takes both away. The focus of frame 3 brings back the foreground but not the
	// capture, which needs a new click. Frame 5 has no focus line: a key aimed at the window is
	// enough to bring it to the front after the blur of frame 4.
	for (const auto& Expected : Frames)
	{
		Loop.Tick();
		// Names the frame in every failure below, as the expectations themselves are the same for
		// each row.
		SCOPED_TRACE(Loop.GetFrameCount());
		EXPECT_EQ(GameViewport->IsForegroundWindow(), Expected.bInFront);
		EXPECT_EQ(Viewport.Widget->HasMouseCapture(), Expected.bGameHasMouse);
		EXPECT_TRUE(Viewport.Widget->HasKeyboardFocus()) << "the window's activation leaves Slate focus alone";
	}
	Loop.Exit();
}

TEST(HostLoop, ScriptedGamepadsAreAttachedWhilePluggedIn)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt",
		"1 Game gamepadconnect 2\n"
		"2 Game gamepaddisconnect 2\n"
		"3 Game gamepaddown Gamepad_FaceButton_Bottom 1\n"
		"4 Game gamepadconnect\n"
		"5 Game gamepaddisconnect 1\n"
		"6 Game gamepaddisconnect 0\n");
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=6", "-Input=" + Script})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	const GenericApplication& Platform = *FSlateApplication::Get().GetPlatformApplication();
	EXPECT_FALSE(Platform.IsGamepadAttached());

	// Frame 1 plugs in pad 2 and frame 2 unplugs it. In frame 3 a button press on pad 1 attaches
	// that pad without a connect line. Frame 4 gives no number and means pad 0, so unplugging pad
	// 1 in frame 5 still leaves one attached. Only frame 6, which removes pad 0, leaves none.
	const bool Attached[] = {true, false, true, true, true, false};
	for (const bool bAttached : Attached)
	{
		Loop.Tick();
		EXPECT_EQ(Platform.IsGamepadAttached(), bAttached) << "frame " << Loop.GetFrameCount();
	}
	Loop.Exit();
}

TEST(HostLoop, MalformedScriptLineStopsTheRunBeforeTheFirstFrame)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Bad.txt", "1 Game move 1 2\n\n2 Game clack Left 1 2\n");
	FLogCapture Capture;
	FEngineLoop Loop;
	// The script is parsed in PreInit, so a bad line ends the run before there is an engine. Exit
	// is still called after the failure and has to cope with a loop that is only partly set up.
	EXPECT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Input=" + Script})), 2);
	Loop.Exit();
	EXPECT_EQ(Loop.GetFrameCount(), 0);
	EXPECT_EQ(Loop.GetEngine(), nullptr);
	EXPECT_TRUE(Capture.Contains((Script + ":3: unknown event 'clack'").c_str()));
}

TEST(HostLoop, ScriptAimedAtAViewportTheRunDoesNotHaveStopsBeforeTheFirstFrame)
{
	SKIP_WITHOUT_EDITOR();
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt", "1 PIEContext0 move 1 2\n1 PIEContext2 move 1 2\n");
	FLogCapture Capture;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Input=" + Script})), 0);
	EXPECT_EQ(Loop.Init(), 2);
	Loop.Exit();
	EXPECT_EQ(Loop.GetFrameCount(), 0);
	EXPECT_TRUE(Capture.Contains((Script + ":2: no viewport PIEContext2 in this run (viewports: PIEContext0, PIEContext1)").c_str()));
}

TEST(HostLoop, ScriptedEditorPlayStartsTheSessionAgainAfterItsStopKeyAndDoesNothingWhileItPlays)
{
	SKIP_WITHOUT_EDITOR();
	FHostTestProject Project;
	// Escape ends the session in frame 2. The Play of frame 4 finds none running and starts one;
	// the Play of frame 5 finds that one and must change nothing.
	const std::string Script = Project.WriteFile("Input.txt", "2 PIEContext0 key Escape\n4 Editor play\n5 Editor play\n");
	FLogCapture Capture;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Frames=8", "-Input=" + Script})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	// A frame collects the viewports the frame before left: the session is gone after frame 3 and
	// back, with both instances, after frame 4, which pressed Play.
	const struct
	{
		int32 Frame;
		bool bPlaying;
	} Cases[] = {{1, true}, {4, false}, {5, true}, {6, true}};
	// The cases share one loop and move it forward only, so their frame numbers have to rise.
	// After frame 4, in which Play was pressed, neither viewport can be found yet; after frame 5
	// both can, and frame 6 shows that the second Play did them no harm.
	for (const auto& Case : Cases)
	{
		while (Loop.GetFrameCount() < Case.Frame)
		{
			Loop.Tick();
		}
		EXPECT_EQ(Loop.FindViewport(TEXT("PIEContext0")) != nullptr, Case.bPlaying) << Case.Frame;
		EXPECT_EQ(Loop.FindViewport(TEXT("PIEContext1")) != nullptr, Case.bPlaying) << Case.Frame;
	}
	Loop.Exit();
	EXPECT_TRUE(Capture.Contains((Script + ":3: a Play-In-Editor session is already in progress; Play does nothing").c_str()));
}

TEST(HostLoop, ScriptedEditorPlayInAGameRunStopsBeforeTheFirstFrame)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt", "1 Game move 1 2\n3 Editor play\n");
	FLogCapture Capture;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Input=" + Script})), 0);
	// The line is well formed, so PreInit accepts it; only Init can tell that this kind of run has
	// no editor to press Play in. It is refused although it is due in frame 3, so the move of
	// frame 1 doesn't run either.
	EXPECT_EQ(Loop.Init(), 2);
	Loop.Exit();
	EXPECT_EQ(Loop.GetFrameCount(), 0);
	EXPECT_TRUE(Capture.Contains((Script + ":2: Editor play presses the editor's Play button, and this run has no editor (a game run)").c_str()));
}

TEST(HostLoop, ScriptedConsoleCommandRunsInItsViewportsWorldAndScreenshotIsWritten)
{
	SKIP_WITHOUT_EDITOR();
	// Starts out null, so a command that did not run fails the comparison just as one run in the
	// wrong world does.
	UWorld* SeenWorld = nullptr;
	FAutoConsoleCommand Command(TEXT("HostTest.World"), TEXT(""), FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([&](const TArray<FString>&, UWorld* World) { SeenWorld = World; }));
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt", "2 PIEContext1 console HostTest.World\n2 PIEContext1 screenshot Shot.png\n");
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=2", "-Frames=2", "-Screenshot=" + Project.Path("Shots"),
		"-Input=" + Script})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	// PIE instances count from 0, so instance 1 is the world behind PIEContext1. Comparing with
	// the first instance's world would miss a command that always ran there.
	UWorld* SecondWorld = Loop.GetEngine()->GetWorldContextFromPIEInstance(1)->World();
	RunFrames(Loop);
	EXPECT_EQ(SeenWorld, SecondWorld);
	// The script gives a bare file name, and the picture lands in the folder of -Screenshot.
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/Shot.png")));
	Loop.Exit();
}

TEST(HostLoop, LogFileIsWrittenUnderSavedLogs)
{
	FHostTestProject Project;
	{
		// Run does start-up, frames and shutdown in one call. The inner scope destroys the loop
		// before the log is read.
		FEngineLoop Loop;
		ASSERT_EQ(Loop.Run(MakeOptions({Project.ProjectFile(), "-game", "-Frames=2"})), 0);
		EXPECT_EQ(Loop.GetLogFilename(), FHostTestProject::ToFString(Project.Path("Saved/Logs/Tarnwick.log")));
	}
	const std::string Log = FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Project: " + Project.ProjectFile()));
	EXPECT_THAT(Log, HasSubstr("LogHost: Module ImGui loaded (plugin ImGui, PreDefault)"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Run ends after 2 frames"));
}

TEST(HostLoop, ModulesLoadInTheirPhases)
{
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.Run(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1"})), 0);
	// The list of modules can still be read after the run has ended.
	const TArray<FName>& Loaded = Loop.GetLoadedModules();
	const int32 Engine = Loaded.Find(FName(TEXT("Engine")));
	const int32 Plugin = Loaded.Find(FName(TEXT("ImGui")));
	// These have to come before the order check: INDEX_NONE is -1, so a missing Engine module
	// would pass as loaded earlier than the plugin.
	ASSERT_NE(Engine, INDEX_NONE);
	ASSERT_NE(Plugin, INDEX_NONE);
	EXPECT_LT(Engine, Plugin) << "the plugin loads after the engine modules";
	EXPECT_EQ(Loaded.Find(FName(TEXT("UnrealEd"))), INDEX_NONE) << "a game run loads no editor module";
}

// A run without one of its project's modules or plugins is not a run of the project.
TEST(HostLoop, AProjectModuleOrPluginThatDoesNotLoadEndsTheRunWithExitCode1)
{
	// The two cases fail at different times: the plugin in PreDefault, the project module only in
	// PostEngineInit, when the engine is already up. Both must still end the run before its first
	// frame.
	const std::pair<const char*, const char*> Descriptors[] = {
		{R"({ "Modules": [ { "Name": "HostTestMissingModule", "LoadingPhase": "PostEngineInit" } ],
		      "Plugins": [ { "Name": "ImGui", "Enabled": true } ] })", "Module HostTestMissingModule (project, PostEngineInit) could not be loaded"},
		{R"({ "Plugins": [ { "Name": "HostTestMissingPlugin", "Enabled": true } ] })",
			"Module HostTestMissingPlugin (plugin HostTestMissingPlugin, PreDefault) could not be loaded"},
	};
	for (const auto& [Descriptor, Message] : Descriptors)
	{
		FHostTestProject Project;
		// Replaces the descriptor that the test project came with, under the name ProjectFile
		// gives.
		Project.WriteFile("Tarnwick.uproject", Descriptor);
		FLogCapture Capture;
		FEngineLoop Loop;
		// Exit code 1 marks a run that failed while starting or running; bad options and scripts
		// give 2.
		EXPECT_EQ(Loop.Run(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1"})), 1) << Message;
		EXPECT_TRUE(Capture.Contains(Message)) << Message;
		EXPECT_EQ(Loop.GetFrameCount(), 0) << "no frame runs without the project's modules";
	}
}

// The log is on disk after every frame: a crash in the next one leaves what led to it.
TEST(HostLoop, LogFileHoldsEveryLineOfAFrameOnceTheFrameEnds)
{
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=3"})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	Loop.Tick();
	// Logged between two ticks, so the end of the second frame is what has to bring it to disk.
	UE_LOG(LogTemp, Log, TEXT("A line of the second frame"));
	Loop.Tick();
	// Read while the loop is still open and one of its three frames is left. After Exit the test
	// would prove nothing, as closing the file writes out its lines too.
	const std::string Log = FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Started: game"));
	EXPECT_THAT(Log, HasSubstr("A line of the second frame"));
	Loop.Exit();
}

// A crash in the first frame left an empty log, though start-up's lines had reached stderr.
TEST(HostLoop, LogFileHoldsStartUpBeforeTheFirstFrame)
{
	FHostTestProject Project;
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1"})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	// No Tick has run, so the flush at the end of a frame can't have helped: Init itself must have
	// written the lines out.
	const std::string Log = FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Module ImGui loaded (plugin ImGui, PreDefault)"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Started: game"));
	Loop.Exit();
}

// Two hosts on one project wrote their lines into one log. A second one takes a log of its own
// and says which; the first one's log stays whole.
TEST(HostLoop, ASecondHostOnTheProjectLogsToAFileOfItsOwnAndSaysWhich)
{
	FHostTestProject Project;
	const std::string First = Project.Path("Saved/Logs/Tarnwick.log");
	const std::string Second = Project.Path("Saved/Logs/Tarnwick_2.log");
	// Plays the first host inside the test's own process: as long as this device is open, the log
	// counts as in use. It lives to the end of the test, so the loop below can't get the file at
	// any point.
	FOutputDeviceFile FirstHost(*FHostTestProject::ToFString(First));
	ASSERT_TRUE(FirstHost.Open());
	FirstHost.Log(TEXT("LogHost: the first host's line"));
	// Puts the line on disk before the loop starts, so that the comparison at the end has
	// something to find.
	FirstHost.Flush();
	FLogCapture Capture;
	{
		FEngineLoop Loop;
		ASSERT_EQ(Loop.Run(MakeOptions({Project.ProjectFile(), "-game", "-Frames=2"})), 0);
		EXPECT_EQ(Loop.GetLogFilename(), FHostTestProject::ToFString(Second));
	}
	EXPECT_TRUE(Capture.Contains("LogHost: The log file " + First + " is in use by another process; this run logs to " + Second));
	// Compares the whole file: a single line added by the second host, or a log started afresh,
	// would fail where a search for the line might not.
	EXPECT_EQ(FHostTestProject::ReadFile(First), "LogHost: the first host's line\n");
	const std::string SecondLog = FHostTestProject::ReadFile(Second);
	// The notice is in the second log as well as in the captured output, so a reader of that file
	// alone learns why it has another name.
	EXPECT_THAT(SecondLog, HasSubstr("this run logs to " + Second));
	EXPECT_THAT(SecondLog, HasSubstr("LogHost: Run ends after 2 frames"));
}

TEST(HostLoop, AScreenshotThatCannotBeWrittenEndsTheRunWithExitCode1AndNamesTheFile)
{
	FHostTestProject Project;
	// A file where the screenshot folder should be: nothing can be written under it.
	Project.WriteFile("Shots", "not a folder");
	FLogCapture Capture;
	FEngineLoop Loop;
	// The frame itself runs normally; the failed write alone turns the exit code from 0 into 1.
	EXPECT_EQ(Loop.Run(MakeOptions({Project.ProjectFile(), "-game", "-Frames=1", "-Screenshot=" + Project.Path("Shots")})), 1);
	EXPECT_TRUE(Capture.Contains("The screenshot " + Project.Path("Shots/Game.png") + " of Game was not written"));
}
