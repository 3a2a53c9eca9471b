// The module's start-up and shutdown: the module manager exists exactly in between, and a start-up
// without a matching shutdown, or the reverse, is fatal. The input-mode and demo shortcuts work on
// the running manager's switches and are harmless while there is none.
#include "ImGuiModule.h"

#include "ImGuiModuleManager.h"

#include "ImGuiSettingsTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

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

namespace
{
	// One shortcut pair of the module and the switch it reaches.
	struct FShortcut
	{
		const char* Name;
		bool (FImGuiModule::*Get)();
		void (FImGuiModule::*Set)(bool);
		void (FImGuiModule::*Toggle)();
		bool (FImGuiModuleProperties::*Property)() const;
	};

	const FShortcut Shortcuts[] = {
		{ "input", &FImGuiModule::IsInputEnabled, &FImGuiModule::SetInputEnabled, &FImGuiModule::ToggleInput,
			&FImGuiModuleProperties::IsInputEnabled },
		{ "demo", &FImGuiModule::ShowDemo, &FImGuiModule::SetShowDemo, &FImGuiModule::ToggleDemo,
			&FImGuiModuleProperties::ShowDemo },
	};

	// Sets, toggles and reads every shortcut; with no manager, each must leave nothing behind.
	void ExpectShortcutsReadFalseAndChangeNothing(FImGuiModule& Module, const char* When)
	{
		for (const FShortcut& Shortcut : Shortcuts)
		{
			(Module.*Shortcut.Set)(true);
			EXPECT_FALSE((Module.*Shortcut.Get)()) << Shortcut.Name << " " << When;
			(Module.*Shortcut.Toggle)();
			EXPECT_FALSE((Module.*Shortcut.Get)()) << Shortcut.Name << " " << When;
		}
	}
}

TEST(ImGuiModuleTest, ShortcutsReachTheRunningSwitchesAndReadFalseWithoutAModuleManager)
{
	FTemporaryProject Project;
	FImGuiModule Module;
	ExpectShortcutsReadFalseAndChangeNothing(Module, "before start-up");

	Module.StartupModule();
	const FImGuiModuleProperties& Properties = ImGuiModuleManager->GetProperties();
	for (const FShortcut& Shortcut : Shortcuts)
	{
		(Module.*Shortcut.Set)(true);
		EXPECT_TRUE((Properties.*Shortcut.Property)()) << Shortcut.Name;
		EXPECT_TRUE((Module.*Shortcut.Get)()) << Shortcut.Name;
		(Module.*Shortcut.Toggle)();
		EXPECT_FALSE((Properties.*Shortcut.Property)()) << Shortcut.Name;
		EXPECT_FALSE((Module.*Shortcut.Get)()) << Shortcut.Name;
		(Module.*Shortcut.Toggle)();
		EXPECT_TRUE((Properties.*Shortcut.Property)()) << Shortcut.Name;
	}

	// Both switches are on when the manager goes: the shortcuts must not report its last values.
	Module.ShutdownModule();
	ExpectShortcutsReadFalseAndChangeNothing(Module, "after shutdown");
}

namespace
{
	// The vtable entry a virtual member function is called through. In the Itanium C++ ABI that
	// this build uses, a pointer to a virtual member holds one plus the entry's byte offset.
	template <typename TFunction> int32 VirtualEntry(TFunction Function)
	{
		static_assert(sizeof(Function) == 2 * sizeof(uintptr_t), "a member pointer is a pointer and an adjustment");
		uintptr_t Bits[2];
		std::memcpy(Bits, &Function, sizeof(Bits));
		EXPECT_EQ(Bits[0] % sizeof(void*), 1u) << "not a virtual function";
		return static_cast<int32>((Bits[0] - 1) / sizeof(void*));
	}
}

// Other modules call the interface through the vtable their own copy of the header describes, so
// its layout is fixed. The destructor takes two entries in this ABI: interface slot N is entry N+1.
TEST(ImGuiModuleTest, InterfaceKeepsItsVirtualSlotOrder)
{
	using FGetProperties = FImGuiModuleProperties& (FImGuiModule::*)();
	using FGetConstProperties = const FImGuiModuleProperties& (FImGuiModule::*)() const;
	const std::pair<const char*, int32> Slots[] = {
		{ "StartupModule", VirtualEntry(&FImGuiModule::StartupModule) },
		{ "ShutdownModule", VirtualEntry(&FImGuiModule::ShutdownModule) },
		{ "IsGameModule", VirtualEntry(&FImGuiModule::IsGameModule) },
		{ "AddEditorDelegate", VirtualEntry(&FImGuiModule::AddEditorDelegate) },
		{ "AddWorldDelegate", VirtualEntry(&FImGuiModule::AddWorldDelegate) },
		{ "AddMultiContextDelegate", VirtualEntry(&FImGuiModule::AddMultiContextDelegate) },
		{ "RemoveDelegate", VirtualEntry(&FImGuiModule::RemoveDelegate) },
		{ "FindTexture", VirtualEntry(&FImGuiModule::FindTexture) },
		{ "RegisterTexture", VirtualEntry(&FImGuiModule::RegisterTexture) },
		{ "ReleaseTexture", VirtualEntry(&FImGuiModule::ReleaseTexture) },
		{ "GetProperties", VirtualEntry(static_cast<FGetProperties>(&FImGuiModule::GetProperties)) },
		{ "GetProperties const", VirtualEntry(static_cast<FGetConstProperties>(&FImGuiModule::GetProperties)) },
		{ "IsInputEnabled", VirtualEntry(&FImGuiModule::IsInputEnabled) },
		{ "SetInputEnabled", VirtualEntry(&FImGuiModule::SetInputEnabled) },
		{ "ToggleInput", VirtualEntry(&FImGuiModule::ToggleInput) },
		{ "ShowDemo", VirtualEntry(&FImGuiModule::ShowDemo) },
		{ "SetShowDemo", VirtualEntry(&FImGuiModule::SetShowDemo) },
		{ "ToggleDemo", VirtualEntry(&FImGuiModule::ToggleDemo) },
		{ "FindFont", VirtualEntry(&FImGuiModule::FindFont) },
		{ "GetFont", VirtualEntry(&FImGuiModule::GetFont) },
		{ "GetContextFramesEvent", VirtualEntry(&FImGuiModule::GetContextFramesEvent) },
		{ "GetFontAtlas", VirtualEntry(&FImGuiModule::GetFontAtlas) },
	};
	// Slot 23 is the private SetProperties.
	const int32 ExpectedSlots[] = { 1, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27 };
	static_assert(std::size(Slots) == std::size(ExpectedSlots));
	for (size_t Index = 0; Index < std::size(Slots); ++Index)
	{
		EXPECT_EQ(Slots[Index].second, ExpectedSlots[Index] + 1) << Slots[Index].first;
	}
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
	// The editor integration is deleted first, so an editor build stops at its assertion.
	EXPECT_DEATH(Module.ShutdownModule(), WITH_EDITOR
		? "Null ImGui Editor\\. ImGui editor instance should be deleted during module shutdown\\."
		: "Null ImGui Module Manager\\. Module manager instance should be deleted during module shutdown\\.");
}

namespace
{
	// A function of the interface that needs the running module, called as other modules call it.
	struct FStartedOnlyCall
	{
		const char* Function;
		void (*Call)(FImGuiModule&);
	};

	const FStartedOnlyCall StartedOnlyCalls[] = {
		{ "FImGuiModule::FindTexture", [](FImGuiModule& Module) { Module.FindTexture(TEXT("Icon")); } },
		{ "FImGuiModule::RegisterTexture", [](FImGuiModule& Module) { Module.RegisterTexture(TEXT("Icon"), nullptr); } },
		{ "FImGuiModule::ReleaseTexture", [](FImGuiModule& Module) { Module.ReleaseTexture(FImGuiTextureHandle()); } },
		{ "FImGuiModule::GetProperties", [](FImGuiModule& Module) { Module.GetProperties().SetShowDemo(true); } },
		{ "FImGuiModule::GetProperties", [](FImGuiModule& Module) { static_cast<const FImGuiModule&>(Module).GetProperties().ShowDemo(); } },
	};
}

TEST(ImGuiModuleDeathTest, FunctionsThatNeedTheRunningModuleAreFatalBeforeStartupAndAfterShutdown)
{
	FTemporaryProject Project;
	FImGuiModule Module;
	for (const FStartedOnlyCall& Call : StartedOnlyCalls)
	{
		const std::string Message = std::string(Call.Function) + " called while the ImGui module is not started";
		EXPECT_DEATH(Call.Call(Module), "Source/ImGui/Private/ImGuiModule\\.cpp.*" + Message) << "before start-up";
	}

	Module.StartupModule();
	Module.ShutdownModule();
	for (const FStartedOnlyCall& Call : StartedOnlyCalls)
	{
		const std::string Message = std::string(Call.Function) + " called while the ImGui module is not started";
		EXPECT_DEATH(Call.Call(Module), Message) << "after shutdown";
	}
}
