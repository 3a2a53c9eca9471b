// Resource handles: which brushes get one, textures of resource objects, and releasing them.
#include "RendererTestHelpers.h"

#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Layout/PaintGeometry.h"

namespace
{
	// The renderer never looks inside resource objects; the resolver maps these stand-ins.
	alignas(16) char TextureObjectStorage[16];
	alignas(16) char OtherObjectStorage[16];
	UObject* const TextureObject = reinterpret_cast<UObject*>(&TextureObjectStorage);
	UObject* const OtherObject = reinterpret_cast<UObject*>(&OtherObjectStorage);

	class ResourceHandleTest : public FRendererTestBase
	{
	protected:
		ResourceHandleTest()
		{
			Renderer.SetResourceObjectResolver([this](UObject* Object) -> FSlateTextureResource*
			{
				++ResolveCount;
				return Object == TextureObject ? &Texture : nullptr;
			});
		}

		FTestTexture Texture{1, 1, FColor(0, 0, 255)};
		int32 ResolveCount = 0;
	};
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
	const FCase Cases[] = {
		{"no resource", FSlateNoResource(), false},
		{"unknown name (plain white)", FSlateImageBrush(FName(TEXT("Unknown")), FVector2D(4.0f, 4.0f)), true},
		{"colour brush (plain white)", FSlateColorBrush(FLinearColor::Red), true},
		{"texture object", FSlateImageBrush(TextureObject, FVector2D(4.0f, 4.0f)), true},
		{"object that is no texture", NotATexture, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Renderer.GetResourceHandle(Case.Brush).IsValid(), Case.bValid) << Case.What;
	}
}

TEST_F(ResourceHandleTest, HandlesOfOneObjectShareTheTextureAndItsProxy)
{
	const FSlateImageBrush Brush(TextureObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle First = Renderer.GetResourceHandle(Brush);
	const FSlateResourceHandle Second = Renderer.GetResourceHandle(Brush);

	EXPECT_EQ(First, Second);
	ASSERT_NE(First.GetResourceProxy(), nullptr);
	EXPECT_EQ(First.GetResourceProxy()->Resource, &Texture);
	EXPECT_EQ(First.GetResourceProxy()->ActualSize, FIntPoint(1, 1));
	EXPECT_EQ(ResolveCount, 1);
}

TEST_F(ResourceHandleTest, TextureObjectIsDrawnThroughItsHandleAndItsBrush)
{
	const FSlateImageBrush Brush(TextureObject, FVector2D(4.0f, 4.0f));
	AddQuad(Renderer.GetResourceHandle(Brush), 0.0f, 0.0f, 32.0f, 64.0f);
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(32.0f, 0.0f), FVector2D(32.0f, 64.0f), 1.0f), &Brush,
		ESlateDrawEffect::None, FLinearColor(1.0f, 0.0f, 1.0f));
	Draw();

	EXPECT_EQ(Probe(16, 32), FColor(0, 0, 255)) << "custom vertices with the handle";
	EXPECT_EQ(Probe(48, 32), FColor(0, 0, 255)) << "box of the brush: blue texel under a magenta tint";
}

TEST_F(ResourceHandleTest, ReleasedResourceInvalidatesItsHandlesAndIsMadeAgainOnRequest)
{
	const FSlateImageBrush Brush(TextureObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle Old = Renderer.GetResourceHandle(Brush);
	AddQuad(Old, 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();
	ASSERT_EQ(Texture.ReadCount, 1);

	Renderer.ReleaseDynamicResource(Brush);
	EXPECT_FALSE(Old.IsValid());
	EXPECT_EQ(Old.GetResourceProxy(), nullptr);

	// The element made with the old handle now draws untextured.
	Draw();
	EXPECT_EQ(Probe(32, 32), FColor(255, 255, 255));

	const FSlateResourceHandle Renewed = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Renewed.IsValid());
	EXPECT_NE(Renewed, Old);
	EXPECT_EQ(ResolveCount, 2);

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
	const FSlateImageBrush Brush(TextureObject, FVector2D(4.0f, 4.0f));
	const FSlateResourceHandle Handle = Renderer.GetResourceHandle(Brush);
	ASSERT_TRUE(Handle.IsValid());

	Renderer.Destroy();
	EXPECT_FALSE(Handle.IsValid());
}
