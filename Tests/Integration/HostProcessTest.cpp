// The host run as a process, the way a person or a script starts it: exit codes, what it says on
// stderr, and the files it writes.
#include "FileSizeLimit.h"
#include "HostTestProcess.h"
#include "HostTestProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using testing::HasSubstr;
using testing::Not;
using HostTestProcess::FProcessResult;
using HostTestProcess::RunHost;

TEST(HostProcess, UnknownOptionFailsWithItsNameAndExitCode2BeforeAnythingStarts)
{
	FHostTestProject Project;
	// The second argument is the working folder of the process. The valid options around the bad
	// one show that a single unknown name is enough to refuse the run.
	const FProcessResult Result = RunHost({Project.ProjectFile(), "-game", "-Gmae"}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 2);
	EXPECT_THAT(Result.Output, HasSubstr("LogHost: Error: unknown option '-Gmae'"));
	EXPECT_THAT(Result.Output, HasSubstr("usage: TarnwickEditor"));
	EXPECT_THAT(Result.Output, Not(HasSubstr("Module")));
	// The Saved folder holds the log, so its absence shows that the refusal came before the log
	// was opened. The message can be found on the process output only.
	EXPECT_FALSE(std::filesystem::exists(Project.Path("Saved")));
}

TEST(HostProcess, BadOptionValuesFailWithExitCode2)
{
	FHostTestProject Project;
	// The cases cover a count below 1, a text for a number, a negative size, a time step of zero,
	// a switch given a value, and an option without the value it needs.
	const std::pair<const char*, const char*> Cases[] = {
		{"-PIE=0", "bad value for -PIE: '0'"},
		{"-Frames=ten", "bad value for -Frames: 'ten'"},
		{"-ResX=-5", "bad value for -ResX: '-5'"},
		{"-FixedDeltaTime=0", "bad value for -FixedDeltaTime: '0'"},
		{"-Window=yes", "option -Window takes no value"},
		{"-Input", "option -Input needs a value"},
	};
	for (const auto& [Arg, Message] : Cases)
	{
		const FProcessResult Result = RunHost({Project.ProjectFile(), Arg}, Project.GetRoot().string());
		EXPECT_EQ(Result.ExitCode, 2) << Arg;
		EXPECT_THAT(Result.Output, HasSubstr(Message)) << Arg;
	}
}

TEST(HostProcess, MalformedScriptLineFailsWithFileLineAndExitCode2)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Input.txt", "# keys\n1 Game keydown Ctrl+Nothing\n");
	const FProcessResult Result = RunHost({Project.ProjectFile(), "-game", "-Input=" + Script}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 2);
	EXPECT_THAT(Result.Output, HasSubstr(Script + ":2: unknown key 'Nothing'"));
	EXPECT_THAT(Result.Output, Not(HasSubstr("Started:")));
}

TEST(HostProcess, EditorRunWithPIEWritesOneScreenshotPerInstanceAndExitsCleanly)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	// The project and the screenshot folder are given as relative paths, which the host resolves
	// against the working folder, the project's root.
	const FProcessResult Result = RunHost({"Tarnwick.uproject", "-PIE=2", "-Frames=2", "-ResX=200", "-ResY=120", "-Screenshot=Shots",
		"-ExecCmds=HostProcess.A, HostProcess.B"}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/PIEContext0.png")));
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/PIEContext1.png")));
	const size_t A = Result.Output.find("ExecCmds: HostProcess.A");
	const size_t B = Result.Output.find("ExecCmds: HostProcess.B");
	// A missing line gives npos, the largest size_t, so without these two checks a lost
	// HostProcess.B would still pass as coming after A.
	ASSERT_NE(A, std::string::npos);
	ASSERT_NE(B, std::string::npos);
	EXPECT_LT(A, B);
	EXPECT_THAT(FHostTestProject::ReadFile(Project.Path("Saved/Logs/Tarnwick.log")), HasSubstr("Run ends after 2 frames"));
}

TEST(HostProcess, GameRunFindsTheProjectInItsWorkingFolderAndRunsTheDefaultFrames)
{
	FHostTestProject Project;
	// Neither a project nor -Frames is given: the host finds Tarnwick.uproject in the working
	// folder, logs its full path and runs its default of 5 frames.
	const FProcessResult Result = RunHost({"-game", "-Screenshot=Shots"}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
	EXPECT_THAT(Result.Output, HasSubstr("LogHost: Project: " + Project.ProjectFile()));
	EXPECT_THAT(Result.Output, HasSubstr("Run ends after 5 frames"));
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/Game.png")));
}

// Only the JSON syntax errors were caught: a number JSON cannot hold terminated the host.
TEST(HostProcess, ProjectDescriptorThatIsNoJSONFailsWithItsNameAndExitCode2)
{
	// 1e999 is valid JSON grammar but too large for a double. The second text has a NUL after its
	// comma, so the string is built with its length of 34 bytes; without it the constructor would
	// stop at the NUL after 18.
	const std::string Descriptors[] = {"{\"FileVersion\": 1e999}", std::string("{\"FileVersion\": 3,\0 \"Modules\": []}", 34)};
	for (const std::string& Descriptor : Descriptors)
	{
		FHostTestProject Project;
		// The temporary stream closes at the end of this statement, so the file is complete before
		// the host starts.
		std::ofstream(Project.ProjectFile(), std::ios::binary | std::ios::trunc) << Descriptor;
		const FProcessResult Result = RunHost({Project.ProjectFile(), "-game"}, Project.GetRoot().string());
		EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
		EXPECT_THAT(Result.Output, HasSubstr("LogHost: Error: " + Project.ProjectFile() + ":")) << Result.Output;
	}
}

// The host fell back on the project it was built from and wrote the run's files there.
TEST(HostProcess, WithoutAProjectInTheWorkingFolderTheRunIsRefusedWithExitCode2)
{
	FHostTestProject Project;
	// The folder lies inside the project's root, so its parent does have a Tarnwick.uproject. The
	// refusal thus also shows that the host doesn't search upwards.
	const std::string Empty = Project.Path("Empty");
	std::filesystem::create_directories(Empty);
	const FProcessResult Result = RunHost({"-game", "-Frames=1"}, Empty);
	EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
	EXPECT_THAT(Result.Output, HasSubstr("no project file: the working folder " + Empty + " has no Tarnwick.uproject"));
	EXPECT_THAT(Result.Output, Not(HasSubstr("Module")));
}

// A full disk, as a file-size limit of 4 KiB on the host: its log (about 1 KiB) fits, a screenshot
// (about 12 KiB) does not.
TEST(HostProcess, ScreenshotOntoAFullDiskEndsTheRunWithExitCode1NamingTheFile)
{
	FHostTestProject Project;
	// The prefix counts in blocks of 512 bytes: 8 of them make the 4096 of the limit. It applies
	// to the host process only, not to the test.
	const FProcessResult Result = RunHost({"Tarnwick.uproject", "-game", "-Frames=2", "-ResX=640", "-ResY=480", "-Screenshot=Shots"},
		Project.GetRoot().string(), FFileSizeLimit::ShellPrefix(8));
	const std::string Png = Project.Path("Shots/Game.png");
	EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
	// Two lines report the failure: the renderer gives the system's reason, and the host says what
	// it means for the exit code. The line for a written screenshot must be absent.
	EXPECT_THAT(Result.Output, HasSubstr("LogSlateRenderer: Error: Cannot write screenshot " + Png + ": File too large"));
	EXPECT_THAT(Result.Output, HasSubstr("LogHost: Error: The screenshot " + Png + " of Game was not written; the run ends with exit code 1"));
	EXPECT_THAT(Result.Output, Not(HasSubstr("Screenshot of Game:")));
	// Nothing half-written stays behind: no picture without its end, no temporary file.
	EXPECT_TRUE(std::filesystem::is_empty(Project.Path("Shots")));
}

// The recording is the reproducer of a bug: a run that cannot write it stops at once, not after
// the frames it would have lost.
TEST(HostProcess, RecordingOntoAFullDiskEndsTheRunAtOnceWithExitCode1NamingTheFile)
{
	FHostTestProject Project;
	std::string Script;
	// All 400 moves fall in frame 2, so the recording grows past the limit in one burst. The
	// script alone is 7380 bytes against 4096. The remainder keeps x from 0 to 299, and no move
	// repeats the position before it.
	for (int32 Index = 0; Index < 400; ++Index)
	{
		Script += "2 Game move " + std::to_string(Index % 300) + " 20\n";
	}
	const std::string ScriptFile = Project.WriteFile("Input.txt", Script);
	const FProcessResult Result = RunHost({"Tarnwick.uproject", "-game", "-Frames=50", "-ResX=64", "-ResY=48", "-Input=" + ScriptFile,
		"-RecordInput=Recorded.input"}, Project.GetRoot().string(), FFileSizeLimit::ShellPrefix(8));
	EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
	EXPECT_THAT(Result.Output, HasSubstr("LogHost: Error: " + Project.Path("Recorded.input")
		+ ": cannot write the recorded input (File too large); the run ends with exit code 1"));
	// Of the 50 frames asked for only 3 run: the input comes in frame 2, and the failed write has
	// ended the run by the next.
	EXPECT_THAT(Result.Output, HasSubstr("Run ends after 3 frames"));
}
