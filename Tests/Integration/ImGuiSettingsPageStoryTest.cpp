// Story: the plugin's settings edited on the project settings page by a person's hands, in an
// editor with two Play-In-Editor instances. The canvas size type chosen as Custom, 800 x 600, is
// the canvas of both contexts in their next frame; the toggle key chosen as F2 with Ctrl checked
// switches input mode only with Ctrl held; a key of the DPI curve is given a new value in its row;
// and all of it is in the project's DefaultImGui.ini afterwards, its other sections and its
// comments where they were, the page saying which file it wrote. An edit that cannot be saved (a
// full disk) is said on the page with the file and the reason, and the bytes of the file that are
// not UTF-8 survive the edits that can.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

// The page is made of the editor's modules, which a game build leaves out.
#if TARNWICK_HOST_WITH_SETTINGS_PAGE

#include "DetailWidgetRow.h"
#include "FileSizeLimit.h"
#include "HostProjectSettings.h"
#include "IDetailsView.h"
#include "LogCapture.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace
{
	const char* const ImGuiConfig =
		"; The tests' project: the ImGui plugin's settings.\n"
		"[/Script/ImGui.ImGuiSettings]\n"
		"; Input mode on F6, for now.\n"
		"ToggleInput=(Key=F6)\n"
		"\n"
		"; Not the plugin's: left alone.\n"
		"[/Script/Tarnwick.TarnwickNotes]\n"
		"Note=Kept\n";

	// The widgets of the type under the widget (itself included), in the order they are laid out.
	void CollectWidgets(const TSharedRef<SWidget>& Widget, const FName& Type, TArray<TSharedRef<SWidget>>& OutWidgets)
	{
		if (Widget->GetType() == Type)
		{
			OutWidgets.Add(Widget);
			return;
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			CollectWidgets(Children->GetChildAt(Index), Type, OutWidgets);
		}
	}

	// What a person reads on the widget: the first text in it.
	FString TextOn(const TSharedRef<SWidget>& Widget)
	{
		TArray<TSharedRef<SWidget>> Texts;
		CollectWidgets(Widget, TEXT("STextBlock"), Texts);
		return Texts.Num() > 0 ? StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() : FString();
	}

	// The page's name in the input script.
	const std::string PageName = "ProjectSettings";

	// A person's view of the page: where its widgets are, as last laid out in its window.
	class FSettingsPage
	{
	public:
		explicit FSettingsPage(FImGuiStoryRun& InRun) : Run(InRun) {}

		// The Index-th widget of the type in the row's value.
		TSharedRef<SWidget> InRow(const TCHAR* Row, const TCHAR* Type, int32 Index = 0) const
		{
			const TSharedPtr<FDetailsViewRow> Found = Run.Loop->GetProjectSettings()->GetDetailsView()->FindRow(Row);
			checkf(Found.IsValid(), TEXT("Tests/Integration/ImGuiSettingsPageStoryTest: no row %s"), Row);
			TArray<TSharedRef<SWidget>> Widgets;
			CollectWidgets(Found->GetWidgetRow().ValueWidget.Widget, FName(Type), Widgets);
			checkf(Widgets.IsValidIndex(Index), TEXT("Tests/Integration/ImGuiSettingsPageStoryTest: no %s %d in row %s"), Type, Index, Row);
			return Widgets[Index];
		}

		// The middle of the widget in the page's window.
		FVector2D Middle(const TSharedRef<SWidget>& Widget) const
		{
			const FVector2D Screen = Widget->GetTickSpaceGeometry().GetAbsolutePositionAtCoordinates(FVector2D(0.5f, 0.5f));
			return Screen - Run.Viewport(PageName).Window->GetPositionInScreen();
		}

		void ClickOn(const TSharedRef<SWidget>& Widget) { Run.Click(PageName, Middle(Widget)); }

		// Clicks into the entry, types the digits over what it held and commits them with Enter.
		void EnterNumber(const TSharedRef<SWidget>& Entry, const std::string& Digits)
		{
			ClickOn(Entry);
			Run.Hands(PageName + " text \"" + Digits + "\"");
			Run.Hands(PageName + " key Enter");
			Run.Frames(1);
		}

	private:
		FImGuiStoryRun& Run;
	};
}

TEST(ImGuiSettingsPageStory, CanvasSizeAndToggleKeyEditedOnThePageTakeEffectAndAreSavedWithTheFileKept)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig(ImGuiConfig);
		if (!Run.Start({"-PIE=2", "-ResX=400", "-ResY=300", "-ProjectSettings"}))
		{
			return;
		}
		FLogCapture Log;
		Run.Frames(2);
		ASSERT_TRUE(Run.Loop->GetProjectSettings()->IsShowingSection()) << "the page shows no ImGui section";
		ASSERT_NE(Run.Draw("PIEContext0").DisplaySize, FVector2D(800.0f, 600.0f));
		FSettingsPage Page(Run);

		// The canvas size type from its drop-down, then the width and the height it shows for Custom.
		const TSharedRef<SComboButton> SizeType = StaticCastSharedRef<SComboButton>(Page.InRow(TEXT("CanvasSize"), TEXT("SComboButton")));
		Page.ClickOn(SizeType);
		ASSERT_TRUE(SizeType->IsOpen()) << "the drop-down did not open";
		TArray<TSharedRef<SWidget>> Entries;
		CollectWidgets(SizeType->GetMenu().ToSharedRef(), TEXT("SButton"), Entries);
		const TSharedRef<SWidget>* Custom = Entries.FindByPredicate([](const TSharedRef<SWidget>& Entry) { return TextOn(Entry) == TEXT("Custom"); });
		ASSERT_NE(Custom, nullptr) << "no Custom in the drop-down";
		Page.ClickOn(*Custom);
		EXPECT_EQ(TextOn(SizeType), FString(TEXT("Custom")));
		Page.EnterNumber(Page.InRow(TEXT("CanvasSize"), TEXT("SEditableTextBox"), 0), "800");
		Page.EnterNumber(Page.InRow(TEXT("CanvasSize"), TEXT("SEditableTextBox"), 1), "600");
		// The viewports' widgets take the new size at their tick in the frame of the edit, after the
		// contexts opened their frames; the contexts' next frames open with it, and the game draws
		// into those in the frame after.
		Run.Frames(2);
		EXPECT_EQ(Run.Draw("PIEContext0").DisplaySize, FVector2D(800.0f, 600.0f));
		EXPECT_EQ(Run.Draw("PIEContext1").DisplaySize, FVector2D(800.0f, 600.0f));

		// The toggle key: the key selector listens for the next key, then Ctrl's box is checked.
		Page.ClickOn(Page.InRow(TEXT("ToggleInput"), TEXT("SKeySelector")));
		Run.Hands(PageName + " key F2");
		Run.Frames(1);
		EXPECT_EQ(TextOn(Page.InRow(TEXT("ToggleInput"), TEXT("SKeySelector"))), EKeys::F2.GetDisplayName().ToString());
		Page.ClickOn(Page.InRow(TEXT("ToggleInput"), TEXT("SPropertyTriStateCheckBox"), 1));
		Run.Frames(1);

		// Back in the game: F2 alone does nothing, with Ctrl it switches input mode on.
		Run.Click("PIEContext0", FVector2D(380.0f, 280.0f));
		Run.Hands("PIEContext0 key F2");
		Run.Frames(2);
		EXPECT_FALSE(Run.ImGui().IsInputEnabled()) << "F2 without Ctrl switched input mode";
		Run.Hands("PIEContext0 key F6");
		Run.Frames(2);
		EXPECT_FALSE(Run.ImGui().IsInputEnabled()) << "the old key still switches input mode";
		Run.Hands("PIEContext0 key Ctrl+F2");
		Run.Frames(2);
		EXPECT_TRUE(Run.ImGui().IsInputEnabled()) << "Ctrl+F2 did not switch input mode on";

		// The DPI curve: its keys are rows of time and value; the third key's value (at 2160) typed anew.
		EXPECT_FALSE(Run.Loop->GetProjectSettings()->GetDetailsView()->FindRow(TEXT("DPIScale.DPICurve.EditorCurveData")).IsValid())
			<< "the curve's inner properties have rows of their own";
		const TSharedRef<SWidget> ThirdValue = Page.InRow(TEXT("DPIScale.DPICurve"), TEXT("SEditableTextBox"), 5);
		EXPECT_EQ(StaticCastSharedRef<SEditableTextBox>(ThirdValue)->GetText().ToString(), FString(TEXT("2.0")));
		Page.EnterNumber(ThirdValue, "3");
		EXPECT_EQ(StaticCastSharedRef<SEditableTextBox>(Page.InRow(TEXT("DPIScale.DPICurve"), TEXT("SEditableTextBox"), 5))->GetText().ToString(),
			FString(TEXT("3.0")));

		const std::string IniPath = Run.Project.Path("Config/DefaultImGui.ini");
		EXPECT_TRUE(Log.Contains("Settings Plugins/ImGui saved to " + IniPath)) << testing::PrintToString(Log.Lines());
		const std::string Saved = FHostTestProject::ReadFile(IniPath);
		EXPECT_THAT(Saved, HasSubstr("ToggleInput=(Key=F2,Shift=Undetermined,Ctrl=Checked,Alt=Undetermined,Cmd=Undetermined)\n"));
		EXPECT_THAT(Saved, HasSubstr("CanvasSize=(SizeType=Custom,Width=800,Height=600,bExtendToViewport=True)\n"));
		EXPECT_THAT(Saved, HasSubstr("; The tests' project: the ImGui plugin's settings.\n[/Script/ImGui.ImGuiSettings]\n; Input mode on F6, for now.\n"));
		EXPECT_THAT(Saved, HasSubstr("; Not the plugin's: left alone.\n[/Script/Tarnwick.TarnwickNotes]\nNote=Kept\n"));
		EXPECT_EQ(Saved.find("ToggleInput=(Key=F6"), std::string::npos) << Saved;
		const size_t DPIScale = Saved.find("DPIScale=");
		ASSERT_NE(DPIScale, std::string::npos) << Saved;
		EXPECT_THAT(Saved.substr(DPIScale, Saved.find('\n', DPIScale) - DPIScale), HasSubstr("Time=2160.000000,Value=3.000000")) << Saved;
	});
}

TEST(ImGuiSettingsPageStory, EditThatCannotBeSavedIsSaidOnThePageAndTheFilesOwnBytesSurviveTheNextSave)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		// A comment in Latin-1, as an older editor of the file wrote it.
		const std::string Config = "; R\xE9glages du greffon\n[/Script/ImGui.ImGuiSettings]\nToggleInput=(Key=F6)\n";
		Run.WriteImGuiConfig(Config);
		if (!Run.Start({"-PIE=1", "-ResX=400", "-ResY=300", "-ProjectSettings"}))
		{
			return;
		}
		Run.Frames(2);
		ASSERT_TRUE(Run.Loop->GetProjectSettings()->IsShowingSection()) << "the page shows no ImGui section";
		FSettingsPage Page(Run);
		const std::string Path = Run.Project.Path("Config/DefaultImGui.ini");
		EXPECT_TRUE(Run.Loop->GetProjectSettings()->GetSaveStatus().IsEmpty());

		// The hands are on the disk's limit only for the edit itself.
		Page.ClickOn(Page.InRow(TEXT("ToggleInput"), TEXT("SKeySelector")));
		{
			FFileSizeLimit Full(16);
			ASSERT_TRUE(Full.IsActive());
			Run.Hands(PageName + " key F2");
			Run.Frames(1);
		}
		Run.Frames(1);
		EXPECT_EQ(TextOn(Page.InRow(TEXT("ToggleInput"), TEXT("SKeySelector"))), EKeys::F2.GetDisplayName().ToString());
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Run.Loop->GetProjectSettings()->GetSaveStatus().ToString())),
			"Not saved to " + Path + ": File too large");
		EXPECT_EQ(FHostTestProject::ReadFile(Path), Config);

		// The next edit saves, the page's word goes, and the comment's bytes are what they were.
		Page.ClickOn(Page.InRow(TEXT("ToggleInput"), TEXT("SPropertyTriStateCheckBox"), 1));
		Run.Frames(1);
		EXPECT_TRUE(Run.Loop->GetProjectSettings()->GetSaveStatus().IsEmpty());
		const std::string Saved = FHostTestProject::ReadFile(Path);
		EXPECT_THAT(Saved, HasSubstr("; R\xE9glages du greffon\n[/Script/ImGui.ImGuiSettings]\n"));
		EXPECT_THAT(Saved, HasSubstr("ToggleInput=(Key=F2,Shift=Undetermined,Ctrl=Checked,Alt=Undetermined,Cmd=Undetermined)\n"));
	});
}

#endif
