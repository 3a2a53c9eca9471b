// FSlateInputRouter: routes ready-made input events through the widget trees and carries out
// every reply's requests. Owned by FSlateApplication, whose Process* functions it carries out.
//   - keys, characters and analog values go along the focus path of their user, from the focused
//     widget up to its window, until a widget handles them;
//   - pointer events go along the path of hit-testable widgets under the cursor, deepest first,
//     until one handles them; a mouse captor receives them instead while it holds the capture;
//   - while a drag-and-drop runs, moves become drag-over events and the release becomes a drop.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "SlateApplicationRouting.h"

class FSlateInputRouter
{
public:
	FSlateInputRouter(FSlateApplication& InApplication, FSlateUserFocus& InUserFocus, FSlatePointerCapture& InPointerCapture,
		FSlateHoverTracker& InHoverTracker, FSlateDragDrop& InDragDrop);

	bool RouteKeyDown(const FKeyEvent& InKeyEvent);
	bool RouteKeyUp(const FKeyEvent& InKeyEvent);
	bool RouteKeyChar(const FCharacterEvent& InCharacterEvent);
	bool RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent);
	// A press, a double click or the start of a touch.
	bool RoutePointerDown(const FPointerEvent& InMouseEvent, bool bDoubleClick);
	// A release or the end of a touch.
	bool RoutePointerUp(const FPointerEvent& InMouseEvent);
	// A move along the widgets under the pointer. A synthetic move (the pointer still, what lies
	// under it changed) detects no drag.
	bool RoutePointerMove(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& InMouseEvent, bool bIsSynthetic);
	bool RouteMouseWheel(const FPointerEvent& InWheelEvent);

	void ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply, const FWidgetPath* WidgetsUnderMouse,
		const FPointerEvent* InMouseEvent, const uint32 UserIndex);

	// Hover and the cursor shape follow a layout that may have moved widgets under a resting cursor.
	void UpdatePointerAtRest();

	// The hit-testable path under a screen-space point: deepest widget last.
	void LocateWidgetsUnderPoint(const FVector2D& ScreenspaceMouseCoordinate, FWidgetPath& OutPath) const;
	bool FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const;

private:
	// Routes a user's key, character or analog event along the user's focus path (Route gives the
	// reply for the path) and carries out the reply; false when the user has no focus.
	template <typename RouteType>
	bool RouteAlongUserFocus(uint32 UserIndex, RouteType&& Route);
	// The path a pointer event takes: its captor's (OutCaptorPath) while a widget holds the
	// pointer, else the widgets under the cursor.
	const FWidgetPath& ChooseRoute(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor,
		FWidgetPath& OutCaptorPath, bool& bOutCaptured) const;
	// A release or a move goes along RoutePath from its leaf (to the captor alone when captured),
	// and the reply's requests are carried out; false when it reached nobody or nobody handled it.
	bool RouteReleaseOrMove(const FWidgetPath& RoutePath, bool bCaptured, const FWidgetPath& WidgetsUnderCursor,
		const FPointerEvent& InMouseEvent, SlateApplicationRouting::FPointerHandler OnTouch,
		SlateApplicationRouting::FPointerHandler OnMouse);

	FSlateApplication& Application;
	FSlateUserFocus& UserFocus;
	FSlatePointerCapture& PointerCapture;
	FSlateHoverTracker& HoverTracker;
	FSlateDragDrop& DragDrop;

	// Reused by every frame so that the hover update allocates nothing once warm.
	FWidgetPath ScratchPath;
};
