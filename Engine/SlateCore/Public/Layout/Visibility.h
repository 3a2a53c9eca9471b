// EVisibility: whether a widget is painted, takes space and receives pointer input.
//
// The value is a set of bits so that an arranged-children filter can accept several visibilities
// at once (for example "everything painted" or "everything hit-testable").
#pragma once

#include "CoreTypes.h"

#include "Containers/UnrealString.h"

struct EVisibility
{
	// The bits. Visible: painted. Collapsed: takes no space. Hidden: takes space, not painted.
	// SelfHitTestVisible: the widget itself takes pointer input; ChildrenHitTestVisible: its
	// children may.
	enum Private : uint8
	{
		VISPRIVATE_Visible = 0x1 << 0,
		VISPRIVATE_Collapsed = 0x1 << 1,
		VISPRIVATE_Hidden = 0x1 << 2,
		VISPRIVATE_SelfHitTestVisible = 0x1 << 3,
		VISPRIVATE_ChildrenHitTestVisible = 0x1 << 4,

		VIS_Visible = VISPRIVATE_Visible | VISPRIVATE_SelfHitTestVisible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_Collapsed = VISPRIVATE_Collapsed,
		VIS_Hidden = VISPRIVATE_Hidden,
		VIS_HitTestInvisible = VISPRIVATE_Visible,
		VIS_SelfHitTestInvisible = VISPRIVATE_Visible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_All = VISPRIVATE_Visible | VISPRIVATE_Hidden | VISPRIVATE_Collapsed | VISPRIVATE_SelfHitTestVisible
			| VISPRIVATE_ChildrenHitTestVisible,
	};

	// Painted, takes space, it and its children take pointer input.
	static const EVisibility Visible;
	// Not painted and takes no space.
	static const EVisibility Collapsed;
	// Not painted, but takes its space.
	static const EVisibility Hidden;
	// Painted, but neither it nor its children take pointer input.
	static const EVisibility HitTestInvisible;
	// Painted; it takes no pointer input, its children may.
	static const EVisibility SelfHitTestInvisible;
	// Every visibility: a filter that accepts any widget.
	static const EVisibility All;

	constexpr EVisibility() : Value(VIS_Visible) {}

	constexpr bool operator==(const EVisibility& Other) const { return Value == Other.Value; }
	constexpr bool operator!=(const EVisibility& Other) const { return Value != Other.Value; }

	constexpr bool IsVisible() const { return (Value & VISPRIVATE_Visible) != 0; }
	constexpr bool IsHitTestVisible() const { return (Value & VISPRIVATE_SelfHitTestVisible) != 0; }
	constexpr bool AreChildrenHitTestVisible() const { return (Value & VISPRIVATE_ChildrenHitTestVisible) != 0; }

	// True when a widget of this visibility passes the filter (a union of visibilities).
	static constexpr bool DoesVisibilityPassFilter(EVisibility InVisibility, EVisibility InVisibilityFilter)
	{
		return (InVisibility.Value & InVisibilityFilter.Value) != 0;
	}

	// "Visible", "Collapsed", ... for logs.
	SLATECORE_API FString ToString() const;

	Private Value;

private:
	constexpr explicit EVisibility(Private InValue) : Value(InValue) {}
};

// Constant-initialised, so they are usable during any library's static initialisation.
inline constexpr EVisibility EVisibility::Visible(EVisibility::VIS_Visible);
inline constexpr EVisibility EVisibility::Collapsed(EVisibility::VIS_Collapsed);
inline constexpr EVisibility EVisibility::Hidden(EVisibility::VIS_Hidden);
inline constexpr EVisibility EVisibility::HitTestInvisible(EVisibility::VIS_HitTestInvisible);
inline constexpr EVisibility EVisibility::SelfHitTestInvisible(EVisibility::VIS_SelfHitTestInvisible);
inline constexpr EVisibility EVisibility::All(EVisibility::VIS_All);
