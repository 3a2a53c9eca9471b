/*
 * Turns SDL events into the lines of a text input script and writes them to a file. Translate
 * makes script events without a frame; Record stamps them with the frame that BeginFrame set and
 * offers them to HoldInGesture, which folds left presses on known items into click, doubleclick
 * and drag lines by item path. What it does not take goes straight to WriteLine, after any held
 * gesture, so lines keep their order. Open comes first and Finish last, as Finish writes the
 * gesture still held. A null File means that nothing is recorded, which is also the state after a
 * failed Flush.
 */
#include "InputRecorder.h"

#include "Containers/StringConv.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformFileManager.h"
#include "HostInput.h"
#include "HostViewport.h"
#include "InputKeyManager.h"
#include "InputScript.h"
#include "Misc/Paths.h"
#include "SDLEventPump.h"
#include "Slate/IViewportItemLocator.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
	// The shortest text that reads back as the same float.
	void AppendNumber(std::string& Out, float Value)
	{
		char Buffer[32];
		// Nine significant digits tell any two floats apart, so the last try always reads back.
		// 0.1f passes at six digits as "0.1"; 1.0f / 60.0f needs eight, "0.016666668".
		for (int Precision = 6; Precision <= 9; ++Precision)
		{
			std::snprintf(Buffer, sizeof(Buffer), "%.*g", Precision, static_cast<double>(Value));
			if (std::strtof(Buffer, nullptr) == Value)
			{
				break;
			}
		}
		Out += Buffer;
	}

	void AppendPosition(std::string& Out, const FVector2D& Position)
	{
		Out += ' ';
		AppendNumber(Out, Position.X);
		Out += ' ';
		AppendNumber(Out, Position.Y);
	}

	void AppendText(std::string& Out, const FString& Text)
	{
		Out += TCHAR_TO_UTF8(*Text);
	}

	const char* ButtonName(EMouseButtons::Type Button)
	{
		switch (Button)
		{
		case EMouseButtons::Left: return "Left";
		case EMouseButtons::Middle: return "Middle";
		case EMouseButtons::Right: return "Right";
		case EMouseButtons::Thumb01: return "Thumb01";
		case EMouseButtons::Thumb02: return "Thumb02";
		default: return "Invalid";
		}
	}

	// The script's names for the modifiers that a chord presses around its key.
	const char* ModifierName(const FKey& Key)
	{
		if (Key == EKeys::LeftShift)
		{
			return "Shift";
		}
		if (Key == EKeys::LeftControl)
		{
			return "Ctrl";
		}
		if (Key == EKeys::LeftAlt)
		{
			return "Alt";
		}
		// Nothing is checked here: whatever is not one of the three keys above comes out as "Cmd".
		return "Cmd";
	}

	// Writes the modifiers in the order of the array, each followed by a plus, as in "
	// Ctrl+Shift+S". Translate sets no modifiers, so a chord typed by a person is recorded as
	// separate key lines for each key.
	void AppendKeyChord(std::string& Out, const FInputScriptEvent& Event)
	{
		Out += ' ';
		for (const FKey& Modifier : Event.Modifiers)
		{
			Out += ModifierName(Modifier);
			Out += '+';
		}
		AppendText(Out, Event.Key.ToString());
	}

	void AppendQuoted(std::string& Out, const FString& Text)
	{
		const std::string Utf8(TCHAR_TO_UTF8(*Text));
		Out += " \"";
		// Going byte by byte is enough: in UTF-8 each byte of a character beyond ASCII has its
		// high bit set, so none can be mistaken for a quote or a backslash.
		for (const char Char : Utf8)
		{
			switch (Char)
			{
			case '"': Out += "\\\""; break;
			case '\\': Out += "\\\\"; break;
			case '\n': Out += "\\n"; break;
			case '\t': Out += "\\t"; break;
			case '\r': Out += "\\r"; break;
			default: Out += Char; break;
			}
		}
		Out += '"';
	}

	// " "Window/Tree/Label"", a slash inside a label escaped.
	void AppendItemPath(std::string& Out, const TArray<FString>& Path)
	{
		// The parts "Main" and "File/Open" give "Main/File\/Open": a bare slash separates parts,
		// an escaped one belongs to a label.
		Out += " \"";
		for (int32 Index = 0; Index < Path.Num(); ++Index)
		{
			if (Index > 0)
			{
				Out += '/';
			}
			for (const char Char : std::string(TCHAR_TO_UTF8(*Path[Index])))
			{
				if (Char == '"' || Char == '\\' || Char == '/')
				{
					Out += '\\';
				}
				Out += Char;
			}
		}
		Out += '"';
	}

	// Continues a line that already says "expect" or "wait-until". A log check has no item path,
	// and its word differs by caller: expect-log "text", but wait-until log "text" and then the
	// frame count.
	void AppendExpectation(std::string& Out, const FInputScriptEvent& Event)
	{
		// Indexed by the value of EInputScriptExpectation, so the order must follow that enum.
		static const char* const States[] = {"visible", "hidden", "checked", "unchecked", "value", "log"};
		if (Event.Expectation == EInputScriptExpectation::Log)
		{
			Out += Event.Type == EInputScriptEventType::WaitUntil ? " log" : "-log";
			AppendQuoted(Out, Event.Text);
			return;
		}
		AppendItemPath(Out, Event.ItemPath);
		Out += ' ';
		Out += States[static_cast<int32>(Event.Expectation)];
		if (Event.Expectation == EInputScriptExpectation::Value)
		{
			AppendQuoted(Out, Event.Text);
		}
	}

	void AppendController(std::string& Out, int32 Controller)
	{
		Out += ' ';
		Out += std::to_string(Controller);
	}

	// The line without its frame and viewport.
	void AppendEvent(std::string& Out, const FInputScriptEvent& Event)
	{
		// There is no default: an event type without a case would leave a line with only its frame
		// and viewport.
		switch (Event.Type)
		{
		case EInputScriptEventType::MouseMove:
			Out += "move";
			AppendPosition(Out, Event.Position);
			break;
		case EInputScriptEventType::MouseDown:
		case EInputScriptEventType::MouseUp:
		case EInputScriptEventType::MouseDoubleClick:
			// "doubleclick" is also the word of an item line. The two differ in what follows: a
			// button name and a position here, a quoted path there.
			Out += Event.Type == EInputScriptEventType::MouseDown ? "down "
				: Event.Type == EInputScriptEventType::MouseUp ? "up " : "doubleclick ";
			Out += ButtonName(Event.Button);
			AppendPosition(Out, Event.Position);
			break;
		case EInputScriptEventType::MouseWheel:
			Out += "wheel ";
			AppendNumber(Out, Event.Value);
			AppendPosition(Out, Event.Position);
			break;
		case EInputScriptEventType::KeyDown:
			Out += Event.bRepeat ? "keyrepeat" : "keydown";
			AppendKeyChord(Out, Event);
			break;
		case EInputScriptEventType::KeyUp:
			Out += "keyup";
			AppendKeyChord(Out, Event);
			break;
		case EInputScriptEventType::Text:
			Out += "text";
			AppendQuoted(Out, Event.Text);
			break;
		case EInputScriptEventType::GamepadDown:
		case EInputScriptEventType::GamepadUp:
			Out += Event.Type == EInputScriptEventType::GamepadDown ? "gamepaddown " : "gamepadup ";
			AppendText(Out, Event.Key.ToString());
			AppendController(Out, Event.Index);
			break;
		case EInputScriptEventType::GamepadAxis:
			Out += "gamepadaxis ";
			AppendText(Out, Event.Key.ToString());
			Out += ' ';
			AppendNumber(Out, Event.Value);
			AppendController(Out, Event.Index);
			break;
		case EInputScriptEventType::GamepadConnect:
		case EInputScriptEventType::GamepadDisconnect:
			Out += Event.Type == EInputScriptEventType::GamepadConnect ? "gamepadconnect" : "gamepaddisconnect";
			AppendController(Out, Event.Index);
			break;
		case EInputScriptEventType::TouchStart:
		case EInputScriptEventType::TouchMove:
		case EInputScriptEventType::TouchEnd:
			Out += Event.Type == EInputScriptEventType::TouchStart ? "touchstart"
				: Event.Type == EInputScriptEventType::TouchMove ? "touchmove" : "touchend";
			AppendController(Out, Event.Index);
			AppendPosition(Out, Event.Position);
			break;
		case EInputScriptEventType::Focus:
			Out += "focus";
			break;
		case EInputScriptEventType::Blur:
			Out += "blur";
			break;
		case EInputScriptEventType::Console:
			Out += "console ";
			AppendText(Out, Event.Text);
			break;
		case EInputScriptEventType::Screenshot:
			Out += "screenshot";
			if (!Event.Text.IsEmpty())
			{
				Out += ' ';
				AppendText(Out, Event.Text);
			}
			break;
		case EInputScriptEventType::EditorPlay:
			Out += "play";
			break;
		case EInputScriptEventType::ItemHover:
		case EInputScriptEventType::ItemClick:
		case EInputScriptEventType::ItemDoubleClick:
		case EInputScriptEventType::ItemCheck:
		case EInputScriptEventType::ItemUncheck:
		case EInputScriptEventType::ItemOpen:
		{
			// Indexed by the distance from ItemHover, so these six types must stay adjacent in the
			// enum and in this order: ItemDoubleClick is two past ItemHover and gives
			// "doubleclick".
			static const char* const Names[] = {"hover", "click", "doubleclick", "check", "uncheck", "open"};
			Out += Names[static_cast<int32>(Event.Type) - static_cast<int32>(EInputScriptEventType::ItemHover)];
			AppendItemPath(Out, Event.ItemPath);
			break;
		}
		case EInputScriptEventType::ItemType:
			Out += "type";
			AppendItemPath(Out, Event.ItemPath);
			AppendQuoted(Out, Event.Text);
			break;
		case EInputScriptEventType::ItemDrag:
			Out += "drag";
			AppendItemPath(Out, Event.ItemPath);
			AppendPosition(Out, Event.Position);
			break;
		case EInputScriptEventType::Expect:
			Out += "expect";
			AppendExpectation(Out, Event);
			break;
		case EInputScriptEventType::WaitUntil:
			Out += "wait-until";
			AppendExpectation(Out, Event);
			Out += ' ';
			Out += std::to_string(Event.WaitFrames);
			break;
		}
	}

	// Builds one line without its line end, such as "12 Game down Left 100 50": frame, viewport,
	// event.
	void AppendLine(std::string& Out, const FInputScriptEvent& Event)
	{
		Out += std::to_string(Event.Frame);
		Out += ' ';
		AppendText(Out, Event.ContextName);
		Out += ' ';
		AppendEvent(Out, Event);
	}

	// The viewport whose window is in front, else the first one: where input of no window goes.
	const FHostViewport* FrontViewport(const TArray<FHostViewport>& Viewports)
	{
		if (FSlateApplication::IsInitialized())
		{
			const TSharedPtr<SWindow> Active = FSlateApplication::Get().GetActiveTopLevelWindow();
			if (const FHostViewport* Viewport = FHostViewport::FindByWindow(Viewports, Active.Get()))
			{
				return Viewport;
			}
		}
		// The result points into the caller's array and holds only while that array is unchanged.
		return Viewports.Num() > 0 ? &Viewports[0] : nullptr;
	}

	// The reference points into OutEvents and may dangle after the next add, so fill in one event
	// before adding another. The frame is left unset for Record to stamp.
	FInputScriptEvent& AddEvent(TArray<FInputScriptEvent>& OutEvents, const FHostViewport& Viewport, EInputScriptEventType Type)
	{
		FInputScriptEvent& Event = OutEvents.AddDefaulted_GetRef();
		Event.ContextName = Viewport.ContextName;
		Event.Type = Type;
		return Event;
	}
}

// Only closes the file. A gesture still held is not written here; that takes Finish.
FInputRecorder::~FInputRecorder()
{
	if (File)
	{
		std::fclose(File);
	}
}

bool FInputRecorder::Open(const FString& InFilename, const FString& CommandLine, float FrameSeconds, FString& OutError)
{
	Filename = FPaths::ConvertRelativePathToFull(InFilename);
	// The result is not looked at: if the directory is missing, the fopen below fails and reports
	// it.
	FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(Filename));
	// An existing file of that name is emptied.
	File = std::fopen(TCHAR_TO_UTF8(*Filename), "w");
	if (!File)
	{
		OutError = FString::Printf(TEXT("%s: cannot write the recorded input (%s)"), *Filename, UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	std::fprintf(File, "# Input recorded by TarnwickEditor %s\n", TCHAR_TO_UTF8(*CommandLine));
	// Nine digits restore the exact float. The option is added only when the step is not 1/60 s; a
	// step of 1/30 s gives " -FixedDeltaTime=0.0333333351".
	std::fprintf(File, "# Every frame advanced the clock by %.9g s. Replay headless with the same project, options and\n"
		"# saved ImGui layouts (Saved/ImGui): TarnwickEditor ... -Input=<this file>%s\n",
		static_cast<double>(FrameSeconds),
		FrameSeconds == 1.0f / 60.0f ? "" : TCHAR_TO_UTF8(*FString::Printf(TEXT(" -FixedDeltaTime=%.9g"), FrameSeconds)));
	// Flushing the header at once reports an unwritable disk before any input is recorded.
	return Flush(OutError);
}

// Call it before the frame's events are recorded, since Record stamps them with the number set
// here. It also pushes out the lines written so far, so a failed write is reported within a frame.
// The failure is returned once: Flush drops the file, and later calls return true.
bool FInputRecorder::BeginFrame(int32 InFrame, FString& OutError)
{
	Frame = InFrame;
	// A finished click is held back in case a second one follows. The wait is counted from the
	// press, not from the release.
	if (File && bGestureReleased && Gesture.Num() > 0 && Frame - Gesture[0].Frame > DoubleClickFrames)
	{
		FlushGesture();
	}
	return !File || Flush(OutError);
}

// Needs an open file. ferror also remembers an earlier fwrite that failed, which WriteLine does
// not check. On failure the file is closed and File becomes null, which turns the other methods
// into no-ops.
bool FInputRecorder::Flush(FString& OutError)
{
	// The C library keeps a failed write to itself until it is asked: a full disk shows here.
	if (std::fflush(File) == 0 && !std::ferror(File))
	{
		return true;
	}
	OutError = FString::Printf(TEXT("%s: cannot write the recorded input (%s)"), *Filename, UTF8_TO_TCHAR(std::strerror(errno)));
	std::fclose(File);
	File = nullptr;
	return false;
}

void FInputRecorder::Record(const FInputScriptEvent& Event, const TArray<FHostViewport>& Viewports)
{
	if (!File)
	{
		return;
	}
	// The event is copied because the caller's is const and the frame must be set. Translated is
	// only scratch space, emptied again below.
	FInputScriptEvent& Framed = Translated.Add_GetRef(Event);
	Framed.Frame = Frame;
	if (!HoldInGesture(Framed, Viewports))
	{
		WriteLine(Framed);
	}
	Translated.Reset();
}

// Writes an event that already carries its own frame, without restamping it. It never joins a
// gesture; the held one is written first so that its earlier events stay ahead of this line.
void FInputRecorder::Record(const FInputScriptEvent& Event)
{
	if (File)
	{
		FlushGesture();
		WriteLine(Event);
	}
}

// Returns true when the gesture has taken the event, false when the caller must write it.
// Gesture[0] is the left press that began it; bGestureReleased tells a button still down from a
// finished click that waits for a second one.
bool FInputRecorder::HoldInGesture(const FInputScriptEvent& Event, const TArray<FHostViewport>& Viewports)
{
	const bool bLeftPress = (Event.Type == EInputScriptEventType::MouseDown || Event.Type == EInputScriptEventType::MouseDoubleClick)
		&& Event.Button == EMouseButtons::Left;
	if (Gesture.Num() > 0)
	{
		// Press points into Gesture, so it must not be used after an Add or a WriteGestureLine,
		// either of which may invalidate it.
		const FInputScriptEvent& Press = Gesture[0];
		const bool bSameViewport = Event.ContextName == Press.ContextName;
		// Moves are kept whether the button is down or up. What becomes of them is settled later:
		// a click, double click or drag line replaces those made during the press, while an
		// unfinished gesture writes them out as they were.
		if (bSameViewport && Event.Type == EInputScriptEventType::MouseMove)
		{
			Gesture.Add(Event);
			return true;
		}
		// The second click of a double click on the item (a platform's double click whose first
		// click was elsewhere is a click here).
		if (bSameViewport && !bGestureReleased && Gesture.Num() > 1 && Gesture.Last().Type == EInputScriptEventType::MouseDoubleClick
			&& Event.Type == EInputScriptEventType::MouseUp)
		{
			// This one line stands for the whole held sequence of press, release and second press,
			// at the frame of the first press.
			WriteGestureLine(EInputScriptEventType::ItemDoubleClick, FVector2D::ZeroVector);
			return true;
		}
		if (bSameViewport && !bGestureReleased && Event.Type == EInputScriptEventType::MouseUp && Event.Button == EMouseButtons::Left)
		{
			const FVector2D Delta = Event.Position - Press.Position;
			// Up to three units of travel still count as a click. From (100, 50) to (102, 52) is
			// 2.83, a click; to (103, 51) is 3.16, a drag by (3, 1).
			if (Delta.Size() > 3.0f)
			{
				WriteGestureLine(EInputScriptEventType::ItemDrag, Delta);
				return true;
			}
			// A click may still become a double click.
			Gesture.Add(Event);
			bGestureReleased = true;
			return true;
		}
		if (bSameViewport && bGestureReleased && Event.Type == EInputScriptEventType::MouseDoubleClick && Event.Button == EMouseButtons::Left
			&& (Event.Position - Press.Position).Size() <= 3.0f)
		{
			Gesture.Add(Event);
			// The button is down again, so the coming release ends the double click. A second
			// press farther away does not get here: the first click is written and the press may
			// begin a gesture of its own.
			bGestureReleased = false;
			return true;
		}
		// Anything else ends the gesture. It is written before this event so that the file keeps
		// the order of the input, and it leaves Gesture empty for a new press.
		FlushGesture();
	}
	if (!bLeftPress)
	{
		return false;
	}
	// A press is held only if its item's path can be found and leads back to an item; otherwise it
	// stays a plain line with a position. Viewports without a client, the host's own windows,
	// always take that way. GesturePath may change even on failure, but it is read only while
	// Gesture holds events.
	const FHostViewport* Viewport = FHostViewport::Find(Viewports, Event.ContextName);
	IViewportItemLocator* Locator = IViewportItemLocator::Get();
	FViewportItem Item;
	FString Problem;
	if (!Viewport || !Viewport->Client || !Locator
		|| !Locator->FindPathAt(*Viewport->Client, FHostInput::ToScreen(*Viewport, Event.Position), GesturePath)
		|| Locator->FindItem(*Viewport->Client, GesturePath, Item, Problem) != EViewportItemLookup::Found)
	{
		return false;
	}
	// Taken at the press, so a drag is measured in the scale the item had when it began.
	GestureUnitScale = Item.UnitScale;
	bGestureReleased = false;
	Gesture.Add(Event);
	return true;
}

// Needs a held gesture: frame and viewport come from its press, and therefore the reset stands at
// the end.
void FInputRecorder::WriteGestureLine(EInputScriptEventType Type, const FVector2D& Delta)
{
	FInputScriptEvent Line;
	Line.Frame = Gesture[0].Frame;
	Line.ContextName = Gesture[0].ContextName;
	Line.Type = Type;
	Line.ItemPath = GesturePath;
	// Only a drag line prints this. With a unit scale of 2, a drag of 30 to the right is written
	// as 15.
	Line.Position = Delta / GestureUnitScale;
	WriteLine(Line);
	Gesture.Reset();
	bGestureReleased = false;
}

void FInputRecorder::FlushGesture()
{
	if (Gesture.Num() == 0)
	{
		return;
	}
	if (bGestureReleased && Gesture.Last().Type == EInputScriptEventType::MouseUp)
	{
		// A click, and no second one came.
		WriteGestureLine(EInputScriptEventType::ItemClick, FVector2D::ZeroVector);
		return;
	}
	if (bGestureReleased)
	{
		// A click, then moves: the click by its item, the moves as they were.
		TArray<FInputScriptEvent> Moves;
		// Press, release, move, move has its last release at index 1, so the copy starts at index
		// 2. The moves must be copied first because WriteGestureLine empties Gesture.
		for (int32 Index = Gesture.FindLastByPredicate([](const FInputScriptEvent& Event) { return Event.Type == EInputScriptEventType::MouseUp; }) + 1;
			Index < Gesture.Num(); ++Index)
		{
			Moves.Add(Gesture[Index]);
		}
		WriteGestureLine(EInputScriptEventType::ItemClick, FVector2D::ZeroVector);
		for (const FInputScriptEvent& Move : Moves)
		{
			WriteLine(Move);
		}
		return;
	}
	// The button is still down, so no item line fits: the events are written singly, each with its
	// own frame. This covers a first press as well as a click whose second press has not been
	// released.
	for (const FInputScriptEvent& Event : Gesture)
	{
		WriteLine(Event);
	}
	Gesture.Reset();
}

bool FInputRecorder::Finish(const TArray<FHostViewport>& Viewports, FString& OutError)
{
	if (!File)
	{
		return true;
	}
	FlushGesture();
	// Ends the script with an unnamed screenshot of each viewport at the last frame begun. If no
	// frame after 0 was begun, there are none.
	if (Frame > 0)
	{
		for (const FHostViewport& Viewport : Viewports)
		{
			FInputScriptEvent Screenshot;
			Screenshot.Frame = Frame;
			Screenshot.ContextName = Viewport.ContextName;
			Screenshot.Type = EInputScriptEventType::Screenshot;
			WriteLine(Screenshot);
		}
	}
	if (!Flush(OutError))
	{
		return false;
	}
	// Closing can still fail on the last write. The handle is gone even then, so File is cleared
	// before the result is judged; otherwise the destructor would close it twice.
	const bool bClosed = std::fclose(File) == 0;
	File = nullptr;
	if (!bClosed)
	{
		OutError = FString::Printf(TEXT("%s: cannot write the recorded input (%s)"), *Filename, UTF8_TO_TCHAR(std::strerror(errno)));
	}
	return bClosed;
}

// Needs an open file, which the callers check. Line is a member so that its memory is reused, and
// a short write is left for Flush to notice.
void FInputRecorder::WriteLine(const FInputScriptEvent& Event)
{
	Line.clear();
	AppendLine(Line, Event);
	Line += '\n';
	std::fwrite(Line.data(), 1, Line.size(), File);
}

// Gives the same text as a recorded line, without the line end and without needing a file.
FString FInputRecorder::FormatLine(const FInputScriptEvent& Event)
{
	std::string Text;
	AppendLine(Text, Event);
	return FString(UTF8_TO_TCHAR(Text.c_str()));
}

// Appends at most one script event for an SDL event and writes nothing itself. Events that no
// viewport or mapping fits are dropped without a word.
void FInputRecorder::Translate(const SDL_Event& Event, const FSDLEventPump& Pump, const TArray<FHostViewport>& Viewports,
	TArray<FInputScriptEvent>& OutEvents)
{
	const FHostViewport* Front = FrontViewport(Viewports);
	switch (Event.type)
	{
	case SDL_WINDOWEVENT:
		if (Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || Event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
		{
			if (const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.window.windowID))
			{
				AddEvent(OutEvents, *Viewport,
					Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? EInputScriptEventType::Focus : EInputScriptEventType::Blur);
			}
		}
		break;

	case SDL_KEYDOWN:
	case SDL_KEYUP:
	{
		const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.key.windowID);
		// Keys, text and the wheel fall back to the front viewport when their window is unknown.
		// Mouse moves, buttons and touches do not, because their positions mean something only
		// within their own window.
		Viewport = Viewport ? Viewport : Front;
		const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(Event.key.keysym.sym), 0);
		if (Viewport && Key.IsValid())
		{
			FInputScriptEvent& KeyEvent = AddEvent(OutEvents, *Viewport,
				Event.type == SDL_KEYDOWN ? EInputScriptEventType::KeyDown : EInputScriptEventType::KeyUp);
			KeyEvent.Key = Key;
			KeyEvent.bRepeat = Event.type == SDL_KEYDOWN && Event.key.repeat != 0;
		}
		break;
	}

	case SDL_TEXTINPUT:
	{
		const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.text.windowID);
		Viewport = Viewport ? Viewport : Front;
		if (Viewport && Event.text.text[0] != '\0')
		{
			AddEvent(OutEvents, *Viewport, EInputScriptEventType::Text).Text = FString(UTF8_TO_TCHAR(Event.text.text));
		}
		break;
	}

	case SDL_MOUSEMOTION:
		if (const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.motion.windowID))
		{
			AddEvent(OutEvents, *Viewport, EInputScriptEventType::MouseMove).Position =
				FVector2D(static_cast<float>(Event.motion.x), static_cast<float>(Event.motion.y));
		}
		break;

	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
	{
		const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.button.windowID);
		const EMouseButtons::Type Button = FSDLEventPump::ToMouseButton(Event.button.button);
		if (!Viewport || Button == EMouseButtons::Invalid)
		{
			break;
		}
		// Only a count of exactly 2 is a double click; the third press of a quick series is a
		// plain press again.
		const EInputScriptEventType Type = Event.type == SDL_MOUSEBUTTONUP ? EInputScriptEventType::MouseUp
			: Event.button.clicks == 2 ? EInputScriptEventType::MouseDoubleClick : EInputScriptEventType::MouseDown;
		FInputScriptEvent& ButtonEvent = AddEvent(OutEvents, *Viewport, Type);
		ButtonEvent.Button = Button;
		ButtonEvent.Position = FVector2D(static_cast<float>(Event.button.x), static_cast<float>(Event.button.y));
		break;
	}

	case SDL_MOUSEWHEEL:
	{
		// Only the vertical wheel is recorded; a purely horizontal turn gives 0 and no line. SDL
		// marks a reversed direction as flipped, and the sign is turned back here.
		float Delta = static_cast<float>(Event.wheel.y);
		if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
		{
			Delta = -Delta;
		}
		const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.wheel.windowID);
		Viewport = Viewport ? Viewport : Front;
		if (Delta != 0.0f && Viewport && FSlateApplication::IsInitialized())
		{
			// The pump turns the wheel where the cursor is.
			FInputScriptEvent& Wheel = AddEvent(OutEvents, *Viewport, EInputScriptEventType::MouseWheel);
			Wheel.Value = Delta;
			// Subtracting the viewport's origin on screen makes the position relative to it: a
			// cursor at (500, 300) with the origin at (400, 200) is written as 100 100.
			Wheel.Position = FSlateApplication::Get().GetCursorPos() - FHostInput::ToScreen(*Viewport, FVector2D::ZeroVector);
		}
		break;
	}

	case SDL_CONTROLLERDEVICEADDED:
		// The pump opens only what SDL takes for a game controller.
		if (Front && SDL_IsGameController(Event.cdevice.which))
		{
			// The number of controllers already open becomes the new one's index: with two open,
			// the line says 2. For this event SDL's "which" is a device index, while the other
			// controller events carry an instance id.
			AddEvent(OutEvents, *Front, EInputScriptEventType::GamepadConnect).Index = Pump.GetNumControllers();
		}
		break;

	case SDL_CONTROLLERDEVICEREMOVED:
	{
		// The pump must still know the controller when its removal is translated; an unknown id
		// gives no line.
		const int32 ControllerId = Pump.ControllerIdOf(Event.cdevice.which);
		if (Front && ControllerId != INDEX_NONE)
		{
			AddEvent(OutEvents, *Front, EInputScriptEventType::GamepadDisconnect).Index = ControllerId;
		}
		break;
	}

	case SDL_CONTROLLERBUTTONDOWN:
	case SDL_CONTROLLERBUTTONUP:
	{
		const FKey Key = FSDLEventPump::ToGamepadButton(Event.cbutton.button);
		const int32 ControllerId = Pump.ControllerIdOf(Event.cbutton.which);
		if (Front && Key.IsValid() && ControllerId != INDEX_NONE)
		{
			FInputScriptEvent& Button = AddEvent(OutEvents, *Front,
				Event.type == SDL_CONTROLLERBUTTONDOWN ? EInputScriptEventType::GamepadDown : EInputScriptEventType::GamepadUp);
			Button.Key = Key;
			Button.Index = ControllerId;
		}
		break;
	}

	case SDL_CONTROLLERAXISMOTION:
	{
		FKey Key;
		float Value = 0.0f;
		const int32 ControllerId = Pump.ControllerIdOf(Event.caxis.which);
		if (Front && ControllerId != INDEX_NONE && FSDLEventPump::ToGamepadAxis(Event.caxis.axis, Event.caxis.value, Key, Value))
		{
			FInputScriptEvent& Axis = AddEvent(OutEvents, *Front, EInputScriptEventType::GamepadAxis);
			Axis.Key = Key;
			Axis.Value = Value;
			Axis.Index = ControllerId;
		}
		break;
	}

	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	case SDL_FINGERUP:
	{
		const FHostViewport* Viewport = Pump.FindViewportOfWindow(Viewports, Event.tfinger.windowID);
		if (!Viewport)
		{
			break;
		}
		int32 TouchIndex = Pump.FindTouchIndex(Event.tfinger.fingerId);
		// A finger that has just come down has no index yet and gets the one the pump would give
		// next. A move or lift of an unknown finger is dropped below.
		if (Event.type == SDL_FINGERDOWN && TouchIndex == INDEX_NONE)
		{
			TouchIndex = Pump.GetNextTouchIndex();
		}
		if (TouchIndex == INDEX_NONE)
		{
			break;
		}
		const EInputScriptEventType Type = Event.type == SDL_FINGERDOWN ? EInputScriptEventType::TouchStart
			: Event.type == SDL_FINGERMOTION ? EInputScriptEventType::TouchMove : EInputScriptEventType::TouchEnd;
		const FVector2D Size = Viewport->Window->GetSizeInScreen();
		FInputScriptEvent& Touch = AddEvent(OutEvents, *Viewport, Type);
		Touch.Index = TouchIndex;
		// SDL gives finger positions as fractions of the window, so 0.5 across a window 800 wide
		// becomes 400.
		Touch.Position = FVector2D(Event.tfinger.x * Size.X, Event.tfinger.y * Size.Y);
		break;
	}

	default:
		break;
	}
}
