// IViewportItemLocator: finds the UI items that a module draws into a game viewport by their path,
// the names a person reads on screen, for scripted input, expectations and recordings. A UI plugin
// implements it and registers itself while it is loaded; the engine and the host only see this
// interface, so a script aims at a button wherever the layout, the DPI scale or a zoom put it.
//
// A path is a window's name, then the labels of the identifier stack down to the item (child
// windows, tree nodes, the item's own label): {"Debug", "Demo Window"}. What a label means (hidden
// parts, aliases) is the UI library's rule.
#pragma once

#include "CoreMinimal.h"

class UGameViewportClient;

// One item of the frame the UI last finished.
struct FViewportItem
{
	// On the desktop (Slate's screen space).
	FVector2D ScreenMin = FVector2D::ZeroVector;
	FVector2D ScreenMax = FVector2D::ZeroVector;
	// Desktop pixels per unit of the UI's own, for moves given in the UI's units.
	FVector2D UnitScale = FVector2D(1.0f, 1.0f);
	// Submitted in that frame and not clipped away.
	bool bVisible = false;
	bool bCheckable = false;
	bool bChecked = false;
	// A tree node, collapsing header or menu.
	bool bOpenable = false;
	bool bOpened = false;
	// A text field whose text is known (it is being or was last edited).
	bool bHasValue = false;
	FString Value;
};

enum class EViewportItemLookup : uint8
{
	Found,
	// No item of the path in the last frame; the problem names what is there instead.
	NotFound,
	// Several items answer to the path; the problem lists them.
	Ambiguous,
	// Nothing of the locator is drawn into the viewport.
	NoUI,
};

class ENGINE_API IViewportItemLocator
{
public:
	virtual ~IViewportItemLocator() = default;

	// Items are gathered only while someone asks for them (a script or a recording needs them), so
	// a normal run pays nothing for it. Takes effect from the next frame the UI begins.
	virtual void SetGatherItems(bool bGather) = 0;

	// The item of the path in the viewport. A path of one name is the window itself.
	virtual EViewportItemLookup FindItem(const UGameViewportClient& Viewport, const TArray<FString>& Path,
		FViewportItem& OutItem, FString& OutProblem) const = 0;

	// Scrolls the item's window so that the item comes into view by the next frames, as a person
	// would scroll to it; false when there is no such item.
	virtual bool ScrollIntoView(const UGameViewportClient& Viewport, const TArray<FString>& Path) = 0;

	// The path of the item under a desktop position, when the item can be named by one path (its
	// window is not hidden behind another and its identifiers all come from labels).
	virtual bool FindPathAt(const UGameViewportClient& Viewport, const FVector2D& ScreenPosition, TArray<FString>& OutPath) const = 0;

	// The one registered locator, or null.
	static IViewportItemLocator* Get();
	// Whether items are wanted (a script or a recording needs them): said to the registered locator
	// and to every one registered later, so a plugin reloaded during the run gathers them too.
	static void SetItemsWanted(bool bWanted);
	static void Register(IViewportItemLocator* Locator);
	// Only the registered one is removed.
	static void Unregister(IViewportItemLocator* Locator);
};
