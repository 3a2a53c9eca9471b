// FArrangedChildren: the output of arranging a widget's children, filtered by visibility.
//
// A panel adds every child it arranges; only children whose visibility passes the filter are
// kept, so painting asks for visible children and hit testing for all of them.
#pragma once

#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "CoreTypes.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class SLATECORE_API FArrangedChildren
{
public:
	// Most panels have few children: those are arranged without touching the heap.
	using FArrangedWidgetArray = TArray<FArrangedWidget, TInlineAllocator<16>>;

	explicit FArrangedChildren(EVisibility InVisibilityFilter) : VisibilityFilter(InVisibilityFilter) {}

	// Adds the child if its own visibility passes the filter.
	void AddWidget(const FArrangedWidget& InWidgetGeometry);
	// Adds the child if the given visibility (the one the panel already read) passes the filter.
	void AddWidget(EVisibility VisibilityOverride, const FArrangedWidget& InWidgetGeometry);

	bool Accepts(EVisibility InVisibility) const
	{
		return EVisibility::DoesVisibilityPassFilter(InVisibility, VisibilityFilter);
	}
	EVisibility GetFilter() const { return VisibilityFilter; }

	int32 Num() const { return Array.Num(); }
	bool IsValidIndex(int32 Index) const { return Array.IsValidIndex(Index); }
	FArrangedWidget& operator[](int32 Index) { return Array[Index]; }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	FArrangedWidget& Last() { return Array.Last(); }
	const FArrangedWidget& Last() const { return Array.Last(); }
	void Empty() { Array.Reset(); }

	FArrangedWidgetArray& GetInternalArray() { return Array; }
	const FArrangedWidgetArray& GetInternalArray() const { return Array; }

	auto begin() { return Array.begin(); }
	auto end() { return Array.end(); }
	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

private:
	EVisibility VisibilityFilter;
	FArrangedWidgetArray Array;
};
