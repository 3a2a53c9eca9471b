#include "ImGuiTestGame.h"

#include "ImGuiDelegates.h"
#include "ImGuiModule.h"
#include "ImGuiTextureHandle.h"

#include "CoreGlobals.h"
#include "Engine/Texture2D.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"

#include <imgui.h>

namespace
{
	const FName ImGuiModuleName(TEXT("ImGui"));
	const FName SwatchTextureName(TEXT("ImGuiTestGame_Swatch"));
	const FColor SwatchColor(255, 128, 0);
	constexpr const char* WindowName = "Tarnwick Test Game";
	const ImVec2 DefaultWindowPosition(40.0f, 40.0f);

	// A texture of one colour, owned by the game and kept from the garbage collector.
	UTexture2D* CreateSwatchTexture()
	{
		constexpr int32 Size = 2;
		UTexture2D* Texture = UTexture2D::CreateTransient(Size, Size, PF_B8G8R8A8);
		Texture->AddToRoot();
		Texture->UpdateResource();

		uint8* Pixels = new uint8[Size * Size * 4];
		for (int32 Pixel = 0; Pixel < Size * Size; ++Pixel)
		{
			Pixels[Pixel * 4 + 0] = SwatchColor.B;
			Pixels[Pixel * 4 + 1] = SwatchColor.G;
			Pixels[Pixel * 4 + 2] = SwatchColor.R;
			Pixels[Pixel * 4 + 3] = SwatchColor.A;
		}
		FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, Size, Size);
		Texture->UpdateTextureRegions(0, 1, Region, Size * 4, 4, Pixels,
			[](uint8* Data, const FUpdateTextureRegion2D* Regions)
			{
				delete[] Data;
				delete Regions;
			});
		return Texture;
	}
}

class FImGuiTestGameModule : public IImGuiTestGameModule
{
public:
	void StartupModule() override
	{
		// Loads the plugin if the engine has not yet.
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
		SwatchTexture = CreateSwatchTexture();
		SwatchHandle = ImGuiModule.RegisterTexture(SwatchTextureName, SwatchTexture);

		DrawHandle = FImGuiDelegates::OnMultiContextDebug().AddRaw(this, &FImGuiTestGameModule::DrawWindow);
		ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FImGuiTestGameModule::HandleModulesChanged);
	}

	void ShutdownModule() override
	{
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		FImGuiDelegates::OnMultiContextDebug().Remove(DrawHandle);

		if (FImGuiModule* ImGuiModule = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName))
		{
			ImGuiModule->ReleaseTexture(SwatchHandle);
		}
		SwatchTexture->RemoveFromRoot();
		SwatchTexture = nullptr;
	}

	const TArray<FImGuiTestGameDraw>& GetDraws() const override { return Draws; }

	void MoveWindow(const FString& ContextName, const FVector2D& Position) override
	{
		PendingMoves.Add({ ContextName, Position });
	}

private:
	// Runs in every ImGui context, with that context current and its frame open.
	void DrawWindow()
	{
		ImGui::SetNextWindowPos(DefaultWindowPosition, ImGuiCond_FirstUseEver);
		ApplyPendingMove();
		if (ImGui::Begin(WindowName))
		{
			ImGui::Text("Frame %u", GFrameNumber);
			ImGui::Image(SwatchHandle, ImVec2(32.0f, 32.0f));
			RecordDraw();
		}
		ImGui::End();
	}

	// A new copy of the plugin has none of the old copy's textures.
	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
	{
		if (Reason == EModuleChangeReason::ModuleLoaded && ModuleName == ImGuiModuleName)
		{
			FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
			SwatchHandle = ImGuiModule.RegisterTexture(SwatchTextureName, SwatchTexture);
		}
	}

	// What the tests read back -------------------------------------------------------------------

	static FString CurrentContextName()
	{
		const char* IniFilename = ImGui::GetIO().IniFilename;
		return IniFilename ? FPaths::GetBaseFilename(FString(UTF8_TO_TCHAR(IniFilename))) : FString();
	}

	void ApplyPendingMove()
	{
		const FString ContextName = CurrentContextName();
		for (int32 Index = 0; Index < PendingMoves.Num(); ++Index)
		{
			if (PendingMoves[Index].Key == ContextName)
			{
				const FVector2D& Position = PendingMoves[Index].Value;
				ImGui::SetNextWindowPos(ImVec2(Position.X, Position.Y), ImGuiCond_Always);
				PendingMoves.RemoveAt(Index);
				return;
			}
		}
	}

	void RecordDraw()
	{
		FImGuiTestGameDraw Draw;
		Draw.ContextName = CurrentContextName();
		Draw.Frame = GFrameNumber;
		Draw.WindowPosition = FVector2D(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y);
		for (const ImDrawCmd& Command : ImGui::GetWindowDrawList()->CmdBuffer)
		{
			Draw.TextureCommands += Command.TextureId == SwatchHandle.GetTextureId() ? 1 : 0;
		}

		FImGuiTestGameDraw* Existing = Draws.FindByPredicate(
			[&Draw](const FImGuiTestGameDraw& Entry) { return Entry.ContextName == Draw.ContextName; });
		if (Existing)
		{
			*Existing = MoveTemp(Draw);
		}
		else
		{
			Draws.Add(MoveTemp(Draw));
		}
	}

	UTexture2D* SwatchTexture = nullptr;
	FImGuiTextureHandle SwatchHandle;
	FDelegateHandle DrawHandle;
	FDelegateHandle ModulesChangedHandle;

	TArray<FImGuiTestGameDraw> Draws;
	TArray<TPair<FString, FVector2D>> PendingMoves;
};

IMPLEMENT_MODULE(FImGuiTestGameModule, ImGuiTestGame)
