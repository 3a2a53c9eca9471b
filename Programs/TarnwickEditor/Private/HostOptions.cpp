#include "HostOptions.h"

#include "Containers/StringConv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace
{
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
		if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
		{
			Value = Value.substr(1, Value.size() - 2);
		}
		return Value;
	}

	bool ParseWholeNumber(const std::string& Text, int32 Minimum, int32& OutValue)
	{
		if (Text.empty())
		{
			return false;
		}
		errno = 0;
		char* End = nullptr;
		const long long Value = std::strtoll(Text.c_str(), &End, 10);
		if (errno != 0 || End != Text.c_str() + Text.size() || Value < Minimum || Value > 0x7fffffff)
		{
			return false;
		}
		OutValue = static_cast<int32>(Value);
		return true;
	}

	bool ParsePositiveSeconds(const std::string& Text, float& OutValue)
	{
		if (Text.empty())
		{
			return false;
		}
		errno = 0;
		char* End = nullptr;
		const double Value = std::strtod(Text.c_str(), &End);
		if (errno != 0 || End != Text.c_str() + Text.size() || !std::isfinite(Value) || Value <= 0.0 || Value > 10.0)
		{
			return false;
		}
		OutValue = static_cast<float>(Value);
		return true;
	}

	FString BadValue(const std::string& Name, const std::string& Value, const TCHAR* Expected)
	{
		return FString::Printf(TEXT("bad value for -%s: '%s' (expected %s)"), *ToFString(Name), *ToFString(Value), Expected);
	}

	bool IsOption(const std::string& Name, const char* Expected)
	{
		return ::strcasecmp(Name.c_str(), Expected) == 0;
	}
}

bool FHostOptions::Parse(int32 ArgC, const char* const* ArgV, FHostOptions& OutOptions, FString& OutError)
{
	TArray<FString> Args;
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
		if (Text[0] != '-')
		{
			if (!Options.ProjectFile.IsEmpty())
			{
				OutError = FString::Printf(TEXT("unexpected argument '%s': the project is already '%s'"), *Arg, *Options.ProjectFile);
				return false;
			}
			if (Text.size() < 9 || ::strcasecmp(Text.c_str() + Text.size() - 9, ".uproject") != 0)
			{
				OutError = FString::Printf(TEXT("unexpected argument '%s' (a project file ends in .uproject; options start with -)"), *Arg);
				return false;
			}
			Options.ProjectFile = Arg;
			continue;
		}

		const size_t Equals = Text.find('=');
		const std::string Name = Text.substr(1, Equals == std::string::npos ? std::string::npos : Equals - 1);
		const bool bHasValue = Equals != std::string::npos;
		const std::string Value = bHasValue ? Unquote(Text.substr(Equals + 1)) : std::string();

		auto RequireValue = [&](const TCHAR* Expected) -> bool
		{
			if (!bHasValue)
			{
				OutError = FString::Printf(TEXT("option -%s needs a value: -%s=<%s>"), *ToFString(Name), *ToFString(Name), Expected);
				return false;
			}
			return true;
		};
		auto RefuseValue = [&]() -> bool
		{
			if (bHasValue)
			{
				OutError = FString::Printf(TEXT("option -%s takes no value (got '%s')"), *ToFString(Name), *ToFString(Value));
				return false;
			}
			return true;
		};

		if (IsOption(Name, "game"))
		{
			if (!RefuseValue())
			{
				return false;
			}
			Options.bGame = true;
		}
		else if (IsOption(Name, "Window"))
		{
			if (!RefuseValue())
			{
				return false;
			}
			Options.bWindow = true;
		}
		else if (IsOption(Name, "PIE"))
		{
			if (!RequireValue(TEXT("instances")))
			{
				return false;
			}
			if (!ParseWholeNumber(Value, 1, Options.NumPIEInstances) || Options.NumPIEInstances > 16)
			{
				OutError = BadValue(Name, Value, TEXT("a number of instances from 1 to 16"));
				return false;
			}
		}
		else if (IsOption(Name, "ExecCmds"))
		{
			if (!RequireValue(TEXT("cmd1, cmd2")))
			{
				return false;
			}
			TArray<FString> Commands;
			ToFString(Value).ParseIntoArray(Commands, TEXT(","), true);
			for (const FString& Command : Commands)
			{
				const FString Trimmed = Command.TrimStartAndEnd();
				if (!Trimmed.IsEmpty())
				{
					Options.ExecCmds.Add(Trimmed);
				}
			}
		}
		else if (IsOption(Name, "ResX") || IsOption(Name, "ResY"))
		{
			const bool bX = IsOption(Name, "ResX");
			int32 Pixels = 0;
			if (!RequireValue(TEXT("pixels")))
			{
				return false;
			}
			if (!ParseWholeNumber(Value, 1, Pixels) || Pixels > 16384)
			{
				OutError = BadValue(Name, Value, TEXT("a size in pixels from 1 to 16384"));
				return false;
			}
			(bX ? Options.Resolution.X : Options.Resolution.Y) = Pixels;
		}
		else if (IsOption(Name, "Frames"))
		{
			int32 Frames = 0;
			if (!RequireValue(TEXT("frames")))
			{
				return false;
			}
			if (!ParseWholeNumber(Value, 1, Frames))
			{
				OutError = BadValue(Name, Value, TEXT("a number of frames of 1 or more"));
				return false;
			}
			Options.Frames = Frames;
		}
		else if (IsOption(Name, "Screenshot"))
		{
			if (!RequireValue(TEXT("folder")))
			{
				return false;
			}
			if (Value.empty())
			{
				OutError = BadValue(Name, Value, TEXT("a folder"));
				return false;
			}
			Options.ScreenshotDir = ToFString(Value);
		}
		else if (IsOption(Name, "Input"))
		{
			if (!RequireValue(TEXT("file")))
			{
				return false;
			}
			if (Value.empty())
			{
				OutError = BadValue(Name, Value, TEXT("an input script file"));
				return false;
			}
			Options.InputFile = ToFString(Value);
		}
		else if (IsOption(Name, "RecordInput"))
		{
			if (!RequireValue(TEXT("file")))
			{
				return false;
			}
			if (Value.empty())
			{
				OutError = BadValue(Name, Value, TEXT("a file to write the input script to"));
				return false;
			}
			Options.RecordInputFile = ToFString(Value);
		}
		else if (IsOption(Name, "ProjectSettings"))
		{
			// Category/Section of the editor's "Project" settings, e.g. Plugins/ImGui.
			const FString Section = bHasValue ? ToFString(Value).TrimStartAndEnd() : FString(DefaultProjectSettingsSection);
			FString Category;
			FString SectionName;
			if (!Section.Split(TEXT("/"), &Category, &SectionName) || Category.IsEmpty() || SectionName.IsEmpty()
				|| SectionName.Contains(TEXT("/")))
			{
				OutError = BadValue(Name, Value, TEXT("Category/Section, e.g. Plugins/ImGui"));
				return false;
			}
			Options.ProjectSettingsSection = Section;
		}
		else if (IsOption(Name, "FixedDeltaTime"))
		{
			float Seconds = 0.0f;
			if (!RequireValue(TEXT("seconds")))
			{
				return false;
			}
			if (!ParsePositiveSeconds(Value, Seconds))
			{
				OutError = BadValue(Name, Value, TEXT("seconds above 0 and at most 10"));
				return false;
			}
			Options.FixedDeltaTime = Seconds;
		}
		else
		{
			OutError = FString::Printf(TEXT("unknown option '%s'"), *Arg);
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
	OutOptions = MoveTemp(Options);
	return true;
}

FString FHostOptions::ToCommandLine() const
{
	FString Line;
	for (const FString& Arg : RawArgs)
	{
		if (!Line.IsEmpty())
		{
			Line += TEXT(" ");
		}
		int32 Equals = INDEX_NONE;
		const bool bNeedsQuotes = Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\""));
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
	// The engine reads the viewport size from here.
	Line += FString::Printf(TEXT(" -ResX=%d -ResY=%d"), Resolution.X, Resolution.Y);
	return Line;
}

int32 FHostOptions::GetFrameLimit() const
{
	if (Frames.IsSet())
	{
		return Frames.GetValue();
	}
	return bWindow ? 0 : DefaultHeadlessFrames;
}

const TCHAR* FHostOptions::GetUsage()
{
	return TEXT("usage: TarnwickEditor [Tarnwick.uproject] [-game] [-PIE=N] [-ExecCmds=\"cmd1, cmd2\"] [-ResX=W] [-ResY=H]\n"
		"                      [-Frames=N] [-Screenshot=DIR] [-Input=FILE] [-Window] [-RecordInput=FILE] [-FixedDeltaTime=S]\n"
		"                      [-ProjectSettings[=Category/Section]]");
}
