// Process-wide engine state that every module may read: the frame counter, the game thread and the
// editor and exit flags.
#pragma once

#include "CoreTypes.h"

// Engine frames run so far; the host adds one at the start of every frame. It starts at 1 so that
// code remembering "the last frame I ran in" with 0 sees the first frame as new.
extern CORE_API uint32 GFrameNumber;

// The game thread: the thread that started the engine. Core's static initialisation records the
// thread that loads it; a host that starts the engine on another thread sets it there.
extern CORE_API uint32 GGameThreadId;

// True when running the editor (as opposed to a standalone game or a program).
extern CORE_API bool GIsEditor;

// Set once the engine has been asked to quit; the main loop ends after the current frame.
extern CORE_API bool GIsRequestingExit;

// Whether the calling thread is the game thread (GGameThreadId).
CORE_API bool IsInGameThread();

CORE_API bool IsEngineExitRequested();
CORE_API void RequestEngineExit(const TCHAR* ReasonString);
