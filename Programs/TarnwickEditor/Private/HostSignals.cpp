#include "HostSignals.h"

#include "Misc/OutputDeviceFile.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace
{
	struct FSignalInfo
	{
		int Signal;
		const char* Name;
		bool bCrash;
		// What a crash leaves at the end of the log and on stderr; written from the handler.
		const char* CrashLine;
	};

	const FSignalInfo Signals[] = {
		{SIGTERM, "SIGTERM", false, nullptr},
		{SIGINT, "SIGINT", false, nullptr},
		{SIGHUP, "SIGHUP", false, nullptr},
		{SIGSEGV, "SIGSEGV", true, "LogHost: Error: The process crashed: SIGSEGV\n"},
		{SIGBUS, "SIGBUS", true, "LogHost: Error: The process crashed: SIGBUS\n"},
		{SIGFPE, "SIGFPE", true, "LogHost: Error: The process crashed: SIGFPE\n"},
		{SIGILL, "SIGILL", true, "LogHost: Error: The process crashed: SIGILL\n"},
		{SIGABRT, "SIGABRT", true, "LogHost: Error: The process crashed: SIGABRT\n"},
	};
	constexpr int NumSignals = sizeof(Signals) / sizeof(Signals[0]);

	std::atomic<int> ExitSignal{0};
	std::atomic<FOutputDeviceFile*> CrashLogFile{nullptr};
	struct sigaction PreviousActions[NumSignals];
	struct sigaction PreviousPipeAction;
	bool bInstalled = false;

	// A stack overflow leaves no stack for the handler: it runs on this one.
	alignas(16) char AlternateStack[64 * 1024];

	void HandleExitSignal(int Signal)
	{
		int Expected = 0;
		if (!ExitSignal.compare_exchange_strong(Expected, Signal))
		{
			// The second: whoever sends it does not want to wait for the exit.
			::signal(Signal, SIG_DFL);
			::raise(Signal);
		}
	}

	void HandleCrashSignal(int Signal)
	{
		// Only what is safe in a handler, and nothing that waits on a lock the crashed code held.
		for (const FSignalInfo& Info : Signals)
		{
			if (Info.Signal == Signal && Info.CrashLine)
			{
				if (FOutputDeviceFile* LogFile = CrashLogFile.load())
				{
					LogFile->FlushAfterCrash(Info.CrashLine);
				}
				[[maybe_unused]] const ssize_t Written = ::write(STDERR_FILENO, Info.CrashLine, std::strlen(Info.CrashLine));
			}
		}
		// SA_RESETHAND put the default action back: the process dies of the signal as it would have.
		::raise(Signal);
	}
}

void FHostSignals::Install()
{
	ExitSignal = 0;
	if (bInstalled)
	{
		return;
	}
	bInstalled = true;

	stack_t Stack = {};
	Stack.ss_sp = AlternateStack;
	Stack.ss_size = sizeof(AlternateStack);
	::sigaltstack(&Stack, nullptr);

	for (int Index = 0; Index < NumSignals; ++Index)
	{
		struct sigaction Action = {};
		sigemptyset(&Action.sa_mask);
		if (Signals[Index].bCrash)
		{
			Action.sa_handler = HandleCrashSignal;
			Action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
		}
		else
		{
			Action.sa_handler = HandleExitSignal;
			// A read or a wait the signal interrupts goes on; the loop sees the request at its frame's end.
			Action.sa_flags = SA_RESTART;
		}
		::sigaction(Signals[Index].Signal, &Action, &PreviousActions[Index]);
	}
	struct sigaction Ignore = {};
	Ignore.sa_handler = SIG_IGN;
	sigemptyset(&Ignore.sa_mask);
	::sigaction(SIGPIPE, &Ignore, &PreviousPipeAction);
}

void FHostSignals::Uninstall()
{
	if (!bInstalled)
	{
		return;
	}
	bInstalled = false;
	for (int Index = 0; Index < NumSignals; ++Index)
	{
		::sigaction(Signals[Index].Signal, &PreviousActions[Index], nullptr);
	}
	::sigaction(SIGPIPE, &PreviousPipeAction, nullptr);
	stack_t Stack = {};
	Stack.ss_flags = SS_DISABLE;
	::sigaltstack(&Stack, nullptr);
}

int32 FHostSignals::GetExitSignal()
{
	return ExitSignal.load();
}

FString FHostSignals::GetSignalName(int32 Signal)
{
	for (const FSignalInfo& Info : Signals)
	{
		if (Info.Signal == Signal)
		{
			return FString(UTF8_TO_TCHAR(Info.Name));
		}
	}
	return FString::Printf(TEXT("signal %d"), Signal);
}

void FHostSignals::SetCrashLogFile(FOutputDeviceFile* LogFile)
{
	CrashLogFile = LogFile;
}
