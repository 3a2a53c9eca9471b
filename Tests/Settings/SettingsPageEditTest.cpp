// A value typed into the settings page as a person types it ends up in the project's default
// configuration file; a value typed and then dropped with Escape does not.
#include "IDetailsView.h"
#include "ISettingsModule.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SlateTestHands.h"
#include "TemporaryProject.h"
#include "LogCapture.h"
#include "ISettingsContainer.h"
#include "ISettingsCategory.h"
#include "ISettingsSection.h"
#include "UObject/Object.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SEditableTextBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using testing::HasSubstr;
using testing::Not;

// Clicks and types in a real details view that shows the default object of a small config class,
// then reads the project's ini file back to see what reached the disk. The fixture seeds that file
// in a temporary project, registers the object as the section Project/Plugins/PageTest and finds
// the text box of its Width row. The default object outlives a single test, so SetUp puts its
// value and the file back to a known start.
class USettingsPageTestObject : public UObject
{
	DECLARE_CLASS_BODY(USettingsPageTestObject, UObject)
public:
	USettingsPageTestObject() = default;

	int32 Width = 1280;
};

DEFINE_CLASS(USettingsPageTestObject, "SettingsTests")
{
	// The config name leads to DefaultSettingsPageTest.ini, the file that SetUp seeds and the
	// tests read, so the names must change together.
	Class.Flags(CLASS_DefaultConfig).Config("SettingsPageTest");
	Class.Property("Width", &ThisClass::Width, CPF_Edit | CPF_Config).Meta("Category", "Canvas");
}

namespace
{
	// Searches depth first, starting with the widget itself, and returns the first match or null
	// when the subtree has none.
	TSharedPtr<SWidget> FindTextBox(const TSharedRef<SWidget>& Widget)
	{
		if (Widget->GetType() == FName(TEXT("SEditableTextBox")))
		{
			return Widget;
		}
		for (int32 Index = 0; Widget->GetChildren() && Index < Widget->GetChildren()->Num(); ++Index)
		{
			if (TSharedPtr<SWidget> Found = FindTextBox(Widget->GetChildren()->GetChildAt(Index)))
			{
				return Found;
			}
		}
		return nullptr;
	}
}

class FSettingsPageEditTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ProjectFolder = std::make_unique<FTemporaryProject>();
		ProjectFolder->WriteConfig("DefaultSettingsPageTest.ini", "; kept\n[Other]\nKey=Value\n");
		ISettingsModule& Settings = FModuleManager::LoadModuleChecked<ISettingsModule>(TEXT("Settings"));
		Object = GetMutableDefault<USettingsPageTestObject>();
		// Without this, the 800 or 640 left by an earlier test would still be in the shared
		// default object.
		Object->Width = 1280;
		Settings.RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("PageTest"), FText::FromString(TEXT("Page Test")), FText::GetEmpty(), Object);
		View = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).CreateDetailView(FDetailsViewArgs());
		View->SetObject(Object);
		Hands = std::make_unique<FSlateTestHands>(View.ToSharedRef());
		WidthField = FindTextBox(View->FindRow(TEXT("Width"))->GetWidgetRow().ValueWidget.Widget);
		ASSERT_TRUE(WidthField.IsValid());
	}

	void TearDown() override
	{
		// Takes things down in reverse: the input helper before the view it drives, and the
		// project folder last, after the section that saves into it is unregistered.
		Hands.reset();
		View.Reset();
		FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings")).UnregisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("PageTest"));
		ProjectFolder.reset();
	}

	std::unique_ptr<FTemporaryProject> ProjectFolder;
	USettingsPageTestObject* Object = nullptr;
	TSharedPtr<IDetailsView> View;
	std::unique_ptr<FSlateTestHands> Hands;
	TSharedPtr<SWidget> WidthField;
};

TEST_F(FSettingsPageEditTest, TypedValueIsSavedToTheDefaultConfig)
{
	FLogCapture Log(/*bSilenceConsole=*/true);
	Hands->ClickOn(WidthField.ToSharedRef());
	Hands->TypeText("800");
	Hands->PressKey(EKeys::Enter);

	EXPECT_EQ(Object->Width, 800);
	// Exactly one line, so a single commit must not save twice.
	EXPECT_EQ(Log.Count("Settings Plugins/PageTest saved to " + ProjectFolder->ConfigPath("DefaultSettingsPageTest.ini")), 1)
		<< testing::PrintToString(Log.Lines());
	const std::string Saved = ProjectFolder->ReadConfig("DefaultSettingsPageTest.ini");
	EXPECT_THAT(Saved, HasSubstr("[/Script/SettingsTests.SettingsPageTestObject]"));
	EXPECT_THAT(Saved, HasSubstr("Width=800"));
	// The seeded comment must survive, which shows that a save merges into the file instead of
	// replacing it.
	EXPECT_THAT(Saved, HasSubstr("; kept"));
}

TEST_F(FSettingsPageEditTest, ValueDroppedWithEscapeIsNotSaved)
{
	Hands->ClickOn(WidthField.ToSharedRef());
	Hands->TypeText("800");
	Hands->PressKey(EKeys::Escape);

	EXPECT_EQ(Object->Width, 1280);
	// The seeded file has no Width key, so finding one at all would mean that something was
	// written.
	EXPECT_THAT(ProjectFolder->ReadConfig("DefaultSettingsPageTest.ini"), Not(HasSubstr("Width=")));
}

// A file that cannot be written (here a folder stands where it belongs) is said, and not said saved.
TEST_F(FSettingsPageEditTest, SaveThatCannotWriteTheFileSaysSoAndReportsFailure)
{
	const std::string Path = ProjectFolder->ConfigPath("DefaultSettingsPageTest.ini");
	// The seeded file has to go first, as a directory cannot be created over an existing file.
	std::filesystem::remove(Path);
	std::filesystem::create_directory(Path);
	ISettingsModule& Settings = FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings"));
	const TSharedPtr<ISettingsSection> Section = Settings.GetContainer(TEXT("Project"))->GetCategory(TEXT("Plugins"))->GetSection(TEXT("PageTest"));
	ASSERT_TRUE(Section.IsValid());

	FLogCapture Log(/*bSilenceConsole=*/true);
	// Set directly, past the page, so the explicit Save below is what attempts the write.
	Object->Width = 640;
	EXPECT_FALSE(Section->Save());
	EXPECT_TRUE(Log.Contains("LogSettingsSection: Warning: Settings Plugins/PageTest could not be saved to " + Path))
		<< testing::PrintToString(Log.Lines());
	// The warning reads "could not be saved to", so it does not match this text.
	EXPECT_EQ(Log.Count("Settings Plugins/PageTest saved to"), 0);
	std::filesystem::remove(Path);
}
