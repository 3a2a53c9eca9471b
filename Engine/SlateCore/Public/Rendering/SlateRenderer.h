// FSlateRenderer: what the Slate application needs of a renderer. The renderer module implements
// it; SlateCore only defines the interface so widgets and brushes can reach it through
// FSlateApplicationBase::GetRenderer.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"
#include "Rendering/SlateResourceHandle.h"
#include "Templates/SharedPointer.h"

class FSlateDrawBuffer;
class SWindow;
struct FSlateBrush;

class SLATECORE_API FSlateRenderer
{
public:
	virtual ~FSlateRenderer();

	virtual bool Initialize() = 0;
	virtual void Destroy() = 0;

	// A render target for a new window, and its release.
	virtual void CreateViewport(const TSharedRef<SWindow> InWindow) = 0;
	virtual void OnWindowDestroyed(const TSharedRef<SWindow>& InWindow) = 0;

	// The draw buffer the application paints the next frame into.
	virtual FSlateDrawBuffer& GetDrawBuffer() = 0;
	// Draws every window list of the buffer.
	virtual void DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer) = 0;

	// A handle to the rendering resource of the brush (a null handle when it has none).
	virtual FSlateResourceHandle GetResourceHandle(const FSlateBrush& Brush) = 0;
	// Drops the renderer's resource made for the brush; handles to it become invalid.
	virtual void ReleaseDynamicResource(const FSlateBrush& Brush) = 0;
};
