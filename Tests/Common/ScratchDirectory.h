// FScratchDirectory: a fresh, empty folder for one test, removed with everything in it when the test
// ends. The project helpers (FTemporaryProject, the host tests' FHostTestProject) are built on it.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class FScratchDirectory
{
public:
	FScratchDirectory()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "TarnwickTest-XXXXXX").string();
		const char* Made = ::mkdtemp(Template.data());
		Root = Made ? Made : "";
	}

	~FScratchDirectory()
	{
		std::error_code Error;
		std::filesystem::remove_all(Root, Error);
	}

	FScratchDirectory(const FScratchDirectory&) = delete;
	FScratchDirectory& operator=(const FScratchDirectory&) = delete;

	// The folder itself, without a trailing '/'.
	FString Path() const { return FString(UTF8_TO_TCHAR(Root.c_str())); }
	// A path inside the folder.
	FString operator/(const TCHAR* Relative) const { return Path() + TEXT("/") + Relative; }

	const std::string& NativePath() const { return Root; }
	std::filesystem::path Native() const { return Root; }

private:
	std::string Root;
};
