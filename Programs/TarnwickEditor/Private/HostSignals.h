// FHostSignals: how the host process meets signals.
//
//   SIGTERM, SIGINT, SIGHUP   a request to exit: the loop ends after its frame and exits as after its
//                             last frame (layouts saved, the log flushed and ended with the signal's
//                             name), with exit code 128 + the signal's number. A second one of them
//                             ends the process at once, by the signal's default action.
//   SIGPIPE                   ignored: when the reader of the host's output goes away (grep -m1),
//                             the run goes on and its log goes to the log file only.
//   SIGSEGV, SIGBUS, SIGFPE,  a crash: the log file is flushed and ended with a line naming the
//   SIGILL, SIGABRT           signal, then the process dies of it (a stack overflow too: the
//                             handler runs on a stack of its own).
//
// The program installs them (FEngineLoop::RunWithArgs); a loop run in process by a test is left to
// the test's own signal handling.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class FOutputDeviceFile;

class FHostSignals
{
public:
	// Installs the handlers and forgets an earlier exit request; Uninstall puts back what was there.
	static void Install();
	static void Uninstall();

	// The signal that asked the run to end, or 0.
	static int32 GetExitSignal();
	// 128 + the signal's number, as a shell reports a process that a signal ended.
	static int32 GetExitCode(int32 Signal) { return 128 + Signal; }
	// "SIGTERM" and the like; "signal N" for one without a name here.
	static FString GetSignalName(int32 Signal);

	// The log file that a crash flushes; null for none. The device must outlive the setting.
	static void SetCrashLogFile(FOutputDeviceFile* LogFile);
};
