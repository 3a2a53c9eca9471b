/*
 * Keeps the route from a window down to a leaf widget in two forms: a strong one with geometry,
 * and a weak one that keeps no widget alive. Assign makes the second from the first and drops the
 * geometry. ToWidgetPath goes back by arranging each parent again, so the result carries present
 * positions, or fails with an empty path.
 */
#include "Layout/WidgetPath.h"

#include "Layout/ArrangedChildren.h"
#include "Misc/AssertionMacros.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

void FWidgetPath::Reset()
{
	Widgets.Reset();
	TopLevelWindow.Reset();
}

TSharedRef<SWidget> FWidgetPath::GetLastWidget() const
{
	checkf(Widgets.Num() > 0, TEXT("GetLastWidget on an empty widget path (%d widgets)"), Widgets.Num());
	return Widgets.Last().Widget;
}

const FArrangedWidget& FWidgetPath::GetLastArrangedWidget() const
{
	checkf(Widgets.Num() > 0, TEXT("GetLastArrangedWidget on an empty widget path (%d widgets)"), Widgets.Num());
	return Widgets.Last();
}

int32 FWidgetPath::IndexOfWidget(const SWidget* Widget) const
{
	for (int32 Index = 0; Index < Widgets.Num(); ++Index)
	{
		if (Widgets[Index].GetWidgetPtr() == Widget)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void FWidgetPath::TruncateAfter(int32 Index)
{
	// Index stays as the new leaf: with 5 widgets and Index 2, the 2 from 3 on go, while
	// INDEX_NONE (-1) removes them all.
	if (Index + 1 < Widgets.Num())
	{
		Widgets.RemoveAt(Index + 1, Widgets.Num() - Index - 1, false);
	}
}

void FWeakWidgetPath::Assign(const FWidgetPath& InPath)
{
	Widgets.Reset();
	for (const FArrangedWidget& Arranged : InPath.Widgets)
	{
		Widgets.Add(TWeakPtr<SWidget>(Arranged.Widget));
	}
	Window = InPath.TopLevelWindow;
}

void FWeakWidgetPath::Reset()
{
	Widgets.Reset();
	Window.Reset();
}

TSharedPtr<SWidget> FWeakWidgetPath::GetLastWidget() const
{
	return Widgets.Num() > 0 ? Widgets.Last().Pin() : TSharedPtr<SWidget>();
}

bool FWeakWidgetPath::ContainsWidget(const SWidget* Widget) const
{
	for (const TWeakPtr<SWidget>& Entry : Widgets)
	{
		// A dead entry pins to null, which is why WeakPathContains turns a null Widget away first.
		if (Entry.Pin().Get() == Widget)
		{
			return true;
		}
	}
	return false;
}

bool FWeakWidgetPath::ToWidgetPath(FWidgetPath& OutPath) const
{
	OutPath.Reset();
	const TSharedPtr<SWindow> PinnedWindow = Window.Pin();
	if (!PinnedWindow.IsValid() || Widgets.Num() == 0 || Widgets[0].Pin() != StaticCastSharedPtr<SWidget>(PinnedWindow))
	{
		return false;
	}

	OutPath.TopLevelWindow = PinnedWindow;
	OutPath.Widgets.Add(FArrangedWidget(PinnedWindow.ToSharedRef(), PinnedWindow->GetWindowGeometryInScreen()));
	for (int32 Index = 1; Index < Widgets.Num(); ++Index)
	{
		const TSharedPtr<SWidget> Wanted = Widgets[Index].Pin();
		if (!Wanted.IsValid())
		{
			OutPath.Reset();
			return false;
		}

		// Refers into the array that the Add below may reallocate, so Parent must not be read
		// after it.
		const FArrangedWidget& Parent = OutPath.Widgets.Last();
		FArrangedChildren Children(EVisibility::Visible);
		Parent.Widget->ArrangeChildren(Parent.Geometry, Children);
		bool bFound = false;
		for (const FArrangedWidget& Child : Children)
		{
			if (Child.Widget == Wanted)
			{
				OutPath.Widgets.Add(Child);
				bFound = true;
				break;
			}
		}
		// A widget that has left this parent since Assign, or is no longer arranged, ends the
		// whole rebuild.
		if (!bFound)
		{
			OutPath.Reset();
			return false;
		}
	}
	return true;
}
