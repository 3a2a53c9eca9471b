// The plugin's library reloaded by "Module Reload ImGui" in a running editor with two Play-In-Editor
// instances, with a game module (ImGuiTestGame) that bound its drawing to the debug delegates
// before the reload: the drawing reaches every context of the new copy, the input-enabled and
// show-demo switches carry over, each context's window layout comes back from its ini file, and a
// second reload is handled as well, with the switches handed over only once by each old copy.
//
// Each scenario runs in a process of its own: the old copies of a reloaded library stay mapped with
// their listeners and redirected handles for the rest of the process, and a later host run in the
// same process would inherit them (the next start of the module would even receive the switches of
// the last copy). The child writes its failures to stderr, which the parent shows when the child
// fails.
#include "CoreGlobals.h"
#include "EngineLoop.h"
#include "HAL/IConsoleManager.h"
#include "HostTestProject.h"
#include "ImGuiModule.h"
#include "ImGuiTestGame.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"
#include "Modules/ModuleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using testing::HasSubstr;

namespace
{
	// The project with the test game module beside the game's own.
	const char* const ProjectDescriptor = R"({
	"FileVersion": 3,
	"Modules": [
		{ "Name": "Tarnwick", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "ImGuiTestGame", "Type": "Runtime", "LoadingPhase": "Default" }
	],
	"Plugins": [ { "Name": "ImGui", "Enabled": true } ]
})";

	const FName ImGuiModuleName(TEXT("ImGui"));

	// Where the test moves the game's window in each context before the reload.
	const std::map<std::string, FVector2D> MovedWindows = {
		{ "Editor", FVector2D(150.0f, 110.0f) },
		{ "PIEContext0", FVector2D(200.0f, 120.0f) },
		{ "PIEContext1", FVector2D(260.0f, 90.0f) },
	};

	// One editor run with two PIE instances and the test game module, in the current process.
	class FReloadRun
	{
	public:
		// Starts the run; Game stays null when it did not start.
		void Start()
		{
			Project.WriteFile("Tarnwick.uproject", ProjectDescriptor);
			FHostOptions Options;
			FString Error;
			TArray<FString> Line = { FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-PIE=2"), TEXT("-Frames=1000"),
				TEXT("-ResX=400"), TEXT("-ResY=300") };
			ASSERT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
			ASSERT_EQ(Loop.PreInit(Options), 0);
			ASSERT_EQ(Loop.Init(), 0);
			Game = FModuleManager::GetModulePtr<IImGuiTestGameModule>(TEXT("ImGuiTestGame"));
			ASSERT_NE(Game, nullptr) << "the test game module did not load";
		}

		~FReloadRun() { Loop.Exit(); }

		bool IsRunning() const { return Game != nullptr; }

		void Frames(int32 Count)
		{
			for (int32 Frame = 0; Frame < Count; ++Frame)
			{
				Loop.Tick();
			}
		}

		static void Console(const TCHAR* Command)
		{
			IConsoleManager::Get().ProcessUserConsoleInput(Command, *GLog, nullptr);
		}

		static FImGuiModule* ImGuiModule() { return FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName); }

		// The game drew its window with its texture in each of the three contexts in the frame just
		// run, at the expected places when given.
		void ExpectDrawnInEveryContext(const std::map<std::string, FVector2D>* Positions = nullptr) const
		{
			const TArray<FImGuiTestGameDraw>& Draws = Game->GetDraws();
			std::map<std::string, const FImGuiTestGameDraw*> ByContext;
			for (const FImGuiTestGameDraw& Draw : Draws)
			{
				ByContext[TCHAR_TO_UTF8(*Draw.ContextName)] = &Draw;
			}
			for (const char* Context : {"Editor", "PIEContext0", "PIEContext1"})
			{
				SCOPED_TRACE(Context);
				ASSERT_EQ(ByContext.count(Context), 1u) << "no draw in this context";
				const FImGuiTestGameDraw& Draw = *ByContext[Context];
				EXPECT_EQ(Draw.Frame, GFrameNumber) << "not drawn in the last frame";
				EXPECT_GE(Draw.TextureCommands, 1) << "Dear ImGui got no command with the game's texture";
				if (Positions)
				{
					EXPECT_EQ(Draw.WindowPosition, Positions->at(Context));
				}
			}
		}

		FHostTestProject Project;
		FEngineLoop Loop;
		IImGuiTestGameModule* Game = nullptr;
	};

	// The child's failures, written where the parent shows them.
	void ReportFailuresToStderr()
	{
		const ::testing::TestResult* Result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
		for (int Index = 0; Index < Result->total_part_count(); ++Index)
		{
			const ::testing::TestPartResult& Part = Result->GetTestPartResult(Index);
			if (Part.failed())
			{
				std::fprintf(stderr, "%s:%d: Failure\n%s\n", Part.file_name() ? Part.file_name() : "?", Part.line_number(), Part.message());
			}
		}
	}

	// Runs the scenario in a child process and expects it to pass there.
	template <typename TScenario>
	void RunInOwnProcess(TScenario Scenario)
	{
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		EXPECT_EXIT(
			{
				{
					FReloadRun Run;
					Run.Start();
					if (Run.IsRunning())
					{
						Scenario(Run);
					}
				}
				ReportFailuresToStderr();
				std::fflush(nullptr);
				std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
			},
			::testing::ExitedWithCode(0), "");
	}
}

#define SKIP_WITHOUT_EDITOR() \
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE) \
	{ \
		GTEST_SKIP() << "a game build has no editor engine to reload the plugin in"; \
	}

TEST(ImGuiReload, GameDrawingSwitchesAndWindowLayoutsSurviveAReload)
{
	SKIP_WITHOUT_EDITOR();
	RunInOwnProcess([](FReloadRun& Run)
	{
		Run.Frames(2);
		Run.ExpectDrawnInEveryContext();
		for (const auto& [Context, Position] : MovedWindows)
		{
			Run.Game->MoveWindow(FHostTestProject::ToFString(Context), Position);
		}
		FReloadRun::Console(TEXT("ImGui.ToggleInput"));
		FReloadRun::Console(TEXT("ImGui.ToggleDemo"));
		Run.Frames(1);
		Run.ExpectDrawnInEveryContext(&MovedWindows);

		// A handle of the library copy: the module object itself may be made again at the same address.
		const void* OldCopy = FReloadRun::ImGuiModule()->GetContextSlotHandle();
		FReloadRun::Console(TEXT("Module Reload ImGui"));
		FImGuiModule* NewModule = FReloadRun::ImGuiModule();
		ASSERT_NE(NewModule, nullptr);
		ASSERT_NE(NewModule->GetContextSlotHandle(), OldCopy) << "no new copy of the library was loaded";
		EXPECT_TRUE(NewModule->IsInputEnabled());
		EXPECT_TRUE(NewModule->ShowDemo());

		// The old contexts saved their layouts on the way out; the new ones read them.
		const std::string PIE1Ini = FHostTestProject::ReadFile(Run.Project.Path("Saved/ImGui/PIEContext1.ini"));
		EXPECT_THAT(PIE1Ini, HasSubstr("[Window][Tarnwick Test Game]\nPos=260,90"));
		Run.Frames(1);
		Run.ExpectDrawnInEveryContext(&MovedWindows);

		// The new copy's widget paints the window where it was, once Dear ImGui shows the window it
		// has just made again (it keeps a new window hidden for its first frame): its title bar, in
		// the active title colour, one pixel in from the viewport's corner as the layout places the
		// canvas.
		Run.Frames(2);
		const FHostViewport* Viewport = Run.Loop.FindViewport(TEXT("PIEContext1"));
		ASSERT_NE(Viewport, nullptr);
		const FSlateSDLRenderTarget* Target = Run.Loop.GetRenderer()->FindRenderTarget(*Viewport->Window);
		FColor TitleBar(0, 0, 0, 0);
		ASSERT_TRUE(Target && Target->GetPixel(260 + 1 + 100, 90 + 1 + 4, TitleBar));
		EXPECT_EQ(TitleBar, FColor(41, 74, 122)) << "the window is not painted at its place after the reload";
	});
}

TEST(ImGuiReload, SecondReloadIsHandledByTheFirstCopyToo)
{
	SKIP_WITHOUT_EDITOR();
	RunInOwnProcess([](FReloadRun& Run)
	{
		Run.Frames(2);
		FReloadRun::Console(TEXT("ImGui.ToggleInput"));
		FReloadRun::Console(TEXT("ImGui.ToggleDemo"));
		FReloadRun::Console(TEXT("Module Reload ImGui"));
		Run.Frames(1);
		Run.ExpectDrawnInEveryContext();

		// The second copy's switches differ from the first copy's saved ones.
		FReloadRun::Console(TEXT("ImGui.ToggleInput"));
		ASSERT_FALSE(FReloadRun::ImGuiModule()->IsInputEnabled());
		ASSERT_TRUE(FReloadRun::ImGuiModule()->ShowDemo());

		// Added after the first copy's reload listener and before the second copy's (made at the
		// next shutdown): between the two the third copy must still have its fresh switches, else
		// the first copy handed its saved switches over a second time.
		bool bSeenBetweenListeners = false;
		bool bInputBetweenListeners = false;
		bool bDemoBetweenListeners = false;
		const FDelegateHandle Recorder = FModuleManager::Get().OnModulesChanged().AddLambda([&](FName Name, EModuleChangeReason Reason)
		{
			if (Reason == EModuleChangeReason::ModuleLoaded && Name == ImGuiModuleName)
			{
				bSeenBetweenListeners = true;
				bInputBetweenListeners = FReloadRun::ImGuiModule()->IsInputEnabled();
				bDemoBetweenListeners = FReloadRun::ImGuiModule()->ShowDemo();
			}
		});
		FReloadRun::Console(TEXT("Module Reload ImGui"));
		FModuleManager::Get().OnModulesChanged().Remove(Recorder);

		ASSERT_TRUE(bSeenBetweenListeners);
		EXPECT_FALSE(bInputBetweenListeners) << "the first copy handed its switches over again";
		EXPECT_FALSE(bDemoBetweenListeners) << "the first copy handed its switches over again";
		EXPECT_FALSE(FReloadRun::ImGuiModule()->IsInputEnabled()) << "the second copy's switches";
		EXPECT_TRUE(FReloadRun::ImGuiModule()->ShowDemo());

		// The game module links the first copy: its drawing reaches the third copy's contexts.
		Run.Frames(1);
		Run.ExpectDrawnInEveryContext();
	});
}
