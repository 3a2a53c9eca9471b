// Widget paths: the chain of arranged widgets from a window down to one widget, the route that
// input events travel along.
//
// FWidgetPath holds the widgets with their geometries as arranged at the time it was made; it is
// valid only while the layout does not change. FWeakWidgetPath remembers the same chain without
// keeping the widgets alive, for state that outlives one event (focus, capture, hover), and is
// turned back into a full path by arranging the tree again.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Layout/ArrangedWidget.h"
#include "Templates/SharedPointer.h"

class SWidget;
class SWindow;

class SLATE_API FWidgetPath
{
public:
	FWidgetPath() = default;

	bool IsValid() const { return Widgets.Num() > 0; }
	void Reset();

	// The window at the root of the path, or null for an empty path.
	TSharedPtr<SWindow> GetWindow() const { return TopLevelWindow; }

	// The leaf of the path; the path must be valid.
	TSharedRef<SWidget> GetLastWidget() const;
	const FArrangedWidget& GetLastArrangedWidget() const;

	bool ContainsWidget(const SWidget* Widget) const { return IndexOfWidget(Widget) != INDEX_NONE; }
	int32 IndexOfWidget(const SWidget* Widget) const;

	// The path from the root down to (and including) the widget at Index.
	void TruncateAfter(int32 Index);

	TArray<FArrangedWidget> Widgets;
	TSharedPtr<SWindow> TopLevelWindow;
};

class SLATE_API FWeakWidgetPath
{
public:
	FWeakWidgetPath() = default;
	explicit FWeakWidgetPath(const FWidgetPath& InPath) { Assign(InPath); }

	// Copies the chain of the path, reusing this object's storage.
	void Assign(const FWidgetPath& InPath);
	void Reset();

	bool IsValid() const { return Widgets.Num() > 0; }

	// The leaf, or null if the path is empty or the leaf is gone.
	TSharedPtr<SWidget> GetLastWidget() const;
	bool ContainsWidget(const SWidget* Widget) const;

	// Rebuilds the full path by arranging the tree from the window again. Fails (false, empty
	// OutPath) when a widget of the chain died or is no longer arranged visible under its parent.
	bool ToWidgetPath(FWidgetPath& OutPath) const;

	TArray<TWeakPtr<SWidget>> Widgets;
	TWeakPtr<SWindow> Window;
};
