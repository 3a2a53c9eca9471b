// The project descriptor: its modules and their phases, its plugins, and the modules a plugin
// brings.
#include "LogCapture.h"
#include "ProjectDescriptor.h"
#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using testing::HasSubstr;

namespace
{
	std::string Utf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	// Keeps the order of the modules, so one comparison with a list of names checks which modules
	// there are, how many and in what order.
	std::vector<std::string> NamesOf(const TArray<FModuleDescriptor>& Modules)
	{
		std::vector<std::string> Names;
		for (const FModuleDescriptor& Module : Modules)
		{
			Names.push_back(Utf8(Module.Name));
		}
		return Names;
	}
}

TEST(ProjectDescriptor, TheProjectNamesTheGameModuleAndThePlugin)
{
	FProjectDescriptor Project;
	FString Error;
	// This reads the project's real descriptor, so a module or plugin added to Tarnwick.uproject
	// has to be added here as well. TARNWICK_SOURCE_DIR must be a string literal, because it is
	// joined with the one after it at compile time.
	ASSERT_TRUE(Project.Load(TEXT(TARNWICK_SOURCE_DIR "/Tarnwick.uproject"), Error)) << Utf8(Error);
	ASSERT_EQ(Project.GetProjectModules().Num(), 1);
	EXPECT_EQ(Utf8(Project.GetProjectModules()[0].Name), "Tarnwick");
	EXPECT_EQ(Project.GetProjectModules()[0].LoadingPhase, ELoadingPhase::Default);
	ASSERT_EQ(Project.GetPlugins().Num(), 1);
	EXPECT_EQ(Utf8(Project.GetPlugins()[0].Name), "ImGui");
	EXPECT_TRUE(Project.GetPlugins()[0].bEnabled);
}

TEST(ProjectDescriptor, ModulesComeByPhasePluginsFirstAndDisabledPluginsBringNone)
{
	FProjectDescriptor Project;
	FString Error;
	// The modules are written out of phase order on purpose. "postengineinit" shows that case does
	// not matter, Game has no phase and gets Default, and Tools has no "Enabled" and counts as
	// enabled.
	ASSERT_TRUE(Project.Read(TEXT(R"({
		"Modules": [ { "Name": "Late", "LoadingPhase": "postengineinit" }, { "Name": "Game" }, { "Name": "Early", "LoadingPhase": "PreDefault" } ],
		"Plugins": [ { "Name": "Off", "Enabled": false }, { "Name": "Tools" } ] })"), TEXT("p.uproject"), Error)) << Utf8(Error);
	// There is no Tools.uplugin under this folder. The plugin then stands for a single module of
	// its own name in the PreDefault phase, which is why Tools comes before Early below.
	Project.ResolvePluginModules(TEXT("/nonexistent/"));
	EXPECT_EQ(NamesOf(Project.GetModulesForPhase(ELoadingPhase::PreDefault)), (std::vector<std::string>{"Tools", "Early"}));
	EXPECT_EQ(NamesOf(Project.GetModulesForPhase(ELoadingPhase::Default)), (std::vector<std::string>{"Game"}));
	EXPECT_EQ(NamesOf(Project.GetModulesForPhase(ELoadingPhase::PostEngineInit)), (std::vector<std::string>{"Late"}));
	EXPECT_EQ(Utf8(Project.GetModulesForPhase(ELoadingPhase::PreDefault)[0].PluginName), "Tools");
}

TEST(ProjectDescriptor, APluginDescriptorGivesThePluginsModules)
{
	FScratchDirectory Scratch;
	const std::filesystem::path Root = Scratch.Native();
	std::filesystem::create_directories(Root / "Plugins" / "Tools");
	// The temporary stream closes at the end of the statement, so the descriptor is complete
	// before ResolvePluginModules() looks for it.
	std::ofstream(Root / "Plugins" / "Tools" / "Tools.uplugin")
		<< R"({ "Modules": [ { "Name": "ToolsRuntime", "LoadingPhase": "Default" }, { "Name": "ToolsLate", "LoadingPhase": "PostDefault" } ] })";

	FProjectDescriptor Project;
	FString Error;
	ASSERT_TRUE(Project.Read(TEXT(R"({ "Plugins": [ { "Name": "Tools", "Enabled": true } ] })"), TEXT("p.uproject"), Error));
	Project.ResolvePluginModules(FString(UTF8_TO_TCHAR((Root.string() + "/").c_str())));
	// The modules named in the descriptor replace the one that would have had the plugin's own
	// name: Tools is not in the list.
	EXPECT_EQ(NamesOf(Project.GetPluginModules()), (std::vector<std::string>{"ToolsRuntime", "ToolsLate"}));
	EXPECT_EQ(Project.GetPluginModules()[1].LoadingPhase, ELoadingPhase::PostDefault);
}

TEST(ProjectDescriptor, MalformedDescriptorsAreRefusedWithTheReason)
{
	// The rows go from the document as a whole to its single entries. 1e999 is valid JSON syntax,
	// but the largest double is about 1.8e308.
	const std::pair<const TCHAR*, const char*> Cases[] = {
		{TEXT("{ \"Modules\": [ "), "p.uproject: not a JSON document"},
		{TEXT("[1, 2]"), "p.uproject: the descriptor is not a JSON object"},
		{TEXT("{ \"Modules\": 3 }"), "p.uproject: \"Modules\" is not an array"},
		{TEXT("{ \"Modules\": [ { \"Type\": \"Runtime\" } ] }"), "p.uproject: a module entry has no \"Name\""},
		{TEXT("{ \"Modules\": [ { \"Name\": \"G\", \"LoadingPhase\": \"Soon\" } ] }"), "p.uproject: module G has an unknown \"LoadingPhase\" \"Soon\""},
		{TEXT("{ \"Plugins\": [ { \"Enabled\": true } ] }"), "p.uproject: a plugin entry has no \"Name\""},
		// A number JSON cannot hold is no syntax error but it is an error all the same.
		{TEXT("{\"FileVersion\": 1e999}"), "p.uproject: not a JSON document"},
		{TEXT("{\"FileVersion\": -1e999, \"Modules\": []}"), "p.uproject: not a JSON document"},
	};
	for (const auto& [Text, Message] : Cases)
	{
		FProjectDescriptor Project;
		FString Error;
		EXPECT_FALSE(Project.Read(Text, TEXT("p.uproject"), Error)) << Message;
		EXPECT_THAT(Utf8(Error), HasSubstr(Message));
	}
}

// A NUL byte ended the descriptor early: what came after it was lost without a word.
TEST(ProjectDescriptor, NulCharacterInTheFileIsAnErrorWithItsLine)
{
	FScratchDirectory Scratch;
	const std::string Path = Scratch.NativePath() + "/TarnwickNul.uproject";
	const char Bytes[] = "{\n  \"Modules\": []\0,\n  \"Plugins\": []\n}\n";
	// The explicit length carries the text past the NUL; the - 1 drops the literal's terminator.
	std::ofstream(Path, std::ios::binary) << std::string(Bytes, sizeof(Bytes) - 1);
	FProjectDescriptor Project;
	FString Error;
	EXPECT_FALSE(Project.Load(FString(UTF8_TO_TCHAR(Path.c_str())), Error));
	EXPECT_THAT(Utf8(Error), HasSubstr("TarnwickNul.uproject:2: a NUL character"));
}

// Printing a "LoadingPhase" nested 100,000 arrays deep into the message overflowed the stack: the
// value is shown cut short, for the project's descriptor and a plugin's alike.
TEST(ProjectDescriptor, DeeplyNestedLoadingPhaseIsRefusedWithTheValueCutShort)
{
	constexpr int Depth = 100000;
	// The brackets balance, so this is valid JSON: it has to get past the parser and be refused as
	// a phase.
	const std::string Phase = std::string(Depth, '[') + std::string(Depth, ']');
	const std::string Modules = R"({ "Modules": [ { "Name": "Deep", "LoadingPhase": )" + Phase + " } ] }";
	// The value is shown as its first 64 characters and three dots. Both messages below share this
	// part and differ in what stands around it.
	const std::string Shown = "module Deep has an unknown \"LoadingPhase\" " + std::string(64, '[') + "...";

	FProjectDescriptor Project;
	FString Error;
	EXPECT_FALSE(Project.Read(FString(UTF8_TO_TCHAR(Modules.c_str())), TEXT("p.uproject"), Error));
	EXPECT_EQ(Utf8(Error), "p.uproject: " + Shown);

	FScratchDirectory Scratch;
	const std::filesystem::path Root = Scratch.Native();
	std::filesystem::create_directories(Root / "Plugins" / "Tools");
	std::ofstream(Root / "Plugins" / "Tools" / "Tools.uplugin") << Modules;
	// The same object reads a second descriptor after a refused one, and the refusal must not get
	// in its way.
	ASSERT_TRUE(Project.Read(TEXT(R"({ "Plugins": [ { "Name": "Tools" } ] })"), TEXT("p.uproject"), Error));
	// The capture has to exist before the modules are resolved: a broken plugin descriptor is
	// reported in the log and not through a return value.
	FLogCapture Capture;
	Project.ResolvePluginModules(FString(UTF8_TO_TCHAR((Root.string() + "/").c_str())));
	// A descriptor that is there but broken brings no modules at all, not even the one named after
	// the plugin that a missing descriptor gives.
	EXPECT_TRUE(Project.GetPluginModules().IsEmpty());
	EXPECT_TRUE(Capture.Contains(Shown + "; the plugin's modules are not loaded"));
}

// A value that fits is shown whole; a long one is cut at a character's start.
TEST(ProjectDescriptor, UnknownLoadingPhaseShowsShortValuesWholeAndCutsLongOnes)
{
	const std::pair<std::string, std::string> Cases[] = {
		{R"({"Phase": [1, "Two"]})", R"({"Phase":[1,"Two"]})"},
		{"[[], {}]", "[[],{}]"},
		{"\"" + std::string(62, 'x') + "\u00e9\"", "\"" + std::string(62, 'x') + "..."},
	};
	for (const auto& [Value, Shown] : Cases)
	{
		const std::string Text = R"({ "Modules": [ { "Name": "G", "LoadingPhase": )" + Value + " } ] }";
		FProjectDescriptor Project;
		FString Error;
		EXPECT_FALSE(Project.Read(FString(UTF8_TO_TCHAR(Text.c_str())), TEXT("p.uproject"), Error)) << Value;
		EXPECT_EQ(Utf8(Error), "p.uproject: module G has an unknown \"LoadingPhase\" " + Shown) << Value;
	}
}
