// STestContainer: the tests' recording container, a compound widget that logs the events bubbling
// through it (in FTestEventRecord's log, as STestRecorder does) and handles the kinds it is told to.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "TestEventRecord.h"

#include <string>

// Logs the mouse-button, key and focus events that reach it by plain name, without key or
// position, and replies from flags fixed in Construct. Each event that needs a reply passes
// through Answer, which records first and replies second, so events left unhandled are logged too.
// Slate offers a bubbling event to the content first, so a mouse or key entry here means that
// nothing inside handled it.
class STestContainer : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STestContainer)
		: _Name("container")
		, _Log(nullptr)
		, _bFocusable(false)
		, _bHandleMouse(false)
		, _bHandleKeys(false)
	{
	}
		SLATE_ARGUMENT(std::string, Name)
		SLATE_ARGUMENT(FEventLog*, Log)
		SLATE_ARGUMENT(bool, bFocusable)
		SLATE_ARGUMENT(bool, bHandleMouse)
		SLATE_ARGUMENT(bool, bHandleKeys)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Recording = FTestEventRecord(InArgs._Name, InArgs._Log);
		bFocusable = InArgs._bFocusable;
		bHandleMouse = InArgs._bHandleMouse;
		bHandleKeys = InArgs._bHandleKeys;
		// Left and top alignment keep the content at its desired size in the corner; the default
		// fill would stretch it over the container's whole area.
		ChildSlot.HAlign(HAlign_Left).VAlign(VAlign_Top)[InArgs._Content.Widget];
	}

	bool SupportsKeyboardFocus() const override { return bFocusable; }
	FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) override { return Answer("MouseDown", bHandleMouse); }
	FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) override { return Answer("MouseUp", bHandleMouse); }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent&) override { return Answer("KeyDown", bHandleKeys); }
	FReply OnKeyUp(const FGeometry&, const FKeyEvent&) override { return Answer("KeyUp", bHandleKeys); }
	FReply OnKeyChar(const FGeometry&, const FCharacterEvent&) override { return Answer("Char", bHandleKeys); }
	// Focus is answered as handled whatever bHandleMouse and bHandleKeys say.
	FReply OnFocusReceived(const FGeometry&, const FFocusEvent&) override { return Answer("FocusReceived", true); }
	void OnFocusLost(const FFocusEvent&) override { Recording.Record("FocusLost"); }

private:
	FReply Answer(const std::string& Event, bool bHandles) const
	{
		Recording.Record(Event);
		return FTestEventRecord::Answer(bHandles);
	}

	FTestEventRecord Recording;
	bool bFocusable = false;
	bool bHandleMouse = false;
	bool bHandleKeys = false;
};
