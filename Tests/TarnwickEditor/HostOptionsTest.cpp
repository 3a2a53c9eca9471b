// The host's command line: what each option sets, and the messages for what it refuses.
#include "HostOptions.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "UObject/Class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
	// Each item becomes one argument as it stands, like the entries of argv after a shell has
	// split the line, so an item may contain spaces and quotes.
	TArray<FString> Args(const std::vector<const char*>& Items)
	{
		TArray<FString> Result;
		for (const char* Item : Items)
		{
			Result.Add(FString(UTF8_TO_TCHAR(Item)));
		}
		return Result;
	}

	// The converted text lives in a temporary that ends with the statement, so it is copied into a
	// string that the matchers and failure messages can hold.
	std::string Utf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}
}

TEST(HostOptions, NoOptionsRunTheEditorHeadlessForTheDefaultFramesAt1280x720)
{
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(TArray<FString>(), Options, Error));
	EXPECT_FALSE(Options.bGame);
	EXPECT_FALSE(Options.bWindow);
	EXPECT_EQ(Options.NumPIEInstances, 0);
	EXPECT_EQ(Options.Resolution, FIntPoint(1280, 720));
	// A headless run must end by itself, so without -Frames it gets the default count and not 0,
	// which stands for no limit.
	EXPECT_EQ(Options.GetFrameLimit(), FHostOptions::DefaultHeadlessFrames);
	EXPECT_FALSE(Options.FixedDeltaTime.IsSet());
	EXPECT_TRUE(Options.ProjectFile.IsEmpty());
	EXPECT_FALSE(Options.Desktop.IsSet()) << "the desktop is the display's, not the viewports'";
}

TEST(HostOptions, EveryOptionSetsItsValueWhateverTheCaseOfItsName)
{
	FHostOptions Options;
	FString Error;
	// The -execcmds value carries its own quotes, stray spaces and empty entries. The quotes go,
	// the text is split at the commas, each piece is trimmed and empty ones are dropped, which
	// leaves two commands.
	ASSERT_TRUE(FHostOptions::Parse(Args({"Game/Tarnwick.uproject", "-pie=3", "-execcmds=\"stat fps,  r.Foo 1 ,,\"", "-RESX=640",
		"-resy=480", "-Frames=7", "-Screenshot=Out/Shots", "-Input=in.txt", "-window", "-recordinput=Out/rec.input",
		"-FixedDeltaTime=0.5", "-desktop=2560x1440"}), Options, Error))
		<< Utf8(Error);
	EXPECT_EQ(Utf8(Options.ProjectFile), "Game/Tarnwick.uproject");
	EXPECT_EQ(Options.NumPIEInstances, 3);
	ASSERT_EQ(Options.ExecCmds.Num(), 2);
	EXPECT_EQ(Utf8(Options.ExecCmds[0]), "stat fps");
	EXPECT_EQ(Utf8(Options.ExecCmds[1]), "r.Foo 1");
	EXPECT_EQ(Options.Resolution, FIntPoint(640, 480));
	// The given count holds even though -window alone would mean no limit.
	EXPECT_EQ(Options.GetFrameLimit(), 7);
	EXPECT_EQ(Utf8(Options.ScreenshotDir), "Out/Shots");
	EXPECT_EQ(Utf8(Options.InputFile), "in.txt");
	EXPECT_TRUE(Options.bWindow);
	EXPECT_EQ(Utf8(Options.RecordInputFile), "Out/rec.input");
	// The fallback differs from the expected value, so an option left unset fails here. 0.5 is
	// exact in binary, which allows a plain comparison.
	EXPECT_EQ(Options.FixedDeltaTime.Get(0.0f), 0.5f);
	EXPECT_EQ(Options.Desktop.Get(FIntPoint(0, 0)), FIntPoint(2560, 1440));
}

TEST(HostOptions, WindowRunsLastUntilClosedUnlessFramesAreGiven)
{
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Args({"-Window"}), Options, Error));
	EXPECT_EQ(Options.GetFrameLimit(), 0);
	ASSERT_TRUE(FHostOptions::Parse(Args({"-Window", "-Frames=3"}), Options, Error));
	EXPECT_EQ(Options.GetFrameLimit(), 3);
}

TEST(HostOptions, RefusedArgumentsNameWhatIsWrong)
{
	// Each message is matched as a part of the error, so a case may give just its beginning.
	// Numbers must be valid to their last character, which refuses '2x', and '0x1080' is a width
	// of zero, not a hexadecimal number. Messages spell an option in the host's way and quote the
	// value as typed.
	const std::pair<std::vector<const char*>, const char*> Cases[] = {
		{{"-Foo"}, "unknown option '-Foo'"},
		{{"-gamez"}, "unknown option '-gamez'"},
		{{"--game"}, "unknown option '--game'"},
		{{"-game=1"}, "option -game takes no value (got '1')"},
		{{"-PIE"}, "option -PIE needs a value"},
		{{"-PIE=0"}, "bad value for -PIE: '0'"},
		{{"-PIE=2x"}, "bad value for -PIE: '2x'"},
		{{"-PIE=17"}, "bad value for -PIE: '17'"},
		{{"-ResX=0"}, "bad value for -ResX: '0'"},
		{{"-ResY=wide"}, "bad value for -ResY: 'wide'"},
		{{"-Desktop"}, "option -Desktop needs a value: -Desktop=<WxH>"},
		{{"-Desktop=1920"}, "bad value for -Desktop: '1920' (expected a size WxH in pixels"},
		{{"-Desktop=1920x"}, "bad value for -Desktop: '1920x'"},
		{{"-Desktop=x1080"}, "bad value for -Desktop: 'x1080'"},
		{{"-Desktop=0x1080"}, "bad value for -Desktop: '0x1080'"},
		{{"-Desktop=1920x16385"}, "bad value for -Desktop: '1920x16385'"},
		{{"-Desktop=1920x1080x2"}, "bad value for -Desktop: '1920x1080x2'"},
		{{"-Frames=-1"}, "bad value for -Frames: '-1'"},
		{{"-Frames="}, "bad value for -Frames: ''"},
		{{"-FixedDeltaTime=fast"}, "bad value for -FixedDeltaTime: 'fast'"},
		{{"-FixedDeltaTime=-0.1"}, "bad value for -FixedDeltaTime: '-0.1'"},
		{{"-Screenshot="}, "bad value for -Screenshot: ''"},
		{{"-Input="}, "bad value for -Input: ''"},
		{{"-RecordInput"}, "option -RecordInput needs a value"},
		{{"-RecordInput="}, "bad value for -RecordInput: ''"},
		{{"Tarnwick.txt"}, "unexpected argument 'Tarnwick.txt'"},
		{{"A.uproject", "B.uproject"}, "unexpected argument 'B.uproject': the project is already 'A.uproject'"},
		{{"-game", "-PIE=1"}, "cannot be combined with -game"},
	};
	for (const auto& [Line, Message] : Cases)
	{
		FHostOptions Options;
		FString Error;
		// The expected message labels the failure, because an accepted line leaves no error text
		// to tell the cases apart.
		EXPECT_FALSE(FHostOptions::Parse(Args(Line), Options, Error)) << Message;
		EXPECT_THAT(Utf8(Error), HasSubstr(Message));
	}
}

TEST(HostOptions, NumbersOutOfRangeOfTheirTypeAndViewportsTooLargeForTheRendererAreRefused)
{
	// The frame buffer figures follow from 4 bytes a pixel: 16384 x 16384 is 1024 MiB, so 16
	// viewports need 16384 MiB. Four of 8192 x 8192 take 256 MiB each, exactly the 1024 MiB
	// allowed, and one more row is refused. 1e-50 is below the smallest positive float and would
	// turn into zero, and the long frame count exceeds even 64 bits.
	const std::pair<std::vector<const char*>, const char*> Cases[] = {
		{{"-FixedDeltaTime=1e-50"}, "bad value for -FixedDeltaTime: '1e-50'"},
		{{"-FixedDeltaTime=nan"}, "bad value for -FixedDeltaTime: 'nan'"},
		{{"-FixedDeltaTime=inf"}, "bad value for -FixedDeltaTime: 'inf'"},
		{{"-Frames=99999999999999999999"}, "bad value for -Frames: '99999999999999999999'"},
		{{"-Frames=010x"}, "bad value for -Frames: '010x'"},
		{{"-PIE=16", "-ResX=16384", "-ResY=16384"}, "16 viewport(s) of 16384 x 16384 pixels need 16384 MiB of frame buffers"},
		{{"-game", "-ResX=16384", "-ResY=16384", "-ResX=16384"}, nullptr},
		{{"-PIE=4", "-ResX=8192", "-ResY=8192"}, nullptr},
		{{"-PIE=4", "-ResX=8192", "-ResY=8193"}, "more than the 1024 MiB the renderer holds"},
	};
	for (const auto& [Line, Message] : Cases)
	{
		FHostOptions Options;
		FString Error;
		// A null message marks a line that must be accepted, so one table holds both sides of the
		// limit.
		EXPECT_EQ(FHostOptions::Parse(Args(Line), Options, Error), Message == nullptr) << Utf8(Error);
		if (Message)
		{
			EXPECT_THAT(Utf8(Error), HasSubstr(Message));
		}
	}
}

TEST(HostOptions, FramesReadAsDecimalLikeTheEngineReadsThem)
{
	FHostOptions Options;
	FString Error;
	// With C's rule that a leading zero means octal, 010 would be 8.
	ASSERT_TRUE(FHostOptions::Parse(Args({"-Frames=010"}), Options, Error)) << Utf8(Error);
	EXPECT_EQ(Options.GetFrameLimit(), 10);
}

TEST(HostOptions, CommandLineKeepsValuesWithSpacesTogetherAndStartsWithTheParsedResolution)
{
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Args({"-game", "-ExecCmds=a b, c", "-ResX=800"}), Options, Error));
	// The resolution comes first and in full, with the default 720 for the height that was not
	// given. The commands arrived as one argument without quotes, and quotes are added so that the
	// spaces do not split them when the line is read again.
	EXPECT_EQ(Utf8(Options.ToCommandLine()), "-ResX=800 -ResY=720 -game -ExecCmds=\"a b, c\"");
}

// The engine reads the resolution from the command line: it must find the size the host uses, not
// an earlier repeat of the option or an option's text inside another option's value.
TEST(HostOptions, EngineReadsTheResolutionTheHostParsed)
{
	// The lines repeat an option, hide resolution text inside -ExecCmds, with and without quotes,
	// and mix the case of names. In the second, a search that met the commands first would read a
	// width of 5 and not 300.
	const std::vector<std::vector<const char*>> Lines = {
		{"-ResX=10", "-ResX=100"},
		{"-ExecCmds=a,ResX=5", "-ResX=300"},
		{"-ExecCmds=\"stat fps, -ResY=7\"", "-ResY=200"},
		{"-resy=50", "-ResY=60", "-resx=70"},
	};
	for (const std::vector<const char*>& Line : Lines)
	{
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(FHostOptions::Parse(Args(Line), Options, Error)) << Utf8(Error);
		FCommandLine::Set(*Options.ToCommandLine());
		// As the game engine reads its window's size.
		FIntPoint EngineResolution(0, 0);
		// FParse::Value searches the text for the first match and knows nothing of where an option
		// begins or ends, so the order in which ToCommandLine writes things decides what is found.
		// Starting from zero, a size missing from the line cannot pass for the default.
		FParse::Value(FCommandLine::Get(), TEXT("ResX="), EngineResolution.X);
		FParse::Value(FCommandLine::Get(), TEXT("ResY="), EngineResolution.Y);
		EXPECT_EQ(EngineResolution, Options.Resolution) << Utf8(Options.ToCommandLine());
	}
	// The command line is shared by the whole process, so it is reset to keep the last case out of
	// later tests.
	FCommandLine::Reset();
}
