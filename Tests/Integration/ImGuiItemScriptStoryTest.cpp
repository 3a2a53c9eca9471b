// Story: a script that names Dear ImGui items by path. It opens the demo window from the Debug
// window's button, opens a section and a tree node, unchecks a check box and types into a field,
// with expectations on each step; the same script passes on Dear ImGui's default layout, on a
// layout that moved the windows and collapsed the demo window, and at twice the DPI scale (where
// the check box is scrolled into view first). A line
// whose item is not there, or whose expectation does not hold, ends the run with exit code 1 and
// the line; a malformed path is refused with exit code 2 before the first frame.
#include "HostTestProcess.h"
#include "HostTestProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::HasSubstr;
using testing::Not;
using HostTestProcess::FProcessResult;
using HostTestProcess::RunHost;

namespace
{
	// Frame numbers are loose on purpose: every wait-until ends as soon as its item is there.
	const char* const DemoScript =
		"5  PIEContext0 wait-until \"Debug/Demo Window\" visible 30\n"
		"5  PIEContext0 expect \"Dear ImGui Demo/Widgets\" hidden\n"
		"6  PIEContext0 click \"Debug/Demo Window\"\n"
		"7  PIEContext0 wait-until \"Dear ImGui Demo\" visible 30\n"
		"8  PIEContext0 open \"Dear ImGui Demo\"\n"
		"9  PIEContext0 wait-until \"Dear ImGui Demo/Widgets\" visible 30\n"
		"10 PIEContext0 open \"Dear ImGui Demo/Widgets\"\n"
		"11 PIEContext0 wait-until \"Dear ImGui Demo/Basic\" visible 30\n"
		"12 PIEContext0 open \"Dear ImGui Demo/Basic\"\n"
		"13 PIEContext0 wait-until \"Dear ImGui Demo/Basic/checkbox\" checked 30\n"
		"14 PIEContext0 uncheck \"Dear ImGui Demo/Basic/checkbox\"\n"
		"15 PIEContext0 wait-until \"Dear ImGui Demo/Basic/checkbox\" unchecked 30\n"
		"16 PIEContext0 type \"Dear ImGui Demo/Basic/input text\" \"typed by a script\"\n"
		"17 PIEContext0 wait-until \"Dear ImGui Demo/Basic/input text\" value \"typed by a script\" 30\n"
		"18 PIEContext0 expect \"Dear ImGui Demo/Basic/checkbox\" unchecked\n";

	FProcessResult RunDemo(const FHostTestProject& Project, const std::string& Script)
	{
		const std::string ScriptFile = Project.WriteFile("Story.input", Script);
		return RunHost({"Tarnwick.uproject", "-PIE=1", "-ResX=1280", "-ResY=720", "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput",
			"-Input=" + ScriptFile}, Project.GetRoot().string());
	}
}

TEST(ImGuiItemScriptStory, TheSameScriptPassesOnAnyLayoutAndDPIScale)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	struct FSetup
	{
		const char* Name;
		const char* Layout;
		const char* Config;
	};
	const FSetup Setups[] = {
		{"Dear ImGui's default layout", nullptr, nullptr},
		{"windows moved, the demo window collapsed",
			"[Window][Debug##Default]\nPos=700,380\nSize=330,260\nCollapsed=0\n\n"
			"[Window][Dear ImGui Demo]\nPos=10,30\nSize=520,640\nCollapsed=1\n\n",
			nullptr},
		// Half the canvas: the demo window's default place would be off it, and its check box needs scrolling to.
		{"twice the DPI scale",
			"[Window][Debug##Default]\nPos=10,10\nSize=250,200\nCollapsed=0\n\n"
			"[Window][Dear ImGui Demo]\nPos=270,10\nSize=360,340\nCollapsed=0\n\n",
			"[/Script/ImGui.ImGuiSettings]\nDPIScale=(ScalingMethod=Slate,Scale=2.0,bScaleWithCurve=False)\n"},
	};
	for (const FSetup& Setup : Setups)
	{
		FHostTestProject Project;
		if (Setup.Layout)
		{
			Project.WriteFile("Saved/ImGui/PIEContext0.ini", Setup.Layout);
		}
		if (Setup.Config)
		{
			Project.WriteFile("Config/DefaultImGui.ini", Setup.Config);
		}
		const FProcessResult Result = RunDemo(Project, DemoScript);
		EXPECT_EQ(Result.ExitCode, 0) << Setup.Name << "\n" << Result.Output;
	}
}

TEST(ImGuiItemScriptStory, AnItemThatIsNotThereOrAnExpectationThatFailsEndsTheRunWithItsLine)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	struct FCase
	{
		const char* Script;
		const char* Message;
	};
	const FCase Cases[] = {
		{"# no such button\n6 PIEContext0 click \"Debug/Demo Windows\"\n",
			":2: no item \"Debug/Demo Windows\" in the last frame of window \"Debug\"; the run ends with exit code 1"},
		{"6 PIEContext0 click \"Debug Window/Demo Window\"\n", ":1: no window \"Debug Window\" (windows shown: \"Debug##Default\")"},
		// The label is right, the path is not: the message names where the label is.
		{"6 PIEContext0 expect \"Debug/Node/Demo Window\" visible\n",
			":1: no item \"Debug/Node/Demo Window\" in the last frame; items of that label: \"Debug/Demo Window\""},
		{"6 PIEContext0 expect \"Debug/Demo Window\" hidden\n", ":1: \"Debug/Demo Window\" is visible"},
		{"6 PIEContext0 check \"Debug/Demo Window\"\n", ":1: \"Debug/Demo Window\" is not a check box"},
		{"6 PIEContext0 wait-until \"Dear ImGui Demo\" visible 5\n", ":1: waited 5 frames: no window \"Dear ImGui Demo\""},
		{"6 PIEContext0 expect-log \"never logged\"\n", ":1: no line of the log contains \"never logged\""},
	};
	for (const FCase& Case : Cases)
	{
		FHostTestProject Project;
		const FProcessResult Result = RunDemo(Project, Case.Script);
		EXPECT_EQ(Result.ExitCode, 1) << Case.Script << Result.Output;
		EXPECT_THAT(Result.Output, HasSubstr(std::string("Story.input") + Case.Message)) << Case.Script;
	}
}

// The plugin's library reloaded in the middle of a script: the new copy gathers the items the
// script aims at, as the old one did.
TEST(ImGuiItemScriptStory, ItemsAreFoundAfterThePluginIsReloaded)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	const FProcessResult Result = RunDemo(Project,
		"5 PIEContext0 wait-until \"Debug/Demo Window\" visible 30\n"
		"6 PIEContext0 console Module Reload ImGui\n"
		"10 PIEContext0 wait-until \"Debug/Demo Window\" visible 30\n"
		"11 PIEContext0 click \"Debug/Demo Window\"\n"
		"12 PIEContext0 wait-until \"Dear ImGui Demo\" visible 30\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
}

TEST(ImGuiItemScriptStory, ExpectLogSeesWhatTheRunLogged)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	const FProcessResult Result = RunDemo(Project, "3 PIEContext0 console ImGui.ToggleDemo\n4 PIEContext0 expect-log \"console command in PIEContext0: ImGui.ToggleDemo\"\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
}

TEST(ImGuiItemScriptStory, MalformedItemPathIsRefusedBeforeTheFirstFrame)
{
	FHostTestProject Project;
	const std::string Script = Project.WriteFile("Bad.input", "# aim\n1 Game click \"Debug//Demo Window\"\n");
	const FProcessResult Result = RunHost({Project.ProjectFile(), "-game", "-Input=" + Script}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 2);
	EXPECT_THAT(Result.Output, HasSubstr(Script + ":2: the item path \"Debug//Demo Window\" has an empty label"));
	EXPECT_THAT(Result.Output, Not(HasSubstr("Started:")));
}

// The headless demo keeps the layouts a window run left: its script opens the same windows and
// sections from windows moved, resized and collapsed.
TEST(ImGuiItemScriptStory, TheDemoScriptOpensItsWindowsFromALayoutAWindowRunLeft)
{
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	for (const char* Context : {"PIEContext0", "PIEContext1"})
	{
		Project.WriteFile(std::string("Saved/ImGui/") + Context + ".ini",
			"[Window][Debug##Default]\nPos=900,420\nSize=300,220\nCollapsed=1\n\n"
			"[Window][Another Window]\nPos=600,50\nSize=200,100\nCollapsed=0\n\n"
			"[Window][Dear ImGui Demo]\nPos=100,100\nSize=500,500\nCollapsed=1\n\n");
	}
	const std::string Script = std::string(TARNWICK_SOURCE_DIR) + "/scripts/demo.input";
	const FProcessResult Result = RunHost({"Tarnwick.uproject", "-PIE=2", "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput",
		"-Input=" + Script}, Project.GetRoot().string());
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
}
