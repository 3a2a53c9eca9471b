// Shared pieces of the editor tests: a Slate application, the UnrealEd module and a started editor
// engine, torn down (with what they made collected) when the test ends.
#pragma once

#include "CoreGlobals.h"
#include "Editor/EditorEngine.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

class FEditorTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		bPreviousIsEditor = GIsEditor;
		FSlateApplication::Create();
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("UnrealEd")), nullptr);
		Editor = NewObject<UEditorEngine>();
		Editor->Init();
	}

	void TearDown() override
	{
		if (GEngine)
		{
			GEngine->PreExit();
		}
		FModuleManager::Get().UnloadModule(TEXT("UnrealEd"));
		FSlateApplication::Shutdown();
		GWorld = nullptr;
		GIsEditor = bPreviousIsEditor;
		CollectGarbage();
	}

	static FRequestPlaySessionParams Instances(int32 NumInstances)
	{
		FRequestPlaySessionParams Params;
		Params.NumInstances = NumInstances;
		Params.WindowSize = FIntPoint(320, 240);
		return Params;
	}

	UEditorEngine* Editor = nullptr;
	bool bPreviousIsEditor = false;
};
