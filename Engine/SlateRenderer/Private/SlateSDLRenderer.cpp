// FSlateSDLRenderer: its life and the drawing of element lists into targets. The textures brushes
// draw with are kept by FSlateSDLResourceTable, the windows' targets and the frame slots handed to
// the rendering thread by FSlateSDLWindowFrames.
#include "SlateSDLRenderer.h"

#include "Logging/LogMacros.h"
#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"
#include "Math/UnrealMathUtility.h"
#include "Rendering/SlateTextureResource.h"
#include "SlateRendererLog.h"
#include "SlateSDLBandCosts.h"
#include "SlateSDLGeometry.h"
#include "SlateSDLRasterWorkers.h"
#include "SlateSDLRenderTargetBand.h"
#include "SlateSDLResourceTable.h"
#include "SlateSDLWindowFrames.h"
#include "Styling/SlateBrush.h"
#include "UObject/CoreUObjectDelegates.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cfloat>

struct FSlateSDLRenderer::FDrawTexture
{
	// Null draws untextured: the vertex colours alone, i.e. plain white under the tint.
	SDL_Texture* Texture = nullptr;
	FVector2D StartUV = FVector2D(0.0f, 0.0f);
	FVector2D SizeUV = FVector2D(1.0f, 1.0f);
	// Pixels of the texture region, which brush margins (fractions of it) are measured against.
	// Plain white counts as one pixel, so its margins are whole pixels.
	FVector2D PixelSize = FVector2D(1.0f, 1.0f);
};

namespace
{
	// Packed rows of a triangle (see FSlateSDLRenderTarget::TriangleRows): a triangle with an
	// index past its vertices, and one outside every row (its top row past its bottom row).
	constexpr uint32 BadTriangle = 0xffffffffu;
	constexpr uint32 NoRows = 0xffff0000u;
	// Triangles a binning task takes at least.
	constexpr int32 TrianglesPerBinningTask = 512;

	SDL_Color ToSDLColor(const FColor& Color)
	{
		return SDL_Color{Color.R, Color.G, Color.B, Color.A};
	}
}

FSlateSDLRenderer::FSlateSDLRenderer(ESlateSDLTargetType InWindowTargetType)
	: WindowTargetType(InWindowTargetType)
	, RasterWorkers(MakeUnique<FSlateSDLRasterWorkers>())
	, Resources(MakeUnique<FSlateSDLResourceTable>())
	, WindowFrames(MakeUnique<FSlateSDLWindowFrames>(*this, *Resources))
{
}

FSlateSDLRenderer::~FSlateSDLRenderer()
{
	Destroy();
}

bool FSlateSDLRenderer::Initialize()
{
	// A collection may destroy textures that a frame in flight draws with.
	if (!PreGarbageCollectHandle.IsValid())
	{
		PreGarbageCollectHandle = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddRaw(this, &FSlateSDLRenderer::OnPreGarbageCollect);
	}
	// Offscreen targets draw with the software renderer on plain surfaces, which needs no SDL
	// subsystem; only real windows need the video subsystem.
	if (WindowTargetType == ESlateSDLTargetType::Window && !bVideoInitialized)
	{
		// A window's software renderer draws into the window system's own image of the window
		// (shared memory on X11), not into a texture of an OpenGL context SDL would make for it:
		// frames are drawn in memory already. SDL_FRAMEBUFFER_ACCELERATION in the environment wins.
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
		{
			bVideoInitialized = true;
		}
		else
		{
			UE_LOG(LogSlateRenderer, Warning, TEXT("No display for windows (%s); windows are drawn offscreen"),
				UTF8_TO_TCHAR(SDL_GetError()));
			WindowTargetType = ESlateSDLTargetType::Offscreen;
		}
	}
	return true;
}

void FSlateSDLRenderer::Destroy()
{
	FlushRenderingCommands();
	if (PreGarbageCollectHandle.IsValid())
	{
		FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(PreGarbageCollectHandle);
		PreGarbageCollectHandle.Reset();
	}
	WindowFrames->ReleaseFrames();
	Resources->ReleaseAll([this](const FSlateShaderResource* Resource) { ForgetTextureEverywhere(Resource); });
	WindowFrames->ReleaseWindowTargets();
	AllTargets.Empty();
	if (bVideoInitialized)
	{
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		bVideoInitialized = false;
	}
}

void FSlateSDLRenderer::CreateViewport(const TSharedRef<SWindow> InWindow)
{
	WindowFrames->FindOrCreateWindowTarget(InWindow);
}

void FSlateSDLRenderer::OnWindowDestroyed(const TSharedRef<SWindow>& InWindow)
{
	// A frame in flight keeps its own reference to the target.
	WindowFrames->ForgetWindow(*InWindow);
}

FSlateDrawBuffer& FSlateSDLRenderer::GetDrawBuffer()
{
	return WindowFrames->GetDrawBuffer();
}

void FSlateSDLRenderer::DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer)
{
	WindowFrames->DrawWindows(InWindowDrawBuffer);
}

FSlateSDLRenderer::FFrameStats FSlateSDLRenderer::GetFrameStats() const
{
	return WindowFrames->GetFrameStats();
}

FSlateSDLRenderTarget* FSlateSDLRenderer::FindRenderTarget(const SWindow& Window) const
{
	FlushRenderingCommands();
	WindowFrames->PresentDrawnFrames();
	return WindowFrames->FindWindowTarget(Window);
}

void FSlateSDLRenderer::PresentWindows()
{
	WindowFrames->PresentDrawnFrames();
}

bool FSlateSDLRenderer::SaveWindowScreenshot(const SWindow& Window, const FString& Filename) const
{
	const FSlateSDLRenderTarget* Target = FindRenderTarget(Window);
	if (!Target)
	{
		UE_LOG(LogSlateRenderer, Warning, TEXT("No render target for the window; no screenshot written to %s"), *Filename);
		return false;
	}
	return Target->SaveScreenshot(Filename);
}

void FSlateSDLRenderer::AddNamedResource(FName Name, FSlateTextureResource* Texture)
{
	checkf(Texture != nullptr, TEXT("Null texture for named resource '%s'"), *Name.ToString());
	RemoveNamedResource(Name);
	Resources->AddNamedResource(Name, Texture);
}

void FSlateSDLRenderer::RemoveNamedResource(FName Name)
{
	// Frames in flight may draw the resource; targets forget it once they are done.
	FlushRenderingCommands();
	Resources->RemoveNamedResource(Name, [this](const FSlateShaderResource* Resource) { ForgetTextureEverywhere(Resource); });
}

void FSlateSDLRenderer::SetResourceObjectResolver(FResourceObjectResolver InResolver)
{
	Resources->SetResourceObjectResolver(MoveTemp(InResolver));
}

FSlateResourceHandle FSlateSDLRenderer::GetResourceHandle(const FSlateBrush& Brush)
{
	return Resources->GetResourceHandle(Brush);
}

void FSlateSDLRenderer::ReleaseDynamicResource(const FSlateBrush& Brush)
{
	FlushRenderingCommands();
	// Targets drop their copies while the resource still exists.
	Resources->ReleaseObjectResource(Brush, [this](const FSlateShaderResource* Resource) { ForgetTextureEverywhere(Resource); });
}

void FSlateSDLRenderer::ForgetTextureEverywhere(const FSlateShaderResource* Resource)
{
	const FSlateTextureResource* Texture = dynamic_cast<const FSlateTextureResource*>(Resource);
	if (!Texture)
	{
		return;
	}
	for (int32 Index = AllTargets.Num() - 1; Index >= 0; --Index)
	{
		if (TSharedPtr<FSlateSDLRenderTarget> Target = AllTargets[Index].Pin())
		{
			Target->ForgetTexture(Texture);
		}
		else
		{
			AllTargets.RemoveAtSwap(Index);
		}
	}
}

void FSlateSDLRenderer::OnPreGarbageCollect()
{
	FlushRenderingCommands();
}

TSharedRef<FSlateSDLRenderTarget> FSlateSDLRenderer::CreateRenderTarget(const FIntPoint& Size,
	ESlateSDLTargetType TargetType, const FString& Title, const TOptional<FIntPoint>& Position)
{
	if (TargetType == ESlateSDLTargetType::Window && !bVideoInitialized)
	{
		TargetType = ESlateSDLTargetType::Offscreen;
	}
	TSharedRef<FSlateSDLRenderTarget> Target = MakeShareable(new FSlateSDLRenderTarget(TargetType, Size, Title, Position));
	for (int32 Index = AllTargets.Num() - 1; Index >= 0; --Index)
	{
		if (!AllTargets[Index].IsValid())
		{
			AllTargets.RemoveAtSwap(Index);
		}
	}
	AllTargets.Add(TWeakPtr<FSlateSDLRenderTarget>(Target));
	return Target;
}

void FSlateSDLRenderer::SetRasterThreadCount(int32 Count)
{
	RasterThreadCount.store(FMath::Clamp(Count, 1, MaxRasterThreads), std::memory_order_relaxed);
}

int32 FSlateSDLRenderer::GetRasterThreadCount() const
{
	return RasterThreadCount.load(std::memory_order_relaxed);
}

void FSlateSDLRenderer::DrawElementList(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList)
{
	DrawTarget(Target, ElementList);
	Target.Present();
}

void FSlateSDLRenderer::DrawTarget(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList)
{
	if (!Target.IsReady())
	{
		return;
	}
	const FTargetDraw Draw{&Target, &ElementList};
	RasteriseTargets(&Draw, 1);
	FinishFrame(Target);
}

void FSlateSDLRenderer::FinishFrame(FSlateSDLRenderTarget& Target)
{
	// A window's frame waits in the surface for the thread that owns the window to show it.
	Target.bFramePending = Target.Window != nullptr;
	Target.DrawThreadId = FPlatformTLS::GetCurrentThreadId();
	++Target.FrameCount;
}

void FSlateSDLRenderer::DrawElementLists(const TArray<FTargetDraw>& Draws)
{
	RasteriseTargets(Draws.GetData(), Draws.Num());
	for (const FTargetDraw& Draw : Draws)
	{
		if (Draw.Target->IsReady())
		{
			FinishFrame(*Draw.Target);
		}
	}
}

void FSlateSDLRenderer::RasteriseTargets(const FTargetDraw* Draws, int32 NumDraws)
{
	const int32 NumThreads = GetRasterThreadCount();
	int32 NumReady = 0;
	for (int32 DrawIndex = 0; DrawIndex < NumDraws; ++DrawIndex)
	{
		NumReady += Draws[DrawIndex].Target->IsReady() ? 1 : 0;
	}
	if (NumReady == 0)
	{
		return;
	}

	// More bands than threads, taken by whichever thread is free: a thread that gets no core for a
	// while leaves its bands to the others instead of holding the frame up. With as many targets
	// as threads, each target is one task.
	const int32 BandsPerTarget = NumThreads <= 1 || NumReady >= NumThreads ? 1 : FMath::Max(1, NumThreads * BandsPerThread / NumReady);
	ParallelBins.Reset();
	ParallelBands.Reset();
	for (int32 DrawIndex = 0; DrawIndex < NumDraws; ++DrawIndex)
	{
		FSlateSDLRenderTarget& Target = *Draws[DrawIndex].Target;
		if (!Target.IsReady())
		{
			continue;
		}
		const int32 NumBands = Target.SetBandCount(BandsPerTarget);
		if (NumBands > 1)
		{
			const int32 NumBinTasks = PrepareBins(Target, *Draws[DrawIndex].ElementList, NumThreads);
			for (int32 Task = 0; Task < NumBinTasks; ++Task)
			{
				ParallelBins.Add(FIntPoint(DrawIndex, Task));
			}
		}
		for (int32 BandIndex = 0; BandIndex < FSlateSDLBandCosts::GetNumLargeBands(NumBands); ++BandIndex)
		{
			ParallelBands.Add(FIntPoint(DrawIndex, BandIndex));
		}
	}
	// Every target's large bands first, then the small ones (a target whole is a large band).
	for (int32 DrawIndex = 0; DrawIndex < NumDraws; ++DrawIndex)
	{
		const FSlateSDLRenderTarget& Target = *Draws[DrawIndex].Target;
		if (Target.IsReady())
		{
			for (int32 BandIndex = FSlateSDLBandCosts::GetNumLargeBands(Target.GetBandCount()); BandIndex < Target.GetBandCount(); ++BandIndex)
			{
				ParallelBands.Add(FIntPoint(DrawIndex, BandIndex));
			}
		}
	}

	// Every band draws the whole list clipped to its own rows: SDL's rasteriser decides each
	// pixel alone, so the bands together give the pixels one renderer would. Stretched copies are
	// the exception (SDL samples them afresh from a clip): no band edge cuts one. So the frame's
	// triangles are binned to rows and its stretched copies found first, all in one run with the
	// drawing: once the last binning task is done, the rows are shared out among the bands.
	auto BinOneTask = [this, Draws](int32 Task)
	{
		const FIntPoint& Bin = ParallelBins[Task];
		BinTriangles(*Draws[Bin.X].Target, *Draws[Bin.X].ElementList, Bin.Y);
	};
	auto AssignRows = [Draws, NumDraws]()
	{
		for (int32 DrawIndex = 0; DrawIndex < NumDraws; ++DrawIndex)
		{
			FSlateSDLRenderTarget& Target = *Draws[DrawIndex].Target;
			if (Target.IsReady() && Target.GetBandCount() > 1)
			{
				Target.AssignBandRows();
			}
		}
	};
	auto DrawOneBand = [this, Draws](int32 Task)
	{
		const FIntPoint& Band = ParallelBands[Task];
		DrawBand(*Draws[Band.X].Target, Band.Y, *Draws[Band.X].ElementList);
	};
	RasterWorkers->Run(NumThreads, ParallelBins.Num(), BinOneTask, AssignRows, ParallelBands.Num(), DrawOneBand);

	for (int32 DrawIndex = 0; DrawIndex < NumDraws; ++DrawIndex)
	{
		FSlateSDLRenderTarget& Target = *Draws[DrawIndex].Target;
		if (Target.IsReady() && Target.GetBandCount() > 1)
		{
			Target.RecordBandCosts();
		}
	}
}

void FSlateSDLRenderer::DrawBand(FSlateSDLRenderTarget& Target, int32 BandIndex, const FSlateWindowElementList& ElementList)
{
	FSlateSDLRenderTarget::FBand& Band = Target.GetBand(BandIndex);
	const bool bWholeTarget = Target.GetBandCount() == 1;
	if (!bWholeTarget && Band.Top >= Band.Bottom)
	{
		// Its rows went to the band above, to keep a stretched copy whole.
		return;
	}
	const double StartSeconds = bWholeTarget ? 0.0 : FPlatformTime::Seconds();
	SDL_Renderer* const Renderer = Band.Renderer;
	const SDL_Rect BandRect{0, Band.Top, FMath::Max(Target.Size.X, 1), Band.Bottom - Band.Top};

	// What the renderer clips to, as SDL applies it to the surface: rectangles filled here keep to it.
	const SDL_Rect SurfaceRect{0, 0, Band.Surface->w, Band.Surface->h};
	const auto SetClip = [&Band, &SurfaceRect](const SDL_Rect* NewClip)
	{
		SDL_RenderSetClipRect(Band.Renderer, NewClip);
		if (!NewClip || !SDL_IntersectRect(NewClip, &SurfaceRect, &Band.Clip))
		{
			Band.Clip = NewClip ? SDL_Rect{0, 0, 0, 0} : SurfaceRect;
		}
	};
	SetClip(bWholeTarget ? nullptr : &BandRect);
	// The band's rows are cleared to opaque black when the first thing is drawn into them: a
	// rectangle filled first (a window's background, mostly) is written together with the clear.
	Band.ClearRows = BandRect;
	Band.bClearPending = true;

	// Unclipped elements draw under the band alone (under no clip at all for a whole target).
	bool bClipping = !bWholeTarget;
	SDL_Rect Clip = BandRect;
	const TArray<FSlateDrawElement>& Elements = ElementList.GetDrawElements();
	for (int32 ElementIndex = 0; ElementIndex < Elements.Num(); ++ElementIndex)
	{
		const FSlateDrawElement& Element = Elements[ElementIndex];
		SDL_Rect NewClip = BandRect;
		bool bNewClipping = !bWholeTarget;
		if (Element.IsClipped())
		{
			// Clip zones are whole pixels already; rounding only guards against float noise.
			const FSlateRect& Rect = Element.GetClippingRect();
			const int Left = FMath::RoundToInt(Rect.Left);
			const int Top = FMath::RoundToInt(Rect.Top);
			const SDL_Rect ElementClip{Left, Top, FMath::RoundToInt(Rect.Right) - Left, FMath::RoundToInt(Rect.Bottom) - Top};
			if (ElementClip.w <= 0 || ElementClip.h <= 0)
			{
				// Clipped away entirely.
				continue;
			}
			if (bWholeTarget)
			{
				NewClip = ElementClip;
			}
			else if (!SDL_IntersectRect(&ElementClip, &BandRect, &NewClip))
			{
				// Nothing of it in this band.
				continue;
			}
			bNewClipping = true;
		}
		if (bNewClipping != bClipping
			|| (bNewClipping && (NewClip.x != Clip.x || NewClip.y != Clip.y || NewClip.w != Clip.w || NewClip.h != Clip.h)))
		{
			SetClip(bNewClipping ? &NewClip : nullptr);
			Clip = NewClip;
			bClipping = bNewClipping;
		}

		switch (Element.GetElementType())
		{
		case FSlateDrawElement::EElementType::ET_Box:
		case FSlateDrawElement::EElementType::ET_Border:
			FSlateSDLGeometry::FinishClear(*Band.Surface, Band.ClearRows, Band.bClearPending);
			DrawBox(Target, Band, Element);
			break;
		case FSlateDrawElement::EElementType::ET_CustomVerts:
		case FSlateDrawElement::EElementType::ET_Text:
			if (bWholeTarget)
			{
				DrawCustomVerts(Target, Band, ElementList, Element);
			}
			else
			{
				DrawCustomVertsInBand(Target, BandIndex, ElementList, ElementIndex);
			}
			break;
		}
	}

	FSlateSDLGeometry::FinishClear(*Band.Surface, Band.ClearRows, Band.bClearPending);
	// The software renderer queues its commands: the band's thread rasterises them here.
	SDL_RenderFlush(Renderer);
	if (!bWholeTarget)
	{
		Band.DrawSeconds = FPlatformTime::Seconds() - StartSeconds;
	}
}

int32 FSlateSDLRenderer::PrepareBins(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList, int32 NumThreads)
{
	const TArray<FSlateDrawElement>& Elements = ElementList.GetDrawElements();
	Target.ElementTriangles.SetNumUninitialized(Elements.Num() + 1);
	int32 NumTriangles = 0;
	int32 MostIndices = 0;
	int32 MostVertices = 0;
	for (int32 Index = 0; Index < Elements.Num(); ++Index)
	{
		Target.ElementTriangles[Index] = NumTriangles;
		const FSlateDrawElement::EElementType Type = Elements[Index].GetElementType();
		if (Type == FSlateDrawElement::EElementType::ET_CustomVerts || Type == FSlateDrawElement::EElementType::ET_Text)
		{
			NumTriangles += Elements[Index].GetNumIndices() / 3;
			MostIndices = FMath::Max(MostIndices, Elements[Index].GetNumIndices());
			MostVertices = FMath::Max(MostVertices, Elements[Index].GetNumVertices());
		}
	}
	Target.ElementTriangles[Elements.Num()] = NumTriangles;
	Target.TriangleRows.SetNumUninitialized(NumTriangles);
	// Which elements a band draws depends on where its edges fall, which moves with what rows
	// cost: every band makes room for the frame's largest element, and a quarter more (a line of
	// text that grows by a few letters grows nothing), so a warm frame allocates nothing however
	// the rows fall.
	const auto MakeRoom = [](auto& Array, int32 Count)
	{
		if (Array.Max() < Count)
		{
			Array.Reset(Count + Count / 4);
		}
	};
	for (int32 BandIndex = 0; BandIndex < Target.GetBandCount(); ++BandIndex)
	{
		FSlateSDLRenderTarget::FBand& Band = Target.GetBand(BandIndex);
		MakeRoom(Band.Indices, MostIndices);
		MakeRoom(Band.RunIndices, MostIndices);
		MakeRoom(Band.Vertices, MostVertices);
		MakeRoom(Band.Colors, MostVertices);
	}
	const int32 NumTasks = FMath::Clamp(NumTriangles / TrianglesPerBinningTask, 1, NumThreads * 4);
	if (Target.BinResults.Num() < NumTasks)
	{
		Target.BinResults.SetNum(NumTasks);
	}
	Target.NumBinTasks = NumTasks;
	return NumTasks;
}

namespace
{
	// The texture region's size in texels when the pixels of the rectangle [Min, Max] differ from it
	// by more than rounding, so that SDL draws it as a stretched copy; false for 1:1 copies, and for
	// regions under one texel wide or high, which SDL draws as plain fills.
	bool IsStretchedCopy(const FVector2D& Min, const FVector2D& Max, const FVector2D& TexelSize)
	{
		constexpr float Tolerance = 0.01f;
		if (TexelSize.X < 1.0f || TexelSize.Y < 1.0f)
		{
			return false;
		}
		return FMath::Abs((Max.X - Min.X) - TexelSize.X) > Tolerance || FMath::Abs((Max.Y - Min.Y) - TexelSize.Y) > Tolerance;
	}

	// The rows a stretched copy of the element covers, from Top to Bottom in the frame.
	void AddStretchedRows(TArray<FIntPoint>& OutRows, const FSlateDrawElement& Element, float Top, float Bottom, int32 Height)
	{
		// A row to spare on either side for SDL's rounding of the copy's rectangle.
		int32 TopRow = FMath::FloorToInt(Top) - 1;
		int32 BottomRow = FMath::CeilToInt(Bottom) + 1;
		if (Element.IsClipped())
		{
			TopRow = FMath::Max(TopRow, FMath::RoundToInt(Element.GetClippingRect().Top));
			BottomRow = FMath::Min(BottomRow, FMath::RoundToInt(Element.GetClippingRect().Bottom));
		}
		TopRow = FMath::Max(TopRow, 0);
		BottomRow = FMath::Min(BottomRow, Height);
		if (TopRow < BottomRow)
		{
			OutRows.Add(FIntPoint(TopRow, BottomRow));
		}
	}

	// SDL turns two triangles in a row that form an axis-aligned rectangle into a copy; the
	// rectangles of a list come as six indices each. Six, from First on, that name four corners
	// of their bounds over a stretched texture region count.
	void FindStretchedQuad(TArray<FIntPoint>& OutRows, const FSlateDrawElement& Element, const FSlateVertex* Vertices,
		const SlateIndex* Indices, int32 First, int32 NumVertices, const FVector2D& TextureSize, int32 Height)
	{
		// Cheapest first. SDL takes two triangles for a rectangle only if they share exactly two
		// indices (so the six indices after a rectangle's, which take one triangle of it and one
		// of the next, never are); most rectangles of a frame are plain fills, whose corners share
		// one texel, or copies at one texel a pixel.
		int32 Shared = 0;
		for (int32 Corner = First; Corner < First + 3; ++Corner)
		{
			Shared += Indices[Corner] == Indices[First + 3] || Indices[Corner] == Indices[First + 4] || Indices[Corner] == Indices[First + 5];
		}
		if (Shared != 2)
		{
			return;
		}
		FVector2D MinUV(FLT_MAX, FLT_MAX);
		FVector2D MaxUV(-FLT_MAX, -FLT_MAX);
		for (int32 Corner = First; Corner < First + 6; ++Corner)
		{
			if (Indices[Corner] >= SlateIndex(NumVertices))
			{
				return;
			}
			const FSlateVertex& Vertex = Vertices[Indices[Corner]];
			MinUV.X = FMath::Min(MinUV.X, Vertex.TexCoords[0]);
			MinUV.Y = FMath::Min(MinUV.Y, Vertex.TexCoords[1]);
			MaxUV.X = FMath::Max(MaxUV.X, Vertex.TexCoords[0]);
			MaxUV.Y = FMath::Max(MaxUV.Y, Vertex.TexCoords[1]);
		}
		const FVector2D TexelSize((MaxUV.X - MinUV.X) * TextureSize.X, (MaxUV.Y - MinUV.Y) * TextureSize.Y);
		if (TexelSize.X < 1.0f || TexelSize.Y < 1.0f)
		{
			return;
		}
		FVector2D Min(FLT_MAX, FLT_MAX);
		FVector2D Max(-FLT_MAX, -FLT_MAX);
		for (int32 Corner = First; Corner < First + 6; ++Corner)
		{
			const FVector2D& Position = Vertices[Indices[Corner]].Position;
			Min.X = FMath::Min(Min.X, Position.X);
			Min.Y = FMath::Min(Min.Y, Position.Y);
			Max.X = FMath::Max(Max.X, Position.X);
			Max.Y = FMath::Max(Max.Y, Position.Y);
		}
		if (!IsStretchedCopy(Min, Max, TexelSize))
		{
			return;
		}
		constexpr float CornerTolerance = 0.001f;
		for (int32 Corner = First; Corner < First + 6; ++Corner)
		{
			const FVector2D& Position = Vertices[Indices[Corner]].Position;
			if (!((FMath::Abs(Position.X - Min.X) < CornerTolerance || FMath::Abs(Position.X - Max.X) < CornerTolerance)
				&& (FMath::Abs(Position.Y - Min.Y) < CornerTolerance || FMath::Abs(Position.Y - Max.Y) < CornerTolerance)))
			{
				return;
			}
		}
		AddStretchedRows(OutRows, Element, Min.Y, Max.Y, Height);
	}
}

void FSlateSDLRenderer::BinTriangles(FSlateSDLRenderTarget& Target, const FSlateWindowElementList& ElementList, int32 Task) const
{
	const TArray<FSlateDrawElement>& Elements = ElementList.GetDrawElements();
	const int32* const ElementTriangles = Target.ElementTriangles.GetData();
	const int32 NumTriangles = ElementTriangles[Elements.Num()];
	const int32 NumTasks = Target.NumBinTasks;
	const bool bLastTask = Task + 1 == NumTasks;
	const int32 First = int32(int64(NumTriangles) * Task / NumTasks);
	const int32 End = int32(int64(NumTriangles) * (Task + 1) / NumTasks);
	const int32 Height = FMath::Max(Target.Size.Y, 1);
	FSlateSDLRenderTarget::FBinResult& Result = Target.BinResults[Task];
	TArray<FIntPoint>& StretchedRows = Result.StretchedRows;
	StretchedRows.Reset();
	// Where the task's triangles and boxes are, each weighed by its place in the frame.
	uint64 Signature = 0;

	// The task's elements: those whose triangles start in [First, End) (elements without any, as
	// boxes, count where they stand; the last task has those after the last triangle), and the one
	// holding triangle First if it starts before it.
	int32 ElementIndex = int32(std::lower_bound(ElementTriangles, ElementTriangles + Elements.Num() + 1, First) - ElementTriangles);
	if (ElementIndex > 0 && (ElementIndex > Elements.Num() || ElementTriangles[ElementIndex] > First))
	{
		--ElementIndex;
	}
	uint32* const Packed = Target.TriangleRows.GetData();
	for (; ElementIndex < Elements.Num() && (bLastTask || ElementTriangles[ElementIndex] < End); ++ElementIndex)
	{
		const FSlateDrawElement& Element = Elements[ElementIndex];
		switch (Element.GetElementType())
		{
		case FSlateDrawElement::EElementType::ET_Box:
		case FSlateDrawElement::EElementType::ET_Border:
		{
			const FVector2D Corner = Element.GetRenderTransform().TransformPoint(FVector2D(0.0f, 0.0f));
			const FVector2D OtherCorner = Element.GetRenderTransform().TransformPoint(Element.GetLocalSize());
			Signature += (uint64(uint32(FMath::RoundToInt(Corner.Y))) << 32 | uint32(FMath::RoundToInt(OtherCorner.Y)))
				* (uint64(ElementIndex) * 2 + 1);
			FindStretchedBox(StretchedRows, Element, Corner, OtherCorner, Height);
			break;
		}
		case FSlateDrawElement::EElementType::ET_CustomVerts:
		case FSlateDrawElement::EElementType::ET_Text:
		{
			const int32 ElementFirst = ElementTriangles[ElementIndex];
			const int32 ElementEnd = ElementTriangles[ElementIndex + 1];
			const int32 FromTriangle = FMath::Max(ElementFirst, First);
			const int32 ToTriangle = FMath::Min(ElementEnd, End);
			const FSlateVertex* Vertices = ElementList.GetElementVertices(Element);
			const SlateIndex* Indices = ElementList.GetElementIndices(Element);
			const SlateIndex NumVertices = SlateIndex(Element.GetNumVertices());
			const FSlateShaderResourceProxy* Proxy = Element.GetResourceHandle().GetResourceProxy();
			const FSlateTextureResource* Texture = Proxy ? dynamic_cast<const FSlateTextureResource*>(Proxy->Resource) : nullptr;
			const FVector2D TextureSize = Texture
				? FVector2D(float(Texture->GetWidth()) * Proxy->SizeUV.X, float(Texture->GetHeight()) * Proxy->SizeUV.Y)
				: FVector2D(0.0f, 0.0f);
			for (int32 Triangle = FromTriangle; Triangle < ToTriangle; ++Triangle)
			{
				const SlateIndex* Corners = Indices + (Triangle - ElementFirst) * 3;
				if (Texture && Triangle + 1 < ElementEnd)
				{
					FindStretchedQuad(StretchedRows, Element, Vertices, Indices, (Triangle - ElementFirst) * 3, NumVertices,
						TextureSize, Height);
				}
				if (Corners[0] >= NumVertices || Corners[1] >= NumVertices || Corners[2] >= NumVertices)
				{
					Packed[Triangle] = BadTriangle;
					continue;
				}
				// The rows from the one above the triangle's top to the one below its bottom, a pixel
				// to spare for SDL's rounding.
				const float Y0 = Vertices[Corners[0]].Position.Y;
				const float Y1 = Vertices[Corners[1]].Position.Y;
				const float Y2 = Vertices[Corners[2]].Position.Y;
				const float Top = FMath::Min(Y0, FMath::Min(Y1, Y2)) - 1.0f;
				const float Bottom = FMath::Max(Y0, FMath::Max(Y1, Y2)) + 1.0f;
				// Comparisons false for NaN leave such a triangle in every band, as one thread has it.
				if (Bottom < 0.0f || Top >= float(Height))
				{
					Packed[Triangle] = NoRows;
					continue;
				}
				const int32 TopRow = Top > 0.0f ? FMath::Min(int32(Top), Height - 1) : 0;
				const int32 BottomRow = Bottom < float(Height) ? FMath::Max(int32(Bottom), 0) : Height - 1;
				Packed[Triangle] = (uint32(TopRow) << 16) | uint32(BottomRow);
				Signature += (uint64(Packed[Triangle]) + 1) * (uint64(Triangle) * 2 + 1);
			}
			break;
		}
		default:
			break;
		}
	}
	Result.Signature = Signature;
}

void FSlateSDLRenderer::FindStretchedBox(TArray<FIntPoint>& OutRows, const FSlateDrawElement& Element, const FVector2D& Corner,
	const FVector2D& OtherCorner, int32 Height) const
{
	const FSlateBrush& Brush = Element.GetBrush();
	const FSlateShaderResourceProxy* Proxy = Brush.GetDrawType() != ESlateBrushDrawType::NoDrawType
		? Resources->FindProxyForBrush(Brush) : nullptr;
	const FSlateTextureResource* Texture = Proxy ? dynamic_cast<const FSlateTextureResource*>(Proxy->Resource) : nullptr;
	if (!Texture)
	{
		return;
	}
	const FVector2D Min(FMath::Min(Corner.X, OtherCorner.X), FMath::Min(Corner.Y, OtherCorner.Y));
	const FVector2D Max(FMath::Max(Corner.X, OtherCorner.X), FMath::Max(Corner.Y, OtherCorner.Y));
	const FVector2D TexelSize(float(Texture->GetWidth()) * Proxy->SizeUV.X, float(Texture->GetHeight()) * Proxy->SizeUV.Y);
	// A nine-slice box stretches some of its parts unless it is drawn at its texture's size.
	if (IsStretchedCopy(Min, Max, TexelSize))
	{
		AddStretchedRows(OutRows, Element, Min.Y, Max.Y, Height);
	}
}

FSlateSDLRenderer::FDrawTexture FSlateSDLRenderer::ResolveTexture(FSlateSDLRenderTarget& Target,
	FSlateSDLRenderTarget::FBand& Band, const FSlateShaderResourceProxy* Proxy)
{
	FDrawTexture Result;
	const FSlateTextureResource* Texture = Proxy ? dynamic_cast<const FSlateTextureResource*>(Proxy->Resource) : nullptr;
	if (!Texture)
	{
		return Result;
	}
	Result.Texture = Target.FindOrUploadTexture(Band, *Texture);
	if (Result.Texture)
	{
		Result.StartUV = Proxy->StartUV;
		Result.SizeUV = Proxy->SizeUV;
		Result.PixelSize = FVector2D(float(Texture->GetWidth()) * Proxy->SizeUV.X, float(Texture->GetHeight()) * Proxy->SizeUV.Y);
	}
	return Result;
}

void FSlateSDLRenderer::DrawBox(FSlateSDLRenderTarget& Target, FSlateSDLRenderTarget::FBand& Band,
	const FSlateDrawElement& Element)
{
	const FSlateBrush& Brush = Element.GetBrush();
	const ESlateBrushDrawType::Type DrawType = Brush.GetDrawType();
	if (DrawType == ESlateBrushDrawType::NoDrawType)
	{
		return;
	}
	const FDrawTexture Texture = ResolveTexture(Target, Band, Resources->FindProxyForBrush(Brush));
	const SDL_Color Color = ToSDLColor(Element.GetTint().ToFColor(true));
	const FVector2D Size = Element.GetLocalSize();
	const FMargin& Margin = Brush.GetMargin();
	const bool bBorder = Element.GetElementType() == FSlateDrawElement::EElementType::ET_Border
		|| DrawType == ESlateBrushDrawType::Border;
	const bool bSliced = bBorder
		|| (DrawType != ESlateBrushDrawType::Image
			&& (Margin.Left != 0.0f || Margin.Top != 0.0f || Margin.Right != 0.0f || Margin.Bottom != 0.0f));

	// A grid of 2 or 4 lines per axis: margins are fractions of the texture, so in local units
	// they are texture pixels under the inverse of the element's scale.
	float Xs[4];
	float Ys[4];
	float Us[4];
	float Vs[4];
	int32 NumLines = 2;
	if (bSliced)
	{
		const float InvScale = Element.GetScale() != 0.0f ? 1.0f / Element.GetScale() : 1.0f;
		const FVector2D MarginScale = Texture.PixelSize * InvScale;
		NumLines = 4;
		Xs[0] = 0.0f; Xs[1] = Margin.Left * MarginScale.X; Xs[2] = Size.X - Margin.Right * MarginScale.X; Xs[3] = Size.X;
		Ys[0] = 0.0f; Ys[1] = Margin.Top * MarginScale.Y; Ys[2] = Size.Y - Margin.Bottom * MarginScale.Y; Ys[3] = Size.Y;
		Us[0] = 0.0f; Us[1] = Margin.Left; Us[2] = 1.0f - Margin.Right; Us[3] = 1.0f;
		Vs[0] = 0.0f; Vs[1] = Margin.Top; Vs[2] = 1.0f - Margin.Bottom; Vs[3] = 1.0f;
	}
	else
	{
		Xs[0] = 0.0f; Xs[1] = Size.X;
		Ys[0] = 0.0f; Ys[1] = Size.Y;
		Us[0] = 0.0f; Us[1] = 1.0f;
		Vs[0] = 0.0f; Vs[1] = 1.0f;
	}

	Band.Vertices.Reset();
	Band.Indices.Reset();
	const FSlateRenderTransform& Transform = Element.GetRenderTransform();
	for (int32 Row = 0; Row < NumLines; ++Row)
	{
		for (int32 Column = 0; Column < NumLines; ++Column)
		{
			const FVector2D Position = Transform.TransformPoint(FVector2D(Xs[Column], Ys[Row]));
			SDL_Vertex& Vertex = Band.Vertices[Band.Vertices.AddUninitialized(1)];
			Vertex.position = SDL_FPoint{Position.X, Position.Y};
			Vertex.color = Color;
			Vertex.tex_coord = SDL_FPoint{Texture.StartUV.X + Us[Column] * Texture.SizeUV.X,
				Texture.StartUV.Y + Vs[Row] * Texture.SizeUV.Y};
		}
	}
	for (int32 Row = 0; Row + 1 < NumLines; ++Row)
	{
		for (int32 Column = 0; Column + 1 < NumLines; ++Column)
		{
			if (bBorder && Row == 1 && Column == 1)
			{
				// A border's centre stays empty.
				continue;
			}
			const int TopLeft = Row * NumLines + Column;
			const int TopRight = TopLeft + 1;
			const int BottomLeft = TopLeft + NumLines;
			const int BottomRight = BottomLeft + 1;
			const int Quad[6] = {TopLeft, TopRight, BottomRight, TopLeft, BottomRight, BottomLeft};
			Band.Indices.Append(Quad, 6);
		}
	}
	SDL_RenderGeometry(Band.Renderer, Texture.Texture, Band.Vertices.GetData(), Band.Vertices.Num(),
		Band.Indices.GetData(), Band.Indices.Num());
}

void FSlateSDLRenderer::DrawCustomVerts(FSlateSDLRenderTarget& Target, FSlateSDLRenderTarget::FBand& Band,
	const FSlateWindowElementList& ElementList, const FSlateDrawElement& Element)
{
	const int32 NumVertices = Element.GetNumVertices();
	// SDL draws whole triangles only.
	const int32 NumIndices = Element.GetNumIndices() - Element.GetNumIndices() % 3;
	if (NumVertices <= 0 || NumIndices <= 0)
	{
		return;
	}
	const FSlateVertex* SourceVertices = ElementList.GetElementVertices(Element);
	const SlateIndex* SourceIndices = ElementList.GetElementIndices(Element);

	// An element's indices often use a small part of its vertices (one command of a draw list that
	// shares the list's vertices): only the vertices from the lowest index to the highest are
	// converted, and the indices are counted from the lowest.
	SlateIndex LowestIndex = SourceIndices[0];
	SlateIndex HighestIndex = SourceIndices[0];
	for (int32 Index = 0; Index < NumIndices; ++Index)
	{
		const SlateIndex VertexIndex = SourceIndices[Index];
		if (VertexIndex >= SlateIndex(NumVertices))
		{
			UE_LOG(LogSlateRenderer, Error, TEXT("Custom vertex element skipped: index %u at %d is past its %d vertices"),
				VertexIndex, Index, NumVertices);
			return;
		}
		LowestIndex = FMath::Min(LowestIndex, VertexIndex);
		HighestIndex = FMath::Max(HighestIndex, VertexIndex);
	}
	const FDrawTexture Texture = ResolveTexture(Target, Band, Element.GetResourceHandle().GetResourceProxy());
	// Indices counted from the lowest, unless that is the first vertex (the first element of a
	// list), whose indices SDL takes as they are.
	static_assert(sizeof(SlateIndex) == sizeof(int), "SDL reads the indices as 32-bit words");
	const int* Indices = reinterpret_cast<const int*>(SourceIndices);
	if (LowestIndex > 0)
	{
		Band.Indices.SetNumUninitialized(NumIndices, false);
		for (int32 Index = 0; Index < NumIndices; ++Index)
		{
			Band.Indices[Index] = int(SourceIndices[Index] - LowestIndex);
		}
		Indices = Band.Indices.GetData();
	}
	RenderVertices(Band, Texture, SourceVertices + LowestIndex, int32(HighestIndex - LowestIndex) + 1, Indices, NumIndices);
}

void FSlateSDLRenderer::DrawCustomVertsInBand(FSlateSDLRenderTarget& Target, int32 BandIndex,
	const FSlateWindowElementList& ElementList, int32 ElementIndex)
{
	FSlateSDLRenderTarget::FBand& Band = Target.GetBand(BandIndex);
	const FSlateDrawElement& Element = ElementList.GetDrawElements()[ElementIndex];
	const SlateIndex* SourceIndices = ElementList.GetElementIndices(Element);
	const uint32* const Packed = Target.TriangleRows.GetData();
	const int32 FirstTriangle = Target.ElementTriangles[ElementIndex];
	const int32 EndTriangle = Target.ElementTriangles[ElementIndex + 1];
	const uint32 BandTop = uint32(Band.Top);
	const uint32 BandBottom = uint32(Band.Bottom);

	// The element's triangles that touch the band, in their order (so SDL pairs the same triangles
	// into rectangles as it does for the whole target), and the vertices they use.
	Band.Indices.Reset();
	SlateIndex LowestIndex = ~SlateIndex(0);
	SlateIndex HighestIndex = 0;
	for (int32 Triangle = FirstTriangle; Triangle < EndTriangle; ++Triangle)
	{
		const uint32 Rows = Packed[Triangle];
		if (Rows == BadTriangle)
		{
			if (BandIndex == 0)
			{
				UE_LOG(LogSlateRenderer, Error, TEXT("Custom vertex element skipped: triangle %d has an index past its %d vertices"),
					Triangle - FirstTriangle, Element.GetNumVertices());
			}
			return;
		}
		if ((Rows >> 16) < BandBottom && (Rows & 0xffffu) >= BandTop)
		{
			const SlateIndex* Corners = SourceIndices + (Triangle - FirstTriangle) * 3;
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				Band.Indices.Add(int(Corners[Corner]));
				LowestIndex = FMath::Min(LowestIndex, Corners[Corner]);
				HighestIndex = FMath::Max(HighestIndex, Corners[Corner]);
			}
		}
	}
	if (Band.Indices.Num() == 0)
	{
		return;
	}

	const FDrawTexture Texture = ResolveTexture(Target, Band, Element.GetResourceHandle().GetResourceProxy());
	if (LowestIndex > 0)
	{
		for (int& Corner : Band.Indices)
		{
			Corner -= int(LowestIndex);
		}
	}
	RenderVertices(Band, Texture, ElementList.GetElementVertices(Element) + LowestIndex, int32(HighestIndex - LowestIndex) + 1,
		Band.Indices.GetData(), Band.Indices.Num());
}

void FSlateSDLRenderer::RenderVertices(FSlateSDLRenderTarget::FBand& Band, const FDrawTexture& Texture,
	const FSlateVertex* Vertices, int32 NumVertices, const int* Indices, int32 NumIndices)
{
	// Positions and texture coordinates are read by SDL where they are; only the colours are
	// converted (SDL wants R, G, B, A bytes, a vertex holds B, G, R, A). A texture region that is
	// not the whole texture needs its coordinates mapped, so such vertices are converted whole.
	const bool bWholeTexture = !Texture.Texture
		|| (Texture.StartUV.X == 0.0f && Texture.StartUV.Y == 0.0f && Texture.SizeUV.X == 1.0f && Texture.SizeUV.Y == 1.0f);
	if (bWholeTexture)
	{
		Band.Colors.SetNumUninitialized(NumVertices, false);
		SDL_Color* const Colors = Band.Colors.GetData();
		for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
		{
			Colors[Vertex] = ToSDLColor(Vertices[Vertex].Color);
		}
		FSlateSDLGeometry::FBatch Batch;
		Batch.Renderer = Band.Renderer;
		Batch.Surface = Band.Surface;
		Batch.Clip = Band.Clip;
		Batch.Texture = Texture.Texture;
		Batch.Positions = &Vertices[0].Position.X;
		Batch.PositionStride = int(sizeof(FSlateVertex));
		Batch.Colors = Colors;
		Batch.TexCoords = &Vertices[0].TexCoords[0];
		Batch.TexCoordStride = int(sizeof(FSlateVertex));
		Batch.NumVertices = NumVertices;
		Batch.Indices = Indices;
		Batch.NumIndices = NumIndices;
		Batch.ClearRows = Band.ClearRows;
		Batch.bClearPending = &Band.bClearPending;
		FSlateSDLGeometry::Draw(Batch, Band.RunIndices);
		return;
	}
	Band.Vertices.SetNumUninitialized(NumVertices, false);
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		const FSlateVertex& Source = Vertices[Vertex];
		SDL_Vertex& Converted = Band.Vertices[Vertex];
		Converted.position = SDL_FPoint{Source.Position.X, Source.Position.Y};
		Converted.color = ToSDLColor(Source.Color);
		Converted.tex_coord = SDL_FPoint{Texture.StartUV.X + Source.TexCoords[0] * Texture.SizeUV.X,
			Texture.StartUV.Y + Source.TexCoords[1] * Texture.SizeUV.Y};
	}
	FSlateSDLGeometry::FinishClear(*Band.Surface, Band.ClearRows, Band.bClearPending);
	SDL_RenderGeometry(Band.Renderer, Texture.Texture, Band.Vertices.GetData(), NumVertices, Indices, NumIndices);
}
