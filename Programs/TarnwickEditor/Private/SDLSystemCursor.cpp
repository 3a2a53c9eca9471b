/*
 * Brings the SDL pointer in line with what Slate asks for. Update runs two independent steps, one
 * for the shape and one for the confinement, and each remembers what it last handled and returns
 * early while nothing has changed. System cursors are made on demand and kept until destruction,
 * which also lifts a remaining confinement and shows the pointer again.
 */
#include "SDLSystemCursor.h"

#include "Containers/StringConv.h"
#include "Framework/Application/SlateApplication.h"
#include "HostViewport.h"
#include "Layout/WidgetPath.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

DEFINE_LOG_CATEGORY_STATIC(LogHostCursor, Log, All);

namespace
{
	// Shapes that share an SDL cursor, such as Hand and GrabHand, still get a cursor object each,
	// because ApplyShape indexes its cache by Slate's value.
	SDL_SystemCursor ToSystemCursor(EMouseCursor::Type Cursor)
	{
		switch (Cursor)
		{
		case EMouseCursor::TextEditBeam: return SDL_SYSTEM_CURSOR_IBEAM;
		case EMouseCursor::ResizeLeftRight: return SDL_SYSTEM_CURSOR_SIZEWE;
		case EMouseCursor::ResizeUpDown: return SDL_SYSTEM_CURSOR_SIZENS;
		case EMouseCursor::ResizeSouthEast: return SDL_SYSTEM_CURSOR_SIZENWSE;
		case EMouseCursor::ResizeSouthWest: return SDL_SYSTEM_CURSOR_SIZENESW;
		case EMouseCursor::CardinalCross: return SDL_SYSTEM_CURSOR_SIZEALL;
		case EMouseCursor::Crosshairs:
		case EMouseCursor::EyeDropper: return SDL_SYSTEM_CURSOR_CROSSHAIR;
		case EMouseCursor::Hand:
		case EMouseCursor::GrabHand:
		case EMouseCursor::GrabHandClosed: return SDL_SYSTEM_CURSOR_HAND;
		case EMouseCursor::SlashedCircle: return SDL_SYSTEM_CURSOR_NO;
		default: return SDL_SYSTEM_CURSOR_ARROW;
		}
	}
}

FSDLSystemCursor::FSDLSystemCursor(FSlateSDLRenderer& InRenderer)
	: Renderer(InRenderer)
{
}

FSDLSystemCursor::~FSDLSystemCursor()
{
	if (SDL_Window* Confined = ConfinedWindowId != 0 ? SDL_GetWindowFromID(ConfinedWindowId) : nullptr)
	{
		SDL_SetWindowMouseRect(Confined, nullptr);
	}
	for (SDL_Cursor*& Cursor : Cursors)
	{
		if (Cursor)
		{
			SDL_FreeCursor(Cursor);
			Cursor = nullptr;
		}
	}
	if (bApplied)
	{
		SDL_ShowCursor(SDL_ENABLE);
	}
}

void FSDLSystemCursor::Update(const TArray<FHostViewport>& Viewports)
{
	if (!FSlateApplication::IsInitialized())
	{
		return;
	}
	ApplyShape(FSlateApplication::Get().GetCurrentCursor());
	ApplyConfinement(Viewports);
}

void FSDLSystemCursor::ApplyShape(EMouseCursor::Type Cursor)
{
	// bApplied lets the first call through even when Slate asks for Default, the value
	// AppliedCursor starts with.
	if (bApplied && Cursor == AppliedCursor)
	{
		return;
	}
	if (Cursor == EMouseCursor::None)
	{
		SDL_ShowCursor(SDL_DISABLE);
	}
	else
	{
		const int32 Index = static_cast<int32>(Cursor);
		// The failure flag stops a new attempt, and a new log line, each time Slate comes back to
		// this shape.
		if (!Cursors[Index] && !bCreateFailed[Index])
		{
			Cursors[Index] = SDL_CreateSystemCursor(ToSystemCursor(Cursor));
			if (!Cursors[Index])
			{
				bCreateFailed[Index] = true;
				UE_LOG(LogHostCursor, Log, TEXT("No system cursor for shape %d: %s"), Index, UTF8_TO_TCHAR(SDL_GetError()));
			}
		}
		if (Cursors[Index])
		{
			SDL_SetCursor(Cursors[Index]);
		}
		// Needed even when no cursor was made: the pointer may still be hidden from an earlier
		// None.
		SDL_ShowCursor(SDL_ENABLE);
	}
	AppliedCursor = Cursor;
	bApplied = true;
}

void FSDLSystemCursor::ApplyConfinement(const TArray<FHostViewport>& Viewports)
{
	const FSlateApplication& Application = FSlateApplication::Get();
	const SWidget* LockWidget = Application.GetMouseLockWidget().Get();
	const TOptional<FSlateRect>& LockRect = Application.GetMouseLockRect();
	if (LockWidget == SeenLockWidget && LockRect == SeenLockRect)
	{
		return;
	}
	SeenLockWidget = LockWidget;
	SeenLockRect = LockRect;

	int32 X = 0;
	int32 Y = 0;
	int32 Width = 0;
	int32 Height = 0;
	SDL_Window* Window = FindSDLWindowOfLock(Viewports, X, Y, Width, Height);
	SDL_Window* Confined = ConfinedWindowId != 0 ? SDL_GetWindowFromID(ConfinedWindowId) : nullptr;
	// A lock that moved to another window must free the old one; within the same window the new
	// rectangle simply replaces the old.
	if (Confined && Confined != Window)
	{
		SDL_SetWindowMouseRect(Confined, nullptr);
	}
	ConfinedWindowId = Window ? SDL_GetWindowID(Window) : 0;
	if (Window)
	{
		const SDL_Rect MouseRect{X, Y, Width, Height};
		SDL_SetWindowMouseRect(Window, &MouseRect);
	}
}

// Goes from the locked widget to its Slate window, then to the viewport and its render target. A
// break at any point returns null with the out values untouched, which ApplyConfinement treats as
// no lock.
SDL_Window* FSDLSystemCursor::FindSDLWindowOfLock(const TArray<FHostViewport>& Viewports, int32& OutX, int32& OutY, int32& OutW, int32& OutH) const
{
	FSlateApplication& Application = FSlateApplication::Get();
	const TOptional<FSlateRect>& LockRect = Application.GetMouseLockRect();
	const TSharedPtr<SWidget> LockWidget = Application.GetMouseLockWidget();
	if (!LockRect.IsSet() || !LockWidget.IsValid())
	{
		return nullptr;
	}
	FWidgetPath LockPath;
	if (!Application.FindPathToWidget(LockWidget.ToSharedRef(), LockPath))
	{
		return nullptr;
	}
	const FHostViewport* Viewport = FHostViewport::FindByWindow(Viewports, LockPath.GetWindow().Get());
	const FSlateSDLRenderTarget* Target = Viewport ? Renderer.FindRenderTarget(*Viewport->Window) : nullptr;
	if (!Target || !Target->GetSDLWindow())
	{
		return nullptr;
	}
	// The lock is in desktop space; SDL confines in the window's own pixels. Right and bottom
	// edges are outside the widget, as for Slate's own clamp.
	const FSlateRect& Rect = LockRect.GetValue();
	const FVector2D Origin = Viewport->Window->GetPositionInScreen();
	// Rounding outwards keeps partly covered pixels: with the origin at 100, edges at 110.4 and
	// 300.2 give X = 10 and a width of 201 - 10 = 191. The minimum of 1 keeps the rectangle from
	// being empty for a lock without extent.
	OutX = FMath::FloorToInt(Rect.Left - Origin.X);
	OutY = FMath::FloorToInt(Rect.Top - Origin.Y);
	OutW = FMath::Max(1, FMath::CeilToInt(Rect.Right - Origin.X) - OutX);
	OutH = FMath::Max(1, FMath::CeilToInt(Rect.Bottom - Origin.Y) - OutY);
	return Target->GetSDLWindow();
}
