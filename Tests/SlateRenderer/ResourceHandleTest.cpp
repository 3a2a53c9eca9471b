// Resource handles: which brushes get one, textures of resource objects, and releasing them.
#include "RendererTestHelpers.h"

#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Layout/PaintGeometry.h"
#include "Engine/Texture2D.h"
#include "RenderingThread.h"
#include "RHI.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Checks which brushes get a valid resource handle, that handles of one object share a texture
	// and a proxy, and that releasing, removing or destroying a resource ends the validity of
	// handles already given out. The fixture's resolver turns one object into Texture and counts
	// its calls, so a test can tell a remembered answer from a new lookup. The drawing tests put
	// elements into List, call Draw and read colours back with Probe. List keeps its elements
	// between draws, so an element can be drawn again after its resource has changed.
	class ResourceHandleTest : public FRendererTestBase
	{
	protected:
		ResourceHandleTest()
		{
			ResolvedObject = NewObject<UObject>();
			OtherObject = NewObject<UObject>();
			// The resolver reads the members through this and gives out the address of Texture, so
			// it may be called only while the fixture lives. Null is its answer for an object it
			// cannot turn into a texture.
			Renderer.SetResourceObjectResolver([this](UObject* Object) -> FSlateTextureResource*
			{
				++ResolveCount;
				return Object == ResolvedObject ? &Texture : nullptr;
			});
		}

		// An object the resolver turns into Texture, and one it does not know.
		UObject* ResolvedObject = nullptr;
		UObject* OtherObject = nullptr;
		FTestTexture Texture{1, 1, FColor(0, 0, 255)};
		// Counts requests for unknown objects too, because the increment comes before the
		// comparison.
		int32 ResolveCount = 0;
	};

	// A B8G8R8A8 engine texture of one colour, with its render resource made and filled.
	UTexture2D* MakeEngineTexture(int32 Width, int32 Height, const FColor& Color)
	{
		UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8);
		TArray<uint8>& Mip = Texture->GetMipData();
		// A pixel is stored as blue, green, red, alpha: FColor(255, 0, 0) becomes the bytes 0, 0,
		// 255, 255. The bound on Index + 3 keeps the last write of a step inside the data.
		for (int32 Index = 0; Index + 3 < Mip.Num(); Index += 4)
		{
			Mip[Index] = Color.B;
			Mip[Index + 1] = Color.G;
			Mip[Index + 2] = Color.R;
			Mip[Index + 3] = Color.A;
		}
		// The render resource is set up on the rendering thread. The flush waits for it, so
		// callers can draw with the texture at once.
		Texture->UpdateResource();
		FlushRenderingCommands();
		return Texture;
	}
}

TEST_F(ResourceHandleTest, HandlesExistForDrawableBrushesOnly)
{
	struct FCase
	{
		const char* What;
		FSlateBrush Brush;
		bool bValid;
	};
	FSlateBrush NotATexture;
	NotATexture.SetResourceObject(OtherObject);
	UTexture2D* EngineTexture = MakeEngineTexture(2, 2, FColor::White);
	// Copying into the FSlateBrush member keeps just the base part of a colour or image brush, so
	// the renderer has to decide from the brush's data, not from its C++ type.
	const FCase Cases[] = {
		{"no resource", FSlateNoResource(), false},
		{"unknown name (plain white)", FSlateImageBrush(FName(TEXT("Unknown")), FVector2D(4.0f, 4.0f)), true},
		{"colour brush (plain white)", FSlateColorBrush(FLinearColor::Red), true},
		{"object the resolver knows", FSlateImageBrush(ResolvedObject, FVector2D(4.0f, 4.0f)), true},
		{"engine texture", FSlateImageBrush(EngineTexture, FVector2D(4.0f, 4.0f)), true},
		{"object that is no texture", NotATexture, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Renderer.GetResourceHandle(Case.Brush).IsValid(), Case.bValid) << Case.What;
	}
}

TEST_F(ResourceHandleTest, HandlesOfOneObjectShareTheTextureAndItsProxy)
{
	const FSlateImageBrush Brush(ResolvedObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle First = Renderer.GetResourceHandle(Brush);
	const FSlateResourceHandle Second = Renderer.GetResourceHandle(Brush);

	EXPECT_EQ(First, Second);
	ASSERT_NE(First.GetResourceProxy(), nullptr);
	EXPECT_EQ(First.GetResourceProxy()->Resource, &Texture);
	EXPECT_EQ(First.GetResourceProxy()->ActualSize, FIntPoint(1, 1));
	// Two requests but one resolver call: the second handle comes from what the renderer kept of
	// the first.
	EXPECT_EQ(ResolveCount, 1);
}

TEST_F(ResourceHandleTest, ResolvedObjectIsDrawnThroughItsHandleAndItsBrush)
{
	const FSlateImageBrush Brush(ResolvedObject, FVector2D(4.0f, 4.0f));
	// The quad fills the left half and the box the right half, meeting at x = 32, so the probes at
	// 16 and 48 fall in the middle of each.
	AddQuad(Renderer.GetResourceHandle(Brush), 0.0f, 0.0f, 32.0f, 64.0f);
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(32.0f, 0.0f), FVector2D(32.0f, 64.0f), 1.0f), &Brush,
		ESlateDrawEffect::None, FLinearColor(1.0f, 0.0f, 1.0f));
	Draw();

	EXPECT_EQ(Probe(16, 32), FColor(0, 0, 255)) << "custom vertices with the handle";
	// The tint multiplies the texel: magenta (1, 0, 1) times blue (0, 0, 1) is blue. A box drawn
	// without its texture would come out magenta.
	EXPECT_EQ(Probe(48, 32), FColor(0, 0, 255)) << "box of the brush: blue texel under a magenta tint";
}

TEST_F(ResourceHandleTest, ReleasedResourceInvalidatesItsHandlesAndIsMadeAgainOnRequest)
{
	const FSlateImageBrush Brush(ResolvedObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle Old = Renderer.GetResourceHandle(Brush);
	AddQuad(Old, 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();
	ASSERT_EQ(Texture.ReadCount, 1);

	Renderer.ReleaseDynamicResource(Brush);
	// The release is given the brush, not the handle, so Old can learn of it only through state it
	// shares with the renderer.
	EXPECT_FALSE(Old.IsValid());
	EXPECT_EQ(Old.GetResourceProxy(), nullptr);

	// The element made with the old handle now draws untextured.
	Draw();
	EXPECT_EQ(Probe(32, 32), FColor(255, 255, 255));

	const FSlateResourceHandle Renewed = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Renewed.IsValid());
	// An invalidated handle is not revived. The new request asks the resolver a second time and
	// yields a handle that compares unequal to the old one.
	EXPECT_NE(Renewed, Old);
	EXPECT_EQ(ResolveCount, 2);

	// Without the reset the quad of the old handle would stay in the list and be drawn along with
	// the new one.
	List.ResetElementList();
	AddQuad(Renewed, 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();
	EXPECT_EQ(Probe(32, 32), FColor(0, 0, 255));
	EXPECT_EQ(Texture.ReadCount, 2) << "the released texture is uploaded afresh";
}

TEST_F(ResourceHandleTest, RemovedNamedResourceInvalidatesItsHandles)
{
	FTestTexture Named(1, 1, FColor(0, 255, 0));
	Renderer.AddNamedResource(FName(TEXT("Named")), &Named);
	FSlateBrush Brush;
	Brush.SetResourceName(FName(TEXT("Named")));
	const FSlateResourceHandle Handle = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Handle.IsValid());

	Renderer.RemoveNamedResource(FName(TEXT("Named")));
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(ResourceHandleTest, DestroyedRendererLeavesNoHandleValid)
{
	const FSlateImageBrush Brush(ResolvedObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle Handle = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Handle.IsValid());

	// The handle is still held when the renderer lets go of its resources, and has to report that
	// itself.
	Renderer.Destroy();
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(ResourceHandleTest, EngineTextureIsDrawnFromItsRenderResourceAndFollowsItsUpdates)
{
	UTexture2D* EngineTexture = MakeEngineTexture(4, 4, FColor(255, 0, 0));
	const FSlateImageBrush Brush(EngineTexture, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle Handle = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Handle.IsValid());
	EXPECT_EQ(Handle.GetResourceProxy()->ActualSize, FIntPoint(4, 4));
	// Four texels over 64 pixels make 16 pixels a texel: the probe at (4, 4) lies in the top-left
	// texel, the one at (48, 48) in texel (3, 3).
	AddQuad(Handle, 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();
	EXPECT_EQ(Probe(32, 32), FColor(255, 0, 0));

	// New pixels for the top-left texel, through the rendering thread as the engine uploads them.
	static uint8 Green[4] = {0, 255, 0, 255};
	// Region and pixels are read on the rendering thread, possibly after the call below has
	// returned. Static storage keeps both alive until then.
	static const FUpdateTextureRegion2D Region(0, 0, 0, 0, 1, 1);
	// Mip 0, one region of one texel, with a source pitch of 4 bytes and 4 bytes per pixel.
	EngineTexture->UpdateTextureRegions(0, 1, &Region, 4, 4, Green);
	FlushRenderingCommands();
	Draw();
	EXPECT_EQ(Probe(4, 4), FColor(0, 255, 0));
	EXPECT_EQ(Probe(48, 48), FColor(255, 0, 0));

	// A new render resource starts its revisions over; it is still uploaded.
	for (int32 Index = 0; Index < EngineTexture->GetMipData().Num(); Index += 4)
	{
		// The first byte is blue, so 255, 0, 0 turns the red texture blue. Alpha keeps the value
		// it was created with.
		EngineTexture->GetMipData()[Index] = 255;
		EngineTexture->GetMipData()[Index + 1] = 0;
		EngineTexture->GetMipData()[Index + 2] = 0;
	}
	// Neither the handle nor the quad is made again: the next draw has to find the new render
	// resource through the old ones.
	EngineTexture->UpdateResource();
	FlushRenderingCommands();
	Draw();
	EXPECT_EQ(Probe(48, 48), FColor(0, 0, 255));
}
