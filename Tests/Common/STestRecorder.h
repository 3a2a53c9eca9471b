// STestRecorder: the tests' recording widget, a leaf that logs the events reaching it into a log
// shared by the widgets of a test, answers as configured and paints itself if given a colour.
#pragma once

#include "CoreMinimal.h"
#include "Brushes/SlateColorBrush.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Rendering/DrawElements.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"
#include "TestEventRecord.h"

#include <string>

// A leaf of a given desired size that logs its events and answers as configured; given a colour,
// it paints itself in it. With bLogDetails a button event carries the position inside the widget
// ("MouseDown 40 30") and a key event whether Ctrl was held ("KeyDown:A ctrl").
class STestRecorder : public SLeafWidget
{
public:
	// With the defaults a widget is 100 by 100, takes no focus, leaves mouse and key events
	// unhandled and paints nothing; a test sets just what it needs.
	SLATE_BEGIN_ARGS(STestRecorder)
		: _Name("widget")
		, _DesiredSize(FVector2D(100.0f, 100.0f))
		, _Log(nullptr)
		, _bFocusable(false)
		, _bHandleMouse(false)
		, _bHandleKeys(false)
		, _bLogDetails(false)
		, _Color(FLinearColor::Transparent)
	{
	}
		SLATE_ARGUMENT(std::string, Name)
		SLATE_ARGUMENT(FVector2D, DesiredSize)
		SLATE_ARGUMENT(FEventLog*, Log)
		SLATE_ARGUMENT(bool, bFocusable)
		SLATE_ARGUMENT(bool, bHandleMouse)
		SLATE_ARGUMENT(bool, bHandleKeys)
		SLATE_ARGUMENT(bool, bLogDetails)
		SLATE_ARGUMENT(FLinearColor, Color)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Recording = FTestEventRecord(InArgs._Name, InArgs._Log);
		Size = InArgs._DesiredSize;
		bFocusable = InArgs._bFocusable;
		bHandleMouse = InArgs._bHandleMouse;
		bHandleKeys = InArgs._bHandleKeys;
		bLogDetails = InArgs._bLogDetails;
		Brush = FSlateColorBrush(InArgs._Color);
		// Alpha alone decides: the default Transparent has alpha 0, so such a widget still takes
		// part in layout and receives events but draws no box.
		bPaints = InArgs._Color.A > 0.0f;
	}

	// Replaces the reply to the next mouse-button press (its requests, such as capture or drag).
	TFunction<FReply(const FGeometry&, const FPointerEvent&)> OnPress;
	TFunction<FReply(const FGeometry&, const FPointerEvent&)> OnDragDetectedReply;
	TFunction<FReply(const FGeometry&, const FDragDropEvent&)> OnDropReply;
	FGeometry LastGeometry;
	FVector2D LastMoveLocal = FVector2D::ZeroVector;
	FVector2D LastMoveDelta = FVector2D::ZeroVector;
	// Moves that Slate synthesised under a still cursor.
	int32 SyntheticMoves = 0;

	// Slate sends key events along the focus path, and a leaf has no children to pass them up, so
	// the key handlers below run only while this widget itself holds the focus.
	bool SupportsKeyboardFocus() const override { return bFocusable; }
	// The layout scale is ignored: the size is the one given in Construct, in local units.
	FVector2D ComputeDesiredSize(float) const override { return Size; }
	int32 OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle&, bool) const override
	{
		// An unpainted widget uses up no layer. Given layer 5 it returns 5, while a painted one
		// draws its box on 5 and returns 6.
		if (!bPaints)
		{
			return LayerId;
		}
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Brush);
		return LayerId + 1;
	}

	FReply OnMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		Record("MouseDown" + Position(Geometry, Event));
		// Stored before OnPress runs, so the callback can already read it. Presses alone update
		// it; moves and releases leave it as it was.
		LastGeometry = Geometry;
		// The callback stays set after the call, so it answers each press until the test clears
		// it, and bHandleMouse is not consulted meanwhile. The press is logged either way.
		if (OnPress)
		{
			return OnPress(Geometry, Event);
		}
		return FTestEventRecord::Answer(bHandleMouse);
	}
	FReply OnMouseButtonUp(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		Record("MouseUp" + Position(Geometry, Event));
		return FTestEventRecord::Answer(bHandleMouse);
	}
	FReply OnMouseMove(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		Record("MouseMove");
		// The position is converted to the widget's own space, while the delta below is kept as
		// the event gives it. Neither goes into the log, even with bLogDetails, so tests read
		// these fields, which hold the latest move.
		LastMoveLocal = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
		LastMoveDelta = Event.GetCursorDelta();
		SyntheticMoves += Event.IsSynthetic() ? 1 : 0;
		return FTestEventRecord::Answer(bHandleMouse);
	}
	void OnMouseEnter(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		// The base class still gets the event, because this override would otherwise cut off its
		// own enter handling; OnMouseLeave does the same.
		SLeafWidget::OnMouseEnter(Geometry, Event);
		Record("Enter");
	}
	void OnMouseLeave(const FPointerEvent& Event) override
	{
		SLeafWidget::OnMouseLeave(Event);
		Record("Leave");
	}
	void OnMouseCaptureLost(const FCaptureLostEvent&) override { Record("CaptureLost"); }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		// The " ctrl" suffix needs both bLogDetails and a held Ctrl; key releases are logged
		// without it in any case.
		Record("KeyDown:" + std::string(TCHAR_TO_UTF8(*Event.GetKey().ToString())) + (bLogDetails && Event.IsControlDown() ? " ctrl" : ""));
		return FTestEventRecord::Answer(bHandleKeys);
	}
	FReply OnKeyUp(const FGeometry&, const FKeyEvent& Event) override
	{
		Record("KeyUp:" + std::string(TCHAR_TO_UTF8(*Event.GetKey().ToString())));
		return FTestEventRecord::Answer(bHandleKeys);
	}
	FReply OnKeyChar(const FGeometry&, const FCharacterEvent& Event) override
	{
		// One char is logged per event, so an ASCII character such as 'a' gives "Char:a".
		Record("Char:" + std::string(1, static_cast<char>(Event.GetCharacter())));
		return FTestEventRecord::Answer(bHandleKeys);
	}
	FReply OnFocusReceived(const FGeometry&, const FFocusEvent& Event) override
	{
		// Mouse focus is the one cause told apart; focus from any other cause is logged as plain
		// "FocusReceived".
		Record(Event.GetCause() == EFocusCause::Mouse ? "FocusReceived:Mouse" : "FocusReceived");
		return FReply::Handled();
	}
	void OnFocusLost(const FFocusEvent&) override { Record("FocusLost"); }
	FReply OnDragDetected(const FGeometry& Geometry, const FPointerEvent& Event) override
	{
		Record("DragDetected");
		// Slate calls this only after a press reply asked for drag detection, which a test
		// supplies through OnPress. Without a callback here the reply is unhandled and no drag
		// begins.
		return OnDragDetectedReply ? OnDragDetectedReply(Geometry, Event) : FReply::Unhandled();
	}
	void OnDragEnter(const FGeometry&, const FDragDropEvent&) override { Record("DragEnter"); }
	void OnDragLeave(const FDragDropEvent&) override { Record("DragLeave"); }
	FReply OnDragOver(const FGeometry&, const FDragDropEvent&) override
	{
		Record("DragOver");
		return FTestEventRecord::Answer(bHandleMouse);
	}
	FReply OnDrop(const FGeometry& Geometry, const FDragDropEvent& Event) override
	{
		Record("Drop");
		// Unlike OnDragOver, a drop does not look at bHandleMouse: without a callback it is
		// unhandled.
		return OnDropReply ? OnDropReply(Geometry, Event) : FReply::Unhandled();
	}

private:
	std::string Position(const FGeometry& Geometry, const FPointerEvent& Event) const
	{
		// An empty suffix keeps the entry at exactly "MouseDown" or "MouseUp", so tests can
		// compare it without knowing the layout.
		if (!bLogDetails)
		{
			return std::string();
		}
		// The leading space separates the numbers from the event name. At scale 1, a widget at
		// (100, 50) pressed at (139.6, 80.2) has the local point (39.6, 30.2), which gives " 40
		// 30".
		const FVector2D Local = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
		return " " + std::to_string(FMath::RoundToInt(Local.X)) + " " + std::to_string(FMath::RoundToInt(Local.Y));
	}

	void Record(const std::string& Event) const { Recording.Record(Event); }

	FTestEventRecord Recording;
	FVector2D Size;
	bool bFocusable = false;
	bool bHandleMouse = false;
	bool bHandleKeys = false;
	bool bLogDetails = false;
	bool bPaints = false;
	FSlateColorBrush Brush = FSlateColorBrush(FLinearColor::Transparent);
};
