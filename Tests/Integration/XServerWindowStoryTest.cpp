// Story: the host in a real window on a real X server. An X server of the test's own (Xvfb) shows
// the game's window; a person's hands reach it through the X server (xdotool): a click on an ImGui
// button and text typed into an ImGui field reach Dear ImGui, and the window's pixels, read back
// from the X server (xwd), show the ImGui window. The run records its input (-RecordInput=), and
// that recording replayed headless gives the very picture the X server showed.
//
// The window draws with SDL's software renderer, the one headless runs draw with, so the two
// pictures can be compared pixel for pixel. The story depends on the desktop: the window run's is
// the X server's screen, as SDL reports it, and the replay is given the same one (-Desktop=). Without Xvfb, xdotool or xwd the test skips itself.
#include "Engine/Engine.h"
#include "EngineLoop.h"
#include "GameFramework/GameUserSettings.h"
#include "HostTestImage.h"
#include "HostTestProcess.h"
#include "HostTestProject.h"
#include "ImGuiTestGame.h"
#include "InputScript.h"
#include "Modules/ModuleManager.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Last: X's headers define macros (None, Status, Bool, ...) that nothing after them may meet.
#include <SDL_syswm.h>

namespace
{
	const char* const ProjectDescriptor = R"({
	"FileVersion": 3,
	"Modules": [
		{ "Name": "Tarnwick", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "ImGuiTestGame", "Type": "Runtime", "LoadingPhase": "Default" }
	],
	"Plugins": [ { "Name": "ImGui", "Enabled": true } ]
})";

	// The colour of the test game's texture, drawn in its window.
	constexpr uint8_t SwatchRed = 255, SwatchGreen = 128, SwatchBlue = 0;

	std::string FindProgram(const std::string& Name)
	{
		const char* Path = std::getenv("PATH");
		std::string Folders = Path ? Path : "";
		size_t Start = 0;
		while (Start <= Folders.size())
		{
			const size_t End = Folders.find(':', Start);
			const std::string Folder = Folders.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
			const std::string Candidate = (Folder.empty() ? "." : Folder) + "/" + Name;
			if (::access(Candidate.c_str(), X_OK) == 0)
			{
				return Candidate;
			}
			if (End == std::string::npos)
			{
				break;
			}
			Start = End + 1;
		}
		return std::string();
	}

	// The X server's one screen: the window run's desktop.
	const FIntPoint ScreenSize(640, 480);

	// An X server for this test alone. Xvfb picks a display no other server uses and writes its
	// number to a pipe (-displayfd), so tests running side by side cannot take each other's.
	class FXvfbServer
	{
	public:
		~FXvfbServer()
		{
			if (Pid > 0)
			{
				::kill(Pid, SIGTERM);
				::waitpid(Pid, nullptr, 0);
			}
		}

		bool Start(const std::string& Program, std::string& OutError)
		{
			int Pipe[2];
			if (::pipe(Pipe) != 0)
			{
				OutError = "no pipe for -displayfd";
				return false;
			}
			Pid = ::fork();
			if (Pid == 0)
			{
				::close(Pipe[0]);
				const int Null = ::open("/dev/null", O_WRONLY);
				::dup2(Null, STDOUT_FILENO);
				::dup2(Null, STDERR_FILENO);
				const std::string Fd = std::to_string(Pipe[1]);
				::execl(Program.c_str(), "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
					static_cast<char*>(nullptr));
				::_exit(127);
			}
			::close(Pipe[1]);
			std::string Number;
			pollfd Poll{Pipe[0], POLLIN, 0};
			char Char = 0;
			while (::poll(&Poll, 1, 20000) > 0 && ::read(Pipe[0], &Char, 1) == 1 && Char != '\n')
			{
				Number += Char;
			}
			::close(Pipe[0]);
			if (Number.empty())
			{
				OutError = "Xvfb did not say which display it took";
				return false;
			}
			Display = ":" + Number;
			return true;
		}

		const std::string& GetDisplay() const { return Display; }

	private:
		pid_t Pid = -1;
		std::string Display;
	};

	// A command of the X tools; their output goes nowhere. The exit code.
	int RunTool(const std::vector<std::string>& Args)
	{
		std::string Command;
		for (const std::string& Arg : Args)
		{
			Command += (Command.empty() ? "" : " ") + HostTestProcess::Quote(Arg);
		}
		const int Result = std::system((Command + " >/dev/null 2>&1").c_str());
		return WIFEXITED(Result) ? WEXITSTATUS(Result) : -1;
	}

	class XServerWindowStory : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::string Missing;
			for (const char* Tool : {"Xvfb", "xdotool", "xwd"})
			{
				if (FindProgram(Tool).empty())
				{
					Missing += std::string(Missing.empty() ? "" : ", ") + Tool;
				}
			}
			if (!Missing.empty())
			{
				GTEST_SKIP() << "no X server to run a real window on: " << Missing
							 << " missing (Debian's xvfb, xdotool and x11-apps; scripts/bootstrap.sh installs them)";
			}
			std::string Error;
			ASSERT_TRUE(Server.Start(FindProgram("Xvfb"), Error)) << Error;
			::setenv("DISPLAY", Server.GetDisplay().c_str(), 1);
			::unsetenv("SDL_VIDEODRIVER");
			::setenv("SDL_RENDER_DRIVER", "software", 1);
			Project.WriteFile("Tarnwick.uproject", ProjectDescriptor);
		}

		void TearDown() override
		{
			Loop.Exit();
			ResumeLeakChecks();
		}

		// SDL's X11 video driver loads the X client libraries and D-Bus and unloads them again at
		// SDL_Quit; what they keep for the life of the process then shows up as leaks of unloaded
		// modules, none of them ours. Leak checks of this thread pause for the window run (memory
		// errors are still caught, and other threads are still checked).
		void PauseLeakChecks()
		{
#if defined(__SANITIZE_ADDRESS__)
			__lsan_disable();
			bLeakChecksPaused = true;
#endif
		}

		void ResumeLeakChecks()
		{
#if defined(__SANITIZE_ADDRESS__)
			if (bLeakChecksPaused)
			{
				__lsan_enable();
				bLeakChecksPaused = false;
			}
#endif
		}

		void StartWindowRun()
		{
			PauseLeakChecks();
			TArray<FString> Args = {FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-game"), TEXT("-Window"), TEXT("-ResX=480"),
				TEXT("-ResY=320"), TEXT("-ExecCmds=ImGui.ToggleInput"), FHostTestProject::ToFString("-RecordInput=" + RecordingFile())};
			FHostOptions Options;
			FString Error;
			ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error)) << TCHAR_TO_UTF8(*Error);
			ASSERT_EQ(Loop.PreInit(Options), 0);
			ASSERT_EQ(Loop.Init(), 0);
			ASSERT_EQ(Loop.GetRenderer()->GetWindowTargetType(), ESlateSDLTargetType::Window) << "no window on " << Server.GetDisplay();
			EXPECT_EQ(GEngine->GetGameUserSettings()->GetDesktopResolution(), ScreenSize) << "the desktop is the X server's screen, not the window";
			Game = FModuleManager::GetModulePtr<IImGuiTestGameModule>(TEXT("ImGuiTestGame"));
			ASSERT_NE(Game, nullptr) << "the test game module did not load";
			Frames(3);
			ASSERT_NE(GameDraw(), nullptr) << "the test game drew no window";

			const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
			ASSERT_TRUE(Target && Target->GetSDLWindow());
			SDL_SysWMinfo Info;
			SDL_VERSION(&Info.version);
			ASSERT_TRUE(SDL_GetWindowWMInfo(Target->GetSDLWindow(), &Info)) << SDL_GetError();
			ASSERT_EQ(Info.subsystem, SDL_SYSWM_X11);
			WindowId = std::to_string(static_cast<unsigned long>(Info.info.x11.window));
		}

		// Frames of the running host, while the X server's events come in.
		void Frames(int Count)
		{
			for (int Frame = 0; Frame < Count; ++Frame)
			{
				Loop.Tick();
			}
		}

		const FImGuiTestGameDraw* GameDraw() const
		{
			return Game ? Game->GetDraws().FindByPredicate([](const FImGuiTestGameDraw& Draw) { return Draw.ContextName == TEXT("Game"); })
						: nullptr;
		}

		// A person's hands, through the X server -----------------------------------------------------

		// A window manager would do this on the first click.
		void BringWindowToFront()
		{
			ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", WindowId}), 0);
			Frames(3);
		}

		// The press and the release arrive together, as from a touchpad's tap: the plugin hands
		// them to Dear ImGui in two frames.
		void ClickAt(const FVector2D& Position)
		{
			ASSERT_EQ(RunTool({"xdotool", "mousemove", "--window", WindowId, std::to_string(FMath::RoundToInt(Position.X)),
						  std::to_string(FMath::RoundToInt(Position.Y))}), 0);
			Frames(3);
			ASSERT_EQ(RunTool({"xdotool", "click", "1"}), 0);
			Frames(3);
		}

		void Type(const std::string& Text)
		{
			ASSERT_EQ(RunTool({"xdotool", "type", "--delay", "20", Text}), 0);
			Frames(5);
		}

		FHostTestImage ReadWindowFromXServer() const
		{
			const std::string Dump = Project.Path("Window.xwd");
			EXPECT_EQ(RunTool({"xwd", "-silent", "-id", WindowId, "-out", Dump}), 0);
			FHostTestImage Image;
			std::string Error;
			EXPECT_TRUE(FHostTestImage::LoadXwd(Dump, Image, Error)) << Error;
			return Image;
		}

		std::string RecordingFile() const { return Project.Path("Recorded.input"); }

		FXvfbServer Server;
		FHostTestProject Project;
		FEngineLoop Loop;
		IImGuiTestGameModule* Game = nullptr;
		std::string WindowId;
		bool bLeakChecksPaused = false;
	};
}

TEST_F(XServerWindowStory, ClickAndTypingThroughTheXServerReachDearImGuiAndTheRecordingReplaysToTheSamePicture)
{
	StartWindowRun();
	ASSERT_FALSE(HasFatalFailure());
	BringWindowToFront();

	ClickAt(GameDraw()->ButtonCenter);
	EXPECT_EQ(GameDraw()->ButtonPresses, 1) << "the click did not reach Dear ImGui's button";

	ClickAt(GameDraw()->FieldCenter);
	Type("hello x");
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*GameDraw()->FieldText)), "hello x") << "the typing did not reach Dear ImGui's field";

	// The X server shows the ImGui window: its title bar where Dear ImGui placed it, and the game's
	// texture inside.
	const FHostTestImage Window = ReadWindowFromXServer();
	ASSERT_EQ(Window.Width, 480);
	ASSERT_EQ(Window.Height, 320);
	const FVector2D WindowPosition = GameDraw()->WindowPosition;
	const uint8_t* TitleBar = Window.At(FMath::RoundToInt(WindowPosition.X) + 3, FMath::RoundToInt(WindowPosition.Y) + 3);
	EXPECT_GT(TitleBar[2], TitleBar[0] + 40) << "no focused ImGui title bar (blue) at the window's corner";
	EXPECT_GE(Window.CountPixelsOfColor(SwatchRed, SwatchGreen, SwatchBlue, 8), 30 * 30) << "the game's texture is not on screen";
	EXPECT_GT(Window.CountPixelsOfColor(0, 0, 0, 0), 0) << "the game's black viewport is not around the ImGui window";

	Loop.Exit();
	// The recording holds the hands' events: the presses of the button and the field, and the text.
	FInputScript Recorded;
	FString ScriptError;
	ASSERT_TRUE(FInputScript::LoadFromFile(FHostTestProject::ToFString(RecordingFile()), Recorded, ScriptError)) << TCHAR_TO_UTF8(*ScriptError);
	FString Typed;
	int32 Presses = 0;
	for (const FInputScriptEvent& Event : Recorded.GetEvents())
	{
		Typed += Event.Type == EInputScriptEventType::Text ? Event.Text : FString();
		// Presses on ImGui items are written as the items' clicks.
		Presses += Event.Type == EInputScriptEventType::ItemClick ? 1 : 0;
	}
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Typed)), "hello x");
	EXPECT_EQ(Presses, 2);

	// The replay starts where the recording started: without the layout the window run saved.
	std::filesystem::remove_all(Project.Path("Saved/ImGui"));
	// It runs on the window run's desktop too, the X server's screen, which the game sees.
	const HostTestProcess::FProcessResult Replay = HostTestProcess::RunHost({Project.ProjectFile(), "-game", "-ResX=480", "-ResY=320",
		"-Desktop=640x480", "-ExecCmds=ImGui.ToggleInput", "-Input=" + RecordingFile(), "-Screenshot=Replay"}, Project.GetRoot().string());
	ASSERT_EQ(Replay.ExitCode, 0) << Replay.Output;
	FHostTestImage Replayed;
	std::string Error;
	ASSERT_TRUE(FHostTestImage::LoadPng(Project.Path("Replay/Game.png"), Replayed, Error)) << Error;
	ASSERT_EQ(Replayed.Width, Window.Width);
	ASSERT_EQ(Replayed.Height, Window.Height);
	EXPECT_EQ(Replayed.CountDifferentPixels(Window, 2), 0) << "the headless replay does not show what the X server showed";
}
