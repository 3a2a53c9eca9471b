// Brushes and resource handles: handles stay valid while their shared data holds a proxy, and a
// brush asks the running application's renderer again once its cached handle went invalid.
#include "Application/SlateApplicationBase.h"
#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Rendering/SlateShaderResource.h"
#include "Styling/SlateBrush.h"
#include "Styling/WidgetStyle.h"

#include <gtest/gtest.h>

class UObject;

namespace
{
	class FCountingRenderer : public FSlateRenderer
	{
	public:
		bool Initialize() override { return true; }
		void Destroy() override {}
		void CreateViewport(const TSharedRef<SWindow>) override {}
		void OnWindowDestroyed(const TSharedRef<SWindow>&) override {}
		FSlateDrawBuffer& GetDrawBuffer() override { return Buffer; }
		void DrawWindows(FSlateDrawBuffer&) override {}

		FSlateResourceHandle GetResourceHandle(const FSlateBrush& Brush) override
		{
			// The count tells a reused cached handle from a new request, which the returned handle
			// alone would not show.
			++Lookups;
			// Each lookup makes new shared data, so a brush that asks after a release gets a live
			// handle again.
			Shared = MakeShared<FSlateSharedHandleData>(&Proxy);
			return FSlateResourceHandle(Shared);
		}

		void ReleaseDynamicResource(const FSlateBrush&) override
		{
			// Every handle handed out sees the release through the shared data.
			if (Shared.IsValid())
			{
				// The brush is not told of the release; it finds its cached handle invalid the
				// next time it looks.
				Shared->Proxy = nullptr;
			}
		}

		FSlateDrawBuffer Buffer;
		// Handles point to this member, so the renderer has to outlive their use.
		FSlateShaderResourceProxy Proxy;
		TSharedPtr<FSlateSharedHandleData> Shared;
		int32 Lookups = 0;
	};

	class FTestApplication : public FSlateApplicationBase
	{
	public:
		explicit FTestApplication(const TSharedRef<FSlateRenderer>& InRenderer)
		{
			// The renderer is set before the application becomes the current one, so whoever finds
			// the application finds a renderer too.
			Renderer = InRenderer;
			SetCurrentApplication(this);
		}
		// Without this the global pointer would dangle after the test, and the test that expects
		// no application would fail.
		~FTestApplication() override { SetCurrentApplication(nullptr); }

		// An unset optional means no focus; the queries below likewise answer as if nothing were
		// focused, hovered or captured.
		TOptional<EFocusCause> HasUserFocus(const SWidget*, int32) const override { return TOptional<EFocusCause>(); }
		TOptional<EFocusCause> HasAnyUserFocus(const SWidget*) const override { return TOptional<EFocusCause>(); }
		bool HasFocusedDescendants(const SWidget*) const override { return false; }
		bool HasUserFocusedDescendants(const SWidget*, int32) const override { return false; }
		bool IsWidgetDirectlyHovered(const SWidget*) const override { return false; }
		bool DoesWidgetHaveMouseCapture(const SWidget*) const override { return false; }
		bool DoesWidgetHaveMouseCaptureByUser(const SWidget*, int32, TOptional<int32>) const override { return false; }
		double GetCurrentTime() const override { return 0.0; }
		float GetDeltaTime() const override { return 0.0f; }
		FVector2D GetCursorPos() const override { return FVector2D(0.0f, 0.0f); }
	};

	// No object lives at the address, so the pointer may be stored and compared but must not be
	// dereferenced.
	UObject* FakeObject(uintptr_t Address) { return reinterpret_cast<UObject*>(Address); }
}

TEST(SlateResourceHandle, ValidExactlyWhileTheSharedDataHoldsAProxy)
{
	FSlateShaderResourceProxy Proxy;
	const TSharedRef<FSlateSharedHandleData> Data = MakeShared<FSlateSharedHandleData>(&Proxy);
	const FSlateResourceHandle Handle(Data);
	// The copy shares the data and does not take the proxy pointer for itself, which is what lets
	// the release below reach it.
	const FSlateResourceHandle Copy = Handle;

	EXPECT_FALSE(FSlateResourceHandle().IsValid());
	EXPECT_EQ(FSlateResourceHandle().GetResourceProxy(), nullptr);
	EXPECT_TRUE(Copy.IsValid());
	EXPECT_EQ(Copy.GetResourceProxy(), &Proxy);

	Data->Proxy = nullptr;
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_FALSE(Copy.IsValid()) << "every copy sees the release";
}

TEST(SlateBrush, RenderingResourceIsFetchedAgainOnceTheCachedHandleWentInvalid)
{
	const TSharedRef<FCountingRenderer> Renderer = MakeShared<FCountingRenderer>();
	// Registers itself on construction; without it the brush would have no renderer to ask.
	FTestApplication Application(Renderer);
	FSlateBrush Brush;
	Brush.SetResourceObject(FakeObject(0x1000));

	EXPECT_TRUE(Brush.GetRenderingResource().IsValid());
	// The second call must be answered from the brush's cache, leaving the count at one.
	EXPECT_TRUE(Brush.GetRenderingResource().IsValid());
	EXPECT_EQ(Renderer->Lookups, 1) << "a valid cached handle is reused";

	Renderer->ReleaseDynamicResource(Brush);
	// Reading the cached handle triggers no lookup, so it shows the invalid state before the next
	// call fetches a new handle.
	EXPECT_FALSE(Brush.GetCachedRenderingResource().IsValid());
	EXPECT_TRUE(Brush.GetRenderingResource().IsValid());
	EXPECT_EQ(Renderer->Lookups, 2);

	Brush.SetResourceObject(FakeObject(0x2000));
	// The old handle would still be valid here, as nothing released it. It has to be dropped all
	// the same, or the brush would draw the previous object.
	EXPECT_FALSE(Brush.GetCachedRenderingResource().IsValid()) << "a new object drops the old object's handle";
	EXPECT_EQ(Brush.GetResourceObject(), FakeObject(0x2000));
	EXPECT_TRUE(Brush.HasUObject());
}

TEST(SlateBrush, WithoutAnApplicationTheHandleStaysNull)
{
	FSlateBrush Brush;
	// A precondition: it holds because the test application unregisters itself in its destructor.
	EXPECT_FALSE(FSlateApplicationBase::IsInitialized());
	EXPECT_FALSE(Brush.GetRenderingResource().IsValid());
}

TEST(SlateBrush, DerivedBrushesDescribeTheirDrawing)
{
	const FSlateNoResource NoResource(FVector2D(0.0f, 0.0f));
	EXPECT_EQ(NoResource.GetDrawType(), ESlateBrushDrawType::NoDrawType);
	EXPECT_EQ(NoResource.GetImageSize(), FVector2D(0.0f, 0.0f));
	EXPECT_FALSE(NoResource.HasUObject());

	// The margin is left, top, right, bottom, so only the right and bottom sides are non-zero.
	const FSlateBorderBrush Border(FName(TEXT("Frame")), FMargin(0.0f, 0.0f, 1.0f, 1.0f), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_EQ(Border.GetDrawType(), ESlateBrushDrawType::Border);
	EXPECT_EQ(Border.GetImageType(), ESlateBrushImageType::FullColor);
	EXPECT_EQ(Border.GetMargin(), FMargin(0.0f, 0.0f, 1.0f, 1.0f));

	// Assigning a derived brush to a brush takes its look (the texture slots reset this way).
	FSlateBrush Slot;
	Slot.SetResourceObject(FakeObject(0x3000));
	// Only the base part is copied, so the base class must hold everything that makes up the look.
	// The resource object set above is replaced by null.
	Slot = NoResource;
	EXPECT_EQ(Slot.GetDrawType(), ESlateBrushDrawType::NoDrawType);
	EXPECT_EQ(Slot.GetResourceObject(), nullptr);
	EXPECT_TRUE(Slot == NoResource);
}

TEST(SlateBrush, TintCombinesTheBrushColourWithTheStyleTint)
{
	FSlateBrush Brush;
	Brush.TintColor = FSlateColor(FLinearColor(0.5f, 1.0f, 1.0f, 1.0f));
	FWidgetStyle Style;
	Style.BlendColorAndOpacityTint(FLinearColor(1.0f, 1.0f, 1.0f, 0.5f));

	// The colours multiply by component: red 0.5 * 1 = 0.5 and alpha 1 * 0.5 = 0.5.
	const FLinearColor Tint = Brush.GetTint(Style);
	EXPECT_FLOAT_EQ(Tint.R, 0.5f);
	EXPECT_FLOAT_EQ(Tint.A, 0.5f);

	// The brush now has no colour of its own and takes the style's foreground; pure green makes
	// the source plain in the red and green checks.
	Brush.TintColor = FSlateColor::UseForeground();
	Style.SetForegroundColor(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_FLOAT_EQ(Brush.GetTint(Style).R, 0.0f);
	EXPECT_FLOAT_EQ(Brush.GetTint(Style).G, 1.0f);
}
