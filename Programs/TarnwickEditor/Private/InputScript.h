// FInputScript: scripted input for a host run, read from a text file (-Input=FILE).
//
// One event per line: the frame it happens in (the run's first frame is 1), the world context of
// the viewport it is aimed at (Game, PIEContext0, PIEContext1, ...), the event and its arguments.
// Positions are pixels inside that viewport, or a Dear ImGui item named by its path in quotes
// ("Window/Tree node/Label", a '/' inside a label written \/). Blank lines and lines starting with # are skipped.
//
//   1  PIEContext0  move 40 30
//   2  PIEContext0  click Left 40 30
//   3  Game         keydown Ctrl+Shift+A
//   4  Game         text "hello"
//   5  Game         console stat fps
//   6  Game         blur
//   7  PIEContext0  click "Debug/Demo Window"
//   9  PIEContext0  wait-until "Dear ImGui Demo" visible 60
//  10  PIEContext0  expect "Dear ImGui Demo/Basic" hidden
//  11  Editor       play
//
// The whole format is in the README. A malformed line fails the load with the file, the line
// number and what is wrong, before the run's first frame.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "InputCoreTypes.h"
#include "Math/Vector2D.h"

enum class EInputScriptEventType : uint8
{
	MouseMove,
	MouseDown,
	MouseUp,
	MouseDoubleClick,
	MouseWheel,
	KeyDown,
	KeyUp,
	Text,
	GamepadDown,
	GamepadUp,
	GamepadAxis,
	// A controller is plugged in or out (scripted gamepad input plugs its controller in too).
	GamepadConnect,
	GamepadDisconnect,
	TouchStart,
	TouchMove,
	TouchEnd,
	// The viewport's window is activated (in front of the user) or leaves the front.
	Focus,
	Blur,
	Console,
	Screenshot,
	// The editor's Play button is pressed: a Play-In-Editor session of the run's instances starts
	// (the only event of the Editor, which has no game viewport of its own).
	EditorPlay,
	// Aimed at a Dear ImGui item by its path; the host finds the item's place at the frame.
	ItemHover,
	ItemClick,
	ItemDoubleClick,
	// A check box to a state, a tree node or collapsing header open: clicked only when not already so.
	ItemCheck,
	ItemUncheck,
	ItemOpen,
	// Clicks the text field, selects its text and types Text over it.
	ItemType,
	// Presses on the item, moves by Position in the UI's units, releases.
	ItemDrag,
	// Ends the run with exit code 1 when the expectation does not hold at its frame.
	Expect,
	// Holds the later lines back until the expectation holds (at most WaitFrames frames); their
	// frame numbers then count from the frame it held in.
	WaitUntil,
};

enum class EInputScriptExpectation : uint8
{
	Visible,
	Hidden,
	Checked,
	Unchecked,
	// A text field holds Text.
	Value,
	// The run's log has a line containing Text.
	Log,
};

struct FInputScriptEvent
{
	int32 Frame = 0;
	// The line of the script it was written on, from 1.
	int32 Line = 0;
	FString ContextName;
	EInputScriptEventType Type = EInputScriptEventType::MouseMove;
	// Inside the viewport, in pixels (mouse, wheel, touch); a drag's move in the UI's units.
	FVector2D Position = FVector2D::ZeroVector;
	EMouseButtons::Type Button = EMouseButtons::Left;
	// Wheel delta or axis value.
	float Value = 0.0f;
	// The key of key and gamepad events.
	FKey Key;
	// Modifier keys held around a key event: pressed before its key down, released after its key up.
	TArray<FKey> Modifiers;
	// A key down that the platform repeats while the key is held (keyrepeat).
	bool bRepeat = false;
	// Touch index, or the controller of gamepad events (connections included).
	int32 Index = 0;
	// Typed text, the console command, the screenshot's file name (empty: named by the host), the
	// text an expectation looks for.
	FString Text;
	// Item events and expectations: the window's name, then the labels down to the item.
	TArray<FString> ItemPath;
	EInputScriptExpectation Expectation = EInputScriptExpectation::Visible;
	// How long a wait-until waits, in frames.
	int32 WaitFrames = 0;

	bool IsItemAction() const { return Type >= EInputScriptEventType::ItemHover && Type <= EInputScriptEventType::ItemDrag; }
	bool NeedsItems() const { return IsItemAction() || ((Type == EInputScriptEventType::Expect || Type == EInputScriptEventType::WaitUntil) && Expectation != EInputScriptExpectation::Log); }
};

class FInputScript
{
public:
	// How long a wait-until waits without a count of its own: five seconds at 60 frames a second.
	static constexpr int32 DefaultWaitFrames = 300;
	// The largest script a run reads: 64 MiB, some two million events (an hour's recording of a
	// window run at 60 frames a second with input in every frame is about 10 MiB).
	static constexpr int64 MaxFileSize = int64(64) * 1024 * 1024;

	// Reads the file. False with OutError "<file>:<line>: <what is wrong>" (or why the file could not
	// be read: a file that is not a regular file, or larger than MaxFileSize, is refused unread).
	static bool LoadFromFile(const FString& Filename, FInputScript& OutScript, FString& OutError);
	// Reads script text; SourceName names it in errors.
	static bool Parse(const FString& Text, const FString& SourceName, FInputScript& OutScript, FString& OutError);

	// Every event, in frame order (lines of one frame in the order written).
	const TArray<FInputScriptEvent>& GetEvents() const { return Events; }
	// The source of error messages about a line.
	const FString& GetSourceName() const { return SourceName; }
	bool IsEmpty() const { return Events.Num() == 0; }
	// Whether a line aims at a Dear ImGui item, so the run has to gather them.
	bool NeedsItems() const;
	// The frame of the last event; 0 without events.
	int32 GetLastFrame() const { return Events.Num() > 0 ? Events.Last().Frame : 0; }

private:
	FString SourceName;
	TArray<FInputScriptEvent> Events;
};
