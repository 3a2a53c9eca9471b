/*
 * Turns a script line that names a UI item by path into timed mouse, key and text events, and
 * judges expectations about such items or about the run's log. Expand and Holds share FindItem,
 * which asks the viewport item locator. Expand takes the item's screen rectangle, converts the
 * point it aims at to viewport coordinates and appends events numbered from the given frame;
 * sending them is left to the caller. The log capture is the one thing kept between calls.
 */
#include "ScriptedItemInput.h"

#include "CoreGlobals.h"
#include "HostInput.h"
#include "HostViewport.h"
#include "InputCoreTypes.h"
#include "InputScript.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Slate/IViewportItemLocator.h"
#include "Widgets/SWindow.h"

namespace
{
	// Every line the run logs, for expect-log. A run that logs without end keeps its last megabyte.
	class FLogCapture : public FOutputDevice
	{
	public:
		FLogCapture() { GLog->AddOutputDevice(this); }
		// GLog is given this object's bare address, so it has to be taken out before the object
		// goes.
		~FLogCapture() override { GLog->RemoveOutputDevice(this); }

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			constexpr int32 MaxLength = 1 << 20;
			// Tested before the new line is added, so the text can pass the limit by one line.
			// Cutting half at once spares a move of the whole text on every line: 1,048,600
			// characters become the last 524,312, and the first line left may be a partial one.
			if (Text.Len() > MaxLength)
			{
				Text.RightChopInline(MaxLength / 2);
			}
			// Only the message is stored, so a search cannot match the category or verbosity.
			Text += V;
			Text += TEXT('\n');
		}

		bool Contains(const FString& Wanted) const { return Text.Contains(Wanted, ESearchCase::CaseSensitive); }

	private:
		FString Text;
	};

	FString PathText(const FInputScriptEvent& Event)
	{
		return FString::Join(Event.ItemPath, TEXT("/"));
	}

	FVector2D ToViewport(const FHostViewport& Viewport, const FVector2D& Screen)
	{
		// An item at (500, 300) in a window at (100, 50) gives (400, 250).
		return Viewport.Window.IsValid() ? Screen - Viewport.Window->GetPositionInScreen() : Screen;
	}

	// Line must not be an element of OutEvents: adding the new event can move the array and leave
	// the reference dangling.
	void AddPixelEvent(TArray<FInputScriptEvent>& OutEvents, const FInputScriptEvent& Line, int32 Frame,
		EInputScriptEventType Type, const FVector2D& Position)
	{
		FInputScriptEvent& Event = OutEvents.AddDefaulted_GetRef();
		Event.Frame = Frame;
		Event.Line = Line.Line;
		Event.ContextName = Line.ContextName;
		Event.Type = Type;
		Event.Position = Position;
		Event.Button = EMouseButtons::Left;
	}

	// Move there, press a frame later, release the next.
	int32 AddClick(TArray<FInputScriptEvent>& OutEvents, const FInputScriptEvent& Line, int32 Frame, const FVector2D& Position)
	{
		AddPixelEvent(OutEvents, Line, Frame, EInputScriptEventType::MouseMove, Position);
		AddPixelEvent(OutEvents, Line, Frame + 1, EInputScriptEventType::MouseDown, Position);
		AddPixelEvent(OutEvents, Line, Frame + 2, EInputScriptEventType::MouseUp, Position);
		// The first frame after the release: a click from frame 10 uses 10, 11 and 12 and returns
		// 13.
		return Frame + 3;
	}
}

FScriptedItemInput::FScriptedItemInput(bool bCaptureLog)
{
	if (bCaptureLog && GLog)
	{
		LogCapture = MakeUnique<FLogCapture>();
	}
}

// Defined here because the header only declares FOutputDevice, and the unique pointer needs the
// whole type to delete it.
FScriptedItemInput::~FScriptedItemInput() = default;

bool FScriptedItemInput::FindItem(const FInputScriptEvent& Event, const FHostViewport& Viewport, FViewportItem& OutItem, FString& OutProblem,
	bool* bOutAbsent) const
{
	const IViewportItemLocator* Locator = IViewportItemLocator::Get();
	// This way out leaves bOutAbsent as the caller set it, so "cannot look" is not taken for "not
	// there" and a Hidden expectation fails.
	if (!Locator || !Viewport.Client)
	{
		OutProblem = FString::Printf(TEXT("viewport %s shows no UI that finds items by path"), *Viewport.ContextName);
		return false;
	}
	const EViewportItemLookup Lookup = Locator->FindItem(*Viewport.Client, Event.ItemPath, OutItem, OutProblem);
	if (bOutAbsent)
	{
		*bOutAbsent = Lookup == EViewportItemLookup::NotFound;
	}
	return Lookup == EViewportItemLookup::Found;
}

// Each refusal comes before the first event is added, so a false return leaves OutEvents unchanged
// and the line can be expanded again later. True may also come with no events, when the item is
// already in the wanted state.
bool FScriptedItemInput::Expand(const FInputScriptEvent& Event, const FHostViewport& Viewport, int32 Frame,
	TArray<FInputScriptEvent>& OutEvents, FString& OutProblem, bool& bOutScrolled) const
{
	bOutScrolled = false;
	FViewportItem Item;
	FString Problem;
	if (!FindItem(Event, Viewport, Item, Problem))
	{
		OutProblem = Problem;
		return false;
	}
	if (!Item.bVisible)
	{
		IViewportItemLocator* Locator = IViewportItemLocator::Get();
		// Client is not null here, since FindItem succeeded. No events are made even if the scroll
		// is accepted, because the rectangle just read dates from before it.
		bOutScrolled = Locator && Locator->ScrollIntoView(*Viewport.Client, Event.ItemPath);
		OutProblem = FString::Printf(TEXT("\"%s\" is out of sight (clipped, scrolled away or its window hidden)"), *PathText(Event));
		return false;
	}
	const FVector2D Center = ToViewport(Viewport, (Item.ScreenMin + Item.ScreenMax) * 0.5f);
	switch (Event.Type)
	{
	case EInputScriptEventType::ItemHover:
		AddPixelEvent(OutEvents, Event, Frame, EInputScriptEventType::MouseMove, Center);
		break;
	case EInputScriptEventType::ItemClick:
		AddClick(OutEvents, Event, Frame, Center);
		break;
	case EInputScriptEventType::ItemDoubleClick:
	{
		const int32 Second = AddClick(OutEvents, Event, Frame, Center);
		// The double-click event takes the place of the second press: from frame 10 the click
		// fills 10 to 12, this is 13 and the release 14.
		AddPixelEvent(OutEvents, Event, Second, EInputScriptEventType::MouseDoubleClick, Center);
		AddPixelEvent(OutEvents, Event, Second + 1, EInputScriptEventType::MouseUp, Center);
		break;
	}
	case EInputScriptEventType::ItemCheck:
	case EInputScriptEventType::ItemUncheck:
		if (!Item.bCheckable)
		{
			OutProblem = FString::Printf(TEXT("\"%s\" is not a check box"), *PathText(Event));
			return false;
		}
		// One click flips the box, so it is made only on a difference: uncheck on a checked box
		// clicks, on an unchecked one adds nothing.
		if (Item.bChecked != (Event.Type == EInputScriptEventType::ItemCheck))
		{
			AddClick(OutEvents, Event, Frame, Center);
		}
		break;
	case EInputScriptEventType::ItemOpen:
		if (Event.ItemPath.Num() == 1)
		{
			// A collapsed window opens by the collapse button of its title bar.
			if (!Item.bOpened)
			{
				// A copy, so that the path can grow by the button's name while Event still names
				// the window.
				FInputScriptEvent Button = Event;
				Button.ItemPath.Add(TEXT("#COLLAPSE"));
				FViewportItem Collapse;
				if (!FindItem(Button, Viewport, Collapse, OutProblem))
				{
					return false;
				}
				AddClick(OutEvents, Event, Frame, ToViewport(Viewport, (Collapse.ScreenMin + Collapse.ScreenMax) * 0.5f));
			}
			break;
		}
		if (!Item.bOpenable)
		{
			OutProblem = FString::Printf(TEXT("\"%s\" is no tree node, collapsing header or menu"), *PathText(Event));
			return false;
		}
		if (!Item.bOpened)
		{
			// On the arrow at the start of the row: a node that opens on its arrow only opens there.
			const float Height = Item.ScreenMax.Y - Item.ScreenMin.Y;
			// Half a row height in from the left edge: a row from (100, 40) to (300, 60) is
			// clicked at (110, 50). The minimum keeps the point inside an item narrower than it is
			// tall.
			const FVector2D Arrow(Item.ScreenMin.X + FMath::Min(Height, Item.ScreenMax.X - Item.ScreenMin.X) * 0.5f, (Item.ScreenMin.Y + Item.ScreenMax.Y) * 0.5f);
			AddClick(OutEvents, Event, Frame, ToViewport(Viewport, Arrow));
		}
		break;
	case EInputScriptEventType::ItemType:
	{
		const int32 Next = AddClick(OutEvents, Event, Frame, Center);
		// One struct serves for both key events, since Add stores a copy. Control travels as a
		// modifier of A, with no key event of its own. From frame 10, A goes down at 13 and up at
		// 14, and the text follows at 15.
		FInputScriptEvent SelectAll;
		SelectAll.Line = Event.Line;
		SelectAll.ContextName = Event.ContextName;
		SelectAll.Key = EKeys::A;
		SelectAll.Modifiers.Add(EKeys::LeftControl);
		SelectAll.Frame = Next;
		SelectAll.Type = EInputScriptEventType::KeyDown;
		OutEvents.Add(SelectAll);
		SelectAll.Frame = Next + 1;
		SelectAll.Type = EInputScriptEventType::KeyUp;
		OutEvents.Add(SelectAll);
		AddPixelEvent(OutEvents, Event, Next + 2, EInputScriptEventType::Text, Center);
		OutEvents.Last().Text = Event.Text;
		break;
	}
	case EInputScriptEventType::ItemDrag:
	{
		// Position is a distance here, not a place: (40, 10) at a UnitScale of 1.5 moves the
		// pointer by (60, 15), by way of (30, 7.5).
		const FVector2D Delta = Event.Position * Item.UnitScale;
		AddPixelEvent(OutEvents, Event, Frame, EInputScriptEventType::MouseMove, Center);
		AddPixelEvent(OutEvents, Event, Frame + 1, EInputScriptEventType::MouseDown, Center);
		AddPixelEvent(OutEvents, Event, Frame + 2, EInputScriptEventType::MouseMove, Center + Delta * 0.5f);
		AddPixelEvent(OutEvents, Event, Frame + 3, EInputScriptEventType::MouseMove, Center + Delta);
		AddPixelEvent(OutEvents, Event, Frame + 4, EInputScriptEventType::MouseUp, Center + Delta);
		break;
	}
	default:
		OutProblem = TEXT("not an item action");
		return false;
	}
	return true;
}

bool FScriptedItemInput::Holds(const FInputScriptEvent& Event, const FHostViewport& Viewport, FString& OutProblem) const
{
	if (Event.Expectation == EInputScriptExpectation::Log)
	{
		// The cast holds because the constructor stores nothing but an FLogCapture in LogCapture.
		// Without a capture the expectation fails.
		if (LogCapture && static_cast<const FLogCapture&>(*LogCapture).Contains(Event.Text))
		{
			return true;
		}
		OutProblem = FString::Printf(TEXT("no line of the log contains \"%s\""), *Event.Text);
		return false;
	}

	FViewportItem Item;
	FString Problem;
	bool bAbsent = false;
	// A failed lookup does not return at once, because absence is what Hidden may be waiting for.
	const bool bFound = FindItem(Event, Viewport, Item, Problem, &bAbsent);
	const FString Path = PathText(Event);
	switch (Event.Expectation)
	{
	case EInputScriptExpectation::Visible:
		if (bFound && Item.bVisible)
		{
			return true;
		}
		OutProblem = bFound ? FString::Printf(TEXT("\"%s\" is there but clipped away"), *Path) : Problem;
		return false;
	case EInputScriptExpectation::Hidden:
		// An item that is not there is hidden; several that answer to the path are a wrong path.
		if (bAbsent || (bFound && !Item.bVisible))
		{
			return true;
		}
		OutProblem = bFound ? FString::Printf(TEXT("\"%s\" is visible"), *Path) : Problem;
		return false;
	case EInputScriptExpectation::Checked:
	case EInputScriptExpectation::Unchecked:
	{
		const bool bWantChecked = Event.Expectation == EInputScriptExpectation::Checked;
		if (bFound && Item.bCheckable && Item.bChecked == bWantChecked)
		{
			return true;
		}
		OutProblem = !bFound ? Problem
			: !Item.bCheckable ? FString::Printf(TEXT("\"%s\" is not a check box"), *Path)
			: FString::Printf(TEXT("\"%s\" is %s"), *Path, Item.bChecked ? TEXT("checked") : TEXT("unchecked"));
		return false;
	}
	case EInputScriptExpectation::Value:
		// A text that is not known fails even when the script expects an empty one.
		if (bFound && Item.bHasValue && Item.Value == Event.Text)
		{
			return true;
		}
		OutProblem = !bFound ? Problem
			: !Item.bHasValue ? FString::Printf(TEXT("the text of \"%s\" is not known: it is read from the field being or last edited"), *Path)
			: FString::Printf(TEXT("\"%s\" holds \"%s\""), *Path, *Item.Value);
		return false;
	case EInputScriptExpectation::Log:
		break;
	}
	return false;
}
