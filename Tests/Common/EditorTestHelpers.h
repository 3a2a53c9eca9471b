// The engine layer of the test kit for the editor: the Slate layer's application (see
// FSlateTestSession), the UnrealEd module (its play-world commands registered and bound, as the
// editor does at start-up) and a started editor engine, torn down (with what they made collected)
// when the test ends.
#pragma once

#include "Editor/EditorEngine.h"
#include "Modules/ModuleManager.h"
#include "EngineTestSession.h"

#include <gtest/gtest.h>

class FEditorTest : public ::testing::Test, public FEngineTestSession
{
protected:
	void SetUp() override
	{
		StartSlate();
		StartEditor();
	}

	void TearDown() override
	{
		EndEditor();
		StopSlateAndCollect();
	}

	void StartEditor()
	{
		BeginEngine();
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("UnrealEd")), nullptr);
		Editor = NewObject<UEditorEngine>();
		Editor->Init();
	}

	void EndEditor()
	{
		EndEngine();
		FModuleManager::Get().UnloadModule(TEXT("UnrealEd"));
	}

	// One editor frame or more: a requested end of the session, the worlds, then Slate.
	void Frame(int32 Count = 1) { EngineFrames(Editor, Count); }

	static FRequestPlaySessionParams Instances(int32 NumInstances, const FIntPoint& WindowSize = FIntPoint(320, 240))
	{
		FRequestPlaySessionParams Params;
		Params.NumInstances = NumInstances;
		Params.WindowSize = WindowSize;
		return Params;
	}

	UEditorEngine* Editor = nullptr;
};
