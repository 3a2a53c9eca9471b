// A whole game module that draws with the ImGui plugin: one window in every ImGui context (the
// editor's, the game's, each Play-In-Editor instance's) with a slider of its own per context and a
// texture of the module's own. Copy the folder to start a module (README, "Adding a game module");
// nothing else refers to the names used here.
//
// What it shows:
//   - StartupModule registers everything, ShutdownModule removes all of it again, so the module can
//     be unloaded and loaded (and the plugin reloaded) while the engine runs;
//   - drawing happens inside a debug delegate, where the broadcasting context is current and its
//     frame is open: Dear ImGui is called as in any Dear ImGui program;
//   - state that belongs to one context lives in that context (ImGui's state storage of the window),
//     so every PIE instance keeps its own slider;
//   - the module's texture stays the module's: created here, kept in the root set, registered with
//     the plugin under a name and drawn through its handle; a new copy of the plugin library
//     ("Module Reload ImGui") starts with no textures, so it is registered again then.
#include "ImGuiDelegates.h"
#include "ImGuiModule.h"
#include "ImGuiTextureHandle.h"

#include "CoreGlobals.h"
#include "Engine/Texture2D.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"

#include <imgui.h>

namespace
{
	const FName ImGuiModuleName(TEXT("ImGui"));
	const FName BadgeTextureName(TEXT("GameModule_Badge"));
	// The badge: one colour, so a picture of the viewport shows where it is drawn.
	const FColor BadgeColor(40, 200, 120);
	constexpr int32 BadgeSize = 8;

	// A texture of the module's own, filled with pixels on the rendering thread. The module owns it;
	// the root set keeps it from the garbage collector while it is registered.
	UTexture2D* CreateBadgeTexture()
	{
		UTexture2D* Texture = UTexture2D::CreateTransient(BadgeSize, BadgeSize, PF_B8G8R8A8);
		Texture->AddToRoot();
		Texture->UpdateResource();

		uint8* Pixels = new uint8[BadgeSize * BadgeSize * 4];
		for (int32 Pixel = 0; Pixel < BadgeSize * BadgeSize; ++Pixel)
		{
			Pixels[Pixel * 4 + 0] = BadgeColor.B;
			Pixels[Pixel * 4 + 1] = BadgeColor.G;
			Pixels[Pixel * 4 + 2] = BadgeColor.R;
			Pixels[Pixel * 4 + 3] = BadgeColor.A;
		}
		// The pixels are read later, on the rendering thread; the cleanup function frees them then.
		FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, BadgeSize, BadgeSize);
		Texture->UpdateTextureRegions(0, 1, Region, BadgeSize * 4, 4, Pixels,
			[](uint8* Data, const FUpdateTextureRegion2D* Regions)
			{
				delete[] Data;
				delete Regions;
			});
		return Texture;
	}
}

class FGameModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		// The plugin's modules load before the project's; this also loads it if it has not yet.
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
		BadgeTexture = CreateBadgeTexture();
		BadgeHandle = ImGuiModule.RegisterTexture(BadgeTextureName, BadgeTexture);

		DrawHandle = FImGuiDelegates::OnMultiContextDebug().AddRaw(this, &FGameModule::DrawWindow);
		ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FGameModule::HandleModulesChanged);
	}

	void ShutdownModule() override
	{
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		FImGuiDelegates::OnMultiContextDebug().Remove(DrawHandle);
		// At engine exit the plugin may have shut down first, and took its textures with it.
		if (FImGuiModule* ImGuiModule = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName))
		{
			ImGuiModule->ReleaseTexture(BadgeHandle);
		}
		BadgeTexture->RemoveFromRoot();
		BadgeTexture = nullptr;
	}

private:
	// Once per frame in every context, with that context current and its frame open.
	void DrawWindow()
	{
		ImGui::SetNextWindowPos(ImVec2(40.0f, 40.0f), ImGuiCond_FirstUseEver);
		ImGui::SetNextWindowSize(ImVec2(260.0f, 120.0f), ImGuiCond_FirstUseEver);
		if (ImGui::Begin("Game Module"))
		{
			// Kept by this context, under this window's id: each context has a value of its own.
			float& Speed = *ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("Speed"), 0.5f);
			ImGui::SliderFloat("Speed", &Speed, 0.0f, 1.0f, "%.2f");
			ImGui::Image(BadgeHandle, ImVec2(32.0f, 32.0f));
			ImGui::SameLine();
			ImGui::Text("Frame %u", GFrameNumber);
		}
		// End matches Begin whether or not the window is collapsed.
		ImGui::End();
	}

	// A new copy of the plugin's library ("Module Reload ImGui") has none of the old copy's textures.
	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
	{
		if (Reason == EModuleChangeReason::ModuleLoaded && ModuleName == ImGuiModuleName)
		{
			FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
			BadgeHandle = ImGuiModule.RegisterTexture(BadgeTextureName, BadgeTexture);
		}
	}

	FDelegateHandle DrawHandle;
	FDelegateHandle ModulesChangedHandle;
	UTexture2D* BadgeTexture = nullptr;
	FImGuiTextureHandle BadgeHandle;
};

IMPLEMENT_GAME_MODULE(FGameModule, GameModule);
