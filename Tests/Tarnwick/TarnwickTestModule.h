// Shared pieces of the game module's tests: the module loaded the way the engine loads it (by
// name, from the binaries folder; the test program does not link it), and its game mode class
// found through the reflection system.
#pragma once

#include "CoreMinimal.h"
#include "Containers/StringConv.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <string>

namespace TarnwickTest
{
	inline const TCHAR* const ModuleName = TEXT("Tarnwick");
	inline const TCHAR* const GameModeClassPath = TEXT("/Script/Tarnwick.TarnwickGameModeBase");

	inline IModuleInterface* LoadGameModule()
	{
		return FModuleManager::Get().LoadModule(ModuleName);
	}

	inline UClass* FindGameModeClass()
	{
		return FindObject<UClass>(nullptr, GameModeClassPath);
	}

	inline std::string ToUtf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}
}
