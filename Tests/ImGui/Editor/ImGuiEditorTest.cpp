// The editor integration's registrations: the settings section and the two customizations appear
// as soon as their editor modules have loaded, whichever loads first and whenever; the
// module-change subscription lasts exactly until both are done; and whatever was registered goes
// again with the object, which no later module load reaches.
#include "ImGuiEditorTestHelpers.h"

#include "ImGuiModule.h"
#include "ImGuiModuleManager.h"

#include "ISettingsModule.h"
#include "TemporaryProject.h"

using namespace ImGuiEditorTest;

namespace
{
	// The section "Project" / "Plugins" / "ImGui", or null while the settings module or the
	// section is missing.
	ISettingsSectionPtr FindImGuiSection()
	{
		ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>(SettingsModuleName);
		const ISettingsContainerPtr Project = Settings ? Settings->GetContainer(TEXT("Project")) : nullptr;
		const ISettingsCategoryPtr Plugins = Project.IsValid() ? Project->GetCategory(TEXT("Plugins")) : nullptr;
		return Plugins.IsValid() ? Plugins->GetSection(TEXT("ImGui")) : nullptr;
	}

	// Whether both structures have the plugin's customization; false without the property editor.
	bool HasCustomizations()
	{
		const FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(PropertyEditorModuleName);
		return PropertyEditor && PropertyEditor->HasCustomPropertyTypeLayout(TEXT("ImGuiKeyInfo"))
			&& PropertyEditor->HasCustomPropertyTypeLayout(TEXT("ImGuiCanvasSizeInfo"));
	}

	struct FLoadOrder
	{
		const char* Name;
		FName First;
		FName Second;
	};

	const FLoadOrder LoadOrders[] = {
		{ "Settings first", SettingsModuleName, PropertyEditorModuleName },
		{ "PropertyEditor first", PropertyEditorModuleName, SettingsModuleName },
	};
}

using ImGuiEditorRegistrationTest = FImGuiEditorModulesTest;

TEST_F(ImGuiEditorRegistrationTest, EachRegistrationWaitsForItsModuleAndTheSubscriptionEndsWhenBothAreDone)
{
	for (const FLoadOrder& Order : LoadOrders)
	{
		SCOPED_TRACE(Order.Name);
		FImGuiEditor Editor;
		EXPECT_FALSE(FindImGuiSection().IsValid());
		EXPECT_TRUE(Editor.IsWaitingForModules());

		LoadModule(Order.First);
		EXPECT_EQ(FindImGuiSection().IsValid(), Order.First == SettingsModuleName);
		EXPECT_EQ(HasCustomizations(), Order.First == PropertyEditorModuleName);
		EXPECT_TRUE(Editor.IsWaitingForModules()) << "one registration is still outstanding";

		LoadModule(Order.Second);
		const ISettingsSectionPtr Section = FindImGuiSection();
		ASSERT_TRUE(Section.IsValid());
		EXPECT_EQ(Section->GetDisplayName().ToString(), FString(TEXT("ImGui")));
		EXPECT_EQ(Section->GetDescription().ToString(), FString(TEXT("Configure the Zendrel plugin.")));
		EXPECT_EQ(Section->GetSettingsObject().Get(), UImGuiSettings::Get());
		EXPECT_TRUE(HasCustomizations());
		EXPECT_FALSE(Editor.IsWaitingForModules());

		UnloadModule(SettingsModuleName);
		UnloadModule(PropertyEditorModuleName);
	}
}

TEST_F(ImGuiEditorRegistrationTest, WithBothModulesLoadedEverythingIsRegisteredAtOnceAndGoesWithTheObject)
{
	LoadModule(SettingsModuleName);
	LoadModule(PropertyEditorModuleName);
	{
		FImGuiEditor Editor;
		EXPECT_TRUE(FindImGuiSection().IsValid());
		EXPECT_TRUE(HasCustomizations());
		EXPECT_FALSE(Editor.IsWaitingForModules());
	}
	EXPECT_FALSE(FindImGuiSection().IsValid());
	EXPECT_FALSE(HasCustomizations());
}

TEST_F(ImGuiEditorRegistrationTest, ShutdownWithARegistrationOutstandingLeavesNothingForALaterModuleLoad)
{
	LoadModule(PropertyEditorModuleName);
	{
		FImGuiEditor Editor;
		ASSERT_TRUE(Editor.IsWaitingForModules()) << "the settings module is not loaded yet";
	}
	EXPECT_FALSE(HasCustomizations());

	// The deleted object's subscription is gone: the load registers nothing.
	LoadModule(SettingsModuleName);
	EXPECT_FALSE(FindImGuiSection().IsValid());
}

TEST_F(ImGuiEditorRegistrationTest, AModuleUnloadedBeforeTheObjectIsSkippedAtDestruction)
{
	LoadModule(SettingsModuleName);
	LoadModule(PropertyEditorModuleName);
	{
		FImGuiEditor Editor;
		UnloadModule(SettingsModuleName);
	}
	EXPECT_FALSE(HasCustomizations());

	// A fresh settings module has no section left over.
	LoadModule(SettingsModuleName);
	EXPECT_FALSE(FindImGuiSection().IsValid());
}

// The module makes the editor integration after its module manager and deletes it first.
class ImGuiModuleEditorTest : public FImGuiEditorModulesTest
{
protected:
	FTemporaryProject Project;
	FImGuiModule Module;
};

using ImGuiModuleEditorDeathTest = ImGuiModuleEditorTest;

TEST_F(ImGuiModuleEditorTest, EditorIntegrationLivesFromStartupToShutdown)
{
	LoadModule(SettingsModuleName);
	LoadModule(PropertyEditorModuleName);
	EXPECT_EQ(ImGuiEditor, nullptr);

	Module.StartupModule();
	EXPECT_NE(ImGuiEditor, nullptr);
	EXPECT_TRUE(FindImGuiSection().IsValid());
	EXPECT_TRUE(HasCustomizations());

	Module.ShutdownModule();
	EXPECT_EQ(ImGuiEditor, nullptr);
	EXPECT_FALSE(FindImGuiSection().IsValid());
	EXPECT_FALSE(HasCustomizations());
}

TEST_F(ImGuiModuleEditorDeathTest, EditorLeftFromAnEarlierStartupIsFatal)
{
	ImGuiEditor = new FImGuiEditor();
	EXPECT_DEATH(Module.StartupModule(),
		"Source/ImGui/Private/ImGuiModule\\.cpp.*"
		"Instance of the ImGui Editor already exists\\. Instance should be created only during module startup\\.");
	delete ImGuiEditor;
	ImGuiEditor = nullptr;
}

TEST_F(ImGuiModuleEditorDeathTest, ShutdownWithoutAnEditorIsFatal)
{
	Module.StartupModule();
	FImGuiEditor* Editor = ImGuiEditor;
	ImGuiEditor = nullptr;
	EXPECT_DEATH(Module.ShutdownModule(),
		"Source/ImGui/Private/ImGuiModule\\.cpp.*"
		"Null ImGui Editor\\. ImGui editor instance should be deleted during module shutdown\\.");
	ImGuiEditor = Editor;
	Module.ShutdownModule();
}

TEST_F(ImGuiModuleEditorDeathTest, ShutdownWithAnEditorButNoModuleManagerIsFatal)
{
	Module.StartupModule();
	FImGuiModuleManager* Manager = ImGuiModuleManager;
	ImGuiModuleManager = nullptr;
	EXPECT_DEATH(Module.ShutdownModule(),
		"Source/ImGui/Private/ImGuiModule\\.cpp.*"
		"Null ImGui Module Manager\\. Module manager instance should be deleted during module shutdown\\.");
	ImGuiModuleManager = Manager;
	Module.ShutdownModule();
}
