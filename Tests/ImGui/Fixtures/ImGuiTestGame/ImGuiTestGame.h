// ImGuiTestGame: a game module of the tests that uses the ImGui plugin the way any other module of
// a game does, through the plugin's exported interface only. At start-up it finds the plugin by
// name, registers a texture of its own with it and binds a function to the multi-context debug
// delegate; that function draws a window with Dear ImGui in every context: a check box, a text
// field, the module's texture, an image of a texture id that names no texture, a button and a
// second text field. When the plugin's library is reloaded, the module registers its texture with
// the new copy. Asked to, it also draws the README's minimap, through the README's own code, in a
// window of its own.
//
// The whole-system tests load it into the host by name (libImGuiTestGame.so, listed in the test
// project's descriptor) and read back, through the virtual functions below, what each context's
// last draw saw. Positions and rectangles are in the context's ImGui coordinates.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/Vector2D.h"
#include "Modules/ModuleInterface.h"

// A rectangle as Dear ImGui laid it out.
struct FImGuiTestGameRect
{
	FVector2D Min = FVector2D::ZeroVector;
	FVector2D Max = FVector2D::ZeroVector;

	FVector2D GetCenter() const { return (Min + Max) * 0.5f; }
};

// A window that Dear ImGui drew in the frame, up to the test game's own window.
struct FImGuiTestGameWindow
{
	FString Name;
	FImGuiTestGameRect Rect;
};

// What one draw of the window saw in one context.
struct FImGuiTestGameDraw
{
	// The context's name, as its ini file is named: "Editor", "PIEContext0", ...
	FString ContextName;
	// GFrameNumber of the draw.
	uint32 Frame = 0;
	// The window's position in the context, as Dear ImGui placed it.
	FVector2D WindowPosition = FVector2D::ZeroVector;
	// Draw commands in the window's draw list that use the module's texture.
	int32 TextureCommands = 0;

	// What the context's IO held in this frame.
	FVector2D DisplaySize = FVector2D::ZeroVector;
	FVector2D MousePosition = FVector2D::ZeroVector;
	// The pixel size the font atlas was built for, and the size text is drawn at.
	float AtlasFontSize = 0.0f;
	float FontSize = 0.0f;

	// The window's title bar and items.
	FImGuiTestGameRect TitleBar;
	FImGuiTestGameRect CheckBox;
	FImGuiTestGameRect TextField;
	FImGuiTestGameRect Swatch;
	FImGuiTestGameRect UnknownTexture;
	// The check box's value and the text field's text in this context.
	bool bChecked = false;
	FString Text;
	// The window's "Press" button: presses Dear ImGui reported so far, and its middle in the context.
	int32 ButtonPresses = 0;
	FVector2D ButtonCenter = FVector2D::ZeroVector;
	// The window's "Name" text field: what it holds, and its middle in the context.
	FString FieldText;
	FVector2D FieldCenter = FVector2D::ZeroVector;

	// The README's minimap, when the module draws it (DrawReadmeMinimap): the image as Dear ImGui
	// laid it out, and whether the README code's handle was valid after the draw.
	FImGuiTestGameRect Minimap;
	bool bMinimapHandleValid = false;
	// The README's heading, when the module draws it (DrawReadmeHeading): its text as Dear ImGui
	// laid it out, one line of the pushed font's height.
	FImGuiTestGameRect Heading;

	// The windows drawn in this frame, in Dear ImGui's order, the test game's own last.
	TArray<FImGuiTestGameWindow> Windows;

	const FImGuiTestGameWindow* FindWindow(const TCHAR* Name) const
	{
		return Windows.FindByPredicate([Name](const FImGuiTestGameWindow& Window) { return Window.Name == Name; });
	}
};

// What the module saw of its texture at the last reload of the plugin's library, in its own
// listener of the module load: its handle from before the reload, then the handle it registered
// again, then a lookup of the name, each asked whether it is valid.
struct FImGuiTestGameReload
{
	int32 Count = 0;
	bool bOldHandleValid = false;
	bool bNewHandleValid = false;
	bool bFoundHandleValid = false;
};

class IImGuiTestGameModule : public IModuleInterface
{
public:
	// The name of the window the module draws in every context.
	static constexpr const TCHAR* WindowName = TEXT("Tarnwick Test Game");

	// The latest draw in each context that drew the window, in the order the contexts first drew.
	virtual const TArray<FImGuiTestGameDraw>& GetDraws() const = 0;

	// The latest draw in the named context, or null.
	const FImGuiTestGameDraw* FindDraw(const FString& ContextName) const
	{
		return GetDraws().FindByPredicate([&ContextName](const FImGuiTestGameDraw& Draw) { return Draw.ContextName == ContextName; });
	}

	// How many times the function bound to the multi-context delegate ran in the named context,
	// whether or not its window was collapsed.
	virtual int32 GetCallCount(const FString& ContextName) const = 0;

	// The README's minimap: drawn from the next frame on in every context, through the README's own
	// texture code, with a texture of MinimapColor, in a window of its own at MinimapWindowPosition.
	static inline const FColor MinimapColor = FColor(40, 200, 120);
	static inline const FVector2D MinimapWindowPosition = FVector2D(320.0f, 40.0f);
	virtual void DrawReadmeMinimap() = 0;

	// The README's heading: drawn from the next frame on in every context, through the README's own
	// font code, in a window of its own at HeadingWindowPosition.
	static inline const FVector2D HeadingWindowPosition = FVector2D(40.0f, 300.0f);
	virtual void DrawReadmeHeading() = 0;

	virtual const FImGuiTestGameReload& GetLastReload() const = 0;

	// From now on, each broadcast of the four debug delegate families (the per-world ones of every
	// world that has a world context now) is written down as "<context> <family>", with the family
	// MultiContextEarly, WorldEarly, World or MultiContext; Note adds the caller's own line,
	// "<context> <What>", with the context that is current when it is called.
	virtual void RecordDelegateOrder() = 0;
	virtual void Note(const FString& What) = 0;
	virtual TArray<FString>& GetDelegateOrder() = 0;

	// Moves the window of the named context to the position at that context's next draw, as a
	// person dragging it would.
	virtual void MoveWindow(const FString& ContextName, const FVector2D& Position) = 0;

	// Moves another window of the named context (by its Dear ImGui name) at that context's next
	// draw of this module.
	virtual void MoveNamedWindow(const FString& ContextName, const FString& Window, const FVector2D& Position) = 0;
};
