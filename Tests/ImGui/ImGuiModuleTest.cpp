// The module's start-up and shutdown: the module manager exists exactly in between, and a start-up
// without a matching shutdown, or the reverse, is fatal.
#include "ImGuiModule.h"

#include "ImGuiModuleManager.h"

#include "ImGuiSettingsTestHelpers.h"

#include <gtest/gtest.h>

TEST(ImGuiModuleTest, ModuleManagerLivesFromStartupToShutdown)
{
	FTemporaryProject Project;
	FImGuiModule Module;
	EXPECT_EQ(ImGuiModuleManager, nullptr);

	Module.StartupModule();
	ASSERT_NE(ImGuiModuleManager, nullptr);
	EXPECT_EQ(&Module.GetProperties(), &ImGuiModuleManager->GetProperties());
	Module.GetProperties().SetShowDemo(true);
	EXPECT_TRUE(ImGuiModuleManager->GetProperties().ShowDemo());

	Module.ShutdownModule();
	EXPECT_EQ(ImGuiModuleManager, nullptr);

	// A start after a shutdown makes a fresh manager.
	Module.StartupModule();
	ASSERT_NE(ImGuiModuleManager, nullptr);
	EXPECT_FALSE(Module.GetProperties().ShowDemo());
	Module.ShutdownModule();
}

TEST(ImGuiModuleDeathTest, SecondStartupIsFatal)
{
	FTemporaryProject Project;
	FImGuiModule Module;
	Module.StartupModule();
	EXPECT_DEATH(Module.StartupModule(),
		"Instance of the ImGui Module Manager already exists\\. Instance should be created only during module startup\\.");
	Module.ShutdownModule();
}

TEST(ImGuiModuleDeathTest, ShutdownWithoutStartupIsFatal)
{
	FImGuiModule Module;
	EXPECT_DEATH(Module.ShutdownModule(),
		"Null ImGui Module Manager\\. Module manager instance should be deleted during module shutdown\\.");
}
