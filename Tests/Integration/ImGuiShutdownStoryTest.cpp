// Story: the end of a run, in the engine's order. An editor with two Play-In-Editor instances,
// ImGui's widgets in both viewports and the game's texture registered with the plugin, is ended by
// the host: Slate shuts down first, then the modules, so the plugin and the game module shut down
// with Slate already gone; nothing of theirs outlives the run (no widget, no texture), and the
// sanitizer build watches the memory on the way.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include "Engine/Texture2D.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
	void CollectImGuiWidgets(const TSharedRef<SWidget>& Widget, TArray<TWeakPtr<SWidget>>& OutWidgets)
	{
		if (Widget->GetType() == TEXT("SImGuiWidget"))
		{
			OutWidgets.Add(Widget);
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			CollectImGuiWidgets(Children->GetChildAt(Index), OutWidgets);
		}
	}
}

TEST(ImGuiShutdownStory, PluginAndGameShutDownAfterSlateWithWidgetsPlacedAndTexturesRegistered)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=2", "-ResX=320", "-ResY=240"}))
		{
			return;
		}
		Run.Frames(3);
		TArray<TWeakPtr<SWidget>> Widgets;
		for (const char* Context : {"PIEContext0", "PIEContext1"})
		{
			EXPECT_GE(Run.Draw(Context).TextureCommands, 1) << Context << " drew no image of the game's texture";
			const int32 Before = Widgets.Num();
			CollectImGuiWidgets(Run.Viewport(Context).Window.ToSharedRef(), Widgets);
			EXPECT_EQ(Widgets.Num(), Before + 1) << "no ImGui widget in the viewport of " << Context;
		}
		TArray<TWeakObjectPtr<UTexture2D>> Textures;
		for (TObjectIterator<UTexture2D> It; It; ++It)
		{
			if (It->IsRooted())
			{
				Textures.Add(*It);
			}
		}
		EXPECT_GE(Textures.Num(), 2) << "the font atlas and the game's texture";

		// Whether Slate was still up when each module had shut down.
		std::map<std::string, bool> SlateUpAtShutdown;
		const FDelegateHandle Listener = FModuleManager::Get().OnModulesChanged().AddLambda([&](FName Module, EModuleChangeReason Reason) {
			if (Reason == EModuleChangeReason::ModuleUnloaded)
			{
				SlateUpAtShutdown[TCHAR_TO_UTF8(*Module.ToString())] = FSlateApplication::IsInitialized();
			}
		});
		Run.Stop();
		FModuleManager::Get().OnModulesChanged().Remove(Listener);

		for (const char* Module : {"ImGuiTestGame", "ImGui"})
		{
			ASSERT_EQ(SlateUpAtShutdown.count(Module), 1u) << Module << " did not shut down";
			EXPECT_FALSE(SlateUpAtShutdown[Module]) << Module << " shut down while Slate was still up";
		}
		for (const TWeakPtr<SWidget>& Widget : Widgets)
		{
			EXPECT_FALSE(Widget.IsValid()) << "an ImGui widget outlived the run";
		}
		for (const TWeakObjectPtr<UTexture2D>& Texture : Textures)
		{
			EXPECT_FALSE(Texture.IsValid()) << "a texture outlived the run";
		}
	});
}
