// -ProjectSettings[=Category/Section]: the settings page a run shows, and what the option refuses.
#include "HostOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
	// Copies the error out whether or not the parse succeeded, so a caller can print it when an
	// expected success fails.
	bool ParseLine(const std::vector<const char*>& Items, FHostOptions& OutOptions, std::string& OutError)
	{
		TArray<FString> Line;
		for (const char* Item : Items)
		{
			Line.Add(FString(UTF8_TO_TCHAR(Item)));
		}
		FString Error;
		const bool bParsed = FHostOptions::Parse(Line, OutOptions, Error);
		OutError = TCHAR_TO_UTF8(*Error);
		return bParsed;
	}
}

TEST(ProjectSettingsOption, NamesThePageToShowWithPluginsImGuiByDefault)
{
	// The rows cover the bare option, which falls back to Plugins/ImGui, a name in lower case, and
	// a quoted value that loses its quotes but keeps its space.
	const struct
	{
		std::vector<const char*> Line;
		const char* Section;
	} Cases[] = {
		{{"-PIE=1", "-ProjectSettings"}, "Plugins/ImGui"},
		{{"-projectsettings=Engine/Input"}, "Engine/Input"},
		{{"-ProjectSettings=\"Plugins/My Plugin\""}, "Plugins/My Plugin"},
	};
	for (const auto& Case : Cases)
	{
		FHostOptions Options;
		std::string Error;
		ASSERT_TRUE(ParseLine(Case.Line, Options, Error)) << Error;
		// Asserted first because GetValue may only be called on an optional that is set.
		ASSERT_TRUE(Options.ProjectSettingsSection.IsSet());
		EXPECT_EQ(Options.ProjectSettingsSection.GetValue(), FString(UTF8_TO_TCHAR(Case.Section)));
	}
	FHostOptions Without;
	std::string Error;
	ASSERT_TRUE(ParseLine({"-PIE=1"}, Without, Error));
	EXPECT_FALSE(Without.ProjectSettingsSection.IsSet()) << "no page unless asked for";
}

TEST(ProjectSettingsOption, RefusesWhatNamesNoSectionAndTheStandaloneGame)
{
	// A section needs exactly one slash with text on both sides: "ImGui" has none, "Plugins/" and
	// "/ImGui" lack one side, and "A/B/C" has one slash too many.
	const std::pair<std::vector<const char*>, const char*> Cases[] = {
		{{"-ProjectSettings="}, "bad value for -ProjectSettings: '' (expected Category/Section, e.g. Plugins/ImGui)"},
		{{"-ProjectSettings=ImGui"}, "bad value for -ProjectSettings: 'ImGui'"},
		{{"-ProjectSettings=Plugins/"}, "bad value for -ProjectSettings: 'Plugins/'"},
		{{"-ProjectSettings=/ImGui"}, "bad value for -ProjectSettings: '/ImGui'"},
		{{"-ProjectSettings=A/B/C"}, "bad value for -ProjectSettings: 'A/B/C'"},
		{{"-game", "-ProjectSettings"}, "-ProjectSettings shows a page of the editor; it cannot be combined with -game"},
	};
	for (const auto& [Line, Message] : Cases)
	{
		FHostOptions Options;
		std::string Error;
		// The last argument names the failing row; each row has at least one, so back() is valid.
		EXPECT_FALSE(ParseLine(Line, Options, Error)) << Line.back();
		EXPECT_THAT(Error, HasSubstr(Message));
	}
}
