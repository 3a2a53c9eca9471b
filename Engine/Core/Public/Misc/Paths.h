// Paths of the project and string operations on file paths. Paths use '/' as separator; the
// functions that answer a folder end it with '/'.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <utility>

struct CORE_API FPaths
{
	// The project is the folder that holds its .uproject file. Until a project file is set, the
	// project folder is the working directory.
	static void SetProjectFilePath(const FString& NewProjectFilePath);
	// The absolute path of the project file, or empty.
	static const FString& GetProjectFilePath();
	static bool IsProjectFilePathSet();

	// Absolute folders of the project, each ending with '/'.
	static FString ProjectDir();
	static FString ProjectConfigDir();   // Config/
	static FString ProjectContentDir();  // Content/
	static FString ProjectSavedDir();    // Saved/
	static FString ProjectLogDir();      // Saved/Logs/
	static FString ProjectPluginsDir();  // Plugins/

	// Joins the parts with exactly one '/' between each two; empty parts are skipped.
	// Takes FStrings and TCHAR strings alike: Combine(ProjectSavedDir(), TEXT("Screenshots")).
	template<typename... PathTypes>
	static FString Combine(PathTypes&&... InPaths)
	{
		const TCHAR* Parts[] = { GetTCharPtr(std::forward<PathTypes>(InPaths))... };
		return CombineInternal(Parts, sizeof...(InPaths));
	}

	// "Dir/Name.ext" -> "Name.ext"
	static FString GetCleanFilename(const FString& InPath);
	// "Dir/Name.ext" -> "Name" (or "Dir/Name" when bRemovePath is false)
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	// "Dir/Name.ext" -> "Dir"
	static FString GetPath(const FString& InPath);
	// "Dir/Name.ext" -> "ext" (".ext" with bIncludeDot); empty without an extension
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);

	// Turns '\' into '/'.
	static void NormalizeFilename(FString& InOutPath);
	// As NormalizeFilename, and removes a trailing '/' (except from the root "/").
	static void NormalizeDirectoryName(FString& InOutPath);
	// Removes "." parts and folds "Dir/.." away. False (path unchanged) if ".." would climb above
	// the start of a relative path.
	static bool CollapseRelativeDirectories(FString& InOutPath);

	// An absolute, normalized and collapsed path; relative paths are taken from the working
	// directory, or from BasePath.
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);

	static bool IsRelative(const FString& InPath);
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

private:
	static const TCHAR* GetTCharPtr(const TCHAR* InPath) { return InPath; }
	static const TCHAR* GetTCharPtr(const FString& InPath) { return *InPath; }
	static FString CombineInternal(const TCHAR* const* InParts, int32 NumParts);
};
