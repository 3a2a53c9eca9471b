// Shared pieces of the engine tests: a throwaway project folder for ini files (FTemporaryProject),
// and an engine that a test starts and that is torn down (with its worlds collected) when the test
// ends.
#pragma once

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "TemporaryProject.h"
#include "UObject/UObjectGlobals.h"

// Ends the running engine (if any), restores the editor flag and collects what was left.
inline void TearDownEngine(bool bPreviousIsEditor)
{
	if (GEngine)
	{
		GEngine->PreExit();
	}
	GWorld = nullptr;
	GIsEditor = bPreviousIsEditor;
	CollectGarbage();
}
