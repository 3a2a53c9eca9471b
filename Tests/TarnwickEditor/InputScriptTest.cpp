// Scripted input files: what each kind of line becomes, and how a malformed line is reported.
#include "InputRecorder.h"
#include "InputScript.h"
#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using testing::HasSubstr;

namespace
{
	// The copy into std::string lets the result outlive the conversion buffer, which lasts no
	// longer than the expression it is made in.
	std::string Utf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	// A refused text is recorded as a failure with the parser's message, but the script is
	// returned all the same: ASSERT_TRUE cannot be used in a function that returns a value. A test
	// that indexes the events therefore asserts their number first.
	FInputScript ParseOk(const char* Text)
	{
		FInputScript Script;
		FString Error;
		EXPECT_TRUE(FInputScript::Parse(FString(UTF8_TO_TCHAR(Text)), TEXT("test.txt"), Script, Error)) << Utf8(Error);
		return Script;
	}
}

TEST(InputScript, EachEventKindReadsItsArguments)
{
	const FInputScript Script = ParseOk(
		"# every kind\n"
		"1 Game move 10 20.5\n"
		"1 PIEContext1 down Right 3 4\n"
		"1 pIEcontext1 up Middle 3 4\n"
		"2 Game doubleclick Left 5 6\n"
		"2 Game wheel -1.5 7 8\n"
		"3 Game keydown Ctrl+Shift+A\n"
		"3 Game keyup F1\n"
		"4 Game text \"a \\\"b\\\"\\n\"\n"
		"5 Game gamepaddown Gamepad_FaceButton_Bottom 1\n"
		"5 Game gamepadup Gamepad_FaceButton_Bottom\n"
		"5 Game gamepadaxis Gamepad_LeftX -0.25 2\n"
		"6 Game touchstart 2 30 40\n"
		"6 Game touchmove 2 31 41\n"
		"6 Game touchend 2 32 42\n"
		"7 Game console stat  fps  \n"
		"7 Game screenshot\n"
		"7 Game screenshot Named.png\n"
		"8 Game gamepadconnect 3\n"
		"8 Game gamepaddisconnect\n"
		"8 PIEContext0 focus\n"
		"8 PIEContext0 blur\n");
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	// Fatal, because the checks below index up to Events[20].
	ASSERT_EQ(Events.Num(), 21);

	EXPECT_EQ(Events[0].Type, EInputScriptEventType::MouseMove);
	EXPECT_EQ(Events[0].Line, 2);
	// The fractions used here (20.5, -1.5, -0.25) are exact in binary, so the values can be
	// compared without a tolerance.
	EXPECT_EQ(Events[0].Position, FVector2D(10.0f, 20.5f));
	EXPECT_EQ(Utf8(Events[1].ContextName), "PIEContext1");
	EXPECT_EQ(Events[1].Button, EMouseButtons::Right);
	// The script writes pIEcontext1 for this event: the viewport is matched without regard to case
	// and stored in its one spelling.
	EXPECT_EQ(Utf8(Events[2].ContextName), "PIEContext1") << "names are normalised";
	EXPECT_EQ(Events[2].Type, EInputScriptEventType::MouseUp);
	EXPECT_EQ(Events[3].Type, EInputScriptEventType::MouseDoubleClick);
	EXPECT_EQ(Events[4].Value, -1.5f);
	// In Ctrl+Shift+A the last name is the key. The names before it become modifiers in the order
	// written, and the short names stand for the left-hand keys.
	EXPECT_EQ(Events[5].Key, EKeys::A);
	ASSERT_EQ(Events[5].Modifiers.Num(), 2);
	EXPECT_EQ(Events[5].Modifiers[0], EKeys::LeftControl);
	EXPECT_EQ(Events[5].Modifiers[1], EKeys::LeftShift);
	EXPECT_EQ(Events[6].Type, EInputScriptEventType::KeyUp);
	EXPECT_EQ(Events[6].Key, EKeys::F1);
	// The text is escaped twice, once for C++ and once for the script. The script itself holds \"
	// and \n as two characters each, and the parser turns them into a quote and a line feed.
	EXPECT_EQ(Utf8(Events[7].Text), "a \"b\"\n");
	EXPECT_EQ(Events[8].Key, EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(Events[8].Index, 1);
	// The gamepadup line gives no controller, which means controller 0; the gamepaddown line
	// before it names controller 1.
	EXPECT_EQ(Events[9].Index, 0);
	EXPECT_EQ(Events[10].Key, EKeys::Gamepad_LeftX);
	EXPECT_EQ(Events[10].Value, -0.25f);
	// On an axis line the value comes first and the controller after it: "-0.25 2" is a value of
	// -0.25 on controller 2.
	EXPECT_EQ(Events[10].Index, 2);
	EXPECT_EQ(Events[11].Type, EInputScriptEventType::TouchStart);
	EXPECT_EQ(Events[11].Index, 2);
	EXPECT_EQ(Events[13].Position, FVector2D(32.0f, 42.0f));
	// A console command is the rest of the line. The spaces around it are trimmed, but the two
	// between its words stay, since they belong to the command.
	EXPECT_EQ(Utf8(Events[14].Text), "stat  fps");
	// A screenshot without a name is valid and leaves Text empty; the next event carries the name
	// it was given.
	EXPECT_TRUE(Events[15].Text.IsEmpty());
	EXPECT_EQ(Utf8(Events[16].Text), "Named.png");
	EXPECT_EQ(Events[17].Type, EInputScriptEventType::GamepadConnect);
	EXPECT_EQ(Events[17].Index, 3);
	EXPECT_EQ(Events[18].Type, EInputScriptEventType::GamepadDisconnect);
	EXPECT_EQ(Events[18].Index, 0) << "controller 0 by default";
	EXPECT_EQ(Events[19].Type, EInputScriptEventType::Focus);
	EXPECT_EQ(Utf8(Events[19].ContextName), "PIEContext0");
	EXPECT_EQ(Events[20].Type, EInputScriptEventType::Blur);
}

TEST(InputScript, ClickAndKeyArePressThenReleaseInOneFrame)
{
	// Two lines become four events: indices 0 and 1 are the click's press and release, 2 and 3 the
	// key's. Both halves carry the frame of their line, and the release of Alt+Enter keeps its
	// modifier as well.
	const FInputScript Script = ParseOk("4 Game click Left 1 2\n5 Game key Alt+Enter\n");
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	ASSERT_EQ(Events.Num(), 4);
	EXPECT_EQ(Events[0].Type, EInputScriptEventType::MouseDown);
	EXPECT_EQ(Events[1].Type, EInputScriptEventType::MouseUp);
	EXPECT_EQ(Events[1].Frame, 4);
	EXPECT_EQ(Events[2].Type, EInputScriptEventType::KeyDown);
	EXPECT_EQ(Events[3].Type, EInputScriptEventType::KeyUp);
	EXPECT_EQ(Events[3].Key, EKeys::Enter);
	EXPECT_EQ(Events[3].Modifiers.Num(), 1);
}

TEST(InputScript, EditorPlayPressesThePlayButtonAndIsTheEditorsOnlyEvent)
{
	// The key line yields two events, so the play event is at index 2. Neither line names an item
	// by its path, which is why NeedsItems() is false below.
	const FInputScript Script = ParseOk("9 PIEContext0 key Escape\n12 editor PLAY\n");
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	ASSERT_EQ(Events.Num(), 3);
	const FInputScriptEvent& Play = Events[2];
	EXPECT_EQ(Play.Type, EInputScriptEventType::EditorPlay);
	EXPECT_EQ(Utf8(Play.ContextName), "Editor") << "names are normalised";
	EXPECT_EQ(Play.Frame, 12);
	EXPECT_EQ(Play.Line, 2);
	EXPECT_FALSE(Script.NeedsItems());

	// A recording writes it back as the line it was.
	const FString Line = FInputRecorder::FormatLine(Play);
	// Comparing the event that is read back, not the text of the line, leaves the recorder free to
	// choose its spelling. The ASSERT after it guards the access to index 0.
	const FInputScript Again = ParseOk(TCHAR_TO_UTF8(*Line));
	ASSERT_EQ(Again.GetEvents().Num(), 1) << Utf8(Line);
	EXPECT_EQ(Again.GetEvents()[0].Type, EInputScriptEventType::EditorPlay) << Utf8(Line);
	EXPECT_EQ(Utf8(Again.GetEvents()[0].ContextName), "Editor") << Utf8(Line);
}

TEST(InputScript, EventsAreOrderedByFrameKeepingTheWrittenOrderWithinAFrame)
{
	const FInputScript Script = ParseOk("3 Game move 1 1\n1 Game move 2 2\n3 Game move 3 3\n1 Game move 4 4\n");
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	ASSERT_EQ(Events.Num(), 4);
	EXPECT_EQ(Events[0].Line, 2);
	EXPECT_EQ(Events[1].Line, 4);
	EXPECT_EQ(Events[2].Line, 1);
	EXPECT_EQ(Events[3].Line, 3);
}

TEST(InputScript, MalformedLinesAreReportedWithFileLineAndProblem)
{
	// Each text is a single line, so its message begins with test.txt:1. The rows go through a
	// line from left to right: frame, viewport, event, arguments, and last what is left over after
	// a complete event. The message quotes the offending part as it was written, which is what the
	// author of a script searches for.
	const std::pair<const char*, const char*> Cases[] = {
		{"x Game move 1 2", "test.txt:1: expected a frame number of 1 or more, got 'x'"},
		{"0 Game move 1 2", "test.txt:1: expected a frame number of 1 or more, got '0'"},
		{"1", "test.txt:1: expected a viewport"},
		{"1 Editor move 1 2", "test.txt:1: the editor has no game viewport to aim move at (its one event is play)"},
		{"1 Editor console stat fps", "test.txt:1: the editor has no game viewport to aim console at"},
		{"1 PIEContext0 play", "test.txt:1: play is the editor's Play button: write it as <frame> Editor play"},
		{"1 Editor play 2", "test.txt:1: unexpected '2' after the play event"},
		{"1 Level move 1 2", "test.txt:1: unknown viewport 'Level'"},
		{"1 PIEContextX move 1 2", "test.txt:1: unknown viewport 'PIEContextX'"},
		{"1 Game", "test.txt:1: expected an event after the viewport"},
		{"1 Game clack", "test.txt:1: unknown event 'clack'"},
		{"1 Game move 1", "test.txt:1: expected a position X Y in pixels, got '1'"},
		{"1 Game down Fourth 1 2", "test.txt:1: unknown mouse button 'Fourth'"},
		{"1 Game wheel up 1 2", "test.txt:1: expected a wheel delta, got 'up'"},
		{"1 Game keydown", "test.txt:1: keydown needs a key"},
		{"1 Game keydown Hyper+A", "test.txt:1: unknown modifier 'Hyper' in 'Hyper+A'"},
		{"1 Game keydown LeftMouseButton", "test.txt:1: 'LeftMouseButton' is not a keyboard key"},
		{"1 Game keyup Nothing", "test.txt:1: unknown key 'Nothing'"},
		{"1 Game keyrepeat Ctrl+A", "test.txt:1: keyrepeat repeats one key held down, without modifiers"},
		{"1 Game text hello", "test.txt:1: text needs a quoted string"},
		{"1 Game text \"open", "test.txt:1: text is missing its closing quote"},
		{"1 Game text \"a\\q\"", "test.txt:1: unknown escape '\\q' in text"},
		{"1 Game gamepaddown A", "test.txt:1: unknown gamepad key 'A'"},
		{"1 Game gamepaddown Gamepad_LeftX", "test.txt:1: 'Gamepad_LeftX' is an axis: use gamepadaxis"},
		{"1 Game gamepadaxis Gamepad_FaceButton_Top 1", "test.txt:1: 'Gamepad_FaceButton_Top' is not a gamepad axis"},
		{"1 Game gamepadaxis Gamepad_LeftX 2", "test.txt:1: expected an axis value from -1 to 1, got '2'"},
		{"1 Game gamepaddown Gamepad_FaceButton_Top 9", "test.txt:1: bad controller id '9'"},
		{"1 Game touchstart 11 1 2", "test.txt:1: expected a touch index from 0 to 9, got '11'"},
		{"1 Game console", "test.txt:1: console needs a command"},
		{"1 Game screenshot ../x.png", "test.txt:1: a screenshot is named by a file name without folders"},
		{"1 Game move 1 2 3", "test.txt:1: unexpected '3' after the move event"},
		{"1 Game focus now", "test.txt:1: unexpected 'now' after the focus event"},
		{"1 Game gamepadconnect 8", "test.txt:1: bad controller id '8' (expected 0 to 7)"},
		{"1 Game gamepaddisconnect 1 2", "test.txt:1: unexpected '2' after the gamepaddisconnect event"},
	};
	// Script and Error are made anew for each row, so a message left by one row cannot satisfy the
	// next. The match is by substring: a row may give just the part of the message that matters.
	for (const auto& [Line, Message] : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(FInputScript::Parse(FString(UTF8_TO_TCHAR(Line)), TEXT("test.txt"), Script, Error)) << Line;
		EXPECT_THAT(Utf8(Error), HasSubstr(Message)) << Line;
	}
}

TEST(InputScript, ControllerAndTouchIndicesEndAtTheirLastOne)
{
	// The index each accepted line carries; INDEX_NONE for a refused line.
	const struct
	{
		// The rows come in pairs, the last index taken and the first one refused: 7 and 8 for a
		// controller, 9 and 10 for a touch. Moving either limit by one breaks a row.
		const char* Line;
		int32 Index;
	} Cases[] = {
		{ "1 Game gamepaddown Gamepad_FaceButton_Top 7", 7 },
		{ "1 Game gamepaddown Gamepad_FaceButton_Top 8", INDEX_NONE },
		{ "1 Game gamepadaxis Gamepad_LeftX 1 7", 7 },
		{ "1 Game gamepadaxis Gamepad_LeftX 1 8", INDEX_NONE },
		{ "1 Game touchstart 9 1 2", 9 },
		{ "1 Game touchstart 10 1 2", INDEX_NONE },
		{ "1 Game touchend 9 1 2", 9 },
		{ "1 Game touchend 10 1 2", INDEX_NONE },
	};
	for (const auto& Case : Cases)
	{
		FInputScript Script;
		FString Error;
		const bool bAccepted = FInputScript::Parse(FString(UTF8_TO_TCHAR(Case.Line)), TEXT("test.txt"), Script, Error);
		// One comparison covers both directions: a line that should be refused but is taken fails
		// here, and so does one that should be taken but is refused, with the parser's message.
		EXPECT_EQ(bAccepted, Case.Index != INDEX_NONE) << Case.Line << ": " << Utf8(Error);
		// The second condition skips a line that was taken by mistake. That has already failed
		// above, and there is no index to compare it with.
		if (bAccepted && Case.Index != INDEX_NONE)
		{
			ASSERT_EQ(Script.GetEvents().Num(), 1) << Case.Line;
			EXPECT_EQ(Script.GetEvents()[0].Index, Case.Index) << Case.Line;
		}
	}
}

TEST(InputScript, LineNumbersCountCommentsAndBlankLines)
{
	FInputScript Script;
	FString Error;
	EXPECT_FALSE(FInputScript::Parse(TEXT("# one\n\n1 Game move 1 2\r\n   \n1 Game move\n"), TEXT("s.txt"), Script, Error));
	EXPECT_THAT(Utf8(Error), HasSubstr("s.txt:5: expected a position"));
}

// A script written on another system ends its lines with CR LF: a line that ends in a name (a key,
// an event without arguments, a file name) must not take the CR into that name.
TEST(InputScript, CrLfLinesReadAsTheirLfVersion)
{
	// The lines end in different kinds of argument: a key, a bare event name, a file name, a
	// command, a closing quote, a number. A CR that stays on the line would be taken into a
	// different piece of the parser in each of these.
	const char* const Lines[] = {
		"1 Game key A",
		"2 Game focus",
		"2 Game blur",
		"3 Game keydown Ctrl+F1",
		"3 Game keyup F1",
		"4 Game gamepaddown Gamepad_FaceButton_Bottom",
		"4 Game gamepaddisconnect",
		"5 Game screenshot",
		"5 Game screenshot Named.png",
		"6 Game console stat fps",
		"7 Game text \"a\"",
		"8 Game move 1 2",
	};
	std::string Lf;
	std::string CrLf;
	for (const char* Line : Lines)
	{
		// The two texts differ in nothing but the line ends, so a difference between the scripts
		// can come from nowhere else.
		Lf += std::string(Line) + "\n";
		CrLf += std::string(Line) + "\r\n";
	}
	const FInputScript Expected = ParseOk(Lf.c_str());
	const FInputScript Read = ParseOk(CrLf.c_str());
	const TArray<FInputScriptEvent>& ExpectedEvents = Expected.GetEvents();
	const TArray<FInputScriptEvent>& Events = Read.GetEvents();
	// Twelve lines give 13 events, because "key A" is a press and a release. The fixed number also
	// keeps the loop below from passing on two empty lists.
	ASSERT_EQ(ExpectedEvents.Num(), 13);
	ASSERT_EQ(Events.Num(), ExpectedEvents.Num());
	for (int32 Index = 0; Index < Events.Num(); ++Index)
	{
		const FInputScriptEvent& Event = Events[Index];
		const FInputScriptEvent& Want = ExpectedEvents[Index];
		SCOPED_TRACE(Lines[Want.Line - 1]);
		EXPECT_EQ(Event.Frame, Want.Frame);
		EXPECT_EQ(Event.Line, Want.Line);
		EXPECT_EQ(Event.Type, Want.Type);
		EXPECT_EQ(Utf8(Event.ContextName), Utf8(Want.ContextName));
		EXPECT_EQ(Event.Key, Want.Key);
		EXPECT_EQ(Event.Modifiers, Want.Modifiers);
		EXPECT_EQ(Event.Index, Want.Index);
		EXPECT_EQ(Event.Position, Want.Position);
		// For the console command and the screenshot's name, this is where a CR left at the end
		// would show.
		EXPECT_EQ(Utf8(Event.Text), Utf8(Want.Text));
	}
}

TEST(InputScript, GamepadAxisValueIsTakenFromMinusOneToOne)
{
	// Both ends of the range are taken, and a value just 0.0001 beyond either is refused, not
	// clamped to the end.
	const struct
	{
		const char* Value;
		bool bTaken;
	} Cases[] = {
		{"-1.5", false},
		{"-1.0001", false},
		{"-1", true},
		{"0", true},
		{"1", true},
		{"1.0001", false},
	};
	for (const auto& Case : Cases)
	{
		const std::string Line = std::string("1 Game gamepadaxis Gamepad_LeftX ") + Case.Value;
		FInputScript Script;
		FString Error;
		const bool bTaken = FInputScript::Parse(FString(UTF8_TO_TCHAR(Line.c_str())), TEXT("test.txt"), Script, Error);
		EXPECT_EQ(bTaken, Case.bTaken) << Line;
		// The branch follows what is expected, not what happened. If a good value is refused, the
		// ASSERT on the number of events stops the test before index 0 is read.
		if (Case.bTaken)
		{
			ASSERT_EQ(Script.GetEvents().Num(), 1) << Line;
			// std::stof reads the same text into a float, the type the value is stored in, so the
			// two can be compared exactly.
			EXPECT_EQ(Script.GetEvents()[0].Value, std::stof(Case.Value)) << Line;
		}
		else
		{
			EXPECT_THAT(Utf8(Error), HasSubstr(std::string("test.txt:1: expected an axis value from -1 to 1, got '") + Case.Value + "'")) << Line;
		}
	}
}

TEST(InputScript, MissingFileIsReported)
{
	FInputScript Script;
	FString Error;
	// No line has been read yet, so the message has the path without a line number, unlike the
	// messages for malformed lines.
	EXPECT_FALSE(FInputScript::LoadFromFile(TEXT("/nonexistent/input.txt"), Script, Error));
	EXPECT_THAT(Utf8(Error), HasSubstr("/nonexistent/input.txt: cannot read the input script"));
}

// -Input=/dev/zero grew memory without bound. A script that is no regular file, or too large to be
// one a person or a recording made, is refused before it is read.
TEST(InputScript, FilesThatAreNoRegularFileOrTooLargeAreRefusedUnread)
{
	FScratchDirectory Scratch;
	const std::string Large = Scratch.NativePath() + "/Large.txt";
	{
		// The temporary stream is closed at the end of this statement, so its text is in the file
		// before the size is changed below.
		std::ofstream(Large) << "1 Game move 1 2\n";
	}
	// Sparse: a size past the limit without the disk space.
	std::filesystem::resize_file(Large, FInputScript::MaxFileSize + 1);
	// The limit is 64 * 1024 * 1024 = 67108864 bytes, and the file is one byte larger. It begins
	// with a valid event, so its size is the reason it is refused. /dev/null would read as an
	// empty file at once, so the test cannot hang on it even if the check for a regular file goes
	// missing.
	const std::pair<std::string, std::string> Cases[] = {
		{"/dev/null", "/dev/null: cannot read the input script: not a regular file (a device)"},
		{Large, Large + ": cannot read the input script: 67108865 bytes, more than the 67108864 allowed"},
	};
	for (const auto& [Path, Message] : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(FInputScript::LoadFromFile(FString(UTF8_TO_TCHAR(Path.c_str())), Script, Error)) << Path;
		EXPECT_EQ(Utf8(Error), Message);
	}
}

// A number is checked in the float it is stored in: 1e39 would be infinity there, 1e-50 zero.
TEST(InputScript, NumbersBeyondTheFloatRangeAreRefused)
{
	// The largest float is about 3.4e38 and the smallest above zero about 1.4e-45. 1e-50 lies
	// between -1 and 1, yet it is refused instead of becoming 0 without notice. The frame in the
	// last row is past 2147483647, the end of a signed 32-bit integer, and gets the message of any
	// other bad frame. A position is read as a pair, so its message quotes both numbers.
	const std::pair<const char*, const char*> Cases[] = {
		{"1 Game move 1e39 2", "test.txt:1: expected a position X Y in pixels, got '1e39 2'"},
		{"1 Game wheel -1e39 1 2", "test.txt:1: expected a wheel delta, got '-1e39'"},
		{"1 Game move nan 2", "test.txt:1: expected a position X Y in pixels, got 'nan 2'"},
		{"1 Game gamepadaxis Gamepad_LeftX 1e-50", "test.txt:1: expected an axis value from -1 to 1, got '1e-50'"},
		{"99999999999 Game move 1 2", "test.txt:1: expected a frame number of 1 or more, got '99999999999'"},
	};
	for (const auto& [Line, Message] : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(FInputScript::Parse(FString(UTF8_TO_TCHAR(Line)), TEXT("test.txt"), Script, Error)) << Line;
		EXPECT_THAT(Utf8(Error), HasSubstr(Message)) << Line;
	}
}

// A NUL byte ended the script without a word; everything after it was silently dropped.
TEST(InputScript, NulCharacterInTheFileIsAnErrorWithItsLine)
{
	FScratchDirectory Scratch;
	const std::string Path = Scratch.NativePath() + "/TarnwickNulScript.txt";
	// The space after \0 matters: a digit there would be read as part of the octal escape and the
	// NUL would be lost.
	const char Bytes[] = "1 Game move 1 2\n2 Game move 3\0 4\n3 Game key A\n";
	std::ofstream(Path, std::ios::binary) << std::string(Bytes, sizeof(Bytes) - 1);
	FInputScript Script;
	FString Error;
	EXPECT_FALSE(FInputScript::LoadFromFile(FString(UTF8_TO_TCHAR(Path.c_str())), Script, Error));
	EXPECT_THAT(Utf8(Error), HasSubstr("TarnwickNulScript.txt:2: a NUL character"));
}

TEST(InputScript, ItemLinesNameTheirItemByPath)
{
	// There is one event to a line, 18 in all. Indices 0 to 8 act on an item, 9 to 14 expect
	// something at once, and 15 to 17 wait for it.
	const FInputScript Script = ParseOk(
		"1 PIEContext0 click \"Debug/Demo Window\"\n"
		"2 PIEContext0 doubleclick \"Dear ImGui Demo/Basic/Button\"\n"
		"3 PIEContext0 hover \"Win/a\\/b/c\\\"d\\\\\"\n"
		"4 PIEContext0 check \"Win/Flag##hidden\"\n"
		"4 PIEContext0 uncheck \"Win/Flag\"\n"
		"4 PIEContext0 open \"Win/Section\"\n"
		"4 PIEContext0 open \"Win\"\n"
		"5 PIEContext0 type \"Win/Name\" \"Tarn \\\"wick\\\"\"\n"
		"6 PIEContext0 drag \"Win/Slider\" 40 -2.5\n"
		"7 PIEContext0 expect \"Win\" visible\n"
		"7 PIEContext0 expect \"Win/Popup\" hidden\n"
		"7 PIEContext0 expect \"Win/Flag\" checked\n"
		"7 PIEContext0 expect \"Win/Flag\" unchecked\n"
		"7 PIEContext0 expect \"Win/Name\" value \"Tarn\"\n"
		"7 PIEContext0 expect-log \"Saved\"\n"
		"8 PIEContext0 wait-until \"Win/Flag\" checked 20\n"
		"9 PIEContext0 wait-until expect \"Win\" hidden\n"
		"9 PIEContext0 wait-until log \"Loaded\" 5\n");
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	ASSERT_EQ(Events.Num(), 18);

	// An item click is one event: the host presses and releases once it found the item.
	EXPECT_EQ(Events[0].Type, EInputScriptEventType::ItemClick);
	// The path is split at its slashes, and a space stays inside its label. The parentheses around
	// the list keep the macro from taking its comma as the start of another argument.
	EXPECT_EQ(Events[0].ItemPath, (TArray<FString>{TEXT("Debug"), TEXT("Demo Window")}));
	EXPECT_EQ(Events[1].Type, EInputScriptEventType::ItemDoubleClick);
	EXPECT_EQ(Events[1].ItemPath.Num(), 3);
	EXPECT_EQ(Events[2].Type, EInputScriptEventType::ItemHover);
	EXPECT_EQ(Events[2].ItemPath, (TArray<FString>{TEXT("Win"), TEXT("a/b"), TEXT("c\"d\\")}));
	EXPECT_EQ(Events[3].Type, EInputScriptEventType::ItemCheck);
	EXPECT_EQ(Events[3].ItemPath[1], TEXT("Flag##hidden"));
	EXPECT_EQ(Events[4].Type, EInputScriptEventType::ItemUncheck);
	EXPECT_EQ(Events[5].Type, EInputScriptEventType::ItemOpen);
	// A window alone is enough for open, while click refuses such a path, as the test of malformed
	// item lines shows.
	EXPECT_EQ(Events[6].ItemPath.Num(), 1);
	EXPECT_EQ(Events[7].Type, EInputScriptEventType::ItemType);
	EXPECT_EQ(Events[7].Text, TEXT("Tarn \"wick\""));
	EXPECT_EQ(Events[8].Type, EInputScriptEventType::ItemDrag);
	// For a drag, Position holds the distance to move by, not a place in the viewport, so it may
	// be negative.
	EXPECT_EQ(Events[8].Position, FVector2D(40.0f, -2.5f));

	// What the events from index 9 on expect, in the order of the script: six expect events,
	// expect-log among them, then three wait-until events. A new line in that part of the script
	// needs an entry here, and the 9 and 6 in the loop move with it.
	const EInputScriptExpectation Expected[] = {EInputScriptExpectation::Visible, EInputScriptExpectation::Hidden,
		EInputScriptExpectation::Checked, EInputScriptExpectation::Unchecked, EInputScriptExpectation::Value,
		EInputScriptExpectation::Log, EInputScriptExpectation::Checked, EInputScriptExpectation::Hidden, EInputScriptExpectation::Log};
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FInputScriptEvent& Event = Events[9 + Index];
		EXPECT_EQ(Event.Type, Index < 6 ? EInputScriptEventType::Expect : EInputScriptEventType::WaitUntil) << Index;
		EXPECT_EQ(Event.Expectation, Expected[Index]) << Index;
	}
	EXPECT_EQ(Events[13].Text, TEXT("Tarn"));
	EXPECT_EQ(Events[14].Text, TEXT("Saved"));
	EXPECT_EQ(Events[15].WaitFrames, 20);
	// This wait-until gives no number of frames and gets the default. It also writes the word
	// expect before the path, which index 15 leaves out: both spellings are read.
	EXPECT_EQ(Events[16].WaitFrames, FInputScript::DefaultWaitFrames);
	EXPECT_EQ(Events[17].WaitFrames, 5);
	EXPECT_EQ(Events[17].Text, TEXT("Loaded"));

	// The recorder writes each one back as a line that reads as the same event.
	for (const FInputScriptEvent& Event : Events)
	{
		// Each event is formatted and parsed alone. Line is not compared, because the line read
		// back is the first of its own script whatever line the event came from.
		const FString Line = FInputRecorder::FormatLine(Event);
		const FInputScript Again = ParseOk(TCHAR_TO_UTF8(*Line));
		ASSERT_EQ(Again.GetEvents().Num(), 1) << Utf8(Line);
		const FInputScriptEvent& Read = Again.GetEvents()[0];
		EXPECT_EQ(Read.Type, Event.Type) << Utf8(Line);
		EXPECT_EQ(Read.ItemPath, Event.ItemPath) << Utf8(Line);
		EXPECT_EQ(Read.Expectation, Event.Expectation) << Utf8(Line);
		EXPECT_EQ(Read.Text, Event.Text) << Utf8(Line);
		EXPECT_EQ(Read.Position, Event.Position) << Utf8(Line);
		EXPECT_EQ(Read.WaitFrames, Event.WaitFrames) << Utf8(Line);
	}

	EXPECT_TRUE(Script.NeedsItems());
	// A click at a pixel position and an expectation about the log name no item, so neither makes
	// the script need items.
	EXPECT_FALSE(ParseOk("1 Game click Left 1 2\n1 Game expect-log \"x\"\n").NeedsItems());
	// A pixel click stays a press and a release.
	EXPECT_EQ(ParseOk("1 Game click Left 1 2\n").GetEvents().Num(), 2);
}

TEST(InputScript, MalformedItemLinesAreReportedWithFileLineAndProblem)
{
	// A slash at the start, one at the end, two in a row and an empty path all leave a label empty
	// and share one message. Where the quote is not closed, the message shows the path from its
	// opening quote to the end of the line. A wait of 0 frames is refused, since it could never
	// see anything change.
	const std::pair<const char*, const char*> Cases[] = {
		{"1 Game click \"Debug/Demo Window", "test.txt:1: the item path \"Debug/Demo Window is missing its closing quote"},
		{"1 Game click \"Debug//Demo\"", "test.txt:1: the item path \"Debug//Demo\" has an empty label"},
		{"1 Game click \"/Demo\"", "has an empty label"},
		{"1 Game click \"Debug/\"", "has an empty label"},
		{"1 Game click \"\"", "has an empty label"},
		{"1 Game click \"Debug\"", "test.txt:1: the item path \"Debug\" names a window only"},
		{"1 Game check \"Win/a\\q\"", "test.txt:1: unknown escape '\\q' in an item path"},
		{"1 Game hover Win/Button", "test.txt:1: expected an item path in quotes"},
		{"1 Game type \"Win/Field\"", "test.txt:1: text needs a quoted string"},
		{"1 Game type \"Win/Field\" \"open", "test.txt:1: text is missing its closing quote"},
		{"1 Game drag \"Win/Slider\" 4", "test.txt:1: expected how far to drag, DX DY, got '4'"},
		{"1 Game expect \"Win/Flag\"", "test.txt:1: expected what to expect of the item"},
		{"1 Game expect \"Win/Flag\" ticked", "test.txt:1: unknown expectation 'ticked' (expected visible, hidden, checked, unchecked or value \"text\")"},
		{"1 Game expect \"Win\" checked", "test.txt:1: a window is only visible or hidden, not checked"},
		{"1 Game expect \"Win/Name\" value Tarn", "test.txt:1: text needs a quoted string"},
		{"1 Game expect-log Saved", "test.txt:1: text needs a quoted string"},
		{"1 Game wait-until soon", "test.txt:1: unknown expectation 'soon' to wait for"},
		{"1 Game wait-until \"Win/Flag\" checked 0", "test.txt:1: expected how many frames to wait at most (1 or more), got '0'"},
		{"1 Game wait-until \"Win/Flag\" checked 5 6", "test.txt:1: unexpected '6' after the wait-until event"},
		{"1 Game open \"Win/Node\" now", "test.txt:1: unexpected 'now' after the open event"},
	};
	// As for the other malformed lines, the refusal and the message are checked apart, so a line
	// refused for the wrong reason fails too.
	for (const auto& [Line, Message] : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(FInputScript::Parse(FString(UTF8_TO_TCHAR(Line)), TEXT("test.txt"), Script, Error)) << Line;
		EXPECT_THAT(Utf8(Error), HasSubstr(Message)) << Line;
	}
}
