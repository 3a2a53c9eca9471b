// What a reader outside the plugin (the remote view) sees of the contexts' frames: once per engine
// frame, after every context has rendered, the plugin raises its context-frames event with one
// FImGuiContextFrame per context that rendered in that frame. A context whose Play-In-Editor
// instance is gone is not among them, so the set of frames is also the set of live contexts.
//
// The draw lists point into the plugin's buffers and stay valid during the broadcast only; a reader
// copies what it keeps. Nothing is gathered while nobody listens.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

#include <imgui.h>

struct FImGuiDrawListView
{
	const ImVector<ImDrawCmd>* Commands = nullptr;
	const ImVector<ImDrawIdx>* Indices = nullptr;
	const ImVector<ImDrawVert>* Vertices = nullptr;
};

struct FImGuiContextFrame
{
	int32 ContextIndex = 0;
	// The context's name: "Editor", "Game", "PIEContext0", ...
	const FString* Name = nullptr;
	// The ImGui display in ImGui units.
	FVector2D DisplaySize = FVector2D::ZeroVector;
	// In ImGui's drawing order.
	TArray<FImGuiDrawListView> DrawLists;
};

DECLARE_MULTICAST_DELEGATE_OneParam(FImGuiContextFramesDelegate, const TArray<FImGuiContextFrame>&);
