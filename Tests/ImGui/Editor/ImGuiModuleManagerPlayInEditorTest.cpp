// The module manager started while the editor plays in editor: the walk over the viewports at its
// construction finds every instance's viewport, each gets its own layout widget and context, and
// the textures are made once.
#include "Editor/ImGuiPlayInEditorTest.h"

#include "TextureManager.h"
#include "Widgets/SImGuiLayout.h"
#include "Widgets/SImGuiWidget.h"
#include "Widgets/SViewport.h"

#include "Engine/Texture2D.h"
#include "UObject/UObjectIterator.h"

namespace
{
	class ImGuiModuleManagerPlayInEditorTest : public FImGuiPlayInEditorTest
	{
	protected:
		static int32 RootedTextureCount()
		{
			int32 Count = 0;
			for (TObjectIterator<UTexture2D> It; It; ++It)
			{
				Count += It->IsRooted() ? 1 : 0;
			}
			return Count;
		}

		static TSharedPtr<SImGuiWidget> FindImGuiWidget(UGameViewportClient* Viewport)
		{
			TArray<TSharedRef<SWidget>> Pending;
			Pending.Add(Viewport->GetGameViewportWidget().ToSharedRef());
			while (Pending.Num() > 0)
			{
				const TSharedRef<SWidget> Widget = Pending.Pop();
				if (Widget->GetTypeAsString() == TEXT("SImGuiWidget"))
				{
					return StaticCastSharedRef<SImGuiWidget>(Widget);
				}
				FChildren* Children = Widget->GetChildren();
				for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
				{
					Pending.Add(Children->GetChildAt(Index));
				}
			}
			return nullptr;
		}
	};
}

TEST_F(ImGuiModuleManagerPlayInEditorTest, StartedDuringASessionOfTwoClientsItPlacesAWidgetInEach)
{
	StartSession(2);
	Frame();
	const int32 TexturesBefore = RootedTextureCount();
	FImGuiModuleManager& ModuleManager = StartPlugin();
	FTextureManager& Textures = ModuleManager.GetTextureManager();
	const TextureIndex FontAtlas = Textures.FindTextureIndex(FName(TEXT("ImGuiModule_FontAtlas")));
	ASSERT_NE(FontAtlas, INDEX_NONE) << "made at the first placement";
	Frame(2);

	for (int32 Instance = 0; Instance < 2; ++Instance)
	{
		SCOPED_TRACE(Instance);
		TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget(Viewport(Instance));
		ASSERT_TRUE(Widget.IsValid());
		EXPECT_EQ(Widget->GetContextIndex(), Instance);
		EXPECT_NE(Context(Instance), nullptr);
	}
	EXPECT_EQ(Textures.FindTextureIndex(FName(TEXT("ImGuiModule_FontAtlas"))), FontAtlas) << "made once";
	EXPECT_EQ(RootedTextureCount(), TexturesBefore + 3) << "fallback, plain and font atlas, once";

	// Each instance's demo controls are drawn over its own viewport.
	ModuleManager.GetProperties().SetShowDemo(true);
	Frame(3);
	for (int32 Instance = 0; Instance < 2; ++Instance)
	{
		SCOPED_TRACE(Instance);
		EXPECT_GT(Context(Instance)->GetDrawLists().Num(), 0);
	}
}

TEST_F(ImGuiModuleManagerPlayInEditorTest, WindowOpeningUnderAStillPointerGivesItsImGuiThePointersPlace)
{
	// Input mode is on before the session: the new instance's ImGui takes input at once.
	FImGuiModuleManager& ModuleManager = StartPlugin();
	ModuleManager.GetProperties().SetInputEnabled(true);
	Frame();
	// The pointer rests where the instance's window opens, and does not move again.
	App().SetCursorPos(FVector2D(150.0f, 100.0f));
	StartSession(1);
	Frame(3);

	const FVector2D WindowOrigin = Viewport(0)->GetWindow()->GetPositionInScreen();
	const FVector2D Expected = FVector2D(150.0f, 100.0f) - WindowOrigin - FVector2D(1.0f, 1.0f);
	ASSERT_GT(Expected.X, 0.0f) << "the pointer is inside the window";
	ASSERT_GT(Expected.Y, 0.0f);
	// The layout places ImGui's canvas a pixel right of and below the viewport's corner.
	EXPECT_NEAR(IO(0).MousePos.x, Expected.X, 1e-3f);
	EXPECT_NEAR(IO(0).MousePos.y, Expected.Y, 1e-3f);
}
