// Runs the host program as a child process, the way a person or a script starts it, and gives
// back its exit code and what it wrote to stdout and stderr.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace HostTestProcess
{
	struct FProcessResult
	{
		int ExitCode = -1;
		std::string Output;
	};

	inline std::string HostExecutable()
	{
		const char* Binaries = std::getenv("TARNWICK_BINARIES_DIR");
		return std::string(Binaries ? Binaries : ".") + "/TarnwickEditor";
	}

	inline std::string Quote(const std::string& Arg)
	{
		std::string Quoted = "'";
		for (const char Char : Arg)
		{
			Quoted += Char == '\'' ? std::string("'\\''") : std::string(1, Char);
		}
		return Quoted + "'";
	}

	// Runs a shell command line, stderr and stdout together.
	inline FProcessResult RunShellCommand(const std::string& Command)
	{
		FProcessResult Result;
		FILE* Pipe = ::popen((Command + " 2>&1").c_str(), "r");
		if (!Pipe)
		{
			return Result;
		}
		std::array<char, 4096> Buffer;
		size_t Read = 0;
		while ((Read = std::fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
		{
			Result.Output.append(Buffer.data(), Read);
		}
		const int Status = ::pclose(Pipe);
		Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		return Result;
	}

	// Runs the host with the arguments (each passed as one argument), stderr and stdout together.
	// ShellPrefix runs before the host in the same shell (for example a file-size limit).
	inline FProcessResult RunHost(const std::vector<std::string>& Args, const std::string& WorkingDir,
		const std::string& ShellPrefix = std::string())
	{
		std::string Command = ShellPrefix + "cd " + Quote(WorkingDir) + " && " + Quote(HostExecutable());
		for (const std::string& Arg : Args)
		{
			Command += " " + Quote(Arg);
		}
		return RunShellCommand(Command);
	}
}
