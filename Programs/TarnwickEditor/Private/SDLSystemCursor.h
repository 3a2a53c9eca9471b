// FSDLSystemCursor: in window runs, the real pointer as Slate asks for it. Once per frame, after
// Slate's tick:
//   [X] shape: Slate's current cursor as SDL's system cursor of that shape
//   [X] hidden while Slate asks for none (a widget that draws a software cursor asks for none)
//   [X] the mouse lock confines the pointer to the locked widget's rectangle in its window
//   [ ] Custom cursors show the default arrow (there are no cursor images to show)
//   [ ] a shape the video driver cannot make keeps the pointer as it was (logged once per shape)
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "GenericPlatform/ICursor.h"
#include "Layout/SlateRect.h"
#include "Misc/Optional.h"

class FSlateSDLRenderer;
class SWidget;
struct FHostViewport;
struct SDL_Cursor;
struct SDL_Window;

class FSDLSystemCursor
{
public:
	explicit FSDLSystemCursor(FSlateSDLRenderer& InRenderer);
	~FSDLSystemCursor();

	FSDLSystemCursor(const FSDLSystemCursor&) = delete;
	FSDLSystemCursor& operator=(const FSDLSystemCursor&) = delete;

	// Applies Slate's cursor and mouse lock to the pointer; Viewports are the engine's current ones.
	void Update(const TArray<FHostViewport>& Viewports);

	// The shape last asked of SDL (None while hidden).
	EMouseCursor::Type GetAppliedCursor() const { return AppliedCursor; }

private:
	void ApplyShape(EMouseCursor::Type Cursor);
	void ApplyConfinement(const TArray<FHostViewport>& Viewports);
	// The SDL window of the locked widget and the lock in its pixels, or null without a lock.
	SDL_Window* FindSDLWindowOfLock(const TArray<FHostViewport>& Viewports, int32& OutX, int32& OutY, int32& OutW, int32& OutH) const;

	FSlateSDLRenderer& Renderer;
	// Made on first use, one per shape; null where SDL could not make it.
	SDL_Cursor* Cursors[EMouseCursor::TotalCursorCount] = {};
	bool bCreateFailed[EMouseCursor::TotalCursorCount] = {};
	EMouseCursor::Type AppliedCursor = EMouseCursor::Default;
	bool bApplied = false;
	// The lock last seen, so a frame with the same lock does no work.
	const SWidget* SeenLockWidget = nullptr;
	TOptional<FSlateRect> SeenLockRect;
	// The SDL id of the window whose pointer is confined (0: none); by id, as the window may be
	// gone by the time the lock ends.
	uint32 ConfinedWindowId = 0;
};
