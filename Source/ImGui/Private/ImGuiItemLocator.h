// FImGuiItemLocator: the plugin's answer to the engine's item locator: finds Dear ImGui items in a
// game viewport's context by path, from the context's item table (FImGuiItemTable).
//
// A path is hashed as Dear ImGui hashes the identifier stack: the window's name gives the window's
// id, every further label is hashed with the id before it as seed ("###" and "##" as Dear ImGui
// reads them), and a label that names a child window of the window so far continues inside the
// child. The last id must belong to exactly one item of the last finished frame.
//
// Going back, a position becomes a path when the item under it can be named by labels: its label
// hashed on the window's id, or on the id of a tree node of the same window, and so on up; a child
// window by the name it was begun with.
#pragma once

#include "CoreMinimal.h"
#include "Slate/IViewportItemLocator.h"

class FImGuiItemTable;
class FImGuiModuleManager;
struct ImGuiContext;
class SImGuiWidget;

class FImGuiItemLocator : public IViewportItemLocator
{
public:
	explicit FImGuiItemLocator(FImGuiModuleManager& InModuleManager) : ModuleManager(InModuleManager) {}

	void SetGatherItems(bool bGather) override;
	EViewportItemLookup FindItem(const UGameViewportClient& Viewport, const TArray<FString>& Path,
		FViewportItem& OutItem, FString& OutProblem) const override;
	bool ScrollIntoView(const UGameViewportClient& Viewport, const TArray<FString>& Path) override;
	bool FindPathAt(const UGameViewportClient& Viewport, const FVector2D& ScreenPosition, TArray<FString>& OutPath) const override;

	// The lookups in one context and its item table, in ImGui units (the item's screen rectangle is
	// the canvas rectangle; the caller maps it).
	static EViewportItemLookup FindItemInContext(const ImGuiContext& Context, const FImGuiItemTable& Table, const TArray<FString>& Path,
		FViewportItem& OutItem, FString& OutProblem);
	static bool FindPathInContext(const ImGuiContext& Context, const FImGuiItemTable& Table, const FVector2D& CanvasPosition,
		TArray<FString>& OutPath);

private:
	const SImGuiWidget* FindWidget(const UGameViewportClient& Viewport) const;

	FImGuiModuleManager& ModuleManager;
};
