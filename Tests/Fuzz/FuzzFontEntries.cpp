// Arbitrary text as the font entries of Config/DefaultImGui.ini (its [/Script/ImGui.ImGuiSettings]
// section), loaded as the engine loads them and built into a font atlas as the plugin builds it. The
// fonts folder holds a real font (f.ttf), a file that is no font (x.ttf) and a folder (d.ttf), so
// that entries reach every way an entry is taken or skipped. Beyond not crashing: each entry's glyph
// ranges are pairs in order that end with a zero, and a built atlas has a font for every name.
#include "ImGuiFontAtlasBuilder.h"
#include "ImGuiModuleSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdErr.h"
#include "TemporaryProject.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}

	struct FFuzzSetup
	{
		FFuzzSetup()
		{
			// Skipped entries are logged; the log would only slow the run down.
			GLog->RemoveOutputDevice(&FOutputDeviceStdErr::Get());
			Settings = GetMutableDefault<UImGuiSettings>();
			const std::filesystem::path Folder = std::filesystem::path(Project.NativeRoot()) / "Fonts";
			std::filesystem::create_directories(Folder / "d.ttf");
			std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Folder / "f.ttf");
			std::ofstream(Folder / "x.ttf") << "true no font";
			setenv("TARNWICK_FONT_DIR", Folder.c_str(), 1);
			Fonts = UImGuiSettings::StaticClass()->FindPropertyByName(TEXT("Fonts"));
		}
		FTemporaryProject Project;
		UImGuiSettings* Settings = nullptr;
		FProperty* Fonts = nullptr;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FFuzzSetup Setup;
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	Setup.Project.WriteConfig("DefaultImGui.ini", "[/Script/ImGui.ImGuiSettings]\n" + Bytes);

	GConfig->UnloadFile(TEXT("ImGui"));
	void* Value = Setup.Fonts->ContainerPtrToValuePtr<void>(Setup.Settings);
	Setup.Fonts->DestroyValue(Value);
	Setup.Fonts->InitializeValue(Value);
	Setup.Settings->LoadConfig(nullptr, nullptr, 0, Setup.Fonts);
	const TArray<FImGuiFontInfo>& Fonts = *static_cast<const TArray<FImGuiFontInfo>*>(Value);
	// Beyond a few entries the build time grows with no new ways to go.
	if (Fonts.Num() > 6)
	{
		return 0;
	}

	int32 OwnFonts = 0;
	for (const FImGuiFontInfo& Font : Fonts)
	{
		TArray<ImWchar> Ranges;
		FString Error;
		if (FImGuiFontAtlasBuilder::ParseGlyphRanges(Font.GlyphRanges, Ranges, Error))
		{
			Require(Ranges.Num() >= 3 && Ranges.Num() % 2 == 1 && Ranges.Last() == 0);
			for (int32 Index = 0; Index + 1 < Ranges.Num(); Index += 2)
			{
				Require(Ranges[Index] != 0 && Ranges[Index] <= Ranges[Index + 1]);
				Require(Index == 0 || Ranges[Index - 1] < Ranges[Index]);
			}
		}
		else
		{
			Require(!Error.IsEmpty());
		}
		OwnFonts += Font.bMergeIntoPrevious ? 0 : 1;
	}

	ImFontAtlas Atlas;
	FImGuiFontAtlasContents Contents;
	FString Error;
	if (FImGuiFontAtlasBuilder::Build(Fonts, 1.0f, Atlas, Contents, Error))
	{
		Require(Atlas.IsBuilt() && Atlas.Fonts.Size >= 1 && Contents.FontNames.Num() <= OwnFonts);
		Require(Contents.FontNames.Num() == 0 ? Atlas.Fonts.Size == 1 : Atlas.Fonts.Size == Contents.FontNames.Num());
		Require(Atlas.TexWidth <= FImGuiFontAtlasBuilder::MaxAtlasSide && Atlas.TexHeight <= FImGuiFontAtlasBuilder::MaxAtlasSide);
	}
	else
	{
		Require(!Error.IsEmpty() && Atlas.Fonts.Size == 0);
	}
	return 0;
}
