// Dear ImGui items found by path in the table the test engine hooks fill: the identifier stack's
// rules ("##" stays part of the id, "###" replaces the label, tree nodes push, collapsing headers do
// not, child windows continue the path), a window found by the title shown for it, the item's
// state, several items of one id, and a position turned back into its path.
#include "ImGuiItemLocator.h"
#include "ImGuiItemTable.h"
#include "ImGuiTestFrames.h"

#include <imgui_internal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using testing::HasSubstr;

namespace
{
	// A context whose hooks fill a table, and frames drawn into it.
	class FItemFrames
	{
	public:
		FItemFrames()
		{
			TestContext.Get()->TestEngine = &Table;
		}

		~FItemFrames() { TestContext.Get()->TestEngine = nullptr; }

		void Frame(const std::function<void()>& DrawUI)
		{
			TestContext.Get()->TestEngineHookItems = true;
			TestContext.RenderFrame(DrawUI);
			Table.EndFrame();
		}

		EViewportItemLookup Find(const std::string& PathText, FViewportItem& OutItem, FString& OutProblem) const
		{
			TArray<FString> Path;
			FString(UTF8_TO_TCHAR(PathText.c_str())).ParseIntoArray(Path, TEXT("/"), false);
			return FImGuiItemLocator::FindItemInContext(*TestContext.Get(), Table, Path, OutItem, OutProblem);
		}

		FViewportItem FindOk(const std::string& PathText) const
		{
			FViewportItem Item;
			FString Problem;
			EXPECT_EQ(Find(PathText, Item, Problem), EViewportItemLookup::Found) << PathText << ": " << TCHAR_TO_UTF8(*Problem);
			return Item;
		}

		std::string PathAt(const FVector2D& Position) const
		{
			TArray<FString> Path;
			if (!FImGuiItemLocator::FindPathInContext(*TestContext.Get(), Table, Position, Path))
			{
				return "(none)";
			}
			return TCHAR_TO_UTF8(*FString::Join(Path, TEXT("/")));
		}

	private:
		FImGuiTestContext TestContext{ImVec2(800.0f, 600.0f)};
		FImGuiItemTable Table;
	};

	bool bFlag = true;
	char Field[32] = "typed";

	void DrawTools()
	{
		ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(400.0f, 500.0f), ImGuiCond_Always);
		ImGui::Begin("Tools##Game");
		ImGui::Button("Save");
		ImGui::Button("Save##Second");
		ImGui::Button("Shown###Hidden");
		ImGui::Checkbox("Flag", &bFlag);
		if (ImGui::CollapsingHeader("Section", ImGuiTreeNodeFlags_DefaultOpen))
		{
			ImGui::SetNextItemOpen(true, ImGuiCond_Always);
			if (ImGui::TreeNode("Node"))
			{
				ImGui::Button("Inner");
				ImGui::TreePop();
			}
		}
		ImGui::BeginChild("Panel", ImVec2(300.0f, 100.0f));
		ImGui::Button("In Child");
		ImGui::EndChild();
		ImGui::Button("Twice");
		ImGui::Button("Twice");
		ImGui::InputText("Name", Field, sizeof(Field));
		ImGui::End();
	}
}

TEST(ImGuiItemLocator, PathsAreHashedAsDearImGuiBuildsTheIdentifierStack)
{
	FItemFrames Frames;
	Frames.Frame(DrawTools);
	Frames.Frame(DrawTools);

	// The window by its whole name or its title; "##" is part of a label's identity, "###" the whole.
	const FViewportItem Save = Frames.FindOk("Tools##Game/Save");
	EXPECT_TRUE(Save.bVisible);
	EXPECT_EQ(Frames.FindOk("Tools/Save").ScreenMin, Save.ScreenMin);
	EXPECT_GT(Frames.FindOk("Tools/Save##Second").ScreenMin.Y, Save.ScreenMin.Y);
	Frames.FindOk("Tools/Other###Hidden");
	// A tree node pushes its label, a collapsing header does not; a child window continues the path.
	EXPECT_TRUE(Frames.FindOk("Tools/Node").bOpened);
	EXPECT_TRUE(Frames.FindOk("Tools/Node").bOpenable);
	Frames.FindOk("Tools/Node/Inner");
	Frames.FindOk("Tools/Panel/In Child");
	// The check box's state, the field's text once it is the one being edited.
	const FViewportItem Flag = Frames.FindOk("Tools/Flag");
	EXPECT_TRUE(Flag.bCheckable);
	EXPECT_TRUE(Flag.bChecked);
	EXPECT_TRUE(Frames.FindOk("Tools").bVisible);

	FViewportItem Item;
	FString Problem;
	EXPECT_EQ(Frames.Find("Tools/Section/Node/Inner", Item, Problem), EViewportItemLookup::NotFound);
	EXPECT_THAT(TCHAR_TO_UTF8(*Problem), HasSubstr("items of that label: \"Tools/Node/Inner\""));
	EXPECT_EQ(Frames.Find("Tools/Twice", Item, Problem), EViewportItemLookup::Ambiguous);
	EXPECT_THAT(TCHAR_TO_UTF8(*Problem), HasSubstr("2 items answer to the path"));
	EXPECT_EQ(Frames.Find("Toolbox/Save", Item, Problem), EViewportItemLookup::NotFound);
	EXPECT_THAT(TCHAR_TO_UTF8(*Problem), HasSubstr("no window \"Toolbox\" (windows shown: \"Tools##Game\""));
}

TEST(ImGuiItemLocator, APositionOnAnItemIsNamedByThePathThatFindsIt)
{
	FItemFrames Frames;
	Frames.Frame(DrawTools);
	Frames.Frame(DrawTools);
	for (const char* Path : {"Tools/Save", "Tools/Save##Second", "Tools/Node/Inner", "Tools/Panel/In Child", "Tools/Flag"})
	{
		const FViewportItem Item = Frames.FindOk(Path);
		EXPECT_EQ(Frames.PathAt((Item.ScreenMin + Item.ScreenMax) * 0.5f), Path);
	}
	EXPECT_EQ(Frames.PathAt(FVector2D(700.0f, 550.0f)), "(none)") << "no window there";
}
