// FFileSizeLimit: a full disk for the test process while it lives. It lowers the process's file-size
// limit (RLIMIT_FSIZE), which a root process obeys as any other, whereas a folder made read-only
// does not stop root: a write past the limit then fails with EFBIG (SIGXFSZ, which would end the
// process, is ignored meanwhile). Only the soft limit changes, so the old one comes back.
//
//   {
//       FFileSizeLimit Full(16);                     // no file may grow past 16 bytes
//       EXPECT_FALSE(FFileHelper::SaveStringToFile(LongText, *Path));
//   }
//
// FFileSizeLimit::ShellPrefix gives the same for a child started through the shell.
#pragma once

#include <csignal>
#include <string>

#include <sys/resource.h>

class FFileSizeLimit
{
public:
	explicit FFileSizeLimit(rlim_t MaxBytes)
	{
		::getrlimit(RLIMIT_FSIZE, &Previous);
		PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
		rlimit Limit = Previous;
		Limit.rlim_cur = MaxBytes;
		bActive = ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
	}

	~FFileSizeLimit()
	{
		::setrlimit(RLIMIT_FSIZE, &Previous);
		std::signal(SIGXFSZ, PreviousHandler);
	}

	FFileSizeLimit(const FFileSizeLimit&) = delete;
	FFileSizeLimit& operator=(const FFileSizeLimit&) = delete;

	bool IsActive() const { return bActive; }

	// Shell commands that put a limit of Blocks * 512 bytes on what follows them, SIGXFSZ ignored
	// (an ignored signal stays ignored in the programs the shell starts).
	static std::string ShellPrefix(int Blocks)
	{
		return "trap '' XFSZ; ulimit -f " + std::to_string(Blocks) + "; ";
	}

private:
	rlimit Previous{};
	void (*PreviousHandler)(int) = SIG_DFL;
	bool bActive = false;
};
