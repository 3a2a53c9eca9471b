// FScratchDirectory: a fresh, empty folder for one test, removed with everything in it when the test
// ends. The project helpers (FTemporaryProject, the host tests' FHostTestProject) are built on it.
//
// A death test's child, or a story run in a process of its own, ends without running destructors,
// so its folders would stay behind. Every folder is therefore made inside one root folder per test
// process, which the process's child processes share (they find it in the environment) and which
// the process that made it removes, with whatever its children left in it, when it exits.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class FScratchDirectory
{
public:
	FScratchDirectory()
	{
		std::string Template = FProcessRoot::Get().Path + "/TarnwickTest-XXXXXX";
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

	// The environment variable that hands the root folder to child processes.
	static constexpr const char* RootVariable = "TARNWICK_TEST_SCRATCH_ROOT";

private:
	// The root folder in the system's temporary folder: made by the first scratch folder of a process
	// whose environment names none, removed when that process exits normally.
	struct FProcessRoot
	{
		std::string Path;
		pid_t Owner = 0;

		static FProcessRoot& Get()
		{
			static FProcessRoot Instance;
			return Instance;
		}

		FProcessRoot()
		{
			if (const char* Inherited = std::getenv(RootVariable); Inherited && std::filesystem::is_directory(Inherited))
			{
				Path = Inherited;
				return;
			}
			std::string Template = (std::filesystem::temp_directory_path() / "TarnwickTests-XXXXXX").string();
			const char* Made = ::mkdtemp(Template.data());
			Path = Made ? Made : std::filesystem::temp_directory_path().string();
			if (Made)
			{
				Owner = ::getpid();
				::setenv(RootVariable, Made, 1);
			}
		}

		~FProcessRoot()
		{
			// A forked child that exits normally leaves the folder to the process that made it.
			if (Owner != 0 && Owner == ::getpid())
			{
				std::error_code Error;
				std::filesystem::remove_all(Path, Error);
			}
		}
	};

	// Made as the program starts, before any death test forks or runs its child: a child then always
	// finds its parent's root.
	static inline const bool bRootMade = (FProcessRoot::Get(), true);

	std::string Root;
};
