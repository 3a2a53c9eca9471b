// The demo controls in real ImGui contexts made current through the plugin's slot, frame after
// frame: which contexts get the buttons, the windows each context opens, and the warning while
// the demo window is open in more than one context.
//
// Buttons are pressed the way keyboard navigation activates them (ImGui::ActivateItem), so a press
// needs no knowledge of where the button is laid out.
#include "ImGuiDemoPanel.h"

#include "CoreGlobals.h"
#include "ImGuiModuleProperties.h"
#include "ImGuiTestFrames.h"
#include "ScratchDirectory.h"

#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace
{
	const char* const DefaultWindow = "Debug##Default";
	const char* const DemoWindow = "Dear ImGui Demo";
	const char* const ExtraWindow = "Another Window";
	const char* const DemoButton = "Demo Window";
	const char* const ExtraButton = "Another Window";

	// The colour of the warning text.
	const ImU32 WarningColour = IM_COL32(255, 255, 128, 255);

	// A context drawing the controls as one context index.
	struct FDrawingContext
	{
		explicit FDrawingContext(int32 InIndex) : Index(InIndex) {}

		FImGuiTestContext Context;
		int32 Index;
	};

	class ImGuiDemoPanelTest : public ::testing::Test
	{
	protected:
		ImGuiDemoPanelTest() { Properties.SetShowDemo(true); }

		// The button's id in the default window, where the controls go.
		static ImGuiID ButtonId(const char* Label)
		{
			return ImHashStr(Label, 0, ImHashStr(DefaultWindow));
		}

		// One ImGui frame of the context inside engine frame GFrameNumber, optionally pressing a button.
		void DrawFrame(FDrawingContext& Drawing, const char* Press = nullptr, ImVec2 MousePos = ImVec2(-FLT_MAX, -FLT_MAX))
		{
			ImGui::SetCurrentContext(Drawing.Context.Get());
			ImGui::GetIO().MousePos = MousePos;
			if (Press)
			{
				ImGui::ActivateItem(ButtonId(Press));
			}
			Drawing.Context.RenderFrame([&] { Panel.DrawControls(Drawing.Index); });
		}

		// Whether the context's last frame drew the window.
		static bool Shows(FDrawingContext& Drawing, const char* WindowName)
		{
			ImGui::SetCurrentContext(Drawing.Context.Get());
			const ImGuiWindow* Window = ImGui::FindWindowByName(WindowName);
			return Window && Window->Active;
		}

		static ImGuiWindow* FindWindow(FDrawingContext& Drawing, const char* WindowName)
		{
			ImGui::SetCurrentContext(Drawing.Context.Get());
			return ImGui::FindWindowByName(WindowName);
		}

		// Whether the button was ever pressed in the context: a press makes it the active item,
		// which the window that the press opens takes away again, but the last one stays known.
		static bool Pressed(FDrawingContext& Drawing, const char* Label)
		{
			return Drawing.Context.Get()->LastActiveId == ButtonId(Label);
		}

		// The rectangle of the warning text drawn into the default window by the last frame, if any.
		static bool FindWarning(FDrawingContext& Drawing, ImRect& OutRect)
		{
			const ImGuiWindow* Window = FindWindow(Drawing, DefaultWindow);
			if (!Window || !Window->Active)
			{
				return false;
			}
			OutRect = ImRect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
			bool bFound = false;
			for (const ImDrawVert& Vertex : Window->DrawList->VtxBuffer)
			{
				if (Vertex.col == WarningColour)
				{
					OutRect.Add(Vertex.pos);
					bFound = true;
				}
			}
			return bFound;
		}

		static bool ShowsWarning(FDrawingContext& Drawing)
		{
			ImRect Rect;
			return FindWarning(Drawing, Rect);
		}

		FImGuiModuleProperties Properties;
		FImGuiDemoPanel Panel{Properties};
		FDrawingContext Pie0{0};
		FDrawingContext Pie1{1};
	};
}

TEST_F(ImGuiDemoPanelTest, PieContextsOpenTheDemoWindowEachForItself)
{
	GFrameNumber = 1;
	DrawFrame(Pie0, DemoButton);
	DrawFrame(Pie1);
	EXPECT_TRUE(Pressed(Pie0, DemoButton));
	EXPECT_TRUE(Shows(Pie0, DemoWindow));
	EXPECT_FALSE(Shows(Pie1, DemoWindow));

	const ImGuiWindow* Demo = FindWindow(Pie0, DemoWindow);
	ASSERT_NE(Demo, nullptr);
	EXPECT_EQ(Demo->Pos.x, 650.0f);
	EXPECT_EQ(Demo->Pos.y, 20.0f);
	EXPECT_FALSE(Demo->HasCloseButton) << "it closes through its button only";

	for (GFrameNumber = 2; GFrameNumber < 5; ++GFrameNumber)
	{
		DrawFrame(Pie0);
		DrawFrame(Pie1);
		EXPECT_TRUE(Shows(Pie0, DemoWindow)) << "frame " << GFrameNumber;
		EXPECT_FALSE(Shows(Pie1, DemoWindow)) << "frame " << GFrameNumber;
		EXPECT_FALSE(ShowsWarning(Pie0)) << "frame " << GFrameNumber;
	}

	DrawFrame(Pie0, DemoButton);
	EXPECT_FALSE(Shows(Pie0, DemoWindow));
}

TEST_F(ImGuiDemoPanelTest, AnotherWindowTogglesWithItsButtonAndHasNoCloseButton)
{
	GFrameNumber = 1;
	DrawFrame(Pie0, ExtraButton);
	ASSERT_TRUE(Shows(Pie0, ExtraWindow));
	const ImGuiWindow* Extra = FindWindow(Pie0, ExtraWindow);
	EXPECT_EQ(Extra->Size.x, 200.0f);
	EXPECT_EQ(Extra->Size.y, 100.0f);
	EXPECT_FALSE(Extra->HasCloseButton);
	EXPECT_FALSE(Shows(Pie0, DemoWindow));

	GFrameNumber = 2;
	DrawFrame(Pie0);
	EXPECT_TRUE(Shows(Pie0, ExtraWindow));

	GFrameNumber = 3;
	DrawFrame(Pie0, ExtraButton);
	EXPECT_FALSE(Shows(Pie0, ExtraWindow)) << "the second press closes it";
}

TEST_F(ImGuiDemoPanelTest, ContextsWithoutABitGetTheControlsButNoButtonsAndNoWindows)
{
	struct FCase
	{
		const char* What;
		int32 Index;
	};
	const FCase Cases[] = {
		{"editor", -1},
		{"standalone game", -2},
		{"index beyond the masks", 32},
	};
	GFrameNumber = 1;
	for (const FCase& Case : Cases)
	{
		FDrawingContext Drawing(Case.Index);
		for (const char* Button : {DemoButton, ExtraButton})
		{
			DrawFrame(Drawing, Button);
			EXPECT_TRUE(Shows(Drawing, DefaultWindow)) << Case.What << ": the controls are drawn";
			EXPECT_FALSE(Pressed(Drawing, Button)) << Case.What << ": there is no " << Button << " button";
			DrawFrame(Drawing);
			EXPECT_FALSE(Shows(Drawing, DemoWindow)) << Case.What;
			EXPECT_FALSE(Shows(Drawing, ExtraWindow)) << Case.What;
		}
	}

	// The last index the masks hold still has its buttons.
	FDrawingContext Last(31);
	DrawFrame(Last, DemoButton);
	EXPECT_TRUE(Pressed(Last, DemoButton));
	EXPECT_TRUE(Shows(Last, DemoWindow));
}

TEST_F(ImGuiDemoPanelTest, SwitchedOffDrawsNothingAndBringsTheSameWindowsBackWhenOn)
{
	GFrameNumber = 1;
	DrawFrame(Pie0, DemoButton);
	GFrameNumber = 2;
	DrawFrame(Pie0, ExtraButton);
	ASSERT_TRUE(Shows(Pie0, DemoWindow));
	ASSERT_TRUE(Shows(Pie0, ExtraWindow));

	Properties.SetShowDemo(false);
	GFrameNumber = 3;
	DrawFrame(Pie0, DemoButton);
	EXPECT_FALSE(Shows(Pie0, DefaultWindow)) << "no controls";
	EXPECT_FALSE(Shows(Pie0, DemoWindow));
	EXPECT_FALSE(Shows(Pie0, ExtraWindow));
	EXPECT_FALSE(Pressed(Pie0, DemoButton));

	Properties.SetShowDemo(true);
	GFrameNumber = 4;
	DrawFrame(Pie0);
	EXPECT_TRUE(Shows(Pie0, DefaultWindow));
	EXPECT_TRUE(Shows(Pie0, DemoWindow));
	EXPECT_TRUE(Shows(Pie0, ExtraWindow));
}

TEST_F(ImGuiDemoPanelTest, WarningFollowsTheDemoWindowBeingOpenInTwoContexts)
{
	// Per engine frame: which context presses the demo button, then whether each shows the demo
	// window and the warning. Pie0 always draws first.
	struct FFrame
	{
		const char* Pie0Press;
		const char* Pie1Press;
		bool bPie0Demo, bPie0Warning;
		bool bPie1Demo, bPie1Warning;
	};
	const FFrame Frames[] = {
		{DemoButton, nullptr, true, false, false, false},
		// Pie1 draws second: it sees Pie0 in this frame. Pie0 only learns of it in the next.
		{nullptr, DemoButton, true, false, true, true},
		{nullptr, nullptr, true, true, true, true},
		{nullptr, nullptr, true, true, true, true},
		// Pie0 closes it: Pie1 still warns in this frame, from the previous frame's count.
		{DemoButton, nullptr, false, false, true, true},
		{nullptr, nullptr, false, false, true, false},
		{nullptr, nullptr, false, false, true, false},
	};
	GFrameNumber = 10;
	for (const FFrame& Frame : Frames)
	{
		DrawFrame(Pie0, Frame.Pie0Press);
		DrawFrame(Pie1, Frame.Pie1Press);
		EXPECT_EQ(Shows(Pie0, DemoWindow), Frame.bPie0Demo) << "frame " << GFrameNumber;
		EXPECT_EQ(ShowsWarning(Pie0), Frame.bPie0Warning) << "frame " << GFrameNumber;
		EXPECT_EQ(Shows(Pie1, DemoWindow), Frame.bPie1Demo) << "frame " << GFrameNumber;
		EXPECT_EQ(ShowsWarning(Pie1), Frame.bPie1Warning) << "frame " << GFrameNumber;
		++GFrameNumber;
	}
}

TEST_F(ImGuiDemoPanelTest, CountStartsOverAfterAnEngineFrameWithoutTheDemoWindow)
{
	GFrameNumber = 1;
	DrawFrame(Pie0, DemoButton);
	DrawFrame(Pie1, DemoButton);
	GFrameNumber = 2;
	DrawFrame(Pie0);
	DrawFrame(Pie1);
	ASSERT_TRUE(ShowsWarning(Pie0));

	// Frame 3 drew nothing: the first context of frame 4 cannot know of the second yet.
	GFrameNumber = 4;
	DrawFrame(Pie0);
	DrawFrame(Pie1);
	EXPECT_FALSE(ShowsWarning(Pie0));
	EXPECT_TRUE(ShowsWarning(Pie1));
}

TEST_F(ImGuiDemoPanelTest, FirstContextOfEngineFrameZeroIsFirstInItsFrame)
{
	GFrameNumber = 0;
	DrawFrame(Pie0, DemoButton);
	DrawFrame(Pie1, DemoButton);
	EXPECT_FALSE(ShowsWarning(Pie0)) << "no other context drew the demo window yet";
	EXPECT_TRUE(ShowsWarning(Pie1));
}

TEST_F(ImGuiDemoPanelTest, HoveredWarningShowsItsTooltip)
{
	GFrameNumber = 1;
	DrawFrame(Pie0, DemoButton);
	DrawFrame(Pie1, DemoButton);
	GFrameNumber = 2;
	DrawFrame(Pie0);
	DrawFrame(Pie1);
	ImRect Warning;
	ASSERT_TRUE(FindWarning(Pie1, Warning));

	GFrameNumber = 3;
	DrawFrame(Pie0, nullptr, ImVec2(Warning.GetCenter().x, Warning.GetCenter().y));
	DrawFrame(Pie1, nullptr, Warning.GetCenter());
	ASSERT_TRUE(ShowsWarning(Pie1));
	EXPECT_TRUE(Shows(Pie1, "##Tooltip_00"));

	// The mouse of each context is its own; Pie0's rests where its own warning is (same layout),
	// so it shows the tooltip too, while a mouse elsewhere shows none.
	EXPECT_TRUE(Shows(Pie0, "##Tooltip_00"));
	GFrameNumber = 4;
	DrawFrame(Pie0, nullptr, ImVec2(Warning.Min.x, Warning.Max.y + 200.0f));
	DrawFrame(Pie1);
	EXPECT_FALSE(Shows(Pie0, "##Tooltip_00"));
	EXPECT_FALSE(Shows(Pie1, "##Tooltip_00"));
}

TEST_F(ImGuiDemoPanelTest, TextsAreDrawnAsWritten)
{
	// What a frame renders as text, through ImGui's text log. The log ends with the first window
	// ended after it began, so each frame shows one window's worth.
	const FScratchDirectory Scratch;
	auto LoggedFrame = [this, &Scratch](FDrawingContext& Drawing, ImVec2 MousePos) {
		// ImGui appends to the file: each frame starts a new one.
		const std::string File = Scratch.NativePath() + "/ImGuiDemoPanelTest.log";
		std::remove(File.c_str());
		ImGui::SetCurrentContext(Drawing.Context.Get());
		ImGui::GetIO().MousePos = MousePos;
		Drawing.Context.RenderFrame([&] {
			ImGui::LogToFile(-1, File.c_str());
			Panel.DrawControls(Drawing.Index);
			ImGui::LogFinish();
		});
		std::ifstream Stream(File);
		return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	};
	auto ExpectTexts = [](const std::string& Logged, std::initializer_list<const char*> Texts) {
		for (const char* Text : Texts)
		{
			EXPECT_NE(Logged.find(Text), std::string::npos) << Text << "\nin:\n" << Logged;
		}
	};

	// Pie1 with "Another Window" open: the controls, then that window.
	GFrameNumber = 1;
	DrawFrame(Pie1, ExtraButton);
	ExpectTexts(LoggedFrame(Pie1, ImVec2(-FLT_MAX, -FLT_MAX)),
		{ "Hello, world!", "float", "clear color", "Demo Window", "Another Window", "Application average ",
			" ms/frame (", " FPS)", "Another Window", "Hello" });

	// The demo window open in both, with the warning hovered in Pie0: the warning and its tooltip.
	GFrameNumber = 2;
	DrawFrame(Pie0, DemoButton);
	DrawFrame(Pie1, ExtraButton);
	GFrameNumber = 3;
	DrawFrame(Pie0);
	DrawFrame(Pie1, DemoButton);
	GFrameNumber = 4;
	DrawFrame(Pie0);
	DrawFrame(Pie1);
	ImRect Warning;
	ASSERT_TRUE(FindWarning(Pie0, Warning));
	GFrameNumber = 5;
	ExpectTexts(LoggedFrame(Pie0, Warning.GetCenter()),
		{ "Demo Window is opened in more than one context, some of the ImGui examples may not work correctly.",
			"Some of the ImGui examples that use static variables may not work correctly\n"
			"when run concurrently in multiple contexts.\n"
			"If you have a problem with an example try to run it in one context only." });
}
