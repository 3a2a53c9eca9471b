// Events of the application's life that any module may follow. Raised on the game thread.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

class CORE_API FCoreDelegates
{
public:
	// Raised once the engine (GEngine) is up, after the modules of the PostEngineInit phase loaded.
	// A module loaded earlier uses it for what needs the engine; one loaded later finds it running.
	static FSimpleMulticastDelegate OnPostEngineInit;
};
