/*
 * Handles paths as strings and derives the project's folders from one stored project file path.
 * The folder functions build on ProjectDir, which falls back to the working directory while no
 * project file is set, and they return a trailing slash. ConvertRelativePathToFull ties the string
 * helpers together: it normalizes separators, joins the path to a base and collapses "." and "..".
 * Only the working directory lookup and the two existence checks ask the file system.
 */
#include "Misc/Paths.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
	FString& ProjectFilePath()
	{
		// Local to the function, so it is constructed on first use, even during static
		// initialisation.
		static FString Path;
		return Path;
	}

	FString WorkingDirectory()
	{
		std::error_code Error;
		const std::u8string Current = std::filesystem::current_path(Error).u8string();
		// Falls back to the root when the working directory cannot be read, so the result is still
		// an absolute path.
		FString Result = Error ? FString(TEXT("/")) : FString(UTF8_TO_TCHAR(reinterpret_cast<const char*>(Current.c_str())));
		FPaths::NormalizeFilename(Result);
		return Result;
	}

	FString AsFolder(FString Path)
	{
		if (!Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}

	// Accepts both separators, so the functions that split paths also work on names that have not
	// been normalized.
	int32 LastSeparator(const FString& Path)
	{
		for (int32 Index = Path.Len() - 1; Index >= 0; --Index)
		{
			if (Path[Index] == TEXT('/') || Path[Index] == TEXT('\\'))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
}

void FPaths::SetProjectFilePath(const FString& NewProjectFilePath)
{
	// Made absolute at once, so a later change of working directory does not move the project. An
	// empty path clears the setting.
	ProjectFilePath() = NewProjectFilePath.IsEmpty() ? FString() : ConvertRelativePathToFull(NewProjectFilePath);
}

const FString& FPaths::GetProjectFilePath()
{
	return ProjectFilePath();
}

bool FPaths::IsProjectFilePathSet()
{
	return !ProjectFilePath().IsEmpty();
}

FString FPaths::ProjectDir()
{
	return AsFolder(IsProjectFilePathSet() ? GetPath(ProjectFilePath()) : WorkingDirectory());
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectSavedDir()
{
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::ProjectPluginsDir()
{
	return ProjectDir() + TEXT("Plugins/");
}

// Puts one separator between parts: "a" and "b", "a/" and "b", and "a/" and "/b" all give "a/b".
// Null and empty parts are skipped. A later part starting with '/' is still appended and does not
// restart the path.
FString FPaths::CombineInternal(const TCHAR* const* InParts, int32 NumParts)
{
	FString Result;
	for (int32 Index = 0; Index < NumParts; ++Index)
	{
		const TCHAR* Part = InParts[Index];
		if (!Part || !*Part)
		{
			continue;
		}
		if (!Result.IsEmpty())
		{
			const bool bEndsWithSeparator = Result.EndsWith(TEXT("/"));
			if (bEndsWithSeparator && *Part == TEXT('/'))
			{
				++Part;
			}
			else if (!bEndsWithSeparator && *Part != TEXT('/'))
			{
				Result += TEXT("/");
			}
		}
		Result += Part;
	}
	return Result;
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Separator = LastSeparator(InPath);
	return Separator == INDEX_NONE ? InPath : InPath.RightChop(Separator + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	const FString WithoutPath = GetCleanFilename(InPath);
	// Searching the bare file name keeps dots in folder names out of it. Only the last extension
	// goes: "x.tar.gz" gives "x.tar".
	const int32 Dot = WithoutPath.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	const FString Base = Dot == INDEX_NONE ? WithoutPath : WithoutPath.Left(Dot);
	if (bRemovePath)
	{
		return Base;
	}
	const int32 Separator = LastSeparator(InPath);
	return Separator == INDEX_NONE ? Base : InPath.Left(Separator + 1) + Base;
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Separator = LastSeparator(InPath);
	if (Separator == INDEX_NONE)
	{
		return FString();
	}
	// The parent of "/file" is the root itself.
	return Separator == 0 ? FString(TEXT("/")) : InPath.Left(Separator);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	const int32 Dot = Filename.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Dot == INDEX_NONE)
	{
		return FString();
	}
	return Filename.RightChop(bIncludeDot ? Dot : Dot + 1);
}

void FPaths::NormalizeFilename(FString& InOutPath)
{
	InOutPath = InOutPath.Replace(TEXT("\\"), TEXT("/"));
}

void FPaths::NormalizeDirectoryName(FString& InOutPath)
{
	NormalizeFilename(InOutPath);
	// The length check keeps the root "/" from shrinking to an empty string.
	while (InOutPath.Len() > 1 && InOutPath.EndsWith(TEXT("/")))
	{
		InOutPath = InOutPath.LeftChop(1);
	}
}

// Splits the path at '/' and keeps the parts on a stack from which ".." removes the last:
// "/a/./b/../c/" becomes "/a/c/". Backslashes are not treated as separators, so normalize first.
// When ".." would climb above a relative start it returns false and leaves InOutPath unchanged.
bool FPaths::CollapseRelativeDirectories(FString& InOutPath)
{
	const bool bAbsolute = InOutPath.StartsWith(TEXT("/"));
	const bool bTrailingSeparator = InOutPath.Len() > 1 && InOutPath.EndsWith(TEXT("/"));

	std::vector<FString> Kept;
	FString Part;
	auto TakePart = [&Kept, &Part, bAbsolute]() -> bool
	{
		// Empty parts come from a leading, doubled or trailing slash and add nothing.
		if (Part.IsEmpty() || Part == TEXT("."))
		{
		}
		else if (Part == TEXT(".."))
		{
			if (Kept.empty())
			{
				// Above the root there is only the root; above a relative start there is nothing known.
				if (!bAbsolute)
				{
					return false;
				}
			}
			else
			{
				Kept.pop_back();
			}
		}
		else
		{
			Kept.push_back(Part);
		}
		Part.Reset();
		return true;
	};
	for (int32 Index = 0; Index < InOutPath.Len(); ++Index)
	{
		if (InOutPath[Index] == TEXT('/'))
		{
			if (!TakePart())
			{
				return false;
			}
		}
		else
		{
			Part.AppendChar(InOutPath[Index]);
		}
	}
	// The last part has no slash after it, so the loop has not taken it yet.
	if (!TakePart())
	{
		return false;
	}

	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	for (size_t Index = 0; Index < Kept.size(); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT("/");
		}
		Result += Kept[Index];
	}
	// Without the check on Kept, "/a/../" would become "//", and the relative "a/../" would turn
	// into the absolute "/".
	if (bTrailingSeparator && !Kept.empty())
	{
		Result += TEXT("/");
	}
	InOutPath = Result;
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(WorkingDirectory(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString Path = InPath;
	NormalizeFilename(Path);
	// An absolute InPath ignores BasePath. The result is absolute only if one of the two is.
	if (IsRelative(Path))
	{
		FString Base = BasePath;
		NormalizeFilename(Base);
		Path = Combine(Base, Path);
	}
	// If the path cannot be collapsed it is returned joined and normalized, with its ".." parts
	// still in place.
	CollapseRelativeDirectories(Path);
	return Path;
}

bool FPaths::IsRelative(const FString& InPath)
{
	// A leading backslash counts as absolute too, which gives the same answer before and after
	// normalizing.
	return !(InPath.StartsWith(TEXT("/")) || InPath.StartsWith(TEXT("\\")));
}

bool FPaths::FileExists(const FString& InPath)
{
	return IPlatformFile::GetPlatformPhysical().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IPlatformFile::GetPlatformPhysical().DirectoryExists(*InPath);
}
