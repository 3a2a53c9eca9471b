// The host as a process in a hostile environment: a request to exit mid-run, output into a pipe
// nobody reads, a crash mid-run, files that are no regular files. Each run is started, watched
// through its log and waited for with bounds.
#include "HostTestProcess.h"
#include "HostTestProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::EndsWith;
using testing::HasSubstr;

namespace
{
	// A host run in the background, its output into a file (or a pipe without a reader).
	class FRunningHost
	{
	public:
		enum class EOutput
		{
			File,
			PipeWithoutReader,
		};

		FRunningHost(const FHostTestProject& Project, const std::vector<std::string>& Args, EOutput Output = EOutput::File)
			: OutputFile(Project.Path("Output.txt"))
		{
			int Pipe[2] = {-1, -1};
			if (Output == EOutput::PipeWithoutReader && ::pipe(Pipe) != 0)
			{
				return;
			}
			// The reader goes before the host writes its first line.
			if (Pipe[0] >= 0)
			{
				::close(Pipe[0]);
			}
			const std::string Executable = HostTestProcess::HostExecutable();
			std::vector<std::string> Line = {Executable};
			Line.insert(Line.end(), Args.begin(), Args.end());
			std::vector<char*> Argv;
			for (std::string& Arg : Line)
			{
				Argv.push_back(Arg.data());
			}
			Argv.push_back(nullptr);
			Pid = ::fork();
			if (Pid == 0)
			{
				const int Out = Pipe[1] >= 0 ? Pipe[1] : ::open(OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
				::dup2(Out, STDOUT_FILENO);
				::dup2(Out, STDERR_FILENO);
				if (::chdir(Project.GetRoot().c_str()) != 0)
				{
					::_exit(127);
				}
				// The test's own disposition of SIGPIPE is not the host's to inherit.
				::signal(SIGPIPE, SIG_DFL);
				::execv(Executable.c_str(), Argv.data());
				::_exit(127);
			}
			if (Pipe[1] >= 0)
			{
				::close(Pipe[1]);
			}
		}

		~FRunningHost()
		{
			if (Pid > 0 && !bWaited)
			{
				::kill(Pid, SIGKILL);
				::waitpid(Pid, nullptr, 0);
			}
		}

		// Whether Text shows up in the file within the time.
		static bool WaitForText(const std::string& File, const std::string& Text, std::chrono::seconds Timeout = std::chrono::seconds(60))
		{
			const auto Deadline = std::chrono::steady_clock::now() + Timeout;
			while (std::chrono::steady_clock::now() < Deadline)
			{
				if (FHostTestProject::ReadFile(File).find(Text) != std::string::npos)
				{
					return true;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			return false;
		}

		void Signal(int Number) const { ::kill(Pid, Number); }

		// The wait status once the host ended (within the time), else -1 after killing it.
		int Wait(std::chrono::seconds Timeout = std::chrono::seconds(120))
		{
			const auto Deadline = std::chrono::steady_clock::now() + Timeout;
			int Status = 0;
			while (std::chrono::steady_clock::now() < Deadline)
			{
				if (::waitpid(Pid, &Status, WNOHANG) == Pid)
				{
					bWaited = true;
					return Status;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			return -1;
		}

		const std::string OutputFile;

	private:
		pid_t Pid = -1;
		bool bWaited = false;
	};

	bool HasEditorEngine() { return TARNWICK_HOST_WITH_EDITOR_ENGINE != 0; }
}

// SIGTERM, SIGINT and SIGHUP ended a headless run at once, with nothing saved.
TEST(HostSignalProcess, ASignalEndsTheRunAsItsLastFrameWouldWithExitCode128PlusItsNumber)
{
	const std::pair<int, std::string> Signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
	for (const auto& [Number, Name] : Signals)
	{
		FHostTestProject Project;
		const std::string Contexts = HasEditorEngine() ? "-PIE=2" : "-game";
		FRunningHost Host(Project, {"Tarnwick.uproject", Contexts, "-Frames=100000000", "-ResX=160", "-ResY=100"});
		const std::string Log = Project.Path("Saved/Logs/Tarnwick.log");
		ASSERT_TRUE(FRunningHost::WaitForText(Log, "LogHost: Started:")) << FHostTestProject::ReadFile(Host.OutputFile);
		Host.Signal(Number);
		const int Status = Host.Wait();
		ASSERT_TRUE(WIFEXITED(Status)) << Name << ": status " << Status;
		EXPECT_EQ(WEXITSTATUS(Status), 128 + Number) << Name;
		const std::string Text = FHostTestProject::ReadFile(Log);
		EXPECT_THAT(Text, HasSubstr("LogHost: " + Name + ": the run ends as asked\nLogHost: Run ends after ")) << Name;
		EXPECT_THAT(Text, EndsWith("LogHost: Exit by " + Name + ", exit code " + std::to_string(128 + Number) + "\n")) << Name;
		// The layouts were saved as the contexts went.
		for (const char* Layout : HasEditorEngine() ? std::vector<const char*>{"Editor.ini", "PIEContext0.ini", "PIEContext1.ini"}
		                                            : std::vector<const char*>{"Game.ini"})
		{
			EXPECT_TRUE(std::filesystem::exists(Project.Path(std::string("Saved/ImGui/") + Layout))) << Name << ": " << Layout;
		}
	}
}

// Piped into grep -m1, the host died of SIGPIPE at its next line, before it saved anything.
TEST(HostSignalProcess, OutputIntoAPipeWithoutReaderGoesOnInTheLogFileOnly)
{
	FHostTestProject Project;
	FRunningHost Host(Project, {"Tarnwick.uproject", "-game", "-Frames=30", "-ResX=160", "-ResY=100"},
		FRunningHost::EOutput::PipeWithoutReader);
	const int Status = Host.Wait();
	ASSERT_TRUE(WIFEXITED(Status)) << "status " << Status;
	EXPECT_EQ(WEXITSTATUS(Status), 0);
	const std::string Log = FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Run ends after 30 frames"));
	EXPECT_TRUE(std::filesystem::exists(Project.Path("Saved/ImGui/Game.ini")));
}

// Whatever the frame, a crash leaves on disk what the log said before it, and says it crashed.
TEST(HostSignalProcess, ACrashLeavesTheLogOnDiskEndedWithTheSignal)
{
	FHostTestProject Project;
	FRunningHost Host(Project, {"Tarnwick.uproject", "-game", "-Frames=100000000", "-ResX=160", "-ResY=100"});
	ASSERT_TRUE(FRunningHost::WaitForText(Host.OutputFile, "LogHost: Started:"));
	Host.Signal(SIGSEGV);
	const int Status = Host.Wait();
	ASSERT_TRUE(WIFSIGNALED(Status)) << "status " << Status;
	EXPECT_EQ(WTERMSIG(Status), SIGSEGV);
	const std::string Log = FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log"));
	EXPECT_THAT(Log, HasSubstr("LogHost: Started: game"));
	EXPECT_THAT(Log, EndsWith("LogHost: Error: The process crashed: SIGSEGV\n"));
}

// A FIFO as a layout file blocked start-up for ever; -Input=/dev/zero grew memory without bound.
TEST(HostFileProcess, FilesThatAreNoRegularFilesAreRefusedWithAMessage)
{
	{
		FHostTestProject Project;
		const std::string Layout = Project.Path("Saved/ImGui/Game.ini");
		std::filesystem::create_directories(Project.Path("Saved/ImGui"));
		ASSERT_EQ(::mkfifo(Layout.c_str(), 0644), 0);
		// A reader of the FIFO, so that saving the layouts at the end does not wait for one.
		const int Reader = ::open(Layout.c_str(), O_RDONLY | O_NONBLOCK);
		FRunningHost Host(Project, {"Tarnwick.uproject", "-game", "-Frames=2", "-ResX=160", "-ResY=100"});
		const int Status = Host.Wait(std::chrono::seconds(60));
		::close(Reader);
		ASSERT_TRUE(WIFEXITED(Status)) << "status " << Status << "\n" << FHostTestProject::ReadFile(Host.OutputFile);
		EXPECT_EQ(WEXITSTATUS(Status), 0);
		EXPECT_THAT(FHostTestProject::ReadFile(Host.OutputFile),
			HasSubstr("LogFileHelper: Warning: " + Layout + " is not a regular file (a FIFO); it is not read"));
	}
	{
		FHostTestProject Project;
		FRunningHost Host(Project, {"Tarnwick.uproject", "-game", "-Input=/dev/zero"});
		const int Status = Host.Wait(std::chrono::seconds(60));
		ASSERT_TRUE(WIFEXITED(Status)) << "status " << Status;
		EXPECT_EQ(WEXITSTATUS(Status), 2);
		EXPECT_THAT(FHostTestProject::ReadFile(Host.OutputFile),
			HasSubstr("LogHost: Error: /dev/zero: cannot read the input script: not a regular file (a device)"));
	}
}
