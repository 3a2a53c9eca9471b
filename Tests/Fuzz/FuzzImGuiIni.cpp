// Arbitrary bytes as Saved/ImGui/PIEContext0.ini before the context is created: the context reads
// or ignores the file, runs frames with the demo window (windows and tables that the settings may
// name) and writes its layouts when it goes. What Dear ImGui writes must pass the plugin's check.
#include "ImGuiContextProxy.h"
#include "ImGuiIniFile.h"

#include "CoreGlobals.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdErr.h"
#include "Misc/Paths.h"
#include "TemporaryProject.h"

#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
	struct FFuzzSetup
	{
		FFuzzSetup()
		{
			GLog->RemoveOutputDevice(&FOutputDeviceStdErr::Get());
			FontAtlas.Build();
			Folder = std::filesystem::path(Project.NativeRoot()) / "Saved" / "ImGui";
			std::filesystem::create_directories(Folder);
		}
		FTemporaryProject Project;
		ImFontAtlas FontAtlas;
		std::filesystem::path Folder;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FFuzzSetup Setup;
	const std::filesystem::path IniFile = Setup.Folder / "PIEContext0.ini";
	std::ofstream(IniFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
	{
		FImGuiContextProxy Proxy(TEXT("PIEContext0"), 0, &Setup.FontAtlas, 1.0f);
		Proxy.SetDisplaySize(FVector2D(1280.0f, 720.0f));
		Proxy.OnDraw().AddLambda([] { ImGui::ShowDemoWindow(); });
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			++GFrameNumber;
			Proxy.Tick(1.0f / 60.0f);
		}
	}
	Setup.FontAtlas.Locked = false;

	TArray<uint8> Written;
	if (FFileHelper::LoadFileToArray(Written, UTF8_TO_TCHAR(IniFile.string().c_str())) && Written.Num() > 0)
	{
		const FString Problem = FImGuiIniFile::FindProblem(reinterpret_cast<const char*>(Written.GetData()), Written.Num());
		if (!Problem.IsEmpty())
		{
			std::fprintf(stderr, "Dear ImGui wrote a file that the check refuses: %s\n%.*s\n", TCHAR_TO_UTF8(*Problem), Written.Num(),
				reinterpret_cast<const char*>(Written.GetData()));
			std::abort();
		}
	}
	return 0;
}
