#include "SlateSDLRenderTarget.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformMisc.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Rendering/SlateTextureResource.h"
#include "SlateRendererLog.h"
#include "SlateSDLBandCosts.h"
#include "SlateSDLRenderTargetBand.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

namespace
{
	// Frames are drawn into 32-bit A, R, G, B words: SDL's software renderer has fast blended fills
	// and blits for that format alone (with R, G, B, A bytes most of a frame goes to generic
	// per-pixel blending). Pixel reads and PNG files convert.
	constexpr Uint32 FramePixelFormat = SDL_PIXELFORMAT_ARGB8888;
	// Texture resources hold B, G, R, A bytes: the frame's format on a little-endian machine, so
	// textures are copied without conversion there.
	constexpr Uint32 TexturePixelFormat = SDL_PIXELFORMAT_BGRA32;

	FColor ToFColor(Uint32 Pixel)
	{
		return FColor(uint8(Pixel >> 16), uint8(Pixel >> 8), uint8(Pixel), uint8(Pixel >> 24));
	}

	const Uint32* GetRow(const SDL_Surface& Surface, int32 Y)
	{
		return reinterpret_cast<const Uint32*>(static_cast<const uint8*>(Surface.pixels) + Y * Surface.pitch);
	}
}

FSlateSDLRenderTarget::FSlateSDLRenderTarget(ESlateSDLTargetType InType, const FIntPoint& InSize, const FString& InTitle,
	const TOptional<FIntPoint>& InPosition)
	: Type(InType), Size(InSize), Position(InPosition), Title(InTitle), BandCosts(MakeUnique<FSlateSDLBandCosts>())
{
	CreateSDLObjects();
}

FSlateSDLRenderTarget::~FSlateSDLRenderTarget()
{
	DestroySDLObjects();
}

void FSlateSDLRenderTarget::CreateSDLObjects()
{
	if (Type == ESlateSDLTargetType::Window)
	{
		const int X = Position.IsSet() ? Position->X : int(SDL_WINDOWPOS_UNDEFINED);
		const int Y = Position.IsSet() ? Position->Y : int(SDL_WINDOWPOS_UNDEFINED);
		Window = SDL_CreateWindow(TCHAR_TO_UTF8(*Title), X, Y, FMath::Max(Size.X, 1), FMath::Max(Size.Y, 1), SDL_WINDOW_SHOWN);
		if (Window)
		{
			// The frames are pixels in memory already: SDL's software renderer shows them with plain
			// copies into the window system's own image of the window, where a GPU renderer would
			// upload them first (and, without a GPU, emulate one at several times the cost).
			// SDL_RENDER_DRIVER still chooses another.
			WindowRenderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
			if (!WindowRenderer)
			{
				WindowRenderer = SDL_CreateRenderer(Window, -1, 0);
			}
		}
		if (!WindowRenderer)
		{
			UE_LOG(LogSlateRenderer, Warning, TEXT("Cannot open window '%s' (%s); drawing it offscreen"), *Title,
				UTF8_TO_TCHAR(SDL_GetError()));
			if (Window)
			{
				SDL_DestroyWindow(Window);
				Window = nullptr;
			}
			Type = ESlateSDLTargetType::Offscreen;
		}
	}
	CreateDrawObjects();
}

void FSlateSDLRenderTarget::CreateDrawObjects()
{
	const int Width = FMath::Max(Size.X, 1);
	const int Height = FMath::Max(Size.Y, 1);
	Surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, FramePixelFormat);
	if (!Surface)
	{
		UE_LOG(LogSlateRenderer, Error, TEXT("Cannot make a %d x %d surface: %s"), Width, Height, UTF8_TO_TCHAR(SDL_GetError()));
		return;
	}
	Renderer = SDL_CreateSoftwareRenderer(Surface);
	if (!Renderer)
	{
		UE_LOG(LogSlateRenderer, Error, TEXT("Cannot make a software renderer: %s"), UTF8_TO_TCHAR(SDL_GetError()));
		return;
	}
	SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);

	TUniquePtr<FBand> FirstBand = MakeUnique<FBand>();
	FirstBand->Surface = Surface;
	FirstBand->Renderer = Renderer;
	FirstBand->Bottom = Height;
	Bands.Add(MoveTemp(FirstBand));
}

int32 FSlateSDLRenderTarget::SetBandCount(int32 Count)
{
	if (!IsReady())
	{
		return 0;
	}
	// A band is at least one row; triangles are binned to rows of 16 bits, so a taller target is
	// drawn whole.
	const int32 Wanted = Size.Y > 0xfffe ? 1 : FMath::Clamp(Count, 1, FMath::Max(Size.Y, 1));
	if (Wanted == Bands.Num())
	{
		return Wanted;
	}
	for (int32 Index = Bands.Num() - 1; Index >= 0; --Index)
	{
		DestroyBandObjects(*Bands[Index]);
	}
	Bands.Reset();
	if (Wanted == 1)
	{
		TUniquePtr<FBand> Whole = MakeUnique<FBand>();
		Whole->Surface = Surface;
		Whole->Renderer = Renderer;
		Whole->Bottom = FMath::Max(Size.Y, 1);
		Bands.Add(MoveTemp(Whole));
		return 1;
	}

	// Every band draws the whole frame's coordinates into the same pixels through a surface of its
	// own, clipped to its rows: SDL's software renderer keeps its clip in the surface it draws into.
	// Clipping, unlike a viewport per band, leaves SDL's rounding of positions and its stretched
	// copies as they are for the whole frame (a viewport edge makes SDL stretch each copy that
	// crosses it into a temporary surface first).
	Bands.Reserve(Wanted);
	for (int32 Index = 0; Index < Wanted; ++Index)
	{
		Bands.Add(MakeUnique<FBand>());
	}
	for (int32 Index = 0; Index < Wanted; ++Index)
	{
		FBand& Band = *Bands[Index];
		Band.bOwnsSDLObjects = true;
		Band.Surface = SDL_CreateRGBSurfaceWithFormatFrom(Surface->pixels, Surface->w, Surface->h, 32, Surface->pitch,
			FramePixelFormat);
		Band.Renderer = Band.Surface ? SDL_CreateSoftwareRenderer(Band.Surface) : nullptr;
		if (!Band.Renderer)
		{
			UE_LOG(LogSlateRenderer, Error, TEXT("Cannot make a renderer for band %d of %d: %s; drawing in one band"), Index, Wanted,
				UTF8_TO_TCHAR(SDL_GetError()));
			return SetBandCount(1);
		}
		SDL_SetRenderDrawBlendMode(Band.Renderer, SDL_BLENDMODE_BLEND);
	}
	AssignBandRows();
	return Wanted;
}

void FSlateSDLRenderTarget::AssignBandRows()
{
	StretchedRows.Reset();
	uint64 Signature = uint64(TriangleRows.Num()) << 32;
	for (int32 Task = 0; Task < NumBinTasks; ++Task)
	{
		StretchedRows.Append(BinResults[Task].StretchedRows);
		Signature += BinResults[Task].Signature;
	}
	NumBinTasks = 0;
	// Sorted and merged, the row ranges of stretched copies are disjoint: an edge moved to the end
	// of one cannot fall inside the next.
	StretchedRows.Sort([](const FIntPoint& A, const FIntPoint& B) { return A.X < B.X; });
	int32 NumMerged = 0;
	for (const FIntPoint& Rows : StretchedRows)
	{
		if (NumMerged > 0 && Rows.X < StretchedRows[NumMerged - 1].Y)
		{
			StretchedRows[NumMerged - 1].Y = FMath::Max(StretchedRows[NumMerged - 1].Y, Rows.Y);
		}
		else
		{
			StretchedRows[NumMerged++] = Rows;
		}
	}

	const int32 Height = FMath::Max(Size.Y, 1);
	const int32 Count = Bands.Num();
	if (BandCosts->GetNumRows() != Height)
	{
		BandCosts->Reset(Height);
	}
	if (Signature != ContentSignature || BandBottoms.Num() != Count)
	{
		ContentSignature = Signature;
		FramesSinceContentChanged = 0;
	}
	// A few frames for the costs to settle after a change, then the edges stay.
	if (FramesSinceContentChanged < SettlingFrames)
	{
		++FramesSinceContentChanged;
		BandCosts->Split(Count, BandBottoms);
	}
	int32 Top = 0;
	int32 NextRows = 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		int32 Bottom = FMath::Max(Top, BandBottoms[Index]);
		while (NextRows < NumMerged && StretchedRows[NextRows].Y <= Bottom)
		{
			++NextRows;
		}
		if (NextRows < NumMerged && StretchedRows[NextRows].X < Bottom)
		{
			Bottom = FMath::Min(StretchedRows[NextRows].Y, Height);
		}
		Bands[Index]->Top = Top;
		Bands[Index]->Bottom = Bottom;
		Top = Bottom;
	}
}

void FSlateSDLRenderTarget::RecordBandCosts()
{
	for (const TUniquePtr<FBand>& Band : Bands)
	{
		BandCosts->AddBand(Band->Top, Band->Bottom, Band->DrawSeconds);
	}
}

void FSlateSDLRenderTarget::DestroyBandObjects(FBand& Band)
{
	// Textures belong to the renderer, so they go first.
	for (TPair<const FSlateTextureResource*, FUploadedTexture>& Pair : Band.Textures)
	{
		if (Pair.Value.Texture)
		{
			SDL_DestroyTexture(Pair.Value.Texture);
		}
	}
	Band.Textures.Empty();
	if (Band.bOwnsSDLObjects)
	{
		// The renderer goes before the surface it draws into.
		if (Band.Renderer)
		{
			SDL_DestroyRenderer(Band.Renderer);
		}
		if (Band.Surface)
		{
			SDL_FreeSurface(Band.Surface);
		}
	}
	Band.Renderer = nullptr;
	Band.Surface = nullptr;
}

void FSlateSDLRenderTarget::DestroySDLObjects()
{
	DestroyDrawObjects();
	// The texture belongs to the window's renderer, which belongs to the window.
	if (WindowTexture)
	{
		SDL_DestroyTexture(WindowTexture);
		WindowTexture = nullptr;
	}
	if (WindowRenderer)
	{
		SDL_DestroyRenderer(WindowRenderer);
		WindowRenderer = nullptr;
	}
	if (Window)
	{
		SDL_DestroyWindow(Window);
		Window = nullptr;
	}
}

void FSlateSDLRenderTarget::DestroyDrawObjects()
{
	// The extra bands draw into Surface's pixels, and every band's textures belong to its renderer.
	for (int32 Index = Bands.Num() - 1; Index >= 0; --Index)
	{
		DestroyBandObjects(*Bands[Index]);
	}
	Bands.Empty();
	if (Renderer)
	{
		SDL_DestroyRenderer(Renderer);
		Renderer = nullptr;
	}
	if (Surface)
	{
		SDL_FreeSurface(Surface);
		Surface = nullptr;
	}
}

void FSlateSDLRenderTarget::Resize(const FIntPoint& NewSize)
{
	if (NewSize == Size)
	{
		return;
	}
	Size = NewSize;
	DestroyDrawObjects();
	if (Window)
	{
		// The window stays; the texture it shows frames through is made again at the new size.
		SDL_SetWindowSize(Window, FMath::Max(Size.X, 1), FMath::Max(Size.Y, 1));
		if (WindowTexture)
		{
			SDL_DestroyTexture(WindowTexture);
			WindowTexture = nullptr;
		}
	}
	CreateDrawObjects();
	FrameCount = 0;
	bFramePending = false;
}

void FSlateSDLRenderTarget::Present()
{
	if (!Window || !bFramePending || !Surface)
	{
		return;
	}
	bFramePending = false;
	if (!WindowTexture)
	{
		WindowTexture = SDL_CreateTexture(WindowRenderer, FramePixelFormat, SDL_TEXTUREACCESS_STREAMING, Surface->w, Surface->h);
		if (!WindowTexture)
		{
			UE_LOG(LogSlateRenderer, Error, TEXT("Cannot make a %d x %d texture for window '%s': %s"), Surface->w, Surface->h, *Title,
				UTF8_TO_TCHAR(SDL_GetError()));
			return;
		}
		SDL_SetTextureBlendMode(WindowTexture, SDL_BLENDMODE_NONE);
	}
	SDL_UpdateTexture(WindowTexture, nullptr, Surface->pixels, Surface->pitch);
	SDL_RenderCopy(WindowRenderer, WindowTexture, nullptr, nullptr);
	SDL_RenderPresent(WindowRenderer);
	++PresentCount;
}

void FSlateSDLRenderTarget::MoveTo(const FIntPoint& NewPosition)
{
	if (Position.IsSet() && *Position == NewPosition)
	{
		return;
	}
	Position = NewPosition;
	if (Window)
	{
		SDL_SetWindowPosition(Window, NewPosition.X, NewPosition.Y);
	}
}

// Asks SDL where the window is now, which may differ from the position last requested. Unset
// without a window, or if no position was ever given.
TOptional<FIntPoint> FSlateSDLRenderTarget::GetPosition() const
{
	if (!Window || !Position.IsSet())
	{
		return TOptional<FIntPoint>();
	}
	int X = 0;
	int Y = 0;
	SDL_GetWindowPosition(Window, &X, &Y);
	return FIntPoint(X, Y);
}

// Returns this band's copy of the resource, uploading only when the pixel revision differs from
// the one last seen. For example, first use at revision 5 creates and fills a texture, further
// calls at 5 return it at once, and revision 6 at the same size refills it in place. The result is
// null if there is nothing to upload yet or the texture could not be made.
SDL_Texture* FSlateSDLRenderTarget::FindOrUploadTexture(FBand& Band, const FSlateTextureResource& Resource)
{
	const uint64 Revision = Resource.GetPixelRevision();
	TMap<const FSlateTextureResource*, FUploadedTexture>& Textures = Band.Textures;
	SDL_Renderer* const BandRenderer = Band.Renderer;
	FUploadedTexture* Uploaded = Textures.Find(&Resource);
	if (Uploaded && Uploaded->Revision == Revision)
	{
		return Uploaded->Texture;
	}
	// Revision 0 skips the upload, so a texture from an earlier revision stays in use.
	if (Revision == 0)
	{
		return Uploaded ? Uploaded->Texture : nullptr;
	}
	if (!Uploaded)
	{
		Uploaded = &Textures.Add(&Resource, FUploadedTexture());
	}

	// The callback writes through Uploaded, which points into the map, so nothing may be added to
	// Textures while it runs.
	const uint64 RevisionRead = Resource.ReadPixels([BandRenderer, Uploaded](const uint8* Pixels, uint32 Width, uint32 Height, uint32 Pitch)
	{
		// An SDL texture cannot change size, so a new size needs a new texture.
		if (Uploaded->Texture && (Uploaded->Width != Width || Uploaded->Height != Height))
		{
			SDL_DestroyTexture(Uploaded->Texture);
			Uploaded->Texture = nullptr;
		}
		if (!Uploaded->Texture)
		{
			Uploaded->Texture = SDL_CreateTexture(BandRenderer, TexturePixelFormat, SDL_TEXTUREACCESS_STATIC, int(Width), int(Height));
			if (!Uploaded->Texture)
			{
				UE_LOG(LogSlateRenderer, Error, TEXT("Cannot make a %u x %u texture: %s"), Width, Height, UTF8_TO_TCHAR(SDL_GetError()));
				return;
			}
			SDL_SetTextureBlendMode(Uploaded->Texture, SDL_BLENDMODE_BLEND);
			Uploaded->Width = Width;
			Uploaded->Height = Height;
		}
		SDL_UpdateTexture(Uploaded->Texture, nullptr, Pixels, int(Pitch));
	});
	// A failed upload is not retried every frame: the revision counts as seen.
	Uploaded->Revision = RevisionRead != 0 ? RevisionRead : Revision;
	return Uploaded->Texture;
}

// Entries are keyed by address, so one left behind could be mistaken for a later resource at the
// same address. The pointer serves only as a key here and is not followed.
void FSlateSDLRenderTarget::ForgetTexture(const FSlateTextureResource* Resource)
{
	for (TUniquePtr<FBand>& Band : Bands)
	{
		if (FUploadedTexture* Uploaded = Band->Textures.Find(Resource))
		{
			if (Uploaded->Texture)
			{
				SDL_DestroyTexture(Uploaded->Texture);
			}
			Band->Textures.Remove(Resource);
		}
	}
}

bool FSlateSDLRenderTarget::GetPixel(int32 X, int32 Y, FColor& OutColor) const
{
	if (FrameCount == 0 || !Surface || X < 0 || Y < 0 || X >= Size.X || Y >= Size.Y)
	{
		return false;
	}
	OutColor = ToFColor(GetRow(*Surface, Y)[X]);
	return true;
}

bool FSlateSDLRenderTarget::ReadPixels(TArray<FColor>& OutPixels) const
{
	if (FrameCount == 0 || !Surface)
	{
		return false;
	}
	OutPixels.SetNumUninitialized(Size.X * Size.Y);
	for (int32 Y = 0; Y < Size.Y; ++Y)
	{
		const Uint32* Row = GetRow(*Surface, Y);
		for (int32 X = 0; X < Size.X; ++X)
		{
			OutPixels[Y * Size.X + X] = ToFColor(Row[X]);
		}
	}
	return true;
}

bool FSlateSDLRenderTarget::SaveScreenshot(const FString& Filename) const
{
	if (FrameCount == 0 || !Surface)
	{
		UE_LOG(LogSlateRenderer, Warning, TEXT("No frame drawn yet; no screenshot written to %s"), *Filename);
		return false;
	}
	// The picture is made in memory and saved whole or not at all: the PNG writer's own file output
	// would leave a picture without its end on a full disk and still report success.
	// PNG files want R, G, B, A bytes.
	TArray<uint8> Rgba;
	Rgba.SetNumUninitialized(Size.X * Size.Y * 4);
	if (SDL_ConvertPixels(Size.X, Size.Y, Surface->format->format, Surface->pixels, Surface->pitch, SDL_PIXELFORMAT_RGBA32,
		Rgba.GetData(), Size.X * 4) != 0)
	{
		UE_LOG(LogSlateRenderer, Error, TEXT("Cannot convert screenshot %s: %s"), *Filename, UTF8_TO_TCHAR(SDL_GetError()));
		return false;
	}
	TArray<uint8> Png;
	const auto AppendToPng = [](void* Context, void* Data, int Size)
	{
		static_cast<TArray<uint8>*>(Context)->Append(static_cast<const uint8*>(Data), Size);
	};
	if (!stbi_write_png_to_func(AppendToPng, &Png, Size.X, Size.Y, 4, Rgba.GetData(), Size.X * 4))
	{
		UE_LOG(LogSlateRenderer, Error, TEXT("Cannot encode screenshot %s"), *Filename);
		return false;
	}
	if (!FFileHelper::SaveArrayToFile(Png, *Filename))
	{
		TCHAR Reason[256];
		FPlatformMisc::GetSystemErrorMessage(Reason, UE_ARRAY_COUNT(Reason), FPlatformMisc::GetLastError());
		UE_LOG(LogSlateRenderer, Error, TEXT("Cannot write screenshot %s: %s"), *Filename, Reason);
		return false;
	}
	return true;
}
