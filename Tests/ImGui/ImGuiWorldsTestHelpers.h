// The worlds the plugin's contexts belong to, as the engine runs them: an engine (GEngine) with an
// editor world and Play-In-Editor instances, or a standalone game, and whole engine frames.
#pragma once

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <map>

class FImGuiTestWorlds
{
public:
	// bEditor: the engine runs as the editor (GIsEditor) and has an editor world.
	explicit FImGuiTestWorlds(bool bEditor)
		: bPreviousIsEditor(GIsEditor)
	{
		GIsEditor = bEditor;
		Engine = NewObject<UEngine>();
		Engine->Init();
		if (bEditor)
		{
			FWorldContext& EditorContext = Engine->CreateNewWorldContext(EWorldType::Editor);
			EditorWorld = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("EditorWorld"));
			EditorContext.SetCurrentWorld(EditorWorld);
		}
	}

	~FImGuiTestWorlds()
	{
		Engine->PreExit();
		for (auto& Pair : GameInstances)
		{
			Pair.second->RemoveFromRoot();
		}
		for (UGameInstance* Ended : EndedInstances)
		{
			Ended->RemoveFromRoot();
		}
		GWorld = nullptr;
		GIsEditor = bPreviousIsEditor;
		CollectGarbage();
	}

	FImGuiTestWorlds(const FImGuiTestWorlds&) = delete;
	FImGuiTestWorlds& operator=(const FImGuiTestWorlds&) = delete;

	// A running Play-In-Editor instance with the number.
	UWorld* StartPIE(int32 PIEInstance)
	{
		UGameInstance* GameInstance = NewObject<UGameInstance>();
		GameInstance->AddToRoot();
		GameInstance->InitializeForPlayInEditor(PIEInstance);
		GameInstances[PIEInstance] = GameInstance;
		return GameInstance->GetWorld();
	}

	// The instance ends: its world and world context go.
	void EndPIE(int32 PIEInstance)
	{
		UGameInstance* GameInstance = GameInstances.at(PIEInstance);
		GameInstances.erase(PIEInstance);
		GameInstance->Shutdown();
		EndedInstances.Add(GameInstance);
	}

	// A standalone game's world.
	UWorld* StartGame()
	{
		UGameInstance* GameInstance = NewObject<UGameInstance>();
		GameInstance->AddToRoot();
		GameInstance->InitializeStandalone();
		GameInstances[INDEX_NONE] = GameInstance;
		return GameInstance->GetWorld();
	}

	UGameInstance* GetGameInstance(int32 PIEInstance) const { return GameInstances.at(PIEInstance); }

	// The next engine frame's world ticks (editor world first, then the game or PIE worlds).
	void TickWorlds(float DeltaSeconds = 1.0f / 60.0f)
	{
		++GFrameNumber;
		Engine->Tick(DeltaSeconds, false);
	}

	UEngine* Engine = nullptr;
	UWorld* EditorWorld = nullptr;

private:
	std::map<int32, UGameInstance*> GameInstances;
	TArray<UGameInstance*> EndedInstances;
	bool bPreviousIsEditor = false;
};
