// A throwaway project folder made the current project while the object lives, so that default
// configuration files are written into it (Config/Default<Name>.ini).
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FSettingsTestProject
{
public:
	FSettingsTestProject()
		: PreviousProjectFile(FPaths::GetProjectFilePath())
	{
		std::string Template = (std::filesystem::temp_directory_path() / "TarnwickSettings-XXXXXX").string();
		// mkdtemp replaces the six X's in the buffer itself, which is why it gets the string's own
		// writable storage.
		const char* Made = ::mkdtemp(Template.data());
		Root = Made ? Made : "";
		std::filesystem::create_directories(Root + "/Config");
		std::ofstream(Root + "/Test.uproject") << "{}\n";
		FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Root + "/Test.uproject").c_str())));
	}

	~FSettingsTestProject()
	{
		// Cached configuration files under this folder are dropped before it is deleted, so that
		// no later project is served values from files that are gone.
		for (const FString& Cached : GConfig->GetFilenames())
		{
			if (Cached.StartsWith(FString(UTF8_TO_TCHAR(Root.c_str()))))
			{
				GConfig->UnloadFile(Cached);
			}
		}
		FPaths::SetProjectFilePath(PreviousProjectFile);
		std::error_code Error;
		// The overload with an error code reports a failed removal there instead of throwing out
		// of the destructor.
		std::filesystem::remove_all(Root, Error);
	}

	// A copy would delete the same folder and restore the old path a second time.
	FSettingsTestProject(const FSettingsTestProject&) = delete;
	FSettingsTestProject& operator=(const FSettingsTestProject&) = delete;

	void WriteConfig(const char* Name, const std::string& Contents) const
	{
		// The stream is a temporary, so the file is written and closed when this statement ends
		// and can be read straight away.
		std::ofstream(Root + "/Config/" + Name, std::ios::binary) << Contents;
	}

	// The bytes of Config/<Name>, or "<missing>".
	std::string ReadConfig(const char* Name) const
	{
		std::ifstream File(Root + "/Config/" + Name, std::ios::binary);
		if (!File)
		{
			return "<missing>";
		}
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

private:
	FString PreviousProjectFile;
	std::string Root;
};
