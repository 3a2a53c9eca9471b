// Shared pieces of the engine tests: a throwaway project folder for ini files, and an engine that
// a test starts and that is torn down (with its worlds collected) when the test ends.
#pragma once

#include "CoreGlobals.h"
#include "Containers/StringConv.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FEngineTestProject
{
public:
	FEngineTestProject()
		: PreviousProjectFile(FPaths::GetProjectFilePath())
	{
		std::string Template = (std::filesystem::temp_directory_path() / "TarnwickEngine-XXXXXX").string();
		const char* Made = ::mkdtemp(Template.data());
		Root = Made ? Made : "";
		std::filesystem::create_directories(Root + "/Config");
		std::ofstream(Root + "/Test.uproject") << "{}\n";
		FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Root + "/Test.uproject").c_str())));
	}

	~FEngineTestProject()
	{
		for (const FString& Cached : GConfig->GetFilenames())
		{
			if (Cached.StartsWith(FString(UTF8_TO_TCHAR(Root.c_str()))))
			{
				GConfig->UnloadFile(Cached);
			}
		}
		FPaths::SetProjectFilePath(PreviousProjectFile);
		std::error_code Error;
		std::filesystem::remove_all(Root, Error);
	}

	void WriteConfig(const char* FileName, const char* Text) const { std::ofstream(Root + "/Config/" + FileName) << Text; }

private:
	FString PreviousProjectFile;
	std::string Root;
};

// Ends the running engine (if any), restores the editor flag and collects what was left.
inline void TearDownEngine(bool bPreviousIsEditor)
{
	if (GEngine)
	{
		GEngine->PreExit();
	}
	GWorld = nullptr;
	GIsEditor = bPreviousIsEditor;
	CollectGarbage();
}
