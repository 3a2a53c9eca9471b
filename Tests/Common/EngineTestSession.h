// FEngineTestSession: the engine layer of the test kit, a game or an editor engine started on the
// Slate layer (see FSlateTestSession) and ended with it: the fixtures of the engine's and the
// plugin's tests stop the engine, then Slate, then collect what both left.
#pragma once

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "SlateTestSession.h"
#include "UObject/UObjectGlobals.h"

class FEngineTestSession : public FSlateTestSession
{
public:
	// Before the engine starts: remembers whether the process was an editor.
	void BeginEngine() { bPreviousIsEditor = GIsEditor; }

	// Ends the running engine (if any), forgets its world and gives the editor flag back.
	void EndEngine()
	{
		if (GEngine)
		{
			GEngine->PreExit();
		}
		GWorld = nullptr;
		GIsEditor = bPreviousIsEditor;
	}

	// Slate stops after the engine, and what both leave is collected.
	void StopSlateAndCollect()
	{
		StopSlate();
		CollectGarbage();
	}

	// Frames of the engine, each its worlds' tick (each player applies its pending Slate
	// operations), then Slate's (the plugin's contexts first, then layout, paint and drawing).
	void EngineFrames(UEngine* Engine, int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			++GFrameNumber;
			Engine->Tick(1.0f / 60.0f, false);
			Tick();
		}
	}

	bool bPreviousIsEditor = false;
};
