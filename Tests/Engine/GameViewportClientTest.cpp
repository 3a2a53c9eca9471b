/*
 * Checks how a game viewport client stacks the widgets laid over the game, what it reports before
 * and after its viewport is created, and that adding content too early ends the process. The tests
 * drive the client directly, without starting an engine or a Slate application themselves.
 * Stacking is read back from the widget tree: a helper walks from the viewport widget down to its
 * overlay and returns the children's addresses, which are compared with the widgets the test still
 * holds.
 */
#include "Engine/GameViewportClient.h"
#include "Slate/SceneViewport.h"
#include "UObject/Class.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"

#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Has no content or state, so a test tells its instances apart by address alone.
	class SMarkerWidget : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SMarkerWidget) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) {}

		virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
			FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
		{
			// Nothing is drawn, so the incoming layer is handed back unchanged.
			return LayerId;
		}
		virtual FVector2D ComputeDesiredSize(float) const override { return FVector2D(1.0f, 1.0f); }
	};

	// Needs CreateGameViewport to have run, since the viewport widget is null before it. The
	// returned raw pointers keep nothing alive.
	std::vector<SWidget*> OverlayOrder(const UGameViewportClient* Viewport)
	{
		std::vector<SWidget*> Order;
		// The overlay sits under the UI scale's DPI scaler.
		TSharedPtr<SViewport> Widget = Viewport->GetGameViewportWidget();
		TSharedRef<SWidget> Overlay = Widget->GetContent();
		// Steps through single-child wrappers, however many there are. The type is tested first,
		// so an overlay holding just one widget still ends the walk.
		while (Overlay->GetTypeAsString() != TEXT("SOverlay") && Overlay->GetChildren()->Num() == 1)
		{
			Overlay = Overlay->GetChildren()->GetChildAt(0);
		}
		FChildren* Children = Overlay->GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			Order.push_back(&*Children->GetChildAt(Index));
		}
		return Order;
	}
}

TEST(GameViewportClientTest, WidgetContentIsOrderedByZOrderAndRemovedAgain)
{
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
	Viewport->CreateGameViewport(FIntPoint(320, 200));
	TSharedRef<SWidget> Top = SNew(SMarkerWidget);
	TSharedRef<SWidget> Bottom = SNew(SMarkerWidget);
	TSharedRef<SWidget> Middle = SNew(SMarkerWidget);
	TSharedRef<SWidget> MiddleLater = SNew(SMarkerWidget);

	// Added out of order, with two widgets sharing 10, so neither insertion order nor an unstable
	// sort gives the expected -5, 10, 10, 10000.
	Viewport->AddViewportWidgetContent(Top, 10000);
	Viewport->AddViewportWidgetContent(Bottom, -5);
	Viewport->AddViewportWidgetContent(Middle, 10);
	Viewport->AddViewportWidgetContent(MiddleLater, 10);

	EXPECT_EQ(OverlayOrder(Viewport), (std::vector<SWidget*>{&*Bottom, &*Middle, &*MiddleLater, &*Top}));

	// Its neighbour has the same order 10 and must stay, so removal has to go by widget.
	Viewport->RemoveViewportWidgetContent(Middle);
	EXPECT_EQ(OverlayOrder(Viewport), (std::vector<SWidget*>{&*Bottom, &*MiddleLater, &*Top}));
	Viewport->RemoveViewportWidgetContent(Top);
	Viewport->RemoveViewportWidgetContent(Bottom);
	Viewport->RemoveViewportWidgetContent(MiddleLater);
	EXPECT_TRUE(OverlayOrder(Viewport).empty());
}

TEST(GameViewportClientTest, ViewportSizeAndWidgetComeFromTheCreatedViewport)
{
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
	// Starts at -1 so that the zero expected below must have been written by the call.
	FVector2D Size(-1.0f, -1.0f);
	Viewport->GetViewportSize(Size);
	EXPECT_EQ(Size, FVector2D::ZeroVector);
	EXPECT_FALSE(Viewport->GetGameViewportWidget().IsValid());

	Viewport->CreateGameViewport(FIntPoint(1024, 768));
	Viewport->GetViewportSize(Size);
	EXPECT_EQ(Size, FVector2D(1024.0f, 768.0f));
	ASSERT_TRUE(Viewport->GetGameViewportWidget().IsValid());
	EXPECT_EQ(Viewport->GetViewport()->GetClient(), Viewport);
	EXPECT_EQ(Viewport->GetGameViewportWidget()->GetViewportInterface().Pin().Get(),
		static_cast<ISlateViewport*>(Viewport->GetGameViewport()));
	EXPECT_TRUE(Viewport->GetViewport()->IsForegroundWindow()) << "without Slate the only viewport is in front";
}

TEST(GameViewportClientDeathTest, AddingContentBeforeTheViewportExistsIsFatal)
{
	// The explicit name lets the expected message identify this object. EXPECT_DEATH runs the call
	// in a child process, so the test program itself survives.
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>(nullptr, UGameViewportClient::StaticClass(), TEXT("NoViewportYet"));
	EXPECT_DEATH(Viewport->AddViewportWidgetContent(SNew(SMarkerWidget), 1), "NoViewportYet: AddViewportWidgetContent before the viewport was made");
}
