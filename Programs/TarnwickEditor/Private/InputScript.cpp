/*
 * Turns the text of an input script into a list of input events ordered by frame.
 * FInputScript::Parse cuts the text into lines and hands each line that is neither blank nor a
 * comment to ParseLine, which reads the frame, the viewport and the event name, then calls the
 * parser the EventKinds table gives for that name. The parsers share one FLineReader, whose cursor
 * moves along the line, and one FInputScriptEvent that they fill, so arguments must be read in the
 * order they are written. The first problem ends the parse with the source name and line number,
 * and the caller's script is left as it was.
 */
#include "InputScript.h"

#include "Containers/StringConv.h"
#include "KeyPlatformCodes.h"
#include "Misc/FileHelper.h"

#include <string>
#include <strings.h>
#include <vector>

namespace
{
	// The converted text is a temporary that lives only to the end of the full expression, so the
	// FString has to be built from it in this same statement; a pointer kept from the macro would
	// dangle.
	FString ToFString(const std::string& Text)
	{
		return FString(UTF8_TO_TCHAR(Text.c_str()));
	}

	// A cursor over one line, split at spaces and tabs. Text is a reference, so the string must
	// outlive the reader. Cursor may reach Text.size() but does not pass it, which keeps the
	// substr calls here in range.
	struct FLineReader
	{
		const std::string& Text;
		size_t Cursor = 0;

		void SkipSpace()
		{
			while (Cursor < Text.size() && (Text[Cursor] == ' ' || Text[Cursor] == '\t'))
			{
				++Cursor;
			}
		}

		// Moves the cursor over blanks before it looks, so trailing spaces count as the end of the
		// line. Calling it again changes nothing more.
		bool AtEnd()
		{
			SkipSpace();
			return Cursor >= Text.size();
		}

		// Only peeks: the quote stays unread, because the quoted-string parsers expect to find it
		// themselves.
		bool AtQuote()
		{
			SkipSpace();
			return Cursor < Text.size() && Text[Cursor] == '"';
		}

		// Gives an empty string at the end of the line, which callers use to notice a missing
		// argument. Quotes have no special meaning here, so quoted arguments go through
		// ParseQuotedText or ParseItemPath instead.
		std::string Word()
		{
			SkipSpace();
			const size_t Start = Cursor;
			while (Cursor < Text.size() && Text[Cursor] != ' ' && Text[Cursor] != '\t')
			{
				++Cursor;
			}
			return Text.substr(Start, Cursor - Start);
		}

		// Takes what is left of the line as one piece, inner spaces and quotes included, and drops
		// the blanks at both ends.
		std::string Rest()
		{
			SkipSpace();
			std::string Result = Text.substr(Cursor);
			Cursor = Text.size();
			while (!Result.empty() && (Result.back() == ' ' || Result.back() == '\t'))
			{
				Result.pop_back();
			}
			return Result;
		}
	};

	// Numbers are read by Core's own conversion, as the host's options are: the whole word, within
	// the range of the type it is read into (1e39 is no float, 1e-50 no float but 0).
	bool ParseInt(const std::string& Word, int32 Minimum, int32& OutValue)
	{
		int32 Value = 0;
		// The number goes into a local first, so OutValue keeps its old value when the word is
		// refused. Callers that also have an upper limit test it after this call, once the value
		// has been written.
		if (!LexTryParseString(Value, *ToFString(Word)) || Value < Minimum)
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	bool ParseFloat(const std::string& Word, float& OutValue)
	{
		return LexTryParseString(OutValue, *ToFString(Word));
	}

	// Compares without regard to case, so "Click", "CLICK" and "click" are the same event name.
	bool Is(const std::string& Word, const char* Expected)
	{
		return ::strcasecmp(Word.c_str(), Expected) == 0;
	}

	// The editor itself: it has no game viewport, only its Play button.
	const TCHAR* const EditorName = TEXT("Editor");

	// Game, PIEContext followed by the instance number, the ProjectSettings page's window, or the
	// Editor; normalised to the host's spelling.
	bool ParseContextName(const std::string& Word, FString& OutName, std::string& OutProblem)
	{
		if (Is(Word, "Game"))
		{
			OutName = TEXT("Game");
			return true;
		}
		if (Is(Word, "ProjectSettings"))
		{
			OutName = TEXT("ProjectSettings");
			return true;
		}
		constexpr const char* PIEPrefix = "PIEContext";
		const size_t PrefixLength = std::char_traits<char>::length(PIEPrefix);
		int32 Instance = 0;
		// The length test comes first so that a bare "PIEContext" without a number falls through
		// to the error. With a number, "piecontext3" passes the comparison, "3" is parsed, and the
		// name becomes "PIEContext3"; a negative instance is refused by the minimum of 0.
		if (Word.size() > PrefixLength && ::strncasecmp(Word.c_str(), PIEPrefix, PrefixLength) == 0
			&& ParseInt(Word.substr(PrefixLength), 0, Instance))
		{
			OutName = FString::Printf(TEXT("PIEContext%d"), Instance);
			return true;
		}
		if (Is(Word, "Editor"))
		{
			OutName = EditorName;
			return true;
		}
		OutProblem = "unknown viewport '" + Word + "' (expected Game, PIEContext<N>, ProjectSettings or Editor)";
		return false;
	}

	bool ParseButton(const std::string& Word, EMouseButtons::Type& OutButton)
	{
		static const std::pair<const char*, EMouseButtons::Type> Buttons[] = {
			{"Left", EMouseButtons::Left}, {"Middle", EMouseButtons::Middle}, {"Right", EMouseButtons::Right},
			{"Thumb01", EMouseButtons::Thumb01}, {"Thumb02", EMouseButtons::Thumb02}};
		for (const auto& [Name, Button] : Buttons)
		{
			if (Is(Word, Name))
			{
				OutButton = Button;
				return true;
			}
		}
		return false;
	}

	// A modifier stands for the left-hand key of its pair: "Ctrl" and "Control" both give
	// LeftControl. The right-hand keys can still be pressed by their own names as the main key.
	bool ParseModifier(const std::string& Word, FKey& OutKey)
	{
		if (Is(Word, "Shift"))
		{
			OutKey = EKeys::LeftShift;
		}
		else if (Is(Word, "Ctrl") || Is(Word, "Control"))
		{
			OutKey = EKeys::LeftControl;
		}
		else if (Is(Word, "Alt"))
		{
			OutKey = EKeys::LeftAlt;
		}
		else if (Is(Word, "Cmd") || Is(Word, "Command"))
		{
			OutKey = EKeys::LeftCommand;
		}
		else
		{
			return false;
		}
		return true;
	}

	// One of the two codes is enough, since a key may be known by its key code or by the character
	// it produces.
	bool HasKeyCode(const FKey& Key)
	{
		const FKeyPlatformCodes Codes = FKeyPlatformCodes::Of(Key);
		return Codes.KeyCode != 0 || Codes.CharCode != 0;
	}

	// "Ctrl+Shift+A": modifiers first, the key last.
	bool ParseKeyChord(const std::string& Word, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// Traced for "Ctrl+Shift+A": the plus signs at 4 and 10 give the parts "Ctrl", "Shift" and
		// "A"; the first two become LeftControl and LeftShift in Modifiers, and "A" becomes the
		// key. There is at least one part even without a plus, so Parts.back() below is valid.
		std::vector<std::string> Parts;
		size_t Start = 0;
		while (true)
		{
			const size_t Plus = Word.find('+', Start);
			// A trailing "+" is the key Add on the keypad only by name; "+" alone is not a key name.
			Parts.push_back(Word.substr(Start, Plus == std::string::npos ? std::string::npos : Plus - Start));
			if (Plus == std::string::npos)
			{
				break;
			}
			Start = Plus + 1;
		}
		// Writing the bound as Index + 1 < size leaves out the last part, the key, and avoids
		// subtracting from an unsigned size.
		for (size_t Index = 0; Index + 1 < Parts.size(); ++Index)
		{
			FKey Modifier;
			if (!ParseModifier(Parts[Index], Modifier))
			{
				OutProblem = "unknown modifier '" + Parts[Index] + "' in '" + Word + "' (expected Shift, Ctrl, Alt or Cmd)";
				return false;
			}
			Event.Modifiers.Add(Modifier);
		}
		const std::string& KeyName = Parts.back();
		const FKey Key(ToFString(KeyName));
		// An empty name comes from a chord that ends in a plus: "Ctrl+" splits into "Ctrl" and "".
		if (KeyName.empty() || !Key.IsValid())
		{
			OutProblem = "unknown key '" + KeyName + "'";
			return false;
		}
		// A valid key name is not enough, as names of keys that are not on a keyboard are valid
		// too; a key with neither code is turned down here.
		if (!HasKeyCode(Key))
		{
			OutProblem = "'" + KeyName + "' is not a keyboard key";
			return false;
		}
		Event.Key = Key;
		return true;
	}

	// A double-quoted string with \" \\ \n \t escapes, and nothing after it.
	bool ParseQuotedText(FLineReader& Reader, FString& OutText, std::string& OutProblem)
	{
		Reader.SkipSpace();
		const std::string& Text = Reader.Text;
		if (Reader.Cursor >= Text.size() || Text[Reader.Cursor] != '"')
		{
			OutProblem = "text needs a quoted string, e.g. text \"hello\"";
			return false;
		}
		std::string Value;
		// Works on a copy of the cursor and stores it back only on success, just past the closing
		// quote. What follows belongs to the caller: ParseWaitUntil may read a frame count there,
		// and ParseLine refuses anything left over.
		size_t Cursor = Reader.Cursor + 1;
		bool bClosed = false;
		while (Cursor < Text.size())
		{
			const char Char = Text[Cursor++];
			if (Char == '"')
			{
				bClosed = true;
				break;
			}
			// A backslash as the very last character has nothing to escape. It is taken as plain
			// text, the loop then ends, and the line fails for want of a closing quote.
			if (Char == '\\' && Cursor < Text.size())
			{
				const char Escaped = Text[Cursor++];
				switch (Escaped)
				{
				case 'n': Value += '\n'; break;
				case 't': Value += '\t'; break;
				case 'r': Value += '\r'; break;
				case '"': Value += '"'; break;
				case '\\': Value += '\\'; break;
				default:
					OutProblem = std::string("unknown escape '\\") + Escaped + "' in text";
					return false;
				}
				continue;
			}
			Value += Char;
		}
		if (!bClosed)
		{
			OutProblem = "text is missing its closing quote";
			return false;
		}
		Reader.Cursor = Cursor;
		OutText = ToFString(Value);
		return true;
	}

	bool ParsePosition(FLineReader& Reader, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// Both words are read before either is converted, so that the message can quote the pair
		// as it was written.
		const std::string X = Reader.Word();
		const std::string Y = Reader.Word();
		if (!ParseFloat(X, Event.Position.X) || !ParseFloat(Y, Event.Position.Y))
		{
			OutProblem = "expected a position X Y in pixels, got '" + X + (Y.empty() ? "" : " " + Y) + "'";
			return false;
		}
		return true;
	}

	bool ParseOptionalController(FLineReader& Reader, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// Without an id the event keeps the Index it was created with, so the id can be left off a
		// line.
		if (Reader.AtEnd())
		{
			return true;
		}
		const std::string Word = Reader.Word();
		if (!ParseInt(Word, 0, Event.Index) || Event.Index > 7)
		{
			OutProblem = "bad controller id '" + Word + "' (expected 0 to 7)";
			return false;
		}
		return true;
	}

	// Shared by the button and the axis events; bAxis says which sort of key the event takes.
	bool ParseGamepadKey(FLineReader& Reader, FInputScriptEvent& Event, bool bAxis, std::string& OutProblem)
	{
		const std::string Name = Reader.Word();
		const FKey Key(ToFString(Name));
		if (Name.empty() || !Key.IsValid() || !Key.IsGamepadKey())
		{
			OutProblem = "unknown gamepad key '" + Name + "'";
			return false;
		}
		// Refuses a mismatch both ways: an axis given to gamepaddown or gamepadup, and a button
		// given to gamepadaxis.
		if (bAxis != Key.IsAxis1D())
		{
			OutProblem = "'" + Name + (bAxis ? "' is not a gamepad axis" : "' is an axis: use gamepadaxis");
			return false;
		}
		Event.Key = Key;
		return true;
	}

	// A quoted item path: labels split at each '/', with \" \\ and \/ (a slash inside a label).
	bool ParseItemPath(FLineReader& Reader, int32 MinimumLabels, FInputScriptEvent& Event, std::string& OutProblem)
	{
		Reader.SkipSpace();
		const std::string& Text = Reader.Text;
		if (Reader.Cursor >= Text.size() || Text[Reader.Cursor] != '"')
		{
			OutProblem = "expected an item path in quotes, e.g. \"Debug/Demo Window\"";
			return false;
		}
		// Starts with one empty label that characters are appended to, and each unescaped '/'
		// opens the next. "Debug/Demo Window" gives "Debug" and "Demo Window", while "A\/B/C"
		// gives "A/B" and "C".
		std::vector<std::string> Labels(1);
		size_t Cursor = Reader.Cursor + 1;
		bool bClosed = false;
		while (Cursor < Text.size())
		{
			const char Char = Text[Cursor++];
			if (Char == '"')
			{
				bClosed = true;
				break;
			}
			if (Char == '/')
			{
				Labels.emplace_back();
				continue;
			}
			if (Char == '\\' && Cursor < Text.size())
			{
				const char Escaped = Text[Cursor++];
				if (Escaped != '"' && Escaped != '\\' && Escaped != '/')
				{
					OutProblem = std::string("unknown escape '\\") + Escaped + "' in an item path (expected \\\", \\\\ or \\/)";
					return false;
				}
				Labels.back() += Escaped;
				continue;
			}
			Labels.back() += Char;
		}
		// The path as written, with its quotes and escapes, for the messages below.
		const std::string Whole = Text.substr(Reader.Cursor, Cursor - Reader.Cursor);
		if (!bClosed)
		{
			OutProblem = "the item path " + Whole + " is missing its closing quote";
			return false;
		}
		// Catches an empty path "" as well as a leading, trailing or doubled '/', each of which
		// leaves a label with no characters.
		for (const std::string& Label : Labels)
		{
			if (Label.empty())
			{
				OutProblem = "the item path " + Whole + " has an empty label (a path is \"Window/Label\"; a '/' inside a label is \\/)";
				return false;
			}
		}
		// The first label is the window, so callers ask for 2 when the event needs an item inside
		// it and 1 when the window alone will do.
		if (static_cast<int32>(Labels.size()) < MinimumLabels)
		{
			OutProblem = "the item path " + Whole + " names a window only; this event needs an item in it, e.g. \"" + Labels[0] + "/Button\"";
			return false;
		}
		Reader.Cursor = Cursor;
		Event.ItemPath.Reset();
		for (const std::string& Label : Labels)
		{
			Event.ItemPath.Add(ToFString(Label));
		}
		return true;
	}

	// PATH visible|hidden|checked|unchecked|value "text", or log "text" (expect-log).
	bool ParseExpectation(FLineReader& Reader, bool bLog, FInputScriptEvent& Event, std::string& OutProblem)
	{
		if (bLog)
		{
			Event.Expectation = EInputScriptExpectation::Log;
			return ParseQuotedText(Reader, Event.Text, OutProblem);
		}
		// One label is enough here, because a window itself can be expected to be visible or
		// hidden.
		if (!ParseItemPath(Reader, 1, Event, OutProblem))
		{
			return false;
		}
		static const std::pair<const char*, EInputScriptExpectation> States[] = {
			{"visible", EInputScriptExpectation::Visible}, {"hidden", EInputScriptExpectation::Hidden},
			{"checked", EInputScriptExpectation::Checked}, {"unchecked", EInputScriptExpectation::Unchecked},
			{"value", EInputScriptExpectation::Value}};
		const std::string State = Reader.Word();
		for (const auto& [StateName, Expectation] : States)
		{
			if (Is(State, StateName))
			{
				Event.Expectation = Expectation;
				if (Expectation == EInputScriptExpectation::Value)
				{
					return ParseQuotedText(Reader, Event.Text, OutProblem);
				}
				if (Event.ItemPath.Num() == 1 && Expectation != EInputScriptExpectation::Visible && Expectation != EInputScriptExpectation::Hidden)
				{
					OutProblem = "a window is only visible or hidden, not " + State;
					return false;
				}
				return true;
			}
		}
		OutProblem = State.empty() ? "expected what to expect of the item (visible, hidden, checked, unchecked or value \"text\")"
			: "unknown expectation '" + State + "' (expected visible, hidden, checked, unchecked or value \"text\")";
		return false;
	}

	// --- One parser per event kind: each reads the arguments after the event's name ------------

	bool ParseMove(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		return ParsePosition(Reader, Event, OutProblem);
	}

	// Serves down, up, click and doubleclick. Name is needed because only click and doubleclick
	// may aim at an item, which a quote after the event name announces.
	bool ParseMouseButton(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// click "Window/Button", doubleclick "Window/Item": the left button on an item.
		if ((Is(Name, "click") || Is(Name, "doubleclick")) && Reader.AtQuote())
		{
			// Replaces the type ParseLine took from the table, so ParseLine has to set Type before
			// it calls the parser. As an item click is an item action, no release event is added
			// for it.
			Event.Type = Is(Name, "click") ? EInputScriptEventType::ItemClick : EInputScriptEventType::ItemDoubleClick;
			return ParseItemPath(Reader, 2, Event, OutProblem);
		}
		const std::string ButtonWord = Reader.Word();
		if (!ParseButton(ButtonWord, Event.Button))
		{
			OutProblem = "unknown mouse button '" + ButtonWord + "' (expected Left, Middle, Right, Thumb01 or Thumb02)";
			return false;
		}
		return ParsePosition(Reader, Event, OutProblem);
	}

	// The delta comes before the position: "wheel -1 200 150" turns by -1 with the pointer at 200,
	// 150.
	bool ParseWheel(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		const std::string Delta = Reader.Word();
		if (!ParseFloat(Delta, Event.Value))
		{
			OutProblem = "expected a wheel delta, got '" + Delta + "'";
			return false;
		}
		return ParsePosition(Reader, Event, OutProblem);
	}

	// Serves keydown, keyup, key and keyrepeat, which take the same chord; Name goes into the
	// message and marks a repeat.
	bool ParseKey(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		const std::string Chord = Reader.Word();
		if (Chord.empty())
		{
			OutProblem = Name + " needs a key, e.g. " + Name + " Ctrl+A";
			return false;
		}
		if (!ParseKeyChord(Chord, Event, OutProblem))
		{
			return false;
		}
		// A key held down long enough that the platform repeats its press.
		Event.bRepeat = Is(Name, "keyrepeat");
		// A repeat is an ordinary key press with bRepeat set, so the chord parser accepts
		// modifiers for it and they have to be turned away here.
		if (Event.bRepeat && Event.Modifiers.Num() > 0)
		{
			OutProblem = "keyrepeat repeats one key held down, without modifiers (got '" + Chord + "')";
			return false;
		}
		return true;
	}

	bool ParseText(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		return ParseQuotedText(Reader, Event.Text, OutProblem);
	}

	bool ParseGamepadButton(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// The key comes first and the controller id after it; the && stops at a bad key, so its
		// message is not overwritten by one about the id.
		return ParseGamepadKey(Reader, Event, false, OutProblem) && ParseOptionalController(Reader, Event, OutProblem);
	}

	bool ParseGamepadAxis(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		if (!ParseGamepadKey(Reader, Event, true, OutProblem))
		{
			return false;
		}
		// The value is required and stands before the optional id, so a single number after the
		// key is read as the value. With "0.5 1" the value is 0.5 and the controller is 1.
		const std::string ValueWord = Reader.Word();
		if (!ParseFloat(ValueWord, Event.Value) || Event.Value < -1.0f || Event.Value > 1.0f)
		{
			OutProblem = "expected an axis value from -1 to 1, got '" + ValueWord + "'";
			return false;
		}
		return ParseOptionalController(Reader, Event, OutProblem);
	}

	bool ParseGamepadConnection(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		return ParseOptionalController(Reader, Event, OutProblem);
	}

	// The finger's number goes into Index, the same field that holds the controller id for gamepad
	// events.
	bool ParseTouch(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		const std::string IndexWord = Reader.Word();
		if (!ParseInt(IndexWord, 0, Event.Index) || Event.Index > 9)
		{
			OutProblem = "expected a touch index from 0 to 9, got '" + IndexWord + "'";
			return false;
		}
		return ParsePosition(Reader, Event, OutProblem);
	}

	bool ParseConsole(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// A command may contain spaces and quotes, so the whole rest of the line is taken
		// unchanged and needs no quoting. This leaves nothing for ParseLine's check for extra
		// words.
		Event.Text = ToFString(Reader.Rest());
		if (Event.Text.IsEmpty())
		{
			OutProblem = "console needs a command";
			return false;
		}
		return true;
	}

	// The name may be left out, which gives an empty Text. It is a single word, so a name with a
	// space in it fails in ParseLine as an unexpected argument.
	bool ParseScreenshot(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		const std::string File = Reader.Word();
		// The test for ".." looks anywhere in the word, so "shot..1" is refused along with real
		// folder steps.
		if (!File.empty() && (File.find('/') != std::string::npos || File.find("..") != std::string::npos))
		{
			OutProblem = "a screenshot is named by a file name without folders, got '" + File + "'";
			return false;
		}
		Event.Text = ToFString(File);
		return true;
	}

	bool ParseItemAction(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// open "Window" opens a collapsed window.
		return ParseItemPath(Reader, Is(Name, "open") ? 1 : 2, Event, OutProblem);
	}

	// Two quoted arguments in a row, first the item and then what to type: type "Window/Field"
	// "hello".
	bool ParseItemType(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		return ParseItemPath(Reader, 2, Event, OutProblem) && ParseQuotedText(Reader, Event.Text, OutProblem);
	}

	// Position holds a distance here rather than a point: drag "Window/Slider" 40 0 stores 40 and
	// 0. The numbers are read here and not by ParsePosition so that the message can speak of a
	// distance.
	bool ParseItemDrag(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		if (!ParseItemPath(Reader, 2, Event, OutProblem))
		{
			return false;
		}
		const std::string X = Reader.Word();
		const std::string Y = Reader.Word();
		if (!ParseFloat(X, Event.Position.X) || !ParseFloat(Y, Event.Position.Y))
		{
			OutProblem = "expected how far to drag, DX DY, got '" + X + (Y.empty() ? "" : " " + Y) + "'";
			return false;
		}
		return true;
	}

	bool ParseExpect(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		return ParseExpectation(Reader, Is(Name, "expect-log"), Event, OutProblem);
	}

	// wait-until PATH state [frames], wait-until log "text" [frames]; "expect" or "expect-log" may
	// stand before them, as in an expect line.
	bool ParseWaitUntil(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		bool bLog = false;
		// A quote straight away is the item path, so no word is consumed. Otherwise one word must
		// say what follows: "log" or "expect-log" for a log text, "expect" for a path.
		if (!Reader.AtQuote())
		{
			const std::string Word = Reader.Word();
			if (Is(Word, "log") || Is(Word, "expect-log"))
			{
				bLog = true;
			}
			else if (!Is(Word, "expect"))
			{
				OutProblem = "unknown expectation '" + Word + "' to wait for (expected \"Window/Item\" and its state, or log \"text\")";
				return false;
			}
		}
		if (!ParseExpectation(Reader, bLog, Event, OutProblem))
		{
			return false;
		}
		// Set before the optional count is looked for, so a line without one waits the default
		// number of frames at most. In wait-until "Debug/Demo Window" visible 120 the count
		// replaces it with 120.
		Event.WaitFrames = FInputScript::DefaultWaitFrames;
		if (!Reader.AtEnd())
		{
			const std::string Frames = Reader.Word();
			if (!ParseInt(Frames, 1, Event.WaitFrames))
			{
				OutProblem = "expected how many frames to wait at most (1 or more), got '" + Frames + "'";
				return false;
			}
		}
		return true;
	}

	bool ParseNoArguments(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem)
	{
		// Accepts without reading anything; ParseLine then refuses whatever is left on the line.
		return true;
	}

	using FEventParser = bool (*)(FLineReader& Reader, const std::string& Name, FInputScriptEvent& Event, std::string& OutProblem);

	// One row of the event table. Several names may share a type and a parser, which tells them
	// apart by the name it is passed. Without bPressAndRelease a line makes a single event, so
	// down, keydown and a doubleclick at a position need a line of their own for the release.
	struct FEventKind
	{
		const char* Name;
		EInputScriptEventType Type;
		FEventParser Parse;
		// The line stands for a press and its release (click, key).
		bool bPressAndRelease = false;
	};

	// In the order the error message lists them.
	const FEventKind EventKinds[] = {
		{"move", EInputScriptEventType::MouseMove, ParseMove},
		{"down", EInputScriptEventType::MouseDown, ParseMouseButton},
		{"up", EInputScriptEventType::MouseUp, ParseMouseButton},
		{"click", EInputScriptEventType::MouseDown, ParseMouseButton, true},
		{"doubleclick", EInputScriptEventType::MouseDoubleClick, ParseMouseButton},
		{"wheel", EInputScriptEventType::MouseWheel, ParseWheel},
		{"keydown", EInputScriptEventType::KeyDown, ParseKey},
		{"keyup", EInputScriptEventType::KeyUp, ParseKey},
		{"key", EInputScriptEventType::KeyDown, ParseKey, true},
		{"keyrepeat", EInputScriptEventType::KeyDown, ParseKey},
		{"text", EInputScriptEventType::Text, ParseText},
		{"gamepaddown", EInputScriptEventType::GamepadDown, ParseGamepadButton},
		{"gamepadup", EInputScriptEventType::GamepadUp, ParseGamepadButton},
		{"gamepadaxis", EInputScriptEventType::GamepadAxis, ParseGamepadAxis},
		{"gamepadconnect", EInputScriptEventType::GamepadConnect, ParseGamepadConnection},
		{"gamepaddisconnect", EInputScriptEventType::GamepadDisconnect, ParseGamepadConnection},
		{"touchstart", EInputScriptEventType::TouchStart, ParseTouch},
		{"touchmove", EInputScriptEventType::TouchMove, ParseTouch},
		{"touchend", EInputScriptEventType::TouchEnd, ParseTouch},
		{"focus", EInputScriptEventType::Focus, ParseNoArguments},
		{"blur", EInputScriptEventType::Blur, ParseNoArguments},
		{"console", EInputScriptEventType::Console, ParseConsole},
		{"screenshot", EInputScriptEventType::Screenshot, ParseScreenshot},
		{"play", EInputScriptEventType::EditorPlay, ParseNoArguments},
		{"hover", EInputScriptEventType::ItemHover, ParseItemAction},
		{"check", EInputScriptEventType::ItemCheck, ParseItemAction},
		{"uncheck", EInputScriptEventType::ItemUncheck, ParseItemAction},
		{"open", EInputScriptEventType::ItemOpen, ParseItemAction},
		{"type", EInputScriptEventType::ItemType, ParseItemType},
		{"drag", EInputScriptEventType::ItemDrag, ParseItemDrag},
		{"expect", EInputScriptEventType::Expect, ParseExpect},
		{"expect-log", EInputScriptEventType::Expect, ParseExpect},
		{"wait-until", EInputScriptEventType::WaitUntil, ParseWaitUntil},
	};

	// Returns a pointer into the constant table, which stays valid for the whole run, or null for
	// an unknown name.
	const FEventKind* FindEventKind(const std::string& Name)
	{
		for (const FEventKind& Kind : EventKinds)
		{
			if (Is(Name, Kind.Name))
			{
				return &Kind;
			}
		}
		return nullptr;
	}

	// Joined from the table on first use and kept, so a row added to EventKinds shows up in the
	// error messages by itself.
	const std::string& EventNames()
	{
		static const std::string Names = []
		{
			std::string Result;
			for (const FEventKind& Kind : EventKinds)
			{
				Result += (Result.empty() ? "" : ", ") + std::string(Kind.Name);
			}
			return Result;
		}();
		return Names;
	}

	// Reads one non-empty line into one or two events (click and key are a press and a release).
	bool ParseLine(const std::string& Text, int32 LineNumber, TArray<FInputScriptEvent>& OutEvents, std::string& OutProblem)
	{
		// The reader refers to Text, which the caller keeps alive for the length of this call.
		FLineReader Reader{Text};
		FInputScriptEvent Event;
		Event.Line = LineNumber;

		const std::string FrameWord = Reader.Word();
		// Frames count from 1, so 0 and negative numbers are refused along with words that are not
		// numbers.
		if (!ParseInt(FrameWord, 1, Event.Frame))
		{
			OutProblem = "expected a frame number of 1 or more, got '" + FrameWord + "'";
			return false;
		}
		const std::string ContextWord = Reader.Word();
		if (ContextWord.empty())
		{
			OutProblem = "expected a viewport (Game or PIEContext<N>) after the frame number";
			return false;
		}
		if (!ParseContextName(ContextWord, Event.ContextName, OutProblem))
		{
			return false;
		}
		const std::string Name = Reader.Word();
		if (Name.empty())
		{
			OutProblem = "expected an event after the viewport (one of " + EventNames() + ")";
			return false;
		}
		const FEventKind* Kind = FindEventKind(Name);
		if (Kind == nullptr)
		{
			OutProblem = "unknown event '" + Name + "' (expected one of " + EventNames() + ")";
			return false;
		}
		// The editor has its Play button and no viewport for the others to aim at.
		const bool bEditor = Event.ContextName == EditorName;
		// The two sides must agree, which covers both mistakes in one test: "5 Editor focus" has
		// the editor without play, and "5 Game play" has play without the editor.
		if (bEditor != (Kind->Type == EInputScriptEventType::EditorPlay))
		{
			OutProblem = bEditor ? "the editor has no game viewport to aim " + Name + " at (its one event is play)"
				: "play is the editor's Play button: write it as <frame> Editor play";
			return false;
		}
		Event.Type = Kind->Type;
		if (!Kind->Parse(Reader, Name, Event, OutProblem))
		{
			return false;
		}
		// The parsers stop after their own arguments, so this is the one place that catches extra
		// words, such as a third number after a position.
		if (!Reader.AtEnd())
		{
			OutProblem = "unexpected '" + Reader.Rest() + "' after the " + Name + " event";
			return false;
		}

		// Events are added only once the whole line has been accepted, so a line that fails adds
		// nothing.
		OutEvents.Add(Event);
		// A click on an item is pressed and released by the host, which finds the item first.
		if (Kind->bPressAndRelease && !Event.IsItemAction())
		{
			// The release is a copy made after parsing, so it has the same frame, line, viewport,
			// key or button, modifiers and position. "12 Game key Ctrl+A" becomes a KeyDown and a
			// KeyUp, both in frame 12.
			FInputScriptEvent Release = Event;
			Release.Type = Event.Type == EInputScriptEventType::KeyDown ? EInputScriptEventType::KeyUp : EInputScriptEventType::MouseUp;
			OutEvents.Add(MoveTemp(Release));
		}
		return true;
	}
}

// One event that needs items is enough to make the answer true for the whole script; a script
// without events gives false.
bool FInputScript::NeedsItems() const
{
	for (const FInputScriptEvent& Event : Events)
	{
		if (Event.NeedsItems())
		{
			return true;
		}
	}
	return false;
}

// The file name also serves as the source name, so messages about a line read "file:line:
// problem". OutScript is not touched when the file cannot be read or is larger than MaxFileSize.
bool FInputScript::LoadFromFile(const FString& Filename, FInputScript& OutScript, FString& OutError)
{
	FString Text;
	FString Reason;
	if (!FFileHelper::LoadFileToString(Text, *Filename, MaxFileSize, Reason))
	{
		OutError = FString::Printf(TEXT("%s: cannot read the input script: %s"), *Filename, *Reason);
		return false;
	}
	return Parse(Text, Filename, OutScript, OutError);
}

bool FInputScript::Parse(const FString& Text, const FString& InSourceName, FInputScript& OutScript, FString& OutError)
{
	// The conversion below would end the script at a NUL without a word.
	if (const int32 NulLine = FFileHelper::FindLineOfNulCharacter(Text))
	{
		OutError = FString::Printf(TEXT("%s:%d: a NUL character; an input script is text"), *InSourceName, NulLine);
		return false;
	}

	// Events collect in a local script that replaces OutScript only at the end, so a failure
	// halfway leaves no partial result with the caller.
	FInputScript Script;
	Script.SourceName = InSourceName;
	// The lines are scanned as UTF-8 bytes. The separators, quotes and escapes are ASCII, and such
	// bytes do not occur inside a multi-byte character, so cutting at them cannot split one.
	const std::string Source(TCHAR_TO_UTF8(*Text));

	size_t Start = 0;
	int32 LineNumber = 0;
	// The bound includes Source.size() so that text after the last line break is read too. For
	// "a\nb" Start goes 0, 2, 4 and the loop ends at 4. A text that ends in a line break gives one
	// more empty line, which is skipped; an empty text gives a script with no events.
	while (Start <= Source.size())
	{
		size_t End = Source.find('\n', Start);
		if (End == std::string::npos)
		{
			End = Source.size();
		}
		std::string Line = Source.substr(Start, End - Start);
		// Counted before blank and comment lines are skipped, so the number in a message is the
		// line an editor shows.
		++LineNumber;
		Start = End + 1;
		// Files with CRLF line ends leave a '\r' here. Words end only at spaces and tabs, so it
		// would stick to the last one and "focus\r" would be an unknown event.
		if (!Line.empty() && Line.back() == '\r')
		{
			Line.pop_back();
		}
		// A '#' starts a comment only as the first character that is not blank. Later in a line it
		// belongs to the arguments, so a console command may contain one.
		const size_t First = Line.find_first_not_of(" \t");
		if (First == std::string::npos || Line[First] == '#')
		{
			continue;
		}
		std::string Problem;
		if (!ParseLine(Line, LineNumber, Script.Events, Problem))
		{
			OutError = FString::Printf(TEXT("%s:%d: %s"), *InSourceName, LineNumber, *ToFString(Problem));
			return false;
		}
	}

	// Lines may stand in the file in any frame order. The sort has to be stable: events of the
	// same frame keep the order they were written in, and the release that ParseLine adds stays
	// behind its press.
	Script.Events.StableSort([](const FInputScriptEvent& A, const FInputScriptEvent& B) { return A.Frame < B.Frame; });
	OutScript = MoveTemp(Script);
	return true;
}
