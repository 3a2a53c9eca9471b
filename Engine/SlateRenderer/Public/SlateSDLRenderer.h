// FSlateSDLRenderer: the renderer behind FSlateApplication, drawing with SDL2.
//
// Every window gets its own render target (FSlateSDLRenderTarget): an offscreen surface by
// default, or a real window. A frame draws each window's element list in submission order: custom
// vertices as textured triangles, boxes and borders as quads under their tint, each element
// scissored to the clip rectangle it was made under.
//
// Textures come from FSlateTextureResource objects: brushes name them (AddNamedResource) or hold
// an engine object: a UTexture2D (drawn from its render resource), or whatever the resource-object
// resolver turns into a texture resource. Their B8G8R8A8 pixels are
// uploaded when their revision changes. A brush whose resource the renderer does not know draws as
// a plain white image under its tint.
//
// Once every list, texture and buffer has grown to its working size, a frame allocates nothing.
//
// Windows are drawn on the rendering thread while it runs: DrawWindows hands the frame's
// element lists over and returns, and the game thread paints the next frame into the second draw
// buffer meanwhile. GetDrawBuffer gives the game thread a buffer only once the rendering thread has
// finished drawing it, so at most one frame is in flight. Whatever reads a frame back (FindRenderTarget,
// screenshots) or changes what frames draw with (released resources, garbage collection) waits for
// the frames handed over first. Real windows are drawn the same way, but shown by the game thread,
// which made them and pumps their events (SDL's window calls belong to it): each frame is uploaded
// into its window and presented when the game thread hands over the next one, after waiting for it
// to be drawn if it must; reading a frame back shows it too.
//
// Targets inherit what SDL's software renderer does with geometry: two triangles that
// form an axis-aligned rectangle are drawn as a scaled texture copy. A copy whose source region is
// narrower than one texel (a solid quad sampling a single texel) draws the vertex colour alone,
// which is what a white texel gives; and a texture magnified so much that the clipped part shows
// less than one texel is dropped. Text, images at one texel per pixel and solid quads of a white
// texel, which is what the UI draws, come out exact.
//
// Needs SDL 2.0.18 or later (SDL_RenderGeometry); the build checks the version when it configures.
//
//   [x] Custom vertices and text: textured triangles with their vertex colours, 32-bit indices.
//   [x] Boxes and borders: images under their tint, with their margins (nine-slice).
//   [x] Clip rectangles, axis-aligned, one per element.
//   [x] Textures from UTexture2D render resources and named resources, uploaded when they change.
//   [x] Targets rasterised in horizontal bands on several threads (SetRasterThreadCount), and the
//       windows of a frame drawn side by side (DrawElementLists).
//   [ ] Draw effects (disabled look, no blending, gamma): elements draw as if they had none.
//   [ ] Brush tiling: a tiled image is stretched instead.
//   [ ] Rotated clipping zones: the axis-aligned bounds of the zone are used.
//   [ ] Lines, splines, gradients, viewports and post-process elements: not drawn.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Rendering/SlateResourceHandle.h"
#include "Rendering/SlateShaderResource.h"
#include "Rendering/SlateTextureResource.h"
#include "SlateSDLRenderTarget.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "RenderingThread.h"
#include "UObject/NameTypes.h"

#include <atomic>
#include <mutex>

class FSlateSDLRasterWorkers;
class FSlateSDLResourceTable;
class FSlateSDLWindowFrames;
class SWindow;
struct FSlateVertex;
class UObject;

class SLATERENDERER_API FSlateSDLRenderer : public FSlateRenderer
{
public:
	// Turns a brush's resource object into the texture resource drawn for it (null: not a texture).
	using FResourceObjectResolver = TFunction<FSlateTextureResource*(UObject*)>;

	// Windows get targets of the given type. Window targets need a display; without one the
	// renderer falls back to offscreen targets (and says so in the log).
	explicit FSlateSDLRenderer(ESlateSDLTargetType InWindowTargetType = ESlateSDLTargetType::Offscreen);
	virtual ~FSlateSDLRenderer();

	// FSlateRenderer
	virtual bool Initialize() override;
	virtual void Destroy() override;
	virtual void CreateViewport(const TSharedRef<SWindow> InWindow) override;
	virtual void OnWindowDestroyed(const TSharedRef<SWindow>& InWindow) override;
	virtual FSlateDrawBuffer& GetDrawBuffer() override;
	virtual void DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer) override;
	virtual FSlateResourceHandle GetResourceHandle(const FSlateBrush& Brush) override;
	virtual void ReleaseDynamicResource(const FSlateBrush& Brush) override;

	ESlateSDLTargetType GetWindowTargetType() const { return WindowTargetType; }

	// What frames cost so far: the game thread's waits for a free draw buffer, and the drawing,
	// on whichever thread drew.
	struct FFrameStats
	{
		uint64 FramesDrawn = 0;
		double DrawSeconds = 0.0;
		double GameThreadWaitSeconds = 0.0;
	};
	FFrameStats GetFrameStats() const;

	// Brushes naming Name draw Texture, which the caller keeps alive until RemoveNamedResource.
	void AddNamedResource(FName Name, FSlateTextureResource* Texture);
	// Handles given out for the name stop being valid.
	void RemoveNamedResource(FName Name);

	// Asked first when a brush's resource object is seen; UTexture2D objects need none.
	void SetResourceObjectResolver(FResourceObjectResolver InResolver);

	// The target of a window (made by CreateViewport or its first DrawWindows), or null. Waits
	// until the frames handed to the rendering thread are drawn, so the target can be read.
	FSlateSDLRenderTarget* FindRenderTarget(const SWindow& Window) const;
	// Shows in the real windows the frames handed over and not shown yet, waiting until they are
	// drawn; on the game thread. The next frame handed over shows them otherwise.
	void PresentWindows();
	// Writes the window's last frame as a PNG file; false when it has none.
	bool SaveWindowScreenshot(const SWindow& Window, const FString& Filename) const;

	// A target of its own, not tied to a window: tools and tests draw element lists into it.
	// A window target opens at Position on the screen, or where the window system puts it.
	TSharedRef<FSlateSDLRenderTarget> CreateRenderTarget(const FIntPoint& Size,
		ESlateSDLTargetType TargetType = ESlateSDLTargetType::Offscreen, const FString& Title = FString(),
		const TOptional<FIntPoint>& Position = TOptional<FIntPoint>());
	// Draws one frame: clears the target and draws the list's elements in order. A window target's
	// window shows it at once: call it on the thread that made the window.
	void DrawElementList(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList);
	// One target's frame among several drawn together.
	struct FTargetDraw
	{
		FSlateSDLRenderTarget* Target = nullptr;
		const FSlateWindowElementList* ElementList = nullptr;
	};
	// Draws a frame into each target, as DrawElementList would one after another, but side by side:
	// with as many targets as rasterising threads or more, each target is drawn whole by whichever
	// thread is free; with fewer, each is split into bands so that the threads have two bands each
	// among them all. Window targets' frames are left for their windows to show (FindRenderTarget or
	// the next frame handed over does).
	void DrawElementLists(const TArray<FTargetDraw>& Draws);

	// Targets are rasterised on this many threads at once, the drawing thread among them: split
	// into BandsPerThread horizontal bands a thread, each band taken by whichever thread is free,
	// their edges where the rows' drawing costs share out evenly. 1 by default, at most
	// MaxRasterThreads. Bands give one thread's pixels exactly: no band edge cuts a stretched
	// texture copy, which SDL would sample afresh from the edge.
	void SetRasterThreadCount(int32 Count);
	int32 GetRasterThreadCount() const;
	static constexpr int32 MaxRasterThreads = 8;
	static constexpr int32 BandsPerThread = 2;

private:
	// A texture chosen for drawing: null Texture draws untextured (plain vertex colour).
	struct FDrawTexture;

	void ForgetTextureEverywhere(const FSlateShaderResource* Resource);
	void OnPreGarbageCollect();

	// Draws the targets' frames on the rasterising threads: each target whole or in bands.
	void RasteriseTargets(const FTargetDraw* Draws, int32 NumDraws);
	// Readies the target's binning of the frame's triangles to rows; returns its number of tasks.
	int32 PrepareBins(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList, int32 NumThreads);
	// One binning task: the rows each triangle of its share of the frame touches, and the rows of
	// the stretched texture copies there, which no band edge may cut.
	void BinTriangles(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList, int32 Task) const;
	// The rows of a box drawn between the two corners, when it stretches a texture.
	void FindStretchedBox(TArray<FIntPoint>& OutRows, const FSlateDrawElement& Element, const FVector2D& Corner,
		const FVector2D& OtherCorner, int32 Height) const;
	// One band of a frame: cleared, then every element clipped to the band.
	void DrawBand(FSlateSDLRenderTarget& Target, int32 BandIndex, const FSlateWindowElementList& ElementList);
	FDrawTexture ResolveTexture(FSlateSDLRenderTarget& Target, FSlateSDLRenderTarget::FBand& Band,
		const FSlateShaderResourceProxy* Proxy);
	void DrawBox(FSlateSDLRenderTarget& Target, FSlateSDLRenderTarget::FBand& Band, const FSlateDrawElement& Element);
	void DrawCustomVerts(FSlateSDLRenderTarget& Target, FSlateSDLRenderTarget::FBand& Band,
		const FSlateWindowElementList& ElementList, const FSlateDrawElement& Element);
	// Hands SDL the triangles of Indices (counted from Vertices) over NumVertices vertices.
	void RenderVertices(FSlateSDLRenderTarget::FBand& Band, const FDrawTexture& Texture, const FSlateVertex* Vertices,
		int32 NumVertices, const int* Indices, int32 NumIndices);
	// One band's share of a custom-vertex element: the triangles binned to the band.
	void DrawCustomVertsInBand(FSlateSDLRenderTarget& Target, int32 BandIndex, const FSlateWindowElementList& ElementList,
		int32 ElementIndex);

	// DrawElementList without showing a window's frame: on whichever thread draws.
	void DrawTarget(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList);
	// A frame's last step: the frame counted, a window's frame left for its window to show.
	void FinishFrame(FSlateSDLRenderTarget& Target);

	ESlateSDLTargetType WindowTargetType;
	std::atomic<int32> RasterThreadCount{1};
	// The (draw, binning task) and (draw, band) pairs of a frame's targets, kept between frames.
	TArray<FIntPoint> ParallelBins;
	TArray<FIntPoint> ParallelBands;
	TUniquePtr<FSlateSDLRasterWorkers> RasterWorkers;
	bool bVideoInitialized = false;
	FDelegateHandle PreGarbageCollectHandle;

	// Every target made, so released textures leave all of them.
	TArray<TWeakPtr<FSlateSDLRenderTarget>> AllTargets;

	// The texture resources brushes draw with, and the windows' targets and frames (declared in
	// this module's Private/ folder).
	TUniquePtr<FSlateSDLResourceTable> Resources;
	TUniquePtr<FSlateSDLWindowFrames> WindowFrames;
};
