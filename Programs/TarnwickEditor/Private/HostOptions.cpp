/*
 * Turns the host's command line into FHostOptions, and answers what the run should use where an
 * option was left out. Both Parse overloads meet in the FString one, which splits an argument into
 * name and value, looks the name up in the OptionRules table and lets that rule's Apply check and
 * store the value. Rules that involve several options are checked after the last argument, because
 * arguments may come in any order. Results gather in a local copy, so a refused line leaves the
 * caller's options untouched.
 */
#include "HostOptions.h"

#include "Containers/StringConv.h"
#include "Math/UnrealMathUtility.h"

#include <cstdlib>
#include <string>
#include <strings.h>
#include <thread>

namespace
{
	// The converter is a temporary that lives to the end of the statement, so its text must be
	// copied into the string here; keeping the bare pointer would dangle.
	std::string ToUTF8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	FString ToFString(const std::string& Text)
	{
		return FString(UTF8_TO_TCHAR(Text.c_str()));
	}

	// A value may arrive with its quotes when the caller built the line itself.
	std::string Unquote(std::string Value)
	{
		// The length test keeps a lone quote from counting as both ends. A value of "a b" with its
		// quotes is 5 characters, and substr(1, 3) leaves a b.
		if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
		{
			Value = Value.substr(1, Value.size() - 2);
		}
		return Value;
	}

	// Core's conversion reads the numbers, so the host and the engine agree on what one is.
	template <typename TNumber>
	bool ParseNumber(const std::string& Text, TNumber& OutValue)
	{
		return LexTryParseString(OutValue, *ToFString(Text));
	}

	// Both bounds are inclusive. OutValue is written on success alone, so a refused value leaves
	// the caller's default in place.
	bool ParseWholeNumber(const std::string& Text, int32 Minimum, int32 Maximum, int32& OutValue)
	{
		int32 Value = 0;
		if (!ParseNumber(Text, Value) || Value < Minimum || Value > Maximum)
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	// Apply reports just the expectation; the option's name and the value as typed are added here,
	// so every bad value reads alike.
	FString BadValue(const std::string& Name, const std::string& Value, const TCHAR* Expected)
	{
		return FString::Printf(TEXT("bad value for -%s: '%s' (expected %s)"), *ToFString(Name), *ToFString(Value), Expected);
	}

	// One option of the command line. Options with a value are written -Name=<Value>; Apply takes the
	// value (unquoted) and returns what it expected when the value does not fit, else null.
	struct FOptionRule
	{
		const char* Name;
		// The value's placeholder in "needs a value" messages; null for a switch that takes none,
		// OptionalValue for one that may have a value or not (Apply gets an empty one then).
		const TCHAR* ValueName;
		const TCHAR* (*Apply)(const std::string& Value, FHostOptions& Options);
		// What an OptionalValue option takes when it is given without a value.
		const TCHAR* ValueWhenAbsent = nullptr;
	};

	// A marker recognised by its address, not its text: Parse compares ValueName with this
	// pointer. A rule must name this constant, as another empty literal may have a different
	// address and would make the value compulsory.
	const TCHAR* const OptionalValue = TEXT("");

	// Adapts ParseWholeNumber to Apply's convention, where null means success. Expected spells the
	// range out in words, so it has to change together with the bounds.
	const TCHAR* ApplyNumber(const std::string& Value, int32 Minimum, int32 Maximum, int32& OutValue, const TCHAR* Expected)
	{
		return ParseWholeNumber(Value, Minimum, Maximum, OutValue) ? nullptr : Expected;
	}

	const TCHAR* ApplyResolution(const std::string& Value, int32& OutPixels)
	{
		return ApplyNumber(Value, 1, FHostOptions::MaxViewportSize, OutPixels, TEXT("a size in pixels from 1 to 16384"));
	}

	// WxH, as 2560x1440; each side as a viewport's.
	const TCHAR* ApplyDesktop(const std::string& Value, TOptional<FIntPoint>& OutDesktop)
	{
		const TCHAR* const Expected = TEXT("a size WxH in pixels, each side from 1 to 16384");
		// The first x of either case separates the sides: in 2560x1440 it is at index 4, giving
		// 2560 before it and 1440 after it.
		const size_t Separator = Value.find_first_of("xX");
		// Both sides are parsed into a local first, so a good width with a bad height does not
		// leave a half-filled desktop.
		FIntPoint Size;
		if (Separator == std::string::npos || !ParseWholeNumber(Value.substr(0, Separator), 1, FHostOptions::MaxViewportSize, Size.X)
			|| !ParseWholeNumber(Value.substr(Separator + 1), 1, FHostOptions::MaxViewportSize, Size.Y))
		{
			return Expected;
		}
		OutDesktop = Size;
		return nullptr;
	}

	// An empty value is refused, since an empty string in these fields is the same as the option
	// not being given.
	const TCHAR* ApplyText(const std::string& Value, FString& OutText, const TCHAR* Expected)
	{
		if (Value.empty())
		{
			return Expected;
		}
		OutText = ToFString(Value);
		return nullptr;
	}

	// The lambdas capture nothing, which lets them convert to Apply's plain function pointer.
	// Those that return both nullptr and a literal need the explicit return type, as the two would
	// deduce differently. Giving an option twice overwrites its first value, except for ExecCmds,
	// which appends. GetUsage lists the options by hand and must follow changes here.
	const FOptionRule OptionRules[] = {
		{"game", nullptr, [](const std::string&, FHostOptions& Options) -> const TCHAR* { Options.bGame = true; return nullptr; }},
		{"Window", nullptr, [](const std::string&, FHostOptions& Options) -> const TCHAR* { Options.bWindow = true; return nullptr; }},
		{"PIE", TEXT("instances"), [](const std::string& Value, FHostOptions& Options)
			{ return ApplyNumber(Value, 1, FHostOptions::MaxPIEInstances, Options.NumPIEInstances, TEXT("a number of instances from 1 to 16")); }},
		{"ExecCmds", TEXT("cmd1, cmd2"), [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				TArray<FString> Commands;
				// Splitting at commas means that a command cannot contain one. The split drops
				// empty pieces and the trim below drops blank ones: "a, ,b" gives the two commands
				// a and b.
				ToFString(Value).ParseIntoArray(Commands, TEXT(","), true);
				for (const FString& Command : Commands)
				{
					const FString Trimmed = Command.TrimStartAndEnd();
					if (!Trimmed.IsEmpty())
					{
						Options.ExecCmds.Add(Trimmed);
					}
				}
				return nullptr;
			}},
		{"ResX", TEXT("pixels"), [](const std::string& Value, FHostOptions& Options) { return ApplyResolution(Value, Options.Resolution.X); }},
		{"ResY", TEXT("pixels"), [](const std::string& Value, FHostOptions& Options) { return ApplyResolution(Value, Options.Resolution.Y); }},
		{"Desktop", TEXT("WxH"), [](const std::string& Value, FHostOptions& Options) { return ApplyDesktop(Value, Options.Desktop); }},
		{"Frames", TEXT("frames"), [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				int32 Frames = 0;
				// The upper bound is the largest int32. Zero is refused because GetFrameLimit
				// returns 0 to mean a run without a frame limit.
				if (!ParseWholeNumber(Value, 1, 0x7fffffff, Frames))
				{
					return TEXT("a number of frames of 1 or more");
				}
				Options.Frames = Frames;
				return nullptr;
			}},
		{"Screenshot", TEXT("folder"), [](const std::string& Value, FHostOptions& Options)
			{ return ApplyText(Value, Options.ScreenshotDir, TEXT("a folder")); }},
		{"Input", TEXT("file"), [](const std::string& Value, FHostOptions& Options)
			{ return ApplyText(Value, Options.InputFile, TEXT("an input script file")); }},
		{"RecordInput", TEXT("file"), [](const std::string& Value, FHostOptions& Options)
			{ return ApplyText(Value, Options.RecordInputFile, TEXT("a file to write the input script to")); }},
		{"ProjectSettings", OptionalValue, [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				// Category/Section of the editor's "Project" settings, e.g. Plugins/ImGui.
				const FString Section = ToFString(Value).TrimStartAndEnd();
				FString Category;
				FString SectionName;
				// Split cuts at the first slash, so a second one ends up in SectionName:
				// Plugins/ImGui/More gives "Plugins" and "ImGui/More", which is refused.
				if (!Section.Split(TEXT("/"), &Category, &SectionName) || Category.IsEmpty() || SectionName.IsEmpty()
					|| SectionName.Contains(TEXT("/")))
				{
					return TEXT("Category/Section, e.g. Plugins/ImGui");
				}
				Options.ProjectSettingsSection = Section;
				return nullptr;
			}, FHostOptions::DefaultProjectSettingsSection},
		{"FixedDeltaTime", TEXT("seconds"), [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				float Seconds = 0.0f;
				if (!ParseNumber(Value, Seconds) || Seconds <= 0.0f || Seconds > 10.0f)
				{
					return TEXT("seconds above 0 and at most 10");
				}
				Options.FixedDeltaTime = Seconds;
				return nullptr;
			}},
		{"RemoteView", OptionalValue, [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				// The remote view's port; without one, the port of its settings.
				int32 Port = -1;
				// An empty value skips the range test and stores -1. The optional is set either
				// way, which is what GetFrameLimit and GetMaxFPS look at.
				if (!Value.empty() && !ParseWholeNumber(Value, 0, 65535, Port))
				{
					return TEXT("a port from 0 to 65535");
				}
				Options.RemoteViewPort = Port;
				return nullptr;
			}, TEXT("")},
		{"MaxFPS", TEXT("frames a second"), [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				float FramesPerSecond = 0.0f;
				// Written as a negated range test so that NaN, which fails both comparisons, is
				// refused too.
				if (!ParseNumber(Value, FramesPerSecond) || !(FramesPerSecond >= 0.0f && FramesPerSecond <= FHostOptions::MaxMaxFPS))
				{
					return TEXT("frames a second from 0 (no cap) to 1000");
				}
				Options.MaxFPS = FramesPerSecond;
				return nullptr;
			}},
		{"RasterThreads", TEXT("threads"), [](const std::string& Value, FHostOptions& Options) -> const TCHAR*
			{
				int32 Threads = 0;
				if (!ParseWholeNumber(Value, 1, FHostOptions::MaxRasterThreads, Threads))
				{
					return TEXT("a number of threads from 1 to 8");
				}
				Options.RasterThreads = Threads;
				return nullptr;
			}},
	};

	// Compares whole names without regard to case; abbreviations do not match. Null means the
	// option is unknown.
	const FOptionRule* FindOptionRule(const std::string& Name)
	{
		for (const FOptionRule& Rule : OptionRules)
		{
			if (::strcasecmp(Name.c_str(), Rule.Name) == 0)
			{
				return &Rule;
			}
		}
		return nullptr;
	}

	// Every viewport of the run is a frame buffer of the renderer (four bytes a pixel), with a copy
	// for its screenshot: the run is refused before it starts rather than dying in an allocation.
	bool FitsTheRenderer(const FHostOptions& Options, FString& OutError)
	{
		// Held in 64 bits so the products below are computed in 64 bits as well: 16 viewports of
		// 16384 x 16384 are 2^32 pixels, too many for an int32. An editor run without -PIE= still
		// counts as one viewport.
		const int64 Viewports = Options.bGame ? 1 : FMath::Max(Options.NumPIEInstances, 1);
		const int64 Pixels = Viewports * Options.Resolution.X * Options.Resolution.Y;
		// The limit itself passes. Four instances at 8192 x 8192 make 268435456 pixels, exactly
		// the limit; a fifth needs 1280 MiB against 1024 and is refused.
		if (Pixels > FHostOptions::MaxTotalViewportPixels)
		{
			OutError = FString::Printf(TEXT("%lld viewport(s) of %d x %d pixels need %lld MiB of frame buffers, more than the %lld MiB the renderer holds;"
				" give a smaller -ResX=/-ResY= or fewer -PIE= instances"), static_cast<long long>(Viewports), Options.Resolution.X,
				Options.Resolution.Y, static_cast<long long>(Pixels * 4 / (1024 * 1024)),
				static_cast<long long>(FHostOptions::MaxTotalViewportPixels * 4 / (1024 * 1024)));
			return false;
		}
		return true;
	}
}

bool FHostOptions::Parse(int32 ArgC, const char* const* ArgV, FHostOptions& OutOptions, FString& OutError)
{
	TArray<FString> Args;
	// Starts at 1 because the first entry is the program's name.
	for (int32 Index = 1; Index < ArgC; ++Index)
	{
		Args.Add(FString(UTF8_TO_TCHAR(ArgV[Index])));
	}
	return Parse(Args, OutOptions, OutError);
}

bool FHostOptions::Parse(const TArray<FString>& Args, FHostOptions& OutOptions, FString& OutError)
{
	FHostOptions Options;
	Options.RawArgs = Args;

	for (const FString& Arg : Args)
	{
		const std::string Text = ToUTF8(Arg);
		if (Text.empty())
		{
			continue;
		}
		// Anything without a leading dash is taken as the project file, and there can be one at
		// most.
		if (Text[0] != '-')
		{
			if (!Options.ProjectFile.IsEmpty())
			{
				OutError = FString::Printf(TEXT("unexpected argument '%s': the project is already '%s'"), *Arg, *Options.ProjectFile);
				return false;
			}
			// The length is tested first so that the pointer to the last 9 characters cannot land
			// before the start of the text. Tarnwick.uproject has 17 characters, so the comparison
			// begins at index 8.
			if (Text.size() < 9 || ::strcasecmp(Text.c_str() + Text.size() - 9, ".uproject") != 0)
			{
				OutError = FString::Printf(TEXT("unexpected argument '%s' (a project file ends in .uproject; options start with -)"), *Arg);
				return false;
			}
			Options.ProjectFile = Arg;
			continue;
		}

		// Only the first equals sign separates, so a value may contain more of them. For -PIE=2 it
		// is at index 4, which gives the name PIE and the value 2.
		const size_t Equals = Text.find('=');
		const std::string Name = Text.substr(1, Equals == std::string::npos ? std::string::npos : Equals - 1);
		// Kept apart from an empty Value: "-Name=" has a value, though an empty one, and does not
		// get the default for an absent value.
		const bool bHasValue = Equals != std::string::npos;
		const std::string Value = bHasValue ? Unquote(Text.substr(Equals + 1)) : std::string();

		const FOptionRule* Rule = FindOptionRule(Name);
		if (!Rule)
		{
			OutError = FString::Printf(TEXT("unknown option '%s'"), *Arg);
			return false;
		}
		if (!Rule->ValueName && bHasValue)
		{
			OutError = FString::Printf(TEXT("option -%s takes no value (got '%s')"), *ToFString(Name), *ToFString(Value));
			return false;
		}
		if (Rule->ValueName && Rule->ValueName != OptionalValue && !bHasValue)
		{
			OutError = FString::Printf(TEXT("option -%s needs a value: -%s=<%s>"), *ToFString(Name), *ToFString(Name), Rule->ValueName);
			return false;
		}
		// The default goes through the same Apply as a typed value, so it has to satisfy the
		// rule's own checks.
		const std::string Applied = !bHasValue && Rule->ValueWhenAbsent ? ToUTF8(FString(Rule->ValueWhenAbsent)) : Value;
		if (const TCHAR* Expected = Rule->Apply(Applied, Options))
		{
			OutError = BadValue(Name, Value, Expected);
			return false;
		}
	}

	if (Options.bGame && Options.NumPIEInstances > 0)
	{
		OutError = TEXT("-PIE= starts Play-In-Editor instances in the editor; it cannot be combined with -game");
		return false;
	}
	if (Options.bGame && Options.ProjectSettingsSection.IsSet())
	{
		OutError = TEXT("-ProjectSettings shows a page of the editor; it cannot be combined with -game");
		return false;
	}
	// Checked last, because the size and the number of viewports are final only once every
	// argument has been read.
	if (!FitsTheRenderer(Options, OutError))
	{
		return false;
	}
	OutOptions = MoveTemp(Options);
	return true;
}

FString FHostOptions::ToCommandLine() const
{
	// The engine reads the viewport size from here, taking the first match: the values the host
	// parsed come first, and the raw -ResX=/-ResY= (which may repeat) are left out.
	FString Line = FString::Printf(TEXT("-ResX=%d -ResY=%d"), Resolution.X, Resolution.Y);
	// RawArgs keeps the arguments as they were given, so those that contain a space need quotes
	// again to stay whole in a single line. An argument that already holds a quote is passed on
	// unchanged.
	for (const FString& Arg : RawArgs)
	{
		if (Arg.StartsWith(TEXT("-ResX="), ESearchCase::IgnoreCase) || Arg.StartsWith(TEXT("-ResY="), ESearchCase::IgnoreCase))
		{
			continue;
		}
		Line += TEXT(" ");
		int32 Equals = INDEX_NONE;
		const bool bNeedsQuotes = Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\""));
		// The quotes go around the value and not the whole argument, so the option's name stays
		// readable in front: -ExecCmds=stat fps becomes -ExecCmds="stat fps". Equals is used only
		// in this branch, after Find has set it.
		if (bNeedsQuotes && Arg.StartsWith(TEXT("-")) && (Equals = Arg.Find(TEXT("="))) != INDEX_NONE)
		{
			Line += Arg.Left(Equals + 1) + TEXT("\"") + Arg.Mid(Equals + 1) + TEXT("\"");
		}
		else if (bNeedsQuotes)
		{
			Line += TEXT("\"") + Arg + TEXT("\"");
		}
		else
		{
			Line += Arg;
		}
	}
	return Line;
}

int32 FHostOptions::GetFrameLimit() const
{
	if (Frames.IsSet())
	{
		return Frames.GetValue();
	}
	// The condition groups as (window or remote view): either one runs without a limit, and a
	// plain headless run stops after the default number of frames.
	return bWindow || RemoteViewPort.IsSet() ? 0 : DefaultHeadlessFrames;
}

// An explicit -MaxFPS=0 counts as set and means no cap, even in a window run; the fallback applies
// just when the option is absent.
float FHostOptions::GetMaxFPS(bool bWindowed) const
{
	// A headless run with the remote view is watched live: paced as a window run.
	return MaxFPS.Get(bWindowed || RemoteViewPort.IsSet() ? DefaultWindowMaxFPS : 0.0f);
}

int32 FHostOptions::GetRasterThreads() const
{
	if (RasterThreads.IsSet())
	{
		return RasterThreads.GetValue();
	}
	// Test runs start many hosts at once and set this to 1 for all of them.
	if (const char* FromEnvironment = std::getenv("TARNWICK_RASTER_THREADS"))
	{
		int32 Threads = 0;
		// A malformed or out-of-range environment value is passed over without a message, and the
		// choice falls through to the core count.
		if (ParseWholeNumber(FromEnvironment, 1, MaxRasterThreads, Threads))
		{
			return Threads;
		}
	}
	// hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1; 12
	// cores become 8.
	return FMath::Clamp(int32(std::thread::hardware_concurrency()), 1, MaxRasterThreads);
}

const TCHAR* FHostOptions::GetUsage()
{
	return TEXT("usage: TarnwickEditor [Tarnwick.uproject] [-game] [-PIE=N] [-ExecCmds=\"cmd1, cmd2\"] [-ResX=W] [-ResY=H]\n"
		"                      [-Desktop=WxH] [-Frames=N] [-Screenshot=DIR] [-Input=FILE] [-Window] [-RecordInput=FILE] [-FixedDeltaTime=S]\n"
		"                      [-MaxFPS=N] [-RasterThreads=N] [-ProjectSettings[=Category/Section]] [-RemoteView[=PORT]]");
}
