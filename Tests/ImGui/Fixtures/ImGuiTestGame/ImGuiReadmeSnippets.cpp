// The code that the README shows game programmers, compiled into the tests' game module so that the
// README cannot drift from the plugin's interface: each block between a "README snippet" marker and
// its end marker appears verbatim (indentation aside) in the README, which the test
// ImGuiReadmeSnippets checks. FMyGameModule stands for a game programmer's own module; nothing
// creates it.
#include "ImGuiDelegates.h"
#include "ImGuiModule.h"
#include "ImGuiTextureHandle.h"

#include "CoreGlobals.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"

#include <imgui.h>

namespace
{
	class FMyGameModule : public IModuleInterface
	{
	public:
		void StartupModule() override;
		void ShutdownModule() override;

		void HandleWorldBeginPlay(UWorld* World);
		void DrawDebug();
		void DrawEarly();
		void DrawMinimap();
		static void ShareInputWithTheGame();

	private:
		FDelegateHandle DebugHandle;
		FImGuiDelegateHandle EditorHandle;
		UTexture2D* MinimapTexture = nullptr;
		FImGuiTextureHandle MinimapHandle;
	};

	// README snippet: every context
	void FMyGameModule::StartupModule()
	{
		// Every context draws this, once per frame: the editor's, the game's, each PIE instance's.
		DebugHandle = FImGuiDelegates::OnMultiContextDebug().AddRaw(this, &FMyGameModule::DrawDebug);
	}

	void FMyGameModule::ShutdownModule()
	{
		FImGuiDelegates::OnMultiContextDebug().Remove(DebugHandle);
	}

	void FMyGameModule::DrawDebug()
	{
		// The broadcasting context is current and its frame is open: draw as in any Dear ImGui program.
		if (ImGui::Begin("My Game"))
		{
			ImGui::Text("Frame %u", GFrameNumber);
			static bool bGodMode = false;
			ImGui::Checkbox("God mode", &bGodMode);
		}
		ImGui::End();
	}
	// README snippet end

	// README snippet: one world
	void FMyGameModule::HandleWorldBeginPlay(UWorld* World)
	{
		// Only the context of this world draws these: the game's, or one PIE instance's.
		FImGuiDelegates::OnWorldDebug(World).AddLambda([]()
		{
			ImGui::Text("Drawn in this world's context only");
		});
		// Early: when the world starts its tick, before its actors tick (they may draw into the
		// window begun here).
		FImGuiDelegates::OnWorldEarlyDebug(World).AddRaw(this, &FMyGameModule::DrawEarly);
	}
	// README snippet end

	void FMyGameModule::DrawEarly()
	{
	}

	void RegisterThroughTheModule(FMyGameModule& MyModule)
	{
		// README snippet: module registration
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
		const FImGuiDelegateHandle Handle = ImGuiModule.AddEditorDelegate(
			FImGuiDelegate::CreateRaw(&MyModule, &FMyGameModule::DrawDebug));
		// ...
		ImGuiModule.RemoveDelegate(Handle);
		// README snippet end
	}

	void FMyGameModule::DrawMinimap()
	{
		// README snippet: textures
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
		if (MinimapHandle.IsNull())
		{
			// The texture stays ours: keep it alive (in the root set, or a UPROPERTY) while registered.
			MinimapHandle = ImGuiModule.RegisterTexture(TEXT("MyGame_Minimap"), MinimapTexture);
		}
		if (MinimapHandle.IsValid())
		{
			ImGui::Image(MinimapHandle, ImVec2(128.0f, 128.0f));
		}
		// README snippet end

		// README snippet: texture release
		ImGuiModule.ReleaseTexture(MinimapHandle);
		// README snippet end
	}

	void FMyGameModule::ShareInputWithTheGame()
	{
		// README snippet: input from code
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
		ImGuiModule.SetInputEnabled(true);
		ImGuiModule.SetShowDemo(false);

		FImGuiModuleProperties& Properties = ImGuiModule.GetProperties();
		Properties.SetKeyboardInputShared(true);
		Properties.SetGamepadInputShared(false);
		Properties.SetMouseInputShared(true);
		Properties.SetGamepadNavigationEnabled(true);
		// README snippet end
	}
}

// Keeps the snippets' functions referenced, so that the compiler checks them in full.
void ImGuiReadmeSnippetsAreCompiled()
{
	FMyGameModule Module;
	RegisterThroughTheModule(Module);
	(void)&FMyGameModule::HandleWorldBeginPlay;
	(void)&FMyGameModule::DrawMinimap;
	(void)&FMyGameModule::ShareInputWithTheGame;
}
