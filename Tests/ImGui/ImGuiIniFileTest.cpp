// A context's ini file as the plugin hands it to Dear ImGui: what Dear ImGui's reader cannot
// survive is found and the file ignored with a warning; a good file's layouts load as before.
#include "ImGuiIniFile.h"

#include "ImGuiContextProxy.h"
#include "LogCapture.h"
#include "TemporaryProject.h"

#include "CoreGlobals.h"
#include "Misc/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using testing::HasSubstr;

namespace
{
	std::string ProblemOf(const std::string& Text)
	{
		return TCHAR_TO_UTF8(*FImGuiIniFile::FindProblem(Text.data(), static_cast<int32>(Text.size())));
	}
}

TEST(ImGuiIniFile, TablesAndColumnsOutsideWhatDearImGuiHoldsAreProblemsWithTheirLine)
{
	const std::pair<std::string, const char*> Cases[] = {
		{"[Table][0x1,-5]\n", "line 1: a table with -5 columns (1 to 64)"},
		{"[Table][0x00000001,0]\n", "line 1: a table with 0 columns"},
		{"[Table][0x1,65]\n", "line 1: a table with 65 columns"},
		{"[Table][0x1,99999999999]\n", "line 1: a table with"},
		{"[Window][A]\nPos=1,2\n\n[Table][0x1,2]\nColumn 0 Order=2\n", "line 4: a table with column 0 in place 2 of 2 columns"},
		{"[Table][0x1,2]\r\nColumn 0 Order=0\r\nColumn 1 Order=-1\r\n[Window][A]\r\n", "line 1: a table with column 1 in place -1 of 2 columns"},
		// One column's order makes the table reorderable; a column without one has place -1, named
		// or not (Dear ImGui writes every column back).
		{"[Table][0x1,2]\nColumn 0 Width=5\nColumn 1 Order=0\n", "line 1: a table with column 0 in place -1 of 2 columns"},
		{"[Table][0x1,3]\nColumn 1 Order=1\nColumn 0 Order=0\n", "line 1: a table with column 2 in place -1 of 3 columns"},
		{"[Table][0x1,3]\nColumn 2 Sort=64v\n", "line 2: column 2 sorted 64 of 3 columns"},
		// A sort order is a place among the columns: one equal to their count is outside.
		{"[Table][0x1,3]\nColumn 0 Sort=3v\n", "line 2: column 0 sorted 3 of 3 columns"},
		{"[Table][0x1,64]\nColumn 63 Sort=64^\n", "line 2: column 63 sorted 64 of 64 columns"},
		{"[Table][0x1,3]\nColumn 0 Weight=nan\n", "line 2: column 0 with weight nan"},
		{"[Table][0x1,3]\nColumn 0 Width=-4\n", "line 2: column 0 with width -4"},
		{"[Table][0x1,3]\nRefScale=inf\n", "line 2: table scale inf"},
		// A header Dear ImGui cannot split leaves the lines after it with the table before.
		{"[Table][0x1,2]\nColumn 0 Order=0\n[Broken\n[x]\nColumn 1 Order=9\n", "line 1: a table with column 1 in place 9 of 2 columns"},
	};
	for (const auto& [Text, Problem] : Cases)
	{
		EXPECT_THAT(ProblemOf(Text), HasSubstr(Problem)) << Text;
	}
}

TEST(ImGuiIniFile, WhatDearImGuiWritesOrSkipsIsNoProblem)
{
	const std::string Texts[] = {
		"",
		"[Window][Debug##Default]\nPos=60,60\nSize=400,400\nCollapsed=0\n\n",
		"[Table][0xC9935533,3]\nRefScale=13\nColumn 0  Width=120 Order=0 Sort=0v\nColumn 1  Weight=1.0000 Order=2\nColumn 2  Visible=0 Order=1\n",
		// Sections Dear ImGui does not read, with lines it ignores.
		"[Table][nonsense]\nColumn 0 Order=99\n[Docking][Data]\nanything\n[Window][W]\nColumn 0 Order=99\n",
		"[Table][0x1,2]\nColumn 7 Order=99\n; a comment\nColumn 1 Sort=-1^\n",
		"[Table][0x1,2]\nColumn 0 Order=1\nColumn 1 Order=0\n[Table][0x1,3]\nColumn 2 Width=0\n",
		// The last sort order of a table, and of the widest table Dear ImGui holds.
		"[Table][0x1,3]\nColumn 0 Sort=2v\n",
		"[Table][0x1,64]\nColumn 63 Sort=63^\n",
		std::string("[Window][A]\0\nPos=1,2\n", 20),
	};
	for (const std::string& Text : Texts)
	{
		EXPECT_EQ(ProblemOf(Text), "") << Text;
	}
}

// An empty file made Dear ImGui read past the end of its buffer, and a table section with a negative
// column count corrupted its memory; a bad file is now ignored with its name, a good one still loads.
TEST(ImGuiIniFile, ContextIgnoresABadFileWithAWarningAndLoadsTheLayoutsOfAGoodOne)
{
	FTemporaryProject Project;
	ImFontAtlas FontAtlas;
	FontAtlas.Build();
	const std::filesystem::path Folder = std::filesystem::path(Project.NativeRoot()) / "Saved" / "ImGui";
	std::filesystem::create_directories(Folder);
	const std::pair<std::string, bool> Files[] = {
		{"", true},
		{"[Window][Placed]\nPos=123,45\nSize=200,100\n[Table][0x1,-5]\nColumn 0 Width=3\n", false},
		{"[Window][Placed]\nPos=123,45\nSize=200,100\n", true},
	};
	for (const auto& [Text, bGood] : Files)
	{
		std::ofstream(Folder / "Layout.ini", std::ios::binary | std::ios::trunc) << Text;
		FLogCapture Log(true);
		ImVec2 Position(-1.0f, -1.0f);
		{
			auto Proxy = std::make_unique<FImGuiContextProxy>(TEXT("Layout"), 3, &FontAtlas, 1.0f);
			Proxy->OnDraw().AddLambda([&Position]
			{
				ImGui::Begin("Placed");
				Position = ImGui::GetWindowPos();
				ImGui::End();
			});
			++GFrameNumber;
			Proxy->Tick(1.0f / 60.0f);
			++GFrameNumber;
			Proxy->Tick(1.0f / 60.0f);
		}
		FontAtlas.Locked = false;
		const bool bLoaded = Position.x == 123.0f && Position.y == 45.0f;
		EXPECT_EQ(bLoaded, bGood && !Text.empty()) << Text;
		EXPECT_EQ(Log.Contains("Layout.ini' is ignored, its layouts are not loaded: line 4: a table with -5 columns (1 to 64)."), !bGood) << Text;
	}
}
