// FTemporaryProject: a throwaway project folder for tests that read or write configuration. A fresh
// temporary folder with a .uproject file, made the current project while the object lives; ini
// fixtures go into its Config/ folder. On the way out every ini cached from the folder is unloaded
// and the previous project is current again.
//
//   FTemporaryProject Project;
//   Project.WriteConfig("DefaultGame.ini", "[Section]\nKey=Value\n");
//   ... GConfig->GetString(TEXT("Section"), TEXT("Key"), Value, TEXT("Game")) ...
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FTemporaryProject
{
public:
	// FolderName (UTF-8), if given, is the project folder's own name inside the temporary folder:
	// for paths with characters beyond ASCII.
	explicit FTemporaryProject(const std::string& FolderName = std::string())
		: PreviousProjectFile(FPaths::GetProjectFilePath())
	{
		Root = FolderName.empty() ? Scratch.NativePath() : Scratch.NativePath() + "/" + FolderName;
		std::filesystem::create_directories(Root + "/Config");
		std::ofstream(Root + "/Test.uproject") << "{}\n";
		FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Root + "/Test.uproject").c_str())));
	}

	~FTemporaryProject()
	{
		// Nothing cached from this folder may leak into the next test.
		for (const FString& Cached : GConfig->GetFilenames())
		{
			if (Cached.StartsWith(FString(UTF8_TO_TCHAR(Root.c_str()))))
			{
				GConfig->UnloadFile(Cached);
			}
		}
		FPaths::SetProjectFilePath(PreviousProjectFile);
	}

	FTemporaryProject(const FTemporaryProject&) = delete;
	FTemporaryProject& operator=(const FTemporaryProject&) = delete;

	// Writes Config/<Name> with exactly these bytes.
	void WriteConfig(const char* Name, const std::string& Contents) const
	{
		std::ofstream(ConfigPath(Name), std::ios::binary) << Contents;
	}

	// The bytes of Config/<Name>, or "<missing>".
	std::string ReadConfig(const char* Name) const
	{
		std::ifstream File(ConfigPath(Name), std::ios::binary);
		if (!File)
		{
			return "<missing>";
		}
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

	bool ConfigExists(const char* Name) const { return std::filesystem::exists(ConfigPath(Name)); }

	std::string ConfigPath(const char* Name) const { return Root + "/Config/" + Name; }
	FString ConfigFilename(const char* Name) const { return FString(UTF8_TO_TCHAR(ConfigPath(Name).c_str())); }
	const std::string& NativeRoot() const { return Root; }
	// The project's Saved/ folder, which the engine's saved files go to.
	std::filesystem::path SavedDir() const { return std::filesystem::path(Root) / "Saved"; }

private:
	FString PreviousProjectFile;
	FScratchDirectory Scratch;
	std::string Root;
};
