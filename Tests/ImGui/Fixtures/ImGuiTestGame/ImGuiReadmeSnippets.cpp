// The code that the README shows game programmers, compiled into the tests' game module so that the
// README cannot drift from the plugin's interface: each block between a "README snippet" marker and
// its end marker appears verbatim (indentation aside) in the README, which the test
// ImGuiReadmeSnippets checks. The per-world block comes first, with nothing included before it, as
// the whole file it is shown as. FMyGameModule and FMyWorldsModule stand for a game programmer's
// own modules; nothing registers them. The texture code runs in the tests: the test game module
// draws the README's minimap through it (ImGuiReadmeSnippetsDrawMinimap below).

// README snippet: one world
#include "CoreGlobals.h"        // GFrameNumber
#include "Engine/World.h"       // UWorld, FWorldDelegates
#include "ImGuiDelegates.h"
#include "Modules/ModuleInterface.h"

#include <imgui.h>

class FMyWorldsModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		// Each world as the engine initialises it: the editor's, the game's, each PIE instance's
		// (every Play-In-Editor session makes its worlds anew).
		WorldInitHandle = FWorldDelegates::OnPostWorldInitialization.AddRaw(this, &FMyWorldsModule::HandleWorldInitialized);
	}

	void ShutdownModule() override
	{
		FWorldDelegates::OnPostWorldInitialization.Remove(WorldInitHandle);
	}

private:
	void HandleWorldInitialized(UWorld* World, const UWorld::InitializationValues IVS)
	{
		// Only the context of this world draws these: the editor's, the game's or one PIE
		// instance's. The early one runs when the world starts its tick, before its actors tick
		// (they may draw into the window begun there); the other after the actors ticked. A new
		// world of the same context binds again: unbind first (the early delegates outlive a PIE
		// instance, the others are cleared when it ends).
		FImGuiDelegates::OnWorldEarlyDebug(World).RemoveAll(this);
		FImGuiDelegates::OnWorldEarlyDebug(World).AddRaw(this, &FMyWorldsModule::DrawEarly);
		FImGuiDelegates::OnWorldDebug(World).RemoveAll(this);
		FImGuiDelegates::OnWorldDebug(World).AddRaw(this, &FMyWorldsModule::DrawWorld);
	}

	void DrawEarly()
	{
		ImGui::Begin("My World");
		ImGui::Text("Frame %u, before the actors tick", GFrameNumber);
		ImGui::End();
	}

	void DrawWorld()
	{
		ImGui::Begin("My World");
		ImGui::Text("Drawn in this world's context only");
		ImGui::End();
	}

	FDelegateHandle WorldInitHandle;
};
// README snippet end

#include "ImGuiModule.h"
#include "ImGuiTextureHandle.h"

#include "Engine/Texture2D.h"
#include "Modules/ModuleManager.h"

namespace
{
	class FMyGameModule : public IModuleInterface
	{
	public:
		void StartupModule() override;
		void ShutdownModule() override;

		void DrawDebug();
		void DrawMinimap();
		void DrawHeading();
		void ReleaseMinimap();
		static void ShareInputWithTheGame();

		// The tests give the README's minimap its texture.
		void SetMinimapTexture(UTexture2D* Texture) { MinimapTexture = Texture; }
		const FImGuiTextureHandle& GetMinimapHandle() const { return MinimapHandle; }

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
		if (!MinimapHandle.IsValid())
		{
			// The first time, and after each reload of the plugin, which starts without our textures.
			// The texture stays ours: keep it alive (in the root set, or a UPROPERTY) while registered.
			MinimapHandle = ImGuiModule.RegisterTexture(TEXT("MyGame_Minimap"), MinimapTexture);
		}
		ImGui::Image(MinimapHandle, ImVec2(128.0f, 128.0f));
		// README snippet end
	}

	void FMyGameModule::DrawHeading()
	{
		// README snippet: fonts
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
		// Found once: the handle names the font and holds through DPI changes, edits of the fonts and
		// reloads of the plugin. Get gives the font as it is now, or null (the default font) while the
		// settings have none of that name.
		static const FImGuiFontHandle Heading = ImGuiModule.FindFont(TEXT("Heading"));
		ImGui::PushFont(Heading.Get());
		ImGui::TextUnformatted("Inventory \xef\x80\x93"); // U+F013, the icon merged into "Heading"
		ImGui::PopFont();
		// README snippet end
	}

	void FMyGameModule::ReleaseMinimap()
	{
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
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
	FMyWorldsModule WorldsModule;
	(void)&FMyGameModule::DrawMinimap;
	(void)&FMyGameModule::ShareInputWithTheGame;
}

// The README's font code, run where the caller draws.
void ImGuiReadmeSnippetsDrawHeading()
{
	static FMyGameModule Module;
	Module.DrawHeading();
}

namespace
{
	// The minimap of the README, drawn by the tests' game module.
	FMyGameModule& MinimapUser()
	{
		static FMyGameModule Module;
		return Module;
	}
}

// The README's texture code, run where the caller draws: registers the texture when the handle
// is not valid (the first time, after a reload of the plugin) and draws it. True when the handle is
// valid afterwards.
bool ImGuiReadmeSnippetsDrawMinimap(UTexture2D* Texture)
{
	MinimapUser().SetMinimapTexture(Texture);
	MinimapUser().DrawMinimap();
	return MinimapUser().GetMinimapHandle().IsValid();
}

// The README's release of the minimap's texture, when it was ever registered.
void ImGuiReadmeSnippetsReleaseMinimap()
{
	if (!MinimapUser().GetMinimapHandle().IsNull())
	{
		MinimapUser().ReleaseMinimap();
	}
}
