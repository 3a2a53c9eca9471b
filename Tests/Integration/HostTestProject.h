// FHostTestProject: a throwaway copy of the project (descriptor and configuration) in a temporary
// folder, so a host run writes its log, screenshots and saved files there and not into the
// repository. Also small helpers to write input scripts and to read what a run left behind.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR names the repository root"
#endif

class FHostTestProject
{
public:
	FHostTestProject()
		: Root(Scratch.Native())
	{
		const std::filesystem::path Source(TARNWICK_SOURCE_DIR);
		std::filesystem::create_directories(Root / "Config");
		std::filesystem::copy_file(Source / "Tarnwick.uproject", Root / "Tarnwick.uproject");
		std::filesystem::copy_file(Source / "Config" / "DefaultEngine.ini", Root / "Config" / "DefaultEngine.ini");
	}

	FHostTestProject(const FHostTestProject&) = delete;
	FHostTestProject& operator=(const FHostTestProject&) = delete;

	const std::filesystem::path& GetRoot() const { return Root; }
	std::string ProjectFile() const { return (Root / "Tarnwick.uproject").string(); }
	std::string Path(const std::string& Relative) const { return (Root / Relative).string(); }

	// Writes a file under the project folder and returns its path.
	std::string WriteFile(const std::string& Relative, const std::string& Text) const
	{
		const std::filesystem::path File = Root / Relative;
		std::filesystem::create_directories(File.parent_path());
		std::ofstream(File) << Text;
		return File.string();
	}

	static std::string ReadFile(const std::string& File)
	{
		std::ifstream Stream(File);
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	// Whether the file starts with the PNG signature.
	static bool IsPngFile(const std::string& File)
	{
		std::ifstream Stream(File, std::ios::binary);
		char Signature[8] = {};
		Stream.read(Signature, sizeof(Signature));
		return Stream.gcount() == 8 && std::string(Signature + 1, 3) == "PNG";
	}

	static FString ToFString(const std::string& Text) { return FString(UTF8_TO_TCHAR(Text.c_str())); }

private:
	FScratchDirectory Scratch;
	std::filesystem::path Root;
};
