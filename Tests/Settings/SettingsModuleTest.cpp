// The settings registry: sections registered, listed, replaced and unregistered; an edit of a
// registered section's object made through the property editor is announced and saved into the
// project's default configuration file.
#include "FileSizeLimit.h"
#include "IDetailsView.h"
#include "ISettingsModule.h"
#include "ISettingsSection.h"
#include "LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyHandle.h"
#include "TemporaryProject.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/Object.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The save test edits Width alone and expects Height to be written with its default of 2160, which
// shows that the structure is saved as a whole.
struct FSettingsTestCanvas
{
	DECLARE_STRUCT_BODY(FSettingsTestCanvas)

	int32 Width = 3840;
	int32 Height = 2160;
};

// Kept with the project, as the plugin's settings are.
class USettingsTestObject : public UObject
{
	DECLARE_CLASS_BODY(USettingsTestObject, UObject)
public:
	USettingsTestObject() = default;

	int32 Count = 3;
	FSettingsTestCanvas Canvas;
	FString Note = TEXT("not saved");
};

// The names given here appear in the saved text, as in (Width=1920,Height=2160), and in property
// paths such as Canvas.Width.
DEFINE_STRUCT(FSettingsTestCanvas, "SettingsTests")
{
	Struct.Property("Width", &ThisStruct::Width, CPF_Edit);
	Struct.Property("Height", &ThisStruct::Height, CPF_Edit);
}

DEFINE_CLASS(USettingsTestObject, "SettingsTests")
{
	// The config name decides the file: with CLASS_DefaultConfig, "SettingsTest" is saved to the
	// project's DefaultSettingsTest.ini, the name the tests read back. Changing it here means
	// changing it in those tests too.
	Class.Flags(CLASS_DefaultConfig).Config("SettingsTest");
	Class.Property("Count", &ThisClass::Count, CPF_Edit | CPF_Config).Meta("Category", "General");
	Class.Property("Canvas", &ThisClass::Canvas, CPF_Edit | CPF_Config).Meta("Category", "Canvas Size");
	// Editable but without CPF_Config, so it has a row on the page and must stay out of the saved
	// file.
	Class.Property("Note", &ThisClass::Note, CPF_Edit).Meta("Category", "General");
}

namespace
{
	const FName Project(TEXT("Project"));
	const FName Plugins(TEXT("Plugins"));

	FText Text(const TCHAR* Value) { return FText::FromString(Value); }
}

// Most tests follow one path: register an object as a section, edit it through a property handle
// from a details view, then read the project's ini file. The settings module and the property
// editor are not connected here by the fixture; the tests check that an edit made in one reaches
// the other.
class FSettingsModuleTest : public testing::Test
{
protected:
	// The temporary project is made first, so it is in place before the modules are asked for.
	// LoadModuleChecked returns a module that is already loaded and loads it otherwise, which also
	// brings Settings back after the test that unloads it.
	void SetUp() override
	{
		ProjectFolder = std::make_unique<FTemporaryProject>();
		Settings = &FModuleManager::LoadModuleChecked<ISettingsModule>(TEXT("Settings"));
		PropertyEditor = &FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	}

	// Each test gets its own project, which is why several of them can expect the ini file to be
	// "<missing>" until something is saved.
	void TearDown() override { ProjectFolder.reset(); }

	// The handle of a property as the settings page shows it.
	TSharedRef<IPropertyHandle> EditOnSettingsPage(UObject* Object, const char* Path)
	{
		// The view is kept in the fixture so that it outlives this call, since the caller goes on
		// to use the handle. A second call replaces it.
		View = PropertyEditor->CreateDetailView(FDetailsViewArgs());
		View->SetObject(Object);
		const TSharedPtr<FDetailsViewRow> Row = View->FindRow(FString(Path));
		if (!Row.IsValid())
		{
			ADD_FAILURE() << "no row " << Path;
			// A TSharedRef cannot be null, so without a row there is nothing to return and the run
			// stops here, after the failure has been reported.
			std::abort();
		}
		return Row->GetPropertyHandle().ToSharedRef();
	}

	std::unique_ptr<FTemporaryProject> ProjectFolder;
	ISettingsModule* Settings = nullptr;
	FPropertyEditorModule* PropertyEditor = nullptr;
	TSharedPtr<IDetailsView> View;
};

TEST_F(FSettingsModuleTest, RegisteredSectionIsListedUnderItsContainerAndCategoryUntilUnregistered)
{
	UObject* Object = GetMutableDefault<USettingsTestObject>();

	// The returned section is compared below with the one the category lists, to show that both
	// are the same object.
	const ISettingsSectionPtr Section = Settings->RegisterSettings(Project, Plugins, TEXT("ImGui"), Text(TEXT("ImGui")), Text(TEXT("Configure the plugin.")), Object);
	Settings->RegisterSettings(Project, Plugins, TEXT("Other"), Text(TEXT("Other")), Text(TEXT("Another page.")), Object);

	TArray<FName> Containers;
	Settings->GetContainerNames(Containers);
	EXPECT_TRUE(Containers.Contains(Project));
	const ISettingsContainerPtr Container = Settings->GetContainer(Project);
	ASSERT_TRUE(Container.IsValid());
	const ISettingsCategoryPtr Category = Container->GetCategory(Plugins);
	ASSERT_TRUE(Category.IsValid());
	TArray<ISettingsSectionPtr> Sections;
	EXPECT_EQ(Category->GetSections(Sections), 2);
	// Sections are listed in the order they were registered.
	EXPECT_EQ(Sections[0], Section);
	const ISettingsSectionPtr Listed = Category->GetSection(TEXT("ImGui"));
	ASSERT_TRUE(Listed.IsValid());
	EXPECT_EQ(Listed->GetDisplayName().ToString(), FString(TEXT("ImGui")));
	EXPECT_EQ(Listed->GetDescription().ToString(), FString(TEXT("Configure the plugin.")));
	EXPECT_EQ(Listed->GetSettingsObject().Get(), Object);
	// The section refers to its category weakly, so the pointer is pinned before it is compared.
	EXPECT_EQ(Listed->GetCategory().Pin(), Category);
	EXPECT_TRUE(Listed->CanEdit());
	EXPECT_TRUE(Listed->CanSave());

	Settings->UnregisterSettings(Project, Plugins, TEXT("ImGui"));

	EXPECT_FALSE(Category->GetSection(TEXT("ImGui")).IsValid());
	EXPECT_TRUE(Category->GetSection(TEXT("Other")).IsValid());
	// Sections still holds the two entries from the first listing, so the count must reflect what
	// the category has now.
	EXPECT_EQ(Category->GetSections(Sections), 1);
}

TEST_F(FSettingsModuleTest, UnregisteringWhatIsNotThereChangesNothing)
{
	Settings->RegisterSettings(Project, Plugins, TEXT("ImGui"), Text(TEXT("ImGui")), Text(TEXT("")), GetMutableDefault<USettingsTestObject>());

	// Three near misses, with the section, the category and the container wrong in turn while the
	// other two names are right. A lookup that ignored one of the names would remove the
	// registered section.
	Settings->UnregisterSettings(Project, Plugins, TEXT("Missing"));
	Settings->UnregisterSettings(Project, TEXT("NoCategory"), TEXT("ImGui"));
	Settings->UnregisterSettings(TEXT("NoContainer"), Plugins, TEXT("ImGui"));

	EXPECT_TRUE(Settings->GetContainer(Project)->GetCategory(Plugins)->GetSection(TEXT("ImGui")).IsValid());
	// The failed attempt to unregister must not have created the container it named.
	EXPECT_FALSE(Settings->GetContainer(TEXT("NoContainer")).IsValid());
}

TEST_F(FSettingsModuleTest, RegisteringASectionAgainReplacesIt)
{
	// Holding on to the first section keeps it alive, so the second cannot reuse its address and
	// the comparison of the two pointers below means something.
	const ISettingsSectionPtr First = Settings->RegisterSettings(Project, Plugins, TEXT("ImGui"), Text(TEXT("Old")), Text(TEXT("")), GetMutableDefault<USettingsTestObject>());
	const ISettingsSectionPtr Second = Settings->RegisterSettings(Project, Plugins, TEXT("ImGui"), Text(TEXT("New")), Text(TEXT("")), GetMutableDefault<USettingsTestObject>());

	TArray<ISettingsSectionPtr> Sections;
	EXPECT_EQ(Settings->GetContainer(Project)->GetCategory(Plugins)->GetSections(Sections), 1);
	EXPECT_EQ(Sections[0], Second);
	EXPECT_NE(First, Second);
	EXPECT_EQ(Sections[0]->GetDisplayName().ToString(), FString(TEXT("New")));
}

TEST_F(FSettingsModuleTest, NewContainersAndCategoriesAreListedInTheOrderTheyWereFirstUsed)
{
	UObject* Object = GetMutableDefault<USettingsTestObject>();
	// Zeta is registered before Alpha, so a list sorted by name would fail the checks below.
	Settings->RegisterSettings(TEXT("Tools"), TEXT("Zeta"), TEXT("A"), Text(TEXT("A")), Text(TEXT("")), Object);
	Settings->RegisterSettings(TEXT("Tools"), TEXT("Alpha"), TEXT("B"), Text(TEXT("B")), Text(TEXT("")), Object);

	TArray<FName> Containers;
	Settings->GetContainerNames(Containers);
	// Other containers may be there already; the new one has to come after them.
	EXPECT_EQ(Containers.Last(), FName(TEXT("Tools")));
	TArray<ISettingsCategoryPtr> Categories;
	ASSERT_EQ(Settings->GetContainer(TEXT("Tools"))->GetCategories(Categories), 2);
	EXPECT_EQ(Categories[0]->GetName(), FName(TEXT("Zeta")));
	EXPECT_EQ(Categories[1]->GetName(), FName(TEXT("Alpha")));
}

TEST_F(FSettingsModuleTest, EditOnTheSettingsPageIsAnnouncedWithItsMemberPropertyAndSavedToTheDefaultConfig)
{
	// The file starts with a comment and a section that do not belong to the settings object. The
	// save has to merge into this text, not write the file afresh.
	ProjectFolder->WriteConfig("DefaultSettingsTest.ini", "; Written by hand, kept on save\n[Unrelated]\nKey=Value\n");
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	const TSharedRef<IPropertyHandle> Width = EditOnSettingsPage(Object, "Canvas.Width");
	std::vector<std::pair<std::string, std::string>> Announced;
	const FDelegateHandle Listener = FCoreUObjectDelegates::OnObjectPropertyChanged.AddLambda([&Announced, Object](UObject* Changed, FPropertyChangedEvent& Event)
	{
		// Other objects may change while the listener is attached, so only events of the edited
		// object are kept.
		if (Changed == Object)
		{
			Announced.emplace_back(TCHAR_TO_UTF8(*Event.GetPropertyName().ToString()), TCHAR_TO_UTF8(*Event.GetMemberPropertyName().ToString()));
		}
	});

	ASSERT_EQ(Width->SetValue(1920), FPropertyAccess::Success);
	// The listener holds a reference to the local list, so it is detached before that list goes
	// out of scope.
	FCoreUObjectDelegates::OnObjectPropertyChanged.Remove(Listener);

	// For an edit inside a structure the event names both ends: Width is the property that changed
	// and Canvas the member of the object that contains it.
	EXPECT_THAT(Announced, ElementsAre(std::make_pair(std::string("Width"), std::string("Canvas"))));
	const std::string Saved = ProjectFolder->ReadConfig("DefaultSettingsTest.ini");
	// The section header is made of the package name given to DEFINE_CLASS and the class name
	// without its U prefix.
	EXPECT_THAT(Saved, HasSubstr("[/Script/SettingsTests.SettingsTestObject]"));
	EXPECT_THAT(Saved, HasSubstr("Canvas=(Width=1920,Height=2160)"));
	// Count was not edited, yet it is written too: a save covers the object's config properties,
	// not just the changed one.
	EXPECT_THAT(Saved, HasSubstr("Count=3"));
	EXPECT_THAT(Saved, Not(HasSubstr("Note")));
	EXPECT_THAT(Saved, HasSubstr("; Written by hand, kept on save"));
	EXPECT_THAT(Saved, HasSubstr("[Unrelated]"));
}

TEST_F(FSettingsModuleTest, SavedEditIsWhatTheNextStartReads)
{
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);

	// The value is given as text, as a field on the page would pass it, and is parsed into the
	// integer property.
	ASSERT_EQ(EditOnSettingsPage(Object, "Count")->SetValueFromFormattedString(TEXT("42")), FPropertyAccess::Success);

	// A fresh object of the class reads the project's configuration as the next start would.
	USettingsTestObject* Reloaded = NewObject<USettingsTestObject>();
	Reloaded->LoadConfig();
	EXPECT_EQ(Reloaded->Count, 42);
}

TEST_F(FSettingsModuleTest, InteractiveEditIsSavedOnlyWhenItEnds)
{
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	const TSharedRef<IPropertyHandle> Count = EditOnSettingsPage(Object, "Count");

	// An interactive change is a step of an edit still going on, such as a slider being dragged.
	// The file must not exist yet, so the 5 was never written.
	Count->SetValue(5, EPropertyValueSetFlags::InteractiveChange);
	EXPECT_EQ(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), "<missing>");

	// Without the flag the call counts as the finished edit, and this is what triggers the save.
	Count->SetValue(6);
	EXPECT_THAT(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), HasSubstr("Count=6"));
}

TEST_F(FSettingsModuleTest, EditsOfObjectsWithoutASectionAreNotSaved)
{
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	Settings->UnregisterSettings(Project, Plugins, TEXT("Test"));

	// Neither edited object has a section at this point: the first lost its section just above,
	// and the second is a new object that was never registered.
	EditOnSettingsPage(Object, "Count")->SetValue(9);
	EditOnSettingsPage(NewObject<USettingsTestObject>(), "Count")->SetValue(10);

	EXPECT_EQ(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), "<missing>");
}

TEST_F(FSettingsModuleTest, SectionThatDeclinesTheEditIsNotSaved)
{
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	const ISettingsSectionPtr Section = Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	int32 Asked = 0;
	// Returning false declines the change. The counter shows that the section was asked exactly
	// once for the edit.
	Section->OnModified().BindLambda([&Asked]() { ++Asked; return false; });

	EditOnSettingsPage(Object, "Count")->SetValue(9);

	EXPECT_EQ(Asked, 1);
	EXPECT_EQ(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), "<missing>");
	// Declining stopped the automatic save but did not undo the edit, so the object still holds 9
	// and an explicit save writes it.
	EXPECT_TRUE(Section->Save());
	EXPECT_THAT(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), HasSubstr("Count=9"));
}

TEST_F(FSettingsModuleTest, SectionOfACollectedObjectCannotBeEditedOrSaved)
{
	// Unlike the class default object used in the other tests, this one has nothing to keep it
	// alive but its section.
	USettingsTestObject* Object = NewObject<USettingsTestObject>();
	const ISettingsSectionPtr Section = Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);

	// The section must not hold the object strongly, so the collection destroys it. Object dangles
	// from here on and only the section may be asked.
	CollectGarbage();

	EXPECT_FALSE(Section->GetSettingsObject().IsValid());
	EXPECT_FALSE(Section->CanEdit());
	EXPECT_FALSE(Section->Save());
}

TEST_F(FSettingsModuleTest, UnloadedModuleNoLongerSavesEdits)
{
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	// The handle is taken while the module is loaded and used after it is gone. It belongs to the
	// property editor, which stays loaded.
	const TSharedRef<IPropertyHandle> Count = EditOnSettingsPage(Object, "Count");

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Settings")));
	// The module behind this pointer no longer exists.
	Settings = nullptr;
	Count->SetValue(11);

	// The edit itself still reaches the object; only the save has gone with the module.
	EXPECT_EQ(Object->Count, 11);
	EXPECT_EQ(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), "<missing>");
	// GetModulePtr returns null for a module that is not loaded instead of loading it.
	EXPECT_EQ(FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings")), nullptr);
}

TEST_F(FSettingsModuleTest, EditThatCannotBeSavedSaysSoWithTheFileAndTheReason)
{
	// An existing file shows whether a failed save leaves the old content whole.
	ProjectFolder->WriteConfig("DefaultSettingsTest.ini", "[Unrelated]\nKey=Value\n");
	USettingsTestObject* Object = GetMutableDefault<USettingsTestObject>();
	const ISettingsSectionPtr Section = Settings->RegisterSettings(Project, Plugins, TEXT("Test"), Text(TEXT("Test")), Text(TEXT("")), Object);
	const TSharedRef<IPropertyHandle> Count = EditOnSettingsPage(Object, "Count");
	const std::string Path = TCHAR_TO_UTF8(*FConfigCacheIni::GetConfigFilename(TEXT("SettingsTest")));

	// Capturing starts before the failing edit, because the warning is expected in the log. The
	// inner block then limits the lifetime of the file size limit, so the later save can succeed.
	FLogCapture Capture;
	{
		// A full disk: what a read-only folder is to anyone but root.
		FFileSizeLimit Full(16);
		// The file already holds 22 bytes, more than the limit of 16, so a save that keeps its
		// content cannot fit. If the limit did not take effect the checks below would prove
		// nothing, so the test stops here.
		ASSERT_TRUE(Full.IsActive());
		// Setting the value succeeds although saving it fails: the result speaks for the object,
		// not for the file.
		ASSERT_EQ(Count->SetValueFromFormattedString(TEXT("7")), FPropertyAccess::Success);
		EXPECT_FALSE(Section->Save());
	}
	// The reason is the system's own text for a write beyond the size limit.
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Section->GetSaveError().ToString())), "Not saved to " + Path + ": File too large");
	EXPECT_THAT(Capture.Lines(), testing::Contains("LogConfig: Warning: The settings of SettingsTestObject were not saved to " + Path
		+ ": File too large"));
	// The failed saves must not have cut short or emptied the earlier file.
	EXPECT_EQ(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), "[Unrelated]\nKey=Value\n");

	// With the limit lifted the same section saves the 7 the object has kept, and a successful
	// save clears the earlier error.
	EXPECT_TRUE(Section->Save());
	EXPECT_TRUE(Section->GetSaveError().IsEmpty());
	EXPECT_THAT(ProjectFolder->ReadConfig("DefaultSettingsTest.ini"), HasSubstr("Count=7"));
	Settings->UnregisterSettings(Project, Plugins, TEXT("Test"));
}
