// FSlateSDLRenderTarget: what one window's frames are drawn into.
//
// Either an offscreen surface drawn by SDL's software renderer (needs no display) or a real SDL
// window. Both draw the same way, into a surface in memory by SDL's software renderer, on whichever
// thread draws the frame; a window's frame is then presented by the thread that made the window
// (SDL's window and renderer calls belong to it): uploaded into a streaming texture of the window's
// own renderer and shown. So a window shows the pixels a headless run draws, whatever SDL's render
// driver, and both keep the last frame in memory, for tests to probe and the host to write as a PNG
// file. Targets are made by FSlateSDLRenderer, which also draws into them.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Misc/Optional.h"
#include "Templates/UniquePtr.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class FSlateTextureResource;
class FSlateSDLBandCosts;

enum class ESlateSDLTargetType : uint8
{
	// A surface in memory, drawn by SDL's software renderer.
	Offscreen,
	// A window on the display, showing what the software renderer drew through a texture of the
	// window's renderer.
	Window,
};

class SLATERENDERER_API FSlateSDLRenderTarget
{
public:
	~FSlateSDLRenderTarget();

	FSlateSDLRenderTarget(const FSlateSDLRenderTarget&) = delete;
	FSlateSDLRenderTarget& operator=(const FSlateSDLRenderTarget&) = delete;

	ESlateSDLTargetType GetType() const { return Type; }
	FIntPoint GetSize() const { return Size; }
	// Frames drawn so far.
	uint32 GetFrameCount() const { return FrameCount; }
	// The thread that drew the last frame (0 before the first).
	uint32 GetDrawThreadId() const { return DrawThreadId; }
	// Frames a Window target's window has shown so far (always 0 offscreen).
	uint32 GetPresentCount() const { return PresentCount; }
	// The SDL window of a Window target (null offscreen): the host matches SDL events to it.
	SDL_Window* GetSDLWindow() const { return Window; }
	// Where a Window target's window is on the screen, as the window system reports it; unset
	// offscreen, or for a window left where the window system put it.
	TOptional<FIntPoint> GetPosition() const;

	// The colour of a pixel of the last frame; false outside the target or before the first frame.
	bool GetPixel(int32 X, int32 Y, FColor& OutColor) const;
	// The last frame, row by row from the top; false before the first frame.
	bool ReadPixels(TArray<FColor>& OutPixels) const;
	// Writes the last frame as a PNG file, making its folder if needed; false (and a log line)
	// before the first frame or when the file cannot be written.
	bool SaveScreenshot(const FString& Filename) const;

private:
	friend class FSlateSDLRenderer;
	friend class FSlateSDLWindowFrames;
	struct FBand;

	// An SDL texture made from a texture resource, and the pixel revision it holds.
	struct FUploadedTexture
	{
		SDL_Texture* Texture = nullptr;
		uint64 Revision = 0;
		uint32 Width = 0;
		uint32 Height = 0;
	};

	// A window is opened at InPosition, or where the window system likes without one.
	FSlateSDLRenderTarget(ESlateSDLTargetType InType, const FIntPoint& InSize, const FString& InTitle,
		const TOptional<FIntPoint>& InPosition);

	// Whether the SDL objects were made.
	bool IsReady() const { return Renderer != nullptr; }
	// Changes the size; drawn textures are dropped, as they belong to the renderer being replaced.
	void Resize(const FIntPoint& NewSize);
	// Moves a window to the position on the screen; offscreen the position is only kept.
	void MoveTo(const FIntPoint& NewPosition);
	void CreateSDLObjects();
	void DestroySDLObjects();
	// The surface and software renderer frames are drawn with, and their bands.
	void CreateDrawObjects();
	void DestroyDrawObjects();
	// Shows the last frame drawn in the window, unless it has shown it already; on the thread that
	// made the window, never while a frame is drawn into the target.
	void Present();

	// Frames are rasterised in up to Count horizontal bands;
	// bands are made or dropped to match. Returns the number of bands.
	int32 SetBandCount(int32 Count);
	int32 GetBandCount() const { return Bands.Num(); }
	FBand& GetBand(int32 Index) { return *Bands[Index]; }
	// Shares the target's height out among the bands at equal cost by what the rows cost to draw
	// in the last frames, moving an edge that would cut the rows of a stretched copy down past
	// them (a band may be left empty); takes the stretched rows of the frame's binning tasks.
	void AssignBandRows();
	// What each band's rows cost to draw this frame, for the next frame's AssignBandRows.
	void RecordBandCosts();

	// The SDL texture of the band's renderer showing the resource's current pixels (uploaded when
	// their revision changed); null when the resource has no pixels yet.
	SDL_Texture* FindOrUploadTexture(FBand& Band, const FSlateTextureResource& Resource);
	void ForgetTexture(const FSlateTextureResource* Resource);
	static void DestroyBandObjects(FBand& Band);

	ESlateSDLTargetType Type;
	FIntPoint Size;
	TOptional<FIntPoint> Position;
	FString Title;
	uint32 FrameCount = 0;

	uint32 DrawThreadId = 0;
	uint32 PresentCount = 0;
	// Set by the drawing thread when a window's frame is done, cleared once the window shows it.
	bool bFramePending = false;

	// The software renderer that draws frames, and the surface it draws into.
	SDL_Renderer* Renderer = nullptr;
	SDL_Surface* Surface = nullptr;
	// A Window target's window, its renderer and the streaming texture a frame is shown through
	// (made at the first present, and again when the size changes).
	SDL_Window* Window = nullptr;
	SDL_Renderer* WindowRenderer = nullptr;
	SDL_Texture* WindowTexture = nullptr;

	// Top to bottom; a single band draws with Surface and Renderer.
	TArray<TUniquePtr<FBand>> Bands;
	// What the rows cost to draw in the last frames.
	TUniquePtr<FSlateSDLBandCosts> BandCosts;
	// What a binning task found: the rows of the stretched copies in its share of the frame, and a
	// signature of where its triangles and boxes are.
	struct FBinResult
	{
		TArray<FIntPoint> StretchedRows;
		uint64 Signature = 0;
	};
	// Kept between frames so that a warm frame allocates nothing: each binning task's results, the
	// stretched rows of them all, sorted, and the bands' bottom rows by cost.
	TArray<FBinResult> BinResults;
	TArray<FIntPoint> StretchedRows;
	TArray<int32> BandBottoms;
	int32 NumBinTasks = 0;
	// Band edges follow what the rows cost while the frame's content moves, and stay where they
	// are once it is still: a still frame is then drawn the same way frame after frame (SDL makes
	// heap calls whenever the copies a band draws change colour from one to the next, so moving
	// edges would make them even in a frame that does not change). The signature of the last
	// frame's content, and the frames drawn since it changed.
	uint64 ContentSignature = 0;
	int32 FramesSinceContentChanged = 0;
	static constexpr int32 SettlingFrames = 8;
	// The rows each triangle of the frame's custom-vertex elements touches (TopRow << 16 |
	// BottomRow, inclusive; BadTriangle for one with an index past its vertices), element after
	// element; ElementTriangles[E] is where element E's triangles start, the last entry their count.
	TArray<uint32> TriangleRows;
	TArray<int32> ElementTriangles;
};
