/*
 * Keeps configuration files in memory under their resolved path and answers typed reads and writes
 * on them. A caller names a file by base name, by file name or by path; GetConfigFilename resolves
 * the name, and Find loads the file on first use and hands out the cached one afterwards. The
 * typed getters fetch text through GetString and convert it, while the setters turn values into
 * text and change memory only. Nothing reaches the disk until Flush writes the files marked dirty,
 * so dropping a file before that loses its changes.
 */
#include "Misc/ConfigCacheIni.h"

#include "HAL/PlatformMisc.h"
#include "Misc/CString.h"
#include "Misc/Paths.h"

#include <cerrno>

DEFINE_LOG_CATEGORY(LogConfig)

// Never destroyed: code that runs while the process exits may still read configuration.
FConfigCacheIni* GConfig = new FConfigCacheIni();

// These hold base names, not paths: GetConfigFilename turns "Engine" into DefaultEngine.ini in the
// project's configuration directory.
FString GEngineIni(TEXT("Engine"));
FString GGameIni(TEXT("Game"));
FString GInputIni(TEXT("Input"));
FString GEditorIni(TEXT("Editor"));
FString GEditorPerProjectIni(TEXT("EditorPerProjectUserSettings"));
FString GGameUserSettingsIni(TEXT("GameUserSettings"));

FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

FString FConfigCacheIni::GetDefaultConfigFilename(const FString& BaseIniName)
{
	return FPaths::Combine(FPaths::ProjectConfigDir(), FString(TEXT("Default")) + BaseIniName + TEXT(".ini"));
}

// Three forms are told apart after normalising. A name with a slash is a path and is made full,
// "Foo.ini" is taken as it stands inside the project's configuration directory, and a bare "Foo"
// becomes DefaultFoo.ini there. The result is the key of the cache, so each lookup has to go
// through here.
FString FConfigCacheIni::GetConfigFilename(const FString& FilenameOrBaseName)
{
	FString Name = FilenameOrBaseName;
	FPaths::NormalizeFilename(Name);
	if (Name.Contains(TEXT("/"), ESearchCase::CaseSensitive))
	{
		return FPaths::ConvertRelativePathToFull(Name);
	}
	if (Name.EndsWith(TEXT(".ini")))
	{
		return FPaths::Combine(FPaths::ProjectConfigDir(), Name);
	}
	return GetDefaultConfigFilename(Name);
}

// Expects a path from GetConfigFilename. The pointer leads into the Files array, so use it before
// files are added or removed.
FConfigCacheIni::FCachedFile* FConfigCacheIni::FindCached(const FString& Path)
{
	for (FCachedFile& Cached : Files)
	{
		if (Cached.Path == Path)
		{
			return &Cached;
		}
	}
	return nullptr;
}

// The cache owns the file. The returned pointer stays good while other files are added, because
// each one is held by its own TUniquePtr, but not after UnloadFile or a Flush that removes it.
FConfigFile* FConfigCacheIni::Find(const FString& Filename, bool bCreateIfNotFound)
{
	const FString Path = GetConfigFilename(Filename);
	if (FCachedFile* Cached = FindCached(Path))
	{
		return Cached->File.Get();
	}
	const bool bExists = FPaths::FileExists(Path);
	if (!bExists && !bCreateIfNotFound)
	{
		return nullptr;
	}
	TUniquePtr<FConfigFile> File = MakeUnique<FConfigFile>();
	const FString CleanName = FPaths::GetBaseFilename(Path);
	// "DefaultEngine" loses its first 7 characters and becomes "Engine"; other names are kept
	// whole.
	File->Name = FName(*(CleanName.StartsWith(TEXT("Default")) ? CleanName.RightChop(7) : CleanName));
	// A file that does not exist yet is read as well: a save then knows that it was absent.
	if (!File->Read(Path) && bExists)
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not read configuration file %s"), *Path);
	}
	// Taken before the move, which leaves File empty.
	FConfigFile* Result = File.Get();
	Files.Add(FCachedFile{Path, MoveTemp(File)});
	return Result;
}

// Drops the cached copy first, unsaved changes included, so that Find reads the disk again. The
// result tells whether the file was found: one that could not be read is cached with no sections
// and still counts.
bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	UnloadFile(Filename);
	return Find(Filename) != nullptr;
}

void FConfigCacheIni::UnloadFile(const FString& Filename)
{
	const FString Path = GetConfigFilename(Filename);
	Files.RemoveAll([&Path](const FCachedFile& Cached) { return Cached.Path == Path; });
}

// An empty Filename stands for all cached files. A dirty file with NoSave set is passed over and
// does not count as a failure.
bool FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	const FString OnlyPath = Filename.IsEmpty() ? FString() : GetConfigFilename(Filename);
	bool bAllWritten = true;
	for (FCachedFile& Cached : Files)
	{
		if (!OnlyPath.IsEmpty() && Cached.Path != OnlyPath)
		{
			continue;
		}
		if (Cached.File->Dirty && !Cached.File->NoSave && !Cached.File->Write(Cached.Path))
		{
			// Fetched at once, since the calls that build and log the message could replace the
			// error.
			const uint32 Error = FPlatformMisc::GetLastError();
			TCHAR Reason[256];
			FPlatformMisc::GetSystemErrorMessage(Reason, UE_ARRAY_COUNT(Reason), static_cast<int32>(Error));
			UE_LOG(LogConfig, Warning, TEXT("Could not write configuration file %s: %s"), *Cached.Path, Reason);
			// The caller may ask why, as after the write itself.
			errno = static_cast<int>(Error);
			bAllWritten = false;
		}
	}
	if (bRemoveFromCache)
	{
		Files.RemoveAll([&OnlyPath](const FCachedFile& Cached) { return OnlyPath.IsEmpty() || Cached.Path == OnlyPath; });
	}
	return bAllWritten;
}

TArray<FString> FConfigCacheIni::GetFilenames() const
{
	TArray<FString> Names;
	for (const FCachedFile& Cached : Files)
	{
		Names.Add(Cached.Path);
	}
	return Names;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File && File->GetString(Section, Key, Value);
}

// Value is left alone when the key is missing, so a caller can put its default there beforehand.
// The number getters below do the same.
bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::ToBool(*Text);
	return true;
}

// Text that is no number converts to 0 and still returns true; only a missing key gives false.
bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutValues, const FString& Filename)
{
	OutValues.Reset();
	const FConfigFile* File = Find(Filename);
	return File ? File->GetArray(Section, Key, OutValues) : 0;
}

// Lists the entries in section order as "Key=Value", with the value as held in memory, without the
// quotes it may have in the file.
bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& OutEntries, const FString& Filename)
{
	OutEntries.Reset();
	const FConfigSection* Found = GetSectionPrivate(Section, false, true, Filename);
	if (!Found)
	{
		return false;
	}
	for (const FConfigSection::FEntry& Entry : *Found)
	{
		OutEntries.Add(Entry.Key.ToString() + TEXT("=") + Entry.Value.GetValue());
	}
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	return GetSectionPrivate(Section, false, true, Filename) != nullptr;
}

// With bForce a missing file or section is created, so the result is not null. bConst matters only
// then: when false, the creation marks the file dirty.
const FConfigSection* FConfigCacheIni::GetSectionPrivate(const TCHAR* Section, bool bForce, bool bConst, const FString& Filename)
{
	FConfigFile* File = Find(Filename, bForce);
	if (!File)
	{
		return nullptr;
	}
	if (const FConfigSection* Found = File->FindSection(Section))
	{
		return Found;
	}
	if (!bForce)
	{
		return nullptr;
	}
	File->Dirty |= !bConst;
	return &File->FindOrAddSection(Section);
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	// Find cannot return null when asked to create, so the result needs no check.
	Find(Filename, true)->SetString(Section, Key, Value);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename)
{
	Find(Filename, true)->SetArray(Section, Key, Values);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	return File && File->RemoveKey(Section, Key);
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	return File && File->EmptySection(Section);
}
