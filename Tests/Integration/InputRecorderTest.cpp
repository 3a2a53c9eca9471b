// Recording a window run's input (-RecordInput=), on SDL's dummy video driver: each SDL event the
// pump hands to Slate becomes the script line that makes the host do the same, and the recorded
// file reads back as those events. (Replaying a recording to the same picture is the X server
// story's part, XServerWindowStoryTest.)
#include "Engine/GameViewportClient.h"
#include "EngineLoop.h"
#include "HostTestProject.h"
#include "HostTestWidgets.h"
#include "InputRecorder.h"
#include "InputScript.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Slate/IViewportItemLocator.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using testing::ElementsAreArray;

namespace
{
	// Runs a real window run of the host with recording switched on, so that a test can push SDL
	// events by hand, tick the loop and read what was written. SetUp leaves the loop two frames
	// in, WindowId gives the id that pushed events must carry to count as this window's, and
	// LinesOfFrame picks the result out of the file. The recording is read after Loop.Exit, so a
	// test ends the loop itself before it looks.
	class InputRecorder : public testing::Test
	{
	protected:
		// The video driver variable has to be set before the loop starts SDL's video, since SDL
		// reads it then. A fatal assertion in here makes gtest skip the test body, so the body can
		// rely on a running loop.
		void SetUp() override
		{
			::setenv("SDL_VIDEODRIVER", "dummy", 1);
			TArray<FString> Args = {FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-game"), TEXT("-Window"), TEXT("-ResX=320"),
				TEXT("-ResY=200"), FHostTestProject::ToFString("-RecordInput=" + RecordingFile())};
			FHostOptions Options;
			FString Error;
			ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error));
			ASSERT_EQ(Loop.PreInit(Options), 0);
			ASSERT_EQ(Loop.Init(), 0);
			// The events are addressed by SDL window id, which a target without an SDL window
			// could not supply.
			ASSERT_EQ(Loop.GetRenderer()->GetWindowTargetType(), ESlateSDLTargetType::Window);
			// The window appears in the first frame; what SDL says about it comes in the next.
			Loop.Tick();
			// This ends frame 2, so events a test pushes next are handled in frame 3, the number
			// its expected lines start with.
			Loop.Tick();
		}

		// Ends the loop also when an assertion left the test early; after a test that ended it
		// itself, this is a second Exit.
		void TearDown() override { Loop.Exit(); }

		// Gives 0, which SDL never uses for a window, when there is no render target or it has no
		// SDL window; callers check for that before they push anything.
		uint32 WindowId() const
		{
			const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
			return Target && Target->GetSDLWindow() ? SDL_GetWindowID(Target->GetSDLWindow()) : 0;
		}

		std::string RecordingFile() const { return Project.Path("Saved/Recorded.input"); }

		// The recording's lines of a frame.
		std::vector<std::string> LinesOfFrame(int32 Frame) const
		{
			std::istringstream Text(FHostTestProject::ReadFile(RecordingFile()));
			std::vector<std::string> Lines;
			// The space belongs to the prefix: without it, frame 3 would also match the lines of
			// frames 30 to 39.
			const std::string Prefix = std::to_string(Frame) + " ";
			for (std::string Line; std::getline(Text, Line);)
			{
				// Searching backwards from position 0 can only match at the start of the line, so
				// this is a "starts with" test.
				if (Line.rfind(Prefix, 0) == 0)
				{
					Lines.push_back(Line);
				}
			}
			return Lines;
		}

		FHostTestProject Project;
		FEngineLoop Loop;
	};

	// One row of the table: how to build an SDL event and what the recording should say about it.
	struct FRecordedCase
	{
		const char* Name;
		// Fills an event that arrives zeroed. The window id is a parameter because it is known
		// only once the loop runs.
		std::function<void(SDL_Event&, uint32 WindowId)> Make;
		// The line after "<frame> Game ", or null when the event is not recorded.
		const char* Line;
	};

	void Motion(SDL_Event& Event, uint32 Window, int32 X, int32 Y)
	{
		Event.type = SDL_MOUSEMOTION;
		Event.motion.windowID = Window;
		Event.motion.x = X;
		Event.motion.y = Y;
	}

	// The position is fixed at 40, 30, so a caller that wants another one overwrites x and y
	// afterwards. Clicks is SDL's running click count: 2 on a press is what makes it a double
	// click, while the release stays a plain "up".
	void Button(SDL_Event& Event, uint32 Window, bool bDown, uint8 Which, uint8 Clicks)
	{
		Event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
		Event.button.windowID = Window;
		Event.button.button = Which;
		Event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
		Event.button.clicks = Clicks;
		Event.button.x = 40;
		Event.button.y = 30;
	}

	// Only the key code is set; scancode and modifier state stay zero, so a modifier has to be
	// pressed by an event of its own.
	void Key(SDL_Event& Event, uint32 Window, bool bDown, SDL_Keycode Code, bool bRepeat)
	{
		Event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
		Event.key.windowID = Window;
		Event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
		Event.key.repeat = bRepeat ? 1 : 0;
		Event.key.keysym.sym = Code;
	}

	// SDL gives touch positions as fractions of the window, while the script has pixels: in the
	// 320 x 200 window, 0.5 and 0.25 become 160 and 50. The finger id 77 is deliberately not 0,
	// because the script numbers the touch 0 whatever SDL calls it.
	void Finger(SDL_Event& Event, uint32 Window, uint32 Type, float X, float Y)
	{
		Event.type = Type;
		Event.tfinger.windowID = Window;
		Event.tfinger.fingerId = 77;
		Event.tfinger.x = X;
		Event.tfinger.y = Y;
		Event.tfinger.pressure = 1.0f;
	}

	void Window(SDL_Event& Event, uint32 Window, uint8 What)
	{
		Event.type = SDL_WINDOWEVENT;
		Event.window.windowID = Window;
		Event.window.event = What;
	}
}

TEST_F(InputRecorder, EachSdlEventBecomesTheScriptLineThatDoesTheSameAndReadsBackAsIt)
{
	// The order of the rows matters, since all of them go through one run. The wheel rows set no
	// position and expect 40 30, where the earlier motion and button rows left the pointer, and
	// the modifier pressed in one row is released in a later one.
	const FRecordedCase Cases[] = {
		{"motion", [](SDL_Event& E, uint32 W) { Motion(E, W, 40, 30); }, "move 40 30"},
		{"left down", [](SDL_Event& E, uint32 W) { Button(E, W, true, SDL_BUTTON_LEFT, 1); }, "down Left 40 30"},
		{"left up", [](SDL_Event& E, uint32 W) { Button(E, W, false, SDL_BUTTON_LEFT, 1); }, "up Left 40 30"},
		{"second click", [](SDL_Event& E, uint32 W) { Button(E, W, true, SDL_BUTTON_LEFT, 2); }, "doubleclick Left 40 30"},
		{"second click's release", [](SDL_Event& E, uint32 W) { Button(E, W, false, SDL_BUTTON_LEFT, 2); }, "up Left 40 30"},
		{"thumb button", [](SDL_Event& E, uint32 W) { Button(E, W, true, SDL_BUTTON_X1, 1); }, "down Thumb01 40 30"},
		{"thumb release", [](SDL_Event& E, uint32 W) { Button(E, W, false, SDL_BUTTON_X1, 1); }, "up Thumb01 40 30"},
		{"wheel at the cursor", [](SDL_Event& E, uint32 W) { E.type = SDL_MOUSEWHEEL; E.wheel.windowID = W; E.wheel.y = 1; }, "wheel 1 40 30"},
		{"flipped wheel", [](SDL_Event& E, uint32 W)
			{ E.type = SDL_MOUSEWHEEL; E.wheel.windowID = W; E.wheel.y = 2; E.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; }, "wheel -2 40 30"},
		{"sideways wheel", [](SDL_Event& E, uint32 W) { E.type = SDL_MOUSEWHEEL; E.wheel.windowID = W; E.wheel.x = 1; }, nullptr},
		{"modifier key", [](SDL_Event& E, uint32 W) { Key(E, W, true, SDLK_LSHIFT, false); }, "keydown LeftShift"},
		{"key down", [](SDL_Event& E, uint32 W) { Key(E, W, true, SDLK_a, false); }, "keydown A"},
		{"held key", [](SDL_Event& E, uint32 W) { Key(E, W, true, SDLK_a, true); }, "keyrepeat A"},
		{"key up", [](SDL_Event& E, uint32 W) { Key(E, W, false, SDLK_a, false); }, "keyup A"},
		{"modifier up", [](SDL_Event& E, uint32 W) { Key(E, W, false, SDLK_LSHIFT, false); }, "keyup LeftShift"},
		{"key without a name", [](SDL_Event& E, uint32 W) { Key(E, W, true, 0x40000fff, false); }, nullptr},
		{"text with quote, backslash and accent", [](SDL_Event& E, uint32 W)
			{ E.type = SDL_TEXTINPUT; E.text.windowID = W; std::strcpy(E.text.text, "a\"\\\xc3\xa9"); }, "text \"a\\\"\\\\\xc3\xa9\""},
		{"focus lost", [](SDL_Event& E, uint32 W) { Window(E, W, SDL_WINDOWEVENT_FOCUS_LOST); }, "blur"},
		{"focus gained", [](SDL_Event& E, uint32 W) { Window(E, W, SDL_WINDOWEVENT_FOCUS_GAINED); }, "focus"},
		{"window moved", [](SDL_Event& E, uint32 W) { Window(E, W, SDL_WINDOWEVENT_MOVED); }, nullptr},
		{"finger down", [](SDL_Event& E, uint32 W) { Finger(E, W, SDL_FINGERDOWN, 0.5f, 0.25f); }, "touchstart 0 160 50"},
		{"finger moves", [](SDL_Event& E, uint32 W) { Finger(E, W, SDL_FINGERMOTION, 0.75f, 0.5f); }, "touchmove 0 240 100"},
		{"finger up", [](SDL_Event& E, uint32 W) { Finger(E, W, SDL_FINGERUP, 0.75f, 0.5f); }, "touchend 0 240 100"},
		{"button of a controller that is not open", [](SDL_Event& E, uint32)
			{ E.type = SDL_CONTROLLERBUTTONDOWN; E.cbutton.which = 42; E.cbutton.button = SDL_CONTROLLER_BUTTON_A; }, nullptr},
		{"event of another window", [](SDL_Event& E, uint32 W) { Motion(E, W + 100, 1, 2); }, nullptr},
	};

	const uint32 Id = WindowId();
	ASSERT_NE(Id, 0u);
	std::vector<std::string> Expected;
	for (const FRecordedCase& Case : Cases)
	{
		// Zeroed for each row, so that no field of the previous event carries over into one whose
		// helper does not set it.
		SDL_Event Event{};
		Case.Make(Event, Id);
		// SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
		// number on an error.
		ASSERT_EQ(SDL_PushEvent(&Event), 1) << Case.Name;
		if (Case.Line)
		{
			// A row without a line adds nothing here, and the exact comparison below then fails if
			// the recorder wrote something for it.
			Expected.push_back(std::string("3 Game ") + Case.Line);
		}
	}
	// The whole queue is handled in this one tick, frame 3; the next tick is frame 4, which gets
	// no events from the table.
	Loop.Tick();
	Loop.Tick();
	Loop.Exit();

	// Compares order and number as well as text, so a missing, extra or swapped line fails.
	EXPECT_THAT(LinesOfFrame(3), ElementsAreArray(Expected));
	EXPECT_THAT(LinesOfFrame(4), ElementsAreArray({"4 Game screenshot"})) << "the last frame is marked for the replay";

	FInputScript Script;
	FString Error;
	ASSERT_TRUE(FInputScript::LoadFromFile(FHostTestProject::ToFString(RecordingFile()), Script, Error)) << TCHAR_TO_UTF8(*Error);
	std::vector<std::string> ReadBack;
	for (const FInputScriptEvent& Event : Script.GetEvents())
	{
		// Leaves out the screenshot line of frame 4, which came from no pushed event.
		if (Event.Frame == 3)
		{
			// Formatting the parsed event must give the recorded text again, frame and context
			// name included, so anything lost in parsing shows up here.
			ReadBack.push_back(std::string(TCHAR_TO_UTF8(*FInputRecorder::FormatLine(Event))));
		}
	}
	EXPECT_THAT(ReadBack, ElementsAreArray(Expected)) << "a recorded line reads back as the event it was written for";
	// The round trip alone would miss a mistake that parser and formatter share, so two events are
	// also checked by their fields. Only the "held key" row is a repeat.
	const FInputScriptEvent* Repeat = Script.GetEvents().FindByPredicate([](const FInputScriptEvent& Event) { return Event.bRepeat; });
	ASSERT_NE(Repeat, nullptr);
	EXPECT_EQ(Repeat->Key, EKeys::A);
	const FInputScriptEvent* Text = Script.GetEvents().FindByPredicate([](const FInputScriptEvent& Event) { return Event.Type == EInputScriptEventType::Text; });
	ASSERT_NE(Text, nullptr);
	// The escapes of the script line are gone again, and the two bytes of the accented letter have
	// survived the way through TCHAR and back to UTF-8.
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Text->Text)), "a\"\\\xc3\xa9");
}

// A press that starts on an ImGui item is written as the item's path, so the recording replays
// onto a layout that moved: a click, a double click, a drag (in the UI's units); a press elsewhere
// stays pixels.
TEST(InputRecorderItems, ClicksAndDragsThatStartOnAnItemAreWrittenAsItsPath)
{
	::setenv("SDL_VIDEODRIVER", "dummy", 1);
	// Declared before the loop, so the project is destroyed after it.
	FHostTestProject Project;
	const std::string Recording = Project.Path("Saved/Recorded.input");
	TArray<FString> Args = {FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-game"), TEXT("-Window"), TEXT("-ResX=640"),
		TEXT("-ResY=480"), TEXT("-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput"), FHostTestProject::ToFString("-RecordInput=" + Recording)};
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error));
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(Options), 0);
	ASSERT_EQ(Loop.Init(), 0);
	// Gives the window time to appear and the UI time to be laid out before items are looked up by
	// their path.
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		Loop.Tick();
	}
	const FHostViewport& Viewport = Loop.GetViewports()[0];
	const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Viewport.Window);
	ASSERT_TRUE(Target && Target->GetSDLWindow());
	const uint32 Window = SDL_GetWindowID(Target->GetSDLWindow());
	IViewportItemLocator* Locator = IViewportItemLocator::Get();
	ASSERT_NE(Locator, nullptr);
	// Finds the middle of an item, in the coordinates of a mouse event. It uses EXPECT because
	// gtest's ASSERT macros need a function that returns void.
	auto CentreOf = [&](const TArray<FString>& Path)
	{
		FViewportItem Item;
		FString Problem;
		EXPECT_EQ(Locator->FindItem(*Viewport.Client, Path, Item, Problem), EViewportItemLookup::Found) << TCHAR_TO_UTF8(*Problem);
		// The locator answers in screen coordinates and SDL counts from the window's corner. An
		// item from 110, 220 to 150, 240 in a window at 100, 200 has its centre at 130, 230 on
		// screen, which is 30, 30 in the window.
		const FVector2D Centre = (Item.ScreenMin + Item.ScreenMax) * 0.5f - Viewport.Window->GetPositionInScreen();
		return FIntPoint(FMath::RoundToInt(Centre.X), FMath::RoundToInt(Centre.Y));
	};
	// Sends one mouse event and runs one frame, so each event of a gesture falls in a frame of its
	// own. Clicks has no effect on a motion.
	auto Send = [&](uint32 Type, FIntPoint At, uint8 Clicks)
	{
		SDL_Event Event{};
		if (Type == SDL_MOUSEMOTION)
		{
			Motion(Event, Window, At.X, At.Y);
		}
		else
		{
			Button(Event, Window, Type == SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, Clicks);
			// Replaces the fixed position that the helper filled in.
			Event.button.x = At.X;
			Event.button.y = At.Y;
		}
		ASSERT_EQ(SDL_PushEvent(&Event), 1);
		Loop.Tick();
	};
	// The game's context has the Debug window's slider, not its buttons for the Play-In-Editor contexts.
	const FIntPoint Button = CentreOf(TArray<FString>{TEXT("Debug"), TEXT("float")});
	const FIntPoint Slider = CentreOf(TArray<FString>{TEXT("Debug"), TEXT("float")});
	// Near the lower right corner of the 640 x 480 window, to have a press that starts on no item.
	const FIntPoint Empty(620, 470);

	Send(SDL_MOUSEMOTION, Button, 0);
	Send(SDL_MOUSEBUTTONDOWN, Button, 1);
	Send(SDL_MOUSEBUTTONUP, Button, 1);
	// Runs one frame more than DoubleClickFrames, so that the next press is too late to form a
	// double click with this one.
	for (int32 Frame = 0; Frame <= FInputRecorder::DoubleClickFrames; ++Frame)
	{
		Loop.Tick();
	}
	Send(SDL_MOUSEBUTTONDOWN, Slider, 1);
	Send(SDL_MOUSEBUTTONUP, Slider, 1);
	// The click count of 2 marks the second press; the four events together are expected as a
	// single "doubleclick" line.
	Send(SDL_MOUSEBUTTONDOWN, Slider, 2);
	Send(SDL_MOUSEBUTTONUP, Slider, 2);
	Send(SDL_MOUSEMOTION, Empty, 0);
	// Starts the drag. Its line holds the item and the distance from press to release, here 60 2;
	// the stop at 30, 0 on the way does not appear in it.
	Send(SDL_MOUSEBUTTONDOWN, Slider, 1);
	Send(SDL_MOUSEMOTION, Slider + FIntPoint(30, 0), 0);
	Send(SDL_MOUSEMOTION, Slider + FIntPoint(60, 2), 0);
	Send(SDL_MOUSEBUTTONUP, Slider + FIntPoint(60, 2), 1);
	// With no item under it, this press and its release stay two lines in pixels instead of one
	// "click".
	Send(SDL_MOUSEBUTTONDOWN, Empty, 1);
	Send(SDL_MOUSEBUTTONUP, Empty, 1);
	Loop.Exit();

	std::vector<std::string> Lines;
	std::istringstream Text(FHostTestProject::ReadFile(Recording));
	for (std::string Line; std::getline(Text, Line);)
	{
		// Keeps the gestures only: pointer moves and the closing screenshot line are not what this
		// test compares.
		if (Line.find(" Game ") != std::string::npos && Line.find("screenshot") == std::string::npos && Line.find(" move ") == std::string::npos)
		{
			// Cuts off the frame number, which the test does not fix. The 6 is the length of "
			// Game " with both spaces: in "7 Game up Left 620 470" it is found at 1, and the text
			// from 7 on is "up Left 620 470".
			Lines.push_back(Line.substr(Line.find(" Game ") + 6));
		}
	}
	EXPECT_THAT(Lines, ElementsAreArray({"click \"Debug/float\"", "doubleclick \"Debug/float\"", "drag \"Debug/float\" 60 2",
		"down Left 620 470", "up Left 620 470"}));

	// The recording reads back, its item lines among it.
	FInputScript Script;
	EXPECT_TRUE(FInputScript::LoadFromFile(FHostTestProject::ToFString(Recording), Script, Error)) << TCHAR_TO_UTF8(*Error);
}

// One input path: a sequence of SDL events pushed into the pump of a window run, and the recording
// of it replayed headless, reach the viewport's widget as the same Slate events in the same order,
// and the viewport's last frames are the same picture.
TEST(InputRecorderReplay, LiveSdlEventsAndTheirReplayGiveTheSameSlateEventsAndPicture)
{
	::setenv("SDL_VIDEODRIVER", "dummy", 1);
	FHostTestProject Project;
	const std::string Recording = Project.Path("Saved/Live.input");
	// Starts either run with the same project, size and widget, so the two differ only in the
	// extra options. The widget writes the Slate events it receives to the log, which therefore
	// has to outlive the loop.
	auto Start = [&](FEngineLoop& Loop, std::initializer_list<std::string> Extra, FEventLog& Log)
	{
		TArray<FString> Args = {FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-game"), TEXT("-ResX=320"), TEXT("-ResY=200")};
		for (const std::string& Arg : Extra)
		{
			Args.Add(FHostTestProject::ToFString(Arg));
		}
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error)) << TCHAR_TO_UTF8(*Error);
		ASSERT_EQ(Loop.PreInit(Options), 0);
		ASSERT_EQ(Loop.Init(), 0);
		Loop.GetViewports()[0].Client->AddViewportWidgetContent(HostTestWidgets::MakeTarget(&Log, FLinearColor(0.2f, 0.6f, 0.9f)), 1000);
	};

	FEventLog LiveLog;
	std::string LivePicture;
	{
		FEngineLoop Loop;
		Start(Loop, {"-Window", "-RecordInput=" + Recording, "-Screenshot=" + Project.Path("Live")}, LiveLog);
		// A fatal assertion inside the lambda returns only from the lambda, so the test has to
		// stop itself here.
		ASSERT_FALSE(testing::Test::HasFatalFailure());
		Loop.Tick();
		Loop.Tick();
		const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
		ASSERT_TRUE(Target && Target->GetSDLWindow());
		const uint32 Id = SDL_GetWindowID(Target->GetSDLWindow());
		// The closures all have different types, and std::function lets them share an array.
		const std::function<void(SDL_Event&)> Sequence[] = {
			[&](SDL_Event& E) { Window(E, Id, SDL_WINDOWEVENT_FOCUS_GAINED); },
			[&](SDL_Event& E) { Motion(E, Id, 40, 30); },
			[&](SDL_Event& E) { Button(E, Id, true, SDL_BUTTON_LEFT, 1); },
			[&](SDL_Event& E) { Button(E, Id, false, SDL_BUTTON_LEFT, 1); },
			[&](SDL_Event& E) { Key(E, Id, true, SDLK_LCTRL, false); },
			[&](SDL_Event& E) { Key(E, Id, true, SDLK_a, false); },
			[&](SDL_Event& E) { Key(E, Id, false, SDLK_a, false); },
			[&](SDL_Event& E) { Key(E, Id, false, SDLK_LCTRL, false); },
			[&](SDL_Event& E) { E.type = SDL_TEXTINPUT; E.text.windowID = Id; std::strcpy(E.text.text, "hi"); },
			[&](SDL_Event& E) { Button(E, Id, true, SDL_BUTTON_RIGHT, 1); E.button.x = 20; E.button.y = 10; },
			[&](SDL_Event& E) { Button(E, Id, false, SDL_BUTTON_RIGHT, 1); E.button.x = 20; E.button.y = 10; },
		};
		for (const auto& Make : Sequence)
		{
			SDL_Event Event{};
			Make(Event);
			ASSERT_EQ(SDL_PushEvent(&Event), 1);
			// One event per frame, so the recording also spreads them over frames and the replay
			// has to keep that order.
			Loop.Tick();
		}
		// Ends the live run before the replay reads its recording; the block then destroys this
		// loop before the second one starts in the same process.
		Loop.Exit();
	}
	LivePicture = FHostTestProject::ReadFile(Project.Path("Live/Game.png"));

	FEventLog ReplayLog;
	{
		FEngineLoop Loop;
		Start(Loop, {"-Input=" + Recording, "-Screenshot=" + Project.Path("Replay")}, ReplayLog);
		ASSERT_FALSE(testing::Test::HasFatalFailure());
		// The replay is given no frame count here; the loop itself says when it is done.
		while (!Loop.ShouldExit())
		{
			Loop.Tick();
		}
		Loop.Exit();
	}

	EXPECT_THAT(ReplayLog, ElementsAreArray(LiveLog)) << "the replay's Slate events differ from the live run's";
	// Two empty logs would be equal too, so this makes sure that events reached the widget at all.
	EXPECT_GT(LiveLog.size(), 6u);
	const std::string ReplayPicture = FHostTestProject::ReadFile(Project.Path("Replay/Game.png"));
	// Guards the comparison below in the same way against two empty pictures.
	EXPECT_FALSE(LivePicture.empty());
	// Compares the PNG files byte for byte. EXPECT_TRUE keeps their binary content out of the
	// failure message, where EXPECT_EQ would print it.
	EXPECT_TRUE(LivePicture == ReplayPicture) << "the replay's picture differs from the live run's";
}
