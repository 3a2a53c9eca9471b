// FImGuiStoryRun: one host run of a whole-system story, in the current process: a test project
// with the tests' game module (ImGuiTestGame) beside the game's own, the host's engine loop started
// with the story's options, a person's hands that give input in the input script's words through
// the host's own input path, and what a story looks at afterwards: what the game module saw Dear
// ImGui do in each context, the plugin's switches, and each viewport's rendered frame.
//
//   FImGuiStoryRun Run;
//   Run.Start({"-PIE=2"});
//   Run.Hands("PIEContext1 move 60 80");
//   Run.Click("PIEContext1", FVector2D(60.0f, 80.0f));
//   EXPECT_TRUE(Run.Draw("PIEContext1").bChecked);
//   EXPECT_EQ(Run.Frame("PIEContext1").Pixel(60, 80), FColor(...));
//
// A story's run is on the host's desktop, apart from its viewports: 1920 x 1080 headless unless
// the story passes -Desktop=, which a story that depends on the desktop does (and says so).
//
// RunStoryInOwnProcess runs a story in a child process: the plugin's settings object and Dear
// ImGui's statics (its demo window keeps state in statics) live as long as the process, so a story
// that changes settings or opens the demo window would leave them to the next one.
#pragma once

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "HostInput.h"
#include "HostPlatformApplication.h"
#include "HostTestProject.h"
#include "ImGuiModule.h"
#include "ImGuiTestGame.h"
#include "InputScript.h"
#include "Modules/ModuleManager.h"
#include "Slate/IViewportItemLocator.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

// One viewport's last rendered frame, read once so that many probes cost nothing.
class FStoryFrame
{
public:
	int32 Width = 0;
	int32 Height = 0;
	TArray<FColor> Pixels;

	bool IsEmpty() const { return Pixels.Num() == 0; }

	// The pixel, or transparent black outside the frame.
	FColor Pixel(int32 X, int32 Y) const
	{
		return X >= 0 && Y >= 0 && X < Width && Y < Height ? Pixels[Y * Width + X] : FColor(0, 0, 0, 0);
	}
	FColor Pixel(const FVector2D& At) const { return Pixel(FMath::FloorToInt(At.X), FMath::FloorToInt(At.Y)); }

	// How many pixels of the rectangle (Min inclusive, Max exclusive) pass the test.
	template <typename TPredicate>
	int32 Count(const FVector2D& Min, const FVector2D& Max, TPredicate Test) const
	{
		int32 Result = 0;
		for (int32 Y = FMath::FloorToInt(Min.Y); Y < FMath::FloorToInt(Max.Y); ++Y)
		{
			for (int32 X = FMath::FloorToInt(Min.X); X < FMath::FloorToInt(Max.X); ++X)
			{
				Result += X >= 0 && Y >= 0 && X < Width && Y < Height && Test(Pixels[Y * Width + X]) ? 1 : 0;
			}
		}
		return Result;
	}

	// How many pixels of the rectangle have the colour, each channel within the tolerance.
	int32 CountColor(const FVector2D& Min, const FVector2D& Max, const FColor& Color, int32 Tolerance = 2) const
	{
		return Count(Min, Max, [&Color, Tolerance](const FColor& Pixel) { return IsNear(Pixel, Color, Tolerance); });
	}

	static bool IsNear(const FColor& A, const FColor& B, int32 Tolerance = 2)
	{
		return FMath::Abs(int32(A.R) - int32(B.R)) <= Tolerance && FMath::Abs(int32(A.G) - int32(B.G)) <= Tolerance
			&& FMath::Abs(int32(A.B) - int32(B.B)) <= Tolerance;
	}
};

class FImGuiStoryRun
{
public:
	// Dear ImGui's default dark style, as it reaches the frame.
	static inline const FColor TitleBarActive = FColor(41, 74, 122);
	static inline const FColor TitleBar = FColor(10, 10, 10);

	FImGuiStoryRun() { Project.WriteFile("Tarnwick.uproject", ProjectDescriptor); }
	~FImGuiStoryRun() { Stop(); }

	FImGuiStoryRun(const FImGuiStoryRun&) = delete;
	FImGuiStoryRun& operator=(const FImGuiStoryRun&) = delete;

	// The project's Config/DefaultImGui.ini; before Start.
	void WriteImGuiConfig(const std::string& Text) { Project.WriteFile("Config/DefaultImGui.ini", Text); }
	// Sections added to the project's Config/DefaultEngine.ini; before Start.
	void AppendEngineConfig(const std::string& Text)
	{
		const std::string Engine = FHostTestProject::ReadFile(Project.Path("Config/DefaultEngine.ini"));
		Project.WriteFile("Config/DefaultEngine.ini", Engine + "\n" + Text);
	}
	// The project's UI scale over game viewports, the same at every size; before Start.
	void SetUIScale(float Scale)
	{
		AppendEngineConfig("[/Script/Engine.UserInterfaceSettings]\nUIScaleCurve=(EditorCurveData=(Keys=((Time=0,Value="
			+ std::to_string(Scale) + "))))\n");
	}

	// Starts the host with the options (the project comes first, frames are the story's to run);
	// false, with the failure recorded, when it did not start.
	bool Start(std::initializer_list<std::string> Args)
	{
		TArray<FString> Line = { FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-Frames=100000") };
		for (const std::string& Arg : Args)
		{
			Line.Add(FHostTestProject::ToFString(Arg));
		}
		FHostOptions Options;
		FString Error;
		if (!FHostOptions::Parse(Line, Options, Error))
		{
			ADD_FAILURE() << TCHAR_TO_UTF8(*Error);
			return false;
		}
		Loop = MakeUnique<FEngineLoop>();
		if (Loop->PreInit(Options) != 0 || Loop->Init() != 0)
		{
			ADD_FAILURE() << "the host did not start";
			return false;
		}
		Game = FModuleManager::GetModulePtr<IImGuiTestGameModule>(TEXT("ImGuiTestGame"));
		if (!Game)
		{
			ADD_FAILURE() << "the test game module did not load";
			return false;
		}
		return true;
	}

	// Ends the run as the host ends it (every ImGui context saves its ini file).
	void Stop()
	{
		if (Loop)
		{
			Loop->Exit();
			Loop.Reset();
		}
		Game = nullptr;
	}

	void Frames(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Loop->Tick();
		}
	}

	// --- A person's hands ---------------------------------------------------------------------------

	// One line of the input script without its frame ("PIEContext0 click Left 40 30"), given now,
	// before the next frame, through the host's input path.
	void Hands(const std::string& Line)
	{
		FInputScript Script;
		FString Error;
		ASSERT_TRUE(FInputScript::Parse(FHostTestProject::ToFString("1 " + Line), TEXT("story"), Script, Error)) << TCHAR_TO_UTF8(*Error);
		for (const FInputScriptEvent& Event : Script.GetEvents())
		{
			const FHostViewport* Viewport = Loop->FindViewport(Event.ContextName);
			ASSERT_NE(Viewport, nullptr) << "no viewport " << TCHAR_TO_UTF8(*Event.ContextName);
			if (Event.Type == EInputScriptEventType::Console)
			{
				IConsoleManager::Get().ProcessUserConsoleInput(*Event.Text, *GLog, Viewport->Client->GetWorld());
			}
			else
			{
				FHostInput::Dispatch(Event, *Viewport, static_cast<FHostPlatformApplication&>(*FSlateApplication::Get().GetPlatformApplication()));
			}
		}
	}

	// A click as a person's is: the pointer comes to rest there for a moment (Dear ImGui needs two
	// frames to find what it hovers, and with mouse sharing that decides who gets the click), then
	// the button goes down and up within one frame. The plugin hands Dear ImGui the release a frame
	// after the press, so an ImGui button has been pressed two frames later.
	void Click(const std::string& Viewport, const FVector2D& At, const std::string& Button = "Left")
	{
		Hands(Viewport + " move " + Position(At));
		Frames(2);
		Hands(Viewport + " click " + Button + " " + Position(At));
		Frames(2);
	}

	// A click on a Dear ImGui item named by its path ("Debug/Demo Window"), wherever the layout put
	// it: the engine's item locator finds it in the last frame Dear ImGui finished. The item hooks
	// are turned on at the first such click, two frames before it.
	void ClickItem(const std::string& Viewport, const std::string& Path)
	{
		IViewportItemLocator* Locator = IViewportItemLocator::Get();
		ASSERT_NE(Locator, nullptr) << "no item locator: is the plugin loaded?";
		if (!bGatheringItems)
		{
			IViewportItemLocator::SetItemsWanted(true);
			bGatheringItems = true;
			Frames(2);
		}
		const FHostViewport* Host = Loop->FindViewport(FHostTestProject::ToFString(Viewport));
		ASSERT_NE(Host, nullptr) << "no viewport " << Viewport;
		TArray<FString> Labels;
		FHostTestProject::ToFString(Path).ParseIntoArray(Labels, TEXT("/"), false);
		FViewportItem Item;
		FString Problem;
		ASSERT_EQ(Locator->FindItem(*Host->Client, Labels, Item, Problem), EViewportItemLookup::Found) << Path << ": " << TCHAR_TO_UTF8(*Problem);
		Click(Viewport, (Item.ScreenMin + Item.ScreenMax) * 0.5f - Host->Window->GetPositionInScreen());
	}

	// A drag with the button held from one point to another, in steps of a frame each.
	void Drag(const std::string& Viewport, const FVector2D& From, const FVector2D& To, const std::string& Button = "Left", int32 Steps = 4)
	{
		Hands(Viewport + " move " + Position(From));
		Hands(Viewport + " down " + Button + " " + Position(From));
		Frames(1);
		for (int32 Step = 1; Step <= Steps; ++Step)
		{
			Hands(Viewport + " move " + Position(From + (To - From) * (float(Step) / float(Steps))));
			Frames(1);
		}
		Hands(Viewport + " up " + Button + " " + Position(To));
		Frames(1);
	}

	// Letters typed on the keyboard: each key goes down, gives its character and comes up.
	void Type(const std::string& Viewport, const std::string& Letters)
	{
		for (const char Letter : Letters)
		{
			const std::string Key(1, char(std::toupper(static_cast<unsigned char>(Letter))));
			Hands(Viewport + " keydown " + Key);
			Hands(Viewport + " text \"" + std::string(1, Letter) + "\"");
			Hands(Viewport + " keyup " + Key);
		}
		Frames(1);
	}

	static void Console(const TCHAR* Command) { IConsoleManager::Get().ProcessUserConsoleInput(Command, *GLog, GWorld); }

	// --- What a story looks at ----------------------------------------------------------------------

	// The game module's last draw in the context; fails the story when the context drew nothing.
	const FImGuiTestGameDraw& Draw(const std::string& ContextName) const
	{
		static const FImGuiTestGameDraw None;
		const FImGuiTestGameDraw* Found = Game->FindDraw(FHostTestProject::ToFString(ContextName));
		EXPECT_NE(Found, nullptr) << "the test game drew nothing in " << ContextName;
		return Found ? *Found : None;
	}

	// The viewport's last rendered frame.
	FStoryFrame Frame(const std::string& ContextName) const
	{
		FStoryFrame Result;
		const FHostViewport* Viewport = Loop->FindViewport(FHostTestProject::ToFString(ContextName));
		const FSlateSDLRenderTarget* Target = Viewport ? Loop->GetRenderer()->FindRenderTarget(*Viewport->Window) : nullptr;
		if (Target && Target->ReadPixels(Result.Pixels))
		{
			Result.Width = Target->GetSize().X;
			Result.Height = Target->GetSize().Y;
		}
		EXPECT_FALSE(Result.IsEmpty()) << "no frame of " << ContextName;
		return Result;
	}

	FImGuiModule& ImGui() const { return FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui")); }

	const FHostViewport& Viewport(const std::string& ContextName) const
	{
		const FHostViewport* Found = Loop->FindViewport(FHostTestProject::ToFString(ContextName));
		checkf(Found, TEXT("Tests/Integration/ImGuiStoryRun: no viewport %s"), UTF8_TO_TCHAR(ContextName.c_str()));
		return *Found;
	}

	// The player input of the viewport's world, where the game receives keys.
	UPlayerInput* PlayerInput(const std::string& ContextName) const
	{
		APlayerController* Controller = Viewport(ContextName).Client->GetWorld()->GetFirstPlayerController();
		return Controller ? Controller->PlayerInput : nullptr;
	}

	// Where a point of a context's ImGui canvas is in its viewport, at scale 1 and before any pan or
	// zoom: the layout widget places the canvas one pixel right of and below the viewport's corner.
	static FVector2D OnScreen(const FVector2D& ImGuiPoint) { return ImGuiPoint + FVector2D(1.0f, 1.0f); }
	static FImGuiTestGameRect OnScreen(const FImGuiTestGameRect& ImGuiRect) { return { OnScreen(ImGuiRect.Min), OnScreen(ImGuiRect.Max) }; }

	static std::string Position(const FVector2D& At)
	{
		return std::to_string(FMath::FloorToInt(At.X)) + " " + std::to_string(FMath::FloorToInt(At.Y));
	}

	FHostTestProject Project;
	TUniquePtr<FEngineLoop> Loop;
	IImGuiTestGameModule* Game = nullptr;
	// Whether ClickItem turned Dear ImGui's item hooks on.
	bool bGatheringItems = false;

	// The test project's descriptor: the tests' game module beside the game's own.
	static constexpr const char* ProjectDescriptor = R"({
	"FileVersion": 3,
	"Modules": [
		{ "Name": "Tarnwick", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "ImGuiTestGame", "Type": "Runtime", "LoadingPhase": "Default" }
	],
	"Plugins": [ { "Name": "ImGui", "Enabled": true } ]
})";
};

// The game's own reaction to a key: while it lives, the key is a debug exec binding of the
// viewport's player input that runs a console command counting the presses the game received.
class FStoryGameKey
{
public:
	FStoryGameKey(const FImGuiStoryRun& Run, const std::string& ContextName, const FKey& InKey)
		: CommandName(FString(TEXT("Story.GameKey.")) + InKey.ToString())
		, Command(*CommandName, TEXT("A key the game reacts to"), FConsoleCommandDelegate::CreateLambda([this] { ++Presses; }))
		, PlayerInput(Run.PlayerInput(ContextName))
		, Key(InKey)
	{
		checkf(PlayerInput, TEXT("Tests/Integration/ImGuiStoryRun: no player input in %s"), UTF8_TO_TCHAR(ContextName.c_str()));
		FKeyBind Binding;
		Binding.Key = Key;
		Binding.Command = CommandName;
		PlayerInput->DebugExecBindings.Add(Binding);
	}

	~FStoryGameKey()
	{
		PlayerInput->DebugExecBindings.RemoveAll([this](const FKeyBind& Binding) { return Binding.Command == CommandName; });
	}

	int32 Presses = 0;

private:
	FString CommandName;
	FAutoConsoleCommand Command;
	UPlayerInput* PlayerInput = nullptr;
	FKey Key;
};

namespace ImGuiStory
{
	// The child's failures, written where the parent shows them.
	inline void ReportFailuresToStderr()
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

	// Runs the story in a child process and expects it to pass there.
	inline void RunInOwnProcess(const std::function<void()>& Story)
	{
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		EXPECT_EXIT(
			{
				Story();
				ReportFailuresToStderr();
				std::fflush(nullptr);
				std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
			},
			::testing::ExitedWithCode(0), "");
	}
}

// Play-In-Editor needs the editor engine, which game builds leave out.
#define SKIP_STORY_WITHOUT_EDITOR() \
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE) \
	{ \
		GTEST_SKIP() << "a game build has no editor engine"; \
	}
