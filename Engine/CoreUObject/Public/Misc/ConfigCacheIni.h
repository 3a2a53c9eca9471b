// The configuration system: GConfig caches the project's ini files and answers typed lookups.
//
// A file is named either by its path or by its base name: "Input" (or GEngineIni, which is
// "Engine") stands for the project's Config/DefaultInput.ini, resolved against the project folder
// at the time of the call. Files are read on first use; a missing file reads as empty.
//
//   bool bShowIntro = false;
//   GConfig->GetBool(TEXT("/Script/Tarnwick.TarnwickSettings"), TEXT("bShowIntro"), bShowIntro, TEXT("Game"));
//   GConfig->SetString(TEXT("/Script/Engine.Engine"), TEXT("Name"), TEXT("Value"), GEngineIni);
//   GConfig->Flush(false, GEngineIni); // writes the file if it changed
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Misc/ConfigFile.h"
#include "Templates/UniquePtr.h"

// Warnings about configuration values that could not be applied.
COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All)

class COREUOBJECT_API FConfigCacheIni
{
public:
	FConfigCacheIni();
	~FConfigCacheIni();
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	// The path a file name stands for: a base name ("Input") gives the project's
	// Config/DefaultInput.ini, anything else is taken as a path.
	static FString GetConfigFilename(const FString& FilenameOrBaseName);
	// The path of the default ini of a configuration name: Config/Default<BaseIniName>.ini.
	static FString GetDefaultConfigFilename(const FString& BaseIniName);

	// The cached file, read from disk on first use. A file that does not exist is created empty
	// only with bCreateIfNotFound; otherwise null.
	FConfigFile* Find(const FString& Filename, bool bCreateIfNotFound = false);
	// (Re)reads a file from disk into the cache, dropping unsaved changes. False if it is missing.
	bool LoadFile(const FString& Filename);
	// Forgets a file without writing it.
	void UnloadFile(const FString& Filename);
	// Writes every dirty file (or only Filename), then forgets them if bRemoveFromCache.
	// False if a write failed.
	bool Flush(bool bRemoveFromCache, const FString& Filename = FString());
	// The paths of the cached files.
	TArray<FString> GetFilenames() const;

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	// True/Yes/On/1 (any case) are true; other text is false.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	// Every value of the key; returns how many (OutValues is emptied first).
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutValues, const FString& Filename);
	// The section's entries as "Key=Value" strings.
	bool GetSection(const TCHAR* Section, TArray<FString>& OutEntries, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	const FConfigSection* GetSectionPrivate(const TCHAR* Section, bool bForce, bool bConst, const FString& Filename);

	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	bool EmptySection(const TCHAR* Section, const FString& Filename);

private:
	struct FCachedFile
	{
		FString Path;
		TUniquePtr<FConfigFile> File;
	};

	FCachedFile* FindCached(const FString& Path);

	TArray<FCachedFile> Files;
};

// The process's configuration cache; exists from the moment CoreUObject is loaded.
extern COREUOBJECT_API FConfigCacheIni* GConfig;

// The base names of the engine's usual configuration files.
extern COREUOBJECT_API FString GEngineIni;
extern COREUOBJECT_API FString GGameIni;
extern COREUOBJECT_API FString GInputIni;
extern COREUOBJECT_API FString GEditorIni;
extern COREUOBJECT_API FString GEditorPerProjectIni;
extern COREUOBJECT_API FString GGameUserSettingsIni;
