// The editor's entry header: the editor engine (GEditor) and the editor's events.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Editor/EditorEngine.h"

// Events of the editor that other editor code and plugins listen to.
struct UNREALED_API FEditorDelegates
{
	// The argument says whether the session simulates (never, here).
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPIEEvent, const bool);

	// A Play-In-Editor session is about to make its instances.
	static FOnPIEEvent BeginPIE;
	// Every instance of the session plays.
	static FOnPIEEvent PostPIEStarted;
	// The session is about to end; its worlds still exist.
	static FOnPIEEvent PrePIEEnded;
	// The session ended; its worlds are gone.
	static FOnPIEEvent EndPIE;
};
