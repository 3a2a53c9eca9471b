// ImGuiStressRun: a long editor run, in process and headless, that a person's random hands keep
// busy. Four Play-In-Editor instances with ImGui input mode on and the demo controls shown; each
// instance's Dear ImGui demo window is opened (and opened again whenever it is found closed); every
// frame gets a few random input events (mouse, wheel, keys, text, gamepad, touches, focus) through
// the host's own input path; the session ends and a new one starts at a fixed interval, and the
// plugin's library is reloaded ("Module Reload ImGui") at another.
//
// It reports the resident memory at every checkpoint and fails (exit code 1) when the run does not
// hold up: memory that keeps growing after the warm-up, a context in which the tests' game module
// (ImGuiTestGame, whose drawing was bound before the first reload) was not called in the last
// frame, or input mode or the demo switched off by a reload. A crash or a sanitizer report ends
// the process on its own.
//
//   ImGuiStressRun [-Frames=10000] [-ReloadEvery=1000] [-SessionEvery=700] [-Checkpoint=1000]
//                  [-WarmUp=2000] [-MaxGrowthMB=64] [-MaxHeapGrowthMB=4] [-Seed=1] [-Script=FILE]
//
// -Script=FILE writes every random event as an input script line, to look at what a run did.
#include "OneRasterThread.h"
#include "CoreGlobals.h"
#include "Editor/EditorEngine.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "HostInput.h"
#include "HostOptions.h"
#include "HostPlatformApplication.h"
#include "HostTestProject.h"
#include "ImGuiModule.h"
#include "ImGuiTestGame.h"
#include "InputScript.h"
#include "Modules/ModuleManager.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live allocated bytes; declared here since not every compiler
// ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
	constexpr int32 NumInstances = 4;
	const FIntPoint ViewportSize(960, 540);

	const char* const ProjectDescriptor = R"({
	"FileVersion": 3,
	"Modules": [
		{ "Name": "Tarnwick", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "ImGuiTestGame", "Type": "Runtime", "LoadingPhase": "Default" }
	],
	"Plugins": [ { "Name": "ImGui", "Enabled": true } ]
})";

	// Keys a person presses. Escape stays out: it stops the session, which the run does itself.
	const std::vector<std::string> Keys = { "A", "Z", "Enter", "Tab", "BackSpace", "Delete", "Left", "Right", "Up", "Down",
		"Home", "End", "SpaceBar", "F1", "Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+Z", "Shift+Tab", "LeftShift", "LeftAlt" };
	const std::vector<std::string> Texts = { "a", "hello", "\\t", "\\n", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "0123456789" };
	const std::vector<std::string> Buttons = { "Left", "Left", "Left", "Right", "Middle", "Thumb01" };
	const std::vector<std::string> GamepadButtons = { "Gamepad_FaceButton_Bottom", "Gamepad_FaceButton_Right", "Gamepad_DPad_Down",
		"Gamepad_LeftShoulder" };
	const std::vector<std::string> GamepadAxes = { "Gamepad_LeftX", "Gamepad_LeftY", "Gamepad_RightX", "Gamepad_RightY" };

	// Where the demo controls' "Demo Window" button is, from the corner of their window, and where
	// the game's window goes so that it does not cover the button (it opens over the controls).
	const FVector2D DemoButtonOffset(49.0f, 99.0f);
	const FVector2D GameWindowAside(420.0f, 260.0f);
	// A collapsed window is its title bar alone.
	const float CollapsedHeight = 30.0f;
	const FVector2D TitleBarPoint(60.0f, 9.0f);
	const char* const DemoControlsWindow = "Debug##Default";
	const FVector2D DemoControlsHome(20.0f, 20.0f);
	const FString DemoWindow(TEXT("Dear ImGui Demo"));

	struct FStressOptions
	{
		int32 Frames = 10000;
		int32 ReloadEvery = 1000;
		int32 SessionEvery = 700;
		int32 Checkpoint = 1000;
		int32 WarmUp = 2000;
		double MaxGrowthMB = 64.0;
		double MaxHeapGrowthMB = 4.0;
		uint32 Seed = 1;
		std::string Script;
	};

	bool ParseOptions(int ArgC, char** ArgV, FStressOptions& Out)
	{
		for (int Index = 1; Index < ArgC; ++Index)
		{
			const std::string Arg = ArgV[Index];
			const size_t Equals = Arg.find('=');
			const std::string Name = Arg.substr(0, Equals);
			const std::string Value = Equals == std::string::npos ? "" : Arg.substr(Equals + 1);
			char* End = nullptr;
			const long long Number = std::strtoll(Value.c_str(), &End, 10);
			const bool bNumber = !Value.empty() && *End == '\0' && Number > 0 && Number < 100000000;
			if (Name == "-Script" && !Value.empty())
			{
				Out.Script = Value;
			}
			else if (Name == "-MaxGrowthMB" && bNumber)
			{
				Out.MaxGrowthMB = double(Number);
			}
			else if (Name == "-MaxHeapGrowthMB" && bNumber)
			{
				Out.MaxHeapGrowthMB = double(Number);
			}
			else if (bNumber && (Name == "-Frames" || Name == "-ReloadEvery" || Name == "-SessionEvery" || Name == "-Checkpoint"
				|| Name == "-WarmUp" || Name == "-Seed"))
			{
				int32* Field = Name == "-Frames" ? &Out.Frames
					: Name == "-ReloadEvery"     ? &Out.ReloadEvery
					: Name == "-SessionEvery"    ? &Out.SessionEvery
					: Name == "-Checkpoint"      ? &Out.Checkpoint
					: Name == "-WarmUp"          ? &Out.WarmUp
					                             : nullptr;
				if (Field)
				{
					*Field = int32(Number);
				}
				else
				{
					Out.Seed = uint32(Number);
				}
			}
			else
			{
				std::fprintf(stderr, "ImGuiStressRun: unknown option or bad value: %s\n", Arg.c_str());
				return false;
			}
		}
		return true;
	}

	// The process's resident memory from the kernel's own count, split as it splits it: anonymous
	// pages (the heap, stacks, written library data) and pages of mapped files (library code; each
	// reload maps a new copy of the plugin's library and the old ones stay). Beside it what the C
	// allocator holds for live allocations, which a leak raises and fragmentation does not.
	struct FResident
	{
		double TotalMB = 0.0;
		double AnonymousMB = 0.0;
		double FileMB = 0.0;
		double HeapInUseMB = 0.0;
	};

	FResident ReadResident()
	{
		FResident Resident;
		std::ifstream Status("/proc/self/status");
		std::string Line;
		while (std::getline(Status, Line))
		{
			const auto Read = [&Line](const char* Field, double& Out) {
				const size_t Length = std::strlen(Field);
				if (Line.compare(0, Length, Field) == 0)
				{
					Out = std::stod(Line.substr(Length)) / 1024.0;
				}
			};
			Read("VmRSS:", Resident.TotalMB);
			Read("RssAnon:", Resident.AnonymousMB);
			Read("RssFile:", Resident.FileMB);
		}
#if defined(__SANITIZE_ADDRESS__)
		// The sanitizer's allocator replaces the C library's and keeps its own count.
		Resident.HeapInUseMB = double(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
		const struct mallinfo2 Heap = mallinfo2();
		Resident.HeapInUseMB = double(Heap.uordblks + Heap.hblkhd) / (1024.0 * 1024.0);
#endif
		return Resident;
	}

	std::string ContextName(int32 Instance) { return "PIEContext" + std::to_string(Instance); }

	class FStressRun
	{
	public:
		explicit FStressRun(const FStressOptions& InOptions)
			: Options(InOptions)
			, Random(InOptions.Seed)
		{
			Project.WriteFile("Tarnwick.uproject", ProjectDescriptor);
			if (!Options.Script.empty())
			{
				Script.open(Options.Script);
			}
		}

		~FStressRun()
		{
			if (bStarted)
			{
				Loop.Exit();
			}
		}

		bool Start()
		{
			TArray<FString> Line = { FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-PIE=4"),
				FString::Printf(TEXT("-Frames=%d"), Options.Frames + 100), FString::Printf(TEXT("-ResX=%d"), ViewportSize.X),
				FString::Printf(TEXT("-ResY=%d"), ViewportSize.Y), TEXT("-ExecCmds=ImGui.ToggleInput, ImGui.ToggleDemo") };
			FHostOptions HostOptions;
			FString Error;
			if (!FHostOptions::Parse(Line, HostOptions, Error))
			{
				std::fprintf(stderr, "ImGuiStressRun: %s\n", TCHAR_TO_UTF8(*Error));
				return false;
			}
			bStarted = true;
			if (Loop.PreInit(HostOptions) != 0 || Loop.Init() != 0)
			{
				std::fprintf(stderr, "ImGuiStressRun: the host did not start\n");
				return false;
			}
			if (!Game())
			{
				std::fprintf(stderr, "ImGuiStressRun: the test game module did not load\n");
				return false;
			}
			return true;
		}

		// The whole run; true when it held up.
		bool Run()
		{
			std::printf("%8s %10s %10s %10s %10s %12s %8s\n", "frame", "RSS (MB)", "anonymous", "files", "heap used", "demo windows",
				"reloads");
			for (int32 Frame = 1; Frame <= Options.Frames; ++Frame)
			{
				BeforeFrame(Frame);
				Loop.Tick();
				OpenDemoWindowFrames += CountOpenDemoWindows();
				if (Frame % Options.Checkpoint == 0)
				{
					Checkpoint(Frame);
				}
			}
			return CheckBindings() && CheckMemory() && CheckSwitches();
		}

	private:
		IImGuiTestGameModule* Game() const { return FModuleManager::GetModulePtr<IImGuiTestGameModule>(TEXT("ImGuiTestGame")); }
		static FImGuiModule* ImGuiModule() { return FModuleManager::GetModulePtr<FImGuiModule>(TEXT("ImGui")); }

		static void Console(const TCHAR* Command) { IConsoleManager::Get().ProcessUserConsoleInput(Command, *GLog, GWorld); }

		void BeforeFrame(int32 Frame)
		{
			// The reload happens between frames, as the console's command does; the new session
			// starts in the frame's own tick. Never both in one frame, and never in the last
			// frames, which must show every context drawing.
			const bool bLastFrames = Frame > Options.Frames - 10;
			if (Frame % Options.ReloadEvery == 0 && !bLastFrames)
			{
				RecordCallsBeforeFirstReload();
				Console(TEXT("Module Reload ImGui"));
				++Reloads;
				return;
			}
			if (Frame % Options.SessionEvery == 0 && !bLastFrames)
			{
				RestartSession();
				return;
			}
			if (DemoClick.Step > 0 || (Frame % 25 == 12 && FindClosedDemoWindow()))
			{
				StepDemoClick(Frame);
				return;
			}
			RandomInput(Frame);
		}

		// --- The session and the demo windows ------------------------------------------------------

		void RestartSession()
		{
			UEditorEngine* Editor = GEditor;
			Editor->RequestEndPlayMap();
			FRequestPlaySessionParams Params;
			Params.NumInstances = NumInstances;
			Params.WindowSize = ViewportSize;
			Editor->RequestPlaySession(Params);
			++Sessions;
			DemoClick = {};
		}

		// A PIE context whose demo controls show and whose demo window is closed; the click aims at
		// its "Demo Window" button.
		bool FindClosedDemoWindow()
		{
			for (int32 Instance = 0; Instance < NumInstances; ++Instance)
			{
				const FImGuiTestGameDraw* Draw = Game()->FindDraw(FHostTestProject::ToFString(ContextName(Instance)));
				if (!Draw || Draw->Frame != GFrameNumber || Draw->FindWindow(*DemoWindow))
				{
					continue;
				}
				if (const FImGuiTestGameWindow* Controls = Draw->FindWindow(UTF8_TO_TCHAR(DemoControlsWindow)))
				{
					// The layout places the canvas one pixel in from the viewport's corner.
					// Random hands collapse it now and then (a double click on its title bar),
					// and its layout file keeps it so: a double click opens it again first.
					// Random drags also push it past the canvas's edge until the button is out of
					// reach: then the hands move it back to its first place before the click.
					const bool bCollapsed = Controls->Rect.Max.Y - Controls->Rect.Min.Y < CollapsedHeight;
					FVector2D Corner = Controls->Rect.Min;
					if (!IsInViewport(Corner + TitleBarPoint) || !IsInViewport(Corner + DemoButtonOffset))
					{
						Corner = DemoControlsHome;
						Game()->MoveNamedWindow(FHostTestProject::ToFString(ContextName(Instance)), UTF8_TO_TCHAR(DemoControlsWindow), Corner);
					}
					DemoClick.Context = ContextName(Instance);
					DemoClick.At = Corner + (bCollapsed ? TitleBarPoint : DemoButtonOffset) + FVector2D(1.0f, 1.0f);
					DemoClick.bExpand = bCollapsed;
					DemoClick.Step = 1;
					return true;
				}
			}
			return false;
		}

		static bool IsInViewport(const FVector2D& Point)
		{
			return Point.X >= 2.0f && Point.Y >= 2.0f && Point.X < ViewportSize.X - 2.0f && Point.Y < ViewportSize.Y - 2.0f;
		}

		// Dear ImGui needs the pointer to rest a frame before the press, and the press and the
		// release in frames of their own.
		void StepDemoClick(int32 Frame)
		{
			const std::string At = Position(DemoClick.At);
			switch (DemoClick.Step++)
			{
			case 1:
				Game()->MoveWindow(FHostTestProject::ToFString(DemoClick.Context), GameWindowAside);
				ReleaseButtons(Frame, DemoClick.Context);
				Hands(Frame, DemoClick.Context + " move " + At);
				break;
			case 3:
				if (DemoClick.bExpand)
				{
					Hands(Frame, DemoClick.Context + " doubleclick Left " + At);
					Hands(Frame, DemoClick.Context + " up Left " + At);
					DemoClick = {};
					break;
				}
				Hands(Frame, DemoClick.Context + " down Left " + At);
				break;
			case 4: Hands(Frame, DemoClick.Context + " up Left " + At); DemoClick = {}; ++DemoClicks; break;
			default: break;
			}
		}

		// --- Random hands --------------------------------------------------------------------------

		void RandomInput(int32 Frame)
		{
			// One mouse: a stretch of frames in one viewport before the next.
			if (Frame >= NextViewportChange)
			{
				ReleaseButtons(Frame, Viewport);
				Viewport = ContextName(Pick(NumInstances));
				NextViewportChange = Frame + 20 + Pick(80);
			}
			const int32 Events = Pick(4);
			for (int32 Index = 0; Index < Events; ++Index)
			{
				Hands(Frame, Viewport + " " + RandomEvent());
			}
		}

		std::string RandomEvent()
		{
			MousePosition = FVector2D(float(Pick(ViewportSize.X)), float(Pick(ViewportSize.Y)));
			const std::string At = Position(MousePosition);
			switch (Pick(20))
			{
			case 0: case 1: case 2: case 3: case 4: case 5: return "move " + At;
			case 6: case 7: return "down " + Of(Buttons) + " " + At;
			case 8: case 9: return "up " + Of(Buttons) + " " + At;
			case 10: return "doubleclick Left " + At;
			case 11: return "wheel " + std::to_string(Pick(7) - 3) + " " + At;
			case 12: return "key " + Of(Keys);
			case 13: return "text \"" + Of(Texts) + "\"";
			case 14: return "gamepaddown " + Of(GamepadButtons);
			case 15: return "gamepadup " + Of(GamepadButtons);
			case 16: return "gamepadaxis " + Of(GamepadAxes) + " " + std::to_string(double(Pick(201) - 100) / 100.0);
			case 17: return std::string(Pick(2) ? "touchstart " : "touchmove ") + std::to_string(Pick(3)) + " " + At;
			case 18: return "touchend " + std::to_string(Pick(3)) + " " + At;
			default: return Pick(4) ? "focus" : "blur";
			}
		}

		// Buttons that random hands left held, released where the mouse is: Dear ImGui sees a press
		// only when a button goes down that was up.
		void ReleaseButtons(int32 Frame, const std::string& Context)
		{
			for (const char* Button : { "Left", "Middle", "Right", "Thumb01" })
			{
				Hands(Frame, Context + " up " + Button + " " + Position(MousePosition));
			}
		}

		int32 Pick(int32 Count) { return int32(Random() % uint32(Count)); }
		const std::string& Of(const std::vector<std::string>& Choices) { return Choices[size_t(Pick(int32(Choices.size())))]; }

		static std::string Position(const FVector2D& At)
		{
			return std::to_string(FMath::FloorToInt(At.X)) + " " + std::to_string(FMath::FloorToInt(At.Y));
		}

		// One input script line without its frame, given now through the host's input path.
		void Hands(int32 Frame, const std::string& Line)
		{
			if (Script.is_open())
			{
				Script << Frame << ' ' << Line << '\n';
			}
			FInputScript Parsed;
			FString Error;
			if (!FInputScript::Parse(FHostTestProject::ToFString("1 " + Line), TEXT("stress"), Parsed, Error))
			{
				std::fprintf(stderr, "ImGuiStressRun: the run made a bad line: %s\n", TCHAR_TO_UTF8(*Error));
				std::abort();
			}
			for (const FInputScriptEvent& Event : Parsed.GetEvents())
			{
				if (const FHostViewport* Target = Loop.FindViewport(Event.ContextName))
				{
					FHostInput::Dispatch(Event, *Target, static_cast<FHostPlatformApplication&>(*FSlateApplication::Get().GetPlatformApplication()));
				}
			}
		}

		// --- What the run checks -------------------------------------------------------------------

		void RecordCallsBeforeFirstReload()
		{
			if (Reloads > 0)
			{
				return;
			}
			for (const char* Context : { "Editor", "PIEContext0", "PIEContext1", "PIEContext2", "PIEContext3" })
			{
				const int32 Calls = Game()->GetCallCount(UTF8_TO_TCHAR(Context));
				if (Calls > 0)
				{
					BoundContexts.push_back(Context);
				}
			}
		}

		// PIE contexts that showed Dear ImGui's demo window in the frame just run.
		int32 CountOpenDemoWindows() const
		{
			int32 Open = 0;
			for (int32 Instance = 0; Instance < NumInstances; ++Instance)
			{
				const FImGuiTestGameDraw* Draw = Game()->FindDraw(FHostTestProject::ToFString(ContextName(Instance)));
				Open += Draw && Draw->Frame == GFrameNumber && Draw->FindWindow(*DemoWindow) ? 1 : 0;
			}
			return Open;
		}

		// The demo windows column: how many were open on average since the last checkpoint (a reload
		// or a new session closes them; the run opens them again).
		void Checkpoint(int32 Frame)
		{
			const FResident Resident = ReadResident();
			Residents.emplace_back(Frame, Resident);
			std::printf("%8d %10.1f %10.1f %10.1f %10.1f %10.2f/%d %8d\n", Frame, Resident.TotalMB, Resident.AnonymousMB, Resident.FileMB,
				Resident.HeapInUseMB, double(OpenDemoWindowFrames) / double(Options.Checkpoint), NumInstances, Reloads);
			std::fflush(stdout);
			OpenDemoWindowFrames = 0;
		}

		// Every context that drew through the game module's binding before the first reload drew
		// through it in the last frame as well.
		bool CheckBindings()
		{
			bool bPassed = !BoundContexts.empty();
			if (BoundContexts.empty())
			{
				std::printf("FAILED: the game module's binding was called in no context before the first reload\n");
			}
			std::map<std::string, int32> Before;
			for (const std::string& Context : BoundContexts)
			{
				Before[Context] = Game()->GetCallCount(FHostTestProject::ToFString(Context));
			}
			Loop.Tick();
			for (const std::string& Context : BoundContexts)
			{
				const int32 After = Game()->GetCallCount(FHostTestProject::ToFString(Context));
				const bool bCalled = After == Before[Context] + 1;
				std::printf("binding in %-12s %s (%d calls)\n", Context.c_str(), bCalled ? "still called" : "NOT CALLED", After);
				bPassed &= bCalled;
			}
			std::printf("%d reloads, %d sessions started, %d clicks on \"Demo Window\"\n", Reloads, Sessions, DemoClicks);
			return bPassed;
		}

		// Flat after the warm-up: the last checkpoint within the allowances of the first one after it,
		// for the resident memory and for the heap in use. Resident memory also holds the code of
		// every library copy a reload mapped, about a megabyte each, which the report shows apart.
		bool CheckMemory() const
		{
			const std::pair<int32, FResident>* AfterWarmUp = nullptr;
			for (const auto& Entry : Residents)
			{
				if (Entry.first >= Options.WarmUp)
				{
					AfterWarmUp = &Entry;
					break;
				}
			}
			if (!AfterWarmUp || AfterWarmUp == &Residents.back())
			{
				std::printf("memory: too few checkpoints after the warm-up to judge\n");
				return true;
			}
			const FResident& First = AfterWarmUp->second;
			const FResident& Last = Residents.back().second;
			const int32 FromFrame = AfterWarmUp->first;
			const int32 ToFrame = Residents.back().first;

			const double Growth = Last.TotalMB - First.TotalMB;
			const bool bResidentFlat = Growth <= Options.MaxGrowthMB;
			std::printf("memory: resident %+.1f MB from frame %d to frame %d (allowed %.0f MB; of it files %+.1f MB): %s\n", Growth,
				FromFrame, ToFrame, Options.MaxGrowthMB, Last.FileMB - First.FileMB, bResidentFlat ? "flat" : "GROWING");

			bool bHeapFlat = true;
			if (First.HeapInUseMB > 0.0)
			{
				const double HeapGrowth = Last.HeapInUseMB - First.HeapInUseMB;
				bHeapFlat = HeapGrowth <= Options.MaxHeapGrowthMB;
				std::printf("memory: heap in use %+.1f MB from frame %d to frame %d (allowed %.0f MB): %s\n", HeapGrowth, FromFrame,
					ToFrame, Options.MaxHeapGrowthMB, bHeapFlat ? "flat" : "GROWING");
			}
			return bResidentFlat && bHeapFlat;
		}

		static bool CheckSwitches()
		{
			FImGuiModule* Module = ImGuiModule();
			const bool bPassed = Module && Module->IsInputEnabled() && Module->ShowDemo();
			if (!bPassed)
			{
				std::printf("FAILED: input mode or the demo is off at the end\n");
			}
			return bPassed;
		}

		struct FDemoClick
		{
			std::string Context;
			FVector2D At = FVector2D::ZeroVector;
			int32 Step = 0;
			bool bExpand = false;
		};

		FStressOptions Options;
		std::mt19937 Random;
		std::ofstream Script;
		FHostTestProject Project;
		FEngineLoop Loop;
		bool bStarted = false;

		std::string Viewport = "PIEContext0";
		int32 NextViewportChange = 0;
		FVector2D MousePosition = FVector2D::ZeroVector;
		FDemoClick DemoClick;

		int32 Reloads = 0;
		int32 Sessions = 0;
		int32 DemoClicks = 0;
		int64 OpenDemoWindowFrames = 0;
		std::vector<std::string> BoundContexts;
		std::vector<std::pair<int32, FResident>> Residents;
	};
}

int main(int ArgC, char** ArgV)
{
	FStressOptions Options;
	if (!ParseOptions(ArgC, ArgV, Options))
	{
		return 2;
	}
	bool bPassed = false;
	{
		FStressRun Run(Options);
		bPassed = Run.Start() && Run.Run();
	}
	std::printf("stress run: %s\n", bPassed ? "passed" : "FAILED");
	return bPassed ? 0 : 1;
}
