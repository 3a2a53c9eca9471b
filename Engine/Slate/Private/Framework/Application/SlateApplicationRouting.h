// What the parts of FSlateApplication share (the hub in SlateApplication.cpp and the classes it
// owns for input: FSlateInputRouter, FSlateUserFocus, FSlatePointerCapture, FSlateHoverTracker,
// FSlateDragDrop): delivery of an event along a widget path, bubbling and tunnelling, and the
// searches that make those paths. Internal to the Slate module.
#pragma once

#include "Framework/Application/SlateApplication.h"

#include "HAL/PlatformTime.h"
#include "InputKeyManager.h"
#include "Input/DragAndDrop.h"
#include "Layout/ArrangedChildren.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Types/SlateConstants.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

namespace SlateApplicationRouting
{
	// The pointer index the mouse cursor's events carry.
	inline constexpr uint32 CursorPointerIndex = SlateConstants::CursorPointerIndex;

	inline FKey KeyOfMouseButton(EMouseButtons::Type Button)
	{
		switch (Button)
		{
		case EMouseButtons::Left: return EKeys::LeftMouseButton;
		case EMouseButtons::Middle: return EKeys::MiddleMouseButton;
		case EMouseButtons::Right: return EKeys::RightMouseButton;
		case EMouseButtons::Thumb01: return EKeys::ThumbMouseButton;
		case EMouseButtons::Thumb02: return EKeys::ThumbMouseButton2;
		default: return EKeys::Invalid;
		}
	}

	// The widget's reply to the event; a widget that handled it is recorded as the handler.
	template <typename HandlerType>
	inline FReply AskWidget(const FArrangedWidget& Arranged, HandlerType& Handler)
	{
		FReply Reply = Handler(Arranged);
		if (Reply.IsEventHandled())
		{
			Reply.SetHandler(Arranged.Widget);
		}
		return Reply;
	}

	// Calls Handler on each widget of the path from FirstIndex up towards the root, to LastIndex,
	// until one handles the event; the handling widget is recorded in the reply.
	template <typename HandlerType>
	inline FReply BubbleBetween(const FWidgetPath& Path, int32 FirstIndex, int32 LastIndex, HandlerType&& Handler)
	{
		for (int32 Index = FirstIndex; Index >= LastIndex; --Index)
		{
			FReply Reply = AskWidget(Path.Widgets[Index], Handler);
			if (Reply.IsEventHandled())
			{
				return Reply;
			}
		}
		return FReply::Unhandled();
	}

	template <typename HandlerType>
	inline FReply Bubble(const FWidgetPath& Path, HandlerType&& Handler)
	{
		return BubbleBetween(Path, Path.Widgets.Num() - 1, 0, Handler);
	}

	// Calls Handler on each widget from the root down to the leaf until one handles the event.
	template <typename HandlerType>
	inline FReply Tunnel(const FWidgetPath& Path, HandlerType&& Handler)
	{
		for (int32 Index = 0; Index < Path.Widgets.Num(); ++Index)
		{
			FReply Reply = AskWidget(Path.Widgets[Index], Handler);
			if (Reply.IsEventHandled())
			{
				return Reply;
			}
		}
		return FReply::Unhandled();
	}

	using FPointerHandler = FReply (SWidget::*)(const FGeometry&, const FPointerEvent&);

	// A touch goes to the widget's touch handler first; a touch it leaves unhandled reaches it as
	// the mouse event it stands for.
	inline FReply TouchThenMouse(const FArrangedWidget& Arranged, const FPointerEvent& Event, FPointerHandler OnTouch,
		FPointerHandler OnMouse)
	{
		SWidget& Widget = Arranged.Widget.Get();
		if (Event.IsTouchEvent())
		{
			FReply TouchReply = (Widget.*OnTouch)(Arranged.Geometry, Event);
			if (TouchReply.IsEventHandled())
			{
				return TouchReply;
			}
		}
		return (Widget.*OnMouse)(Arranged.Geometry, Event);
	}

	// Releases and moves go to the widgets from FirstIndex up to LastIndex until one handles them.
	// Unlike a bubbled event, the reply of the last widget asked stands even when it did not handle
	// the event, and its requests are carried out.
	inline FReply RoutePointerBetween(const FWidgetPath& Path, int32 FirstIndex, int32 LastIndex, const FPointerEvent& Event,
		FPointerHandler OnTouch, FPointerHandler OnMouse)
	{
		auto Handler = [&Event, OnTouch, OnMouse](const FArrangedWidget& Arranged)
			{ return TouchThenMouse(Arranged, Event, OnTouch, OnMouse); };
		FReply Reply = FReply::Unhandled();
		for (int32 Index = FirstIndex; Index >= LastIndex && !Reply.IsEventHandled(); --Index)
		{
			Reply = AskWidget(Path.Widgets[Index], Handler);
		}
		return Reply;
	}

	// An event of the mouse cursor as the application sees it now.
	inline FPointerEvent MakeCursorEvent(const FSlateApplication& Application, FKey EffectingButton, float WheelDelta)
	{
		return FPointerEvent(Application.GetUserIndexForMouse(), CursorPointerIndex, Application.GetCursorPos(),
			Application.GetLastCursorPos(), Application.GetPressedMouseButtons(), EffectingButton, WheelDelta,
			Application.GetModifierKeys());
	}

	// The deepest hit-testable widget under the point, with every widget above it on the way.
	// Children are tried topmost first (the last arranged is painted last, on top).
	inline bool HitTestRecursive(const FArrangedWidget& Arranged, const FVector2D& Point, TArray<FArrangedWidget>& OutPath)
	{
		const EVisibility Visibility = Arranged.Widget->GetVisibility();
		if (!Visibility.IsVisible())
		{
			return false;
		}
		const bool bUnderPoint = Arranged.Geometry.IsUnderLocation(Point);
		if (!bUnderPoint && Arranged.Widget->GetClipping() != EWidgetClipping::Inherit)
		{
			// What a clipping widget's children draw outside of it is not there to be hit.
			return false;
		}

		OutPath.Add(Arranged);
		if (Visibility.AreChildrenHitTestVisible())
		{
			FArrangedChildren Children(EVisibility::Visible);
			Arranged.Widget->ArrangeChildren(Arranged.Geometry, Children);
			for (int32 ChildIndex = Children.Num() - 1; ChildIndex >= 0; --ChildIndex)
			{
				if (HitTestRecursive(Children[ChildIndex], Point, OutPath))
				{
					return true;
				}
			}
		}
		if (bUnderPoint && Visibility.IsHitTestVisible())
		{
			return true;
		}
		OutPath.Pop();
		return false;
	}

	inline bool FindPathRecursive(const FArrangedWidget& Arranged, const SWidget* Wanted, TArray<FArrangedWidget>& OutPath)
	{
		OutPath.Add(Arranged);
		if (Arranged.GetWidgetPtr() == Wanted)
		{
			return true;
		}
		FArrangedChildren Children(EVisibility::Visible);
		Arranged.Widget->ArrangeChildren(Arranged.Geometry, Children);
		for (const FArrangedWidget& Child : Children)
		{
			if (FindPathRecursive(Child, Wanted, OutPath))
			{
				return true;
			}
		}
		OutPath.Pop();
		return false;
	}

	// The widgets of the weak path as they are now, leaf last, skipping the dead ones.
	inline bool WeakPathContains(const FWeakWidgetPath& Path, const SWidget* Widget)
	{
		return Widget != nullptr && Path.ContainsWidget(Widget);
	}
}
