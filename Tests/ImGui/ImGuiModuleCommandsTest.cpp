// The console commands: registered with their help texts while the commands object lives, each
// flipping exactly its own switch, with any text after the name ignored.
#include "ImGuiModuleCommands.h"

#include "ImGuiModuleProperties.h"

#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{
	class FSilentOutput final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
	};

	struct FCommandCase
	{
		const TCHAR* Name;
		const TCHAR* Help;
		bool (FImGuiModuleProperties::*Get)() const;
	};

	// In registration order.
	const FCommandCase Commands[] = {
		{TEXT("ImGui.ToggleInput"), TEXT("Toggle ImGui input mode."), &FImGuiModuleProperties::IsInputEnabled},
		{TEXT("ImGui.ToggleKeyboardNavigation"), TEXT("Toggle ImGui keyboard navigation."), &FImGuiModuleProperties::IsKeyboardNavigationEnabled},
		{TEXT("ImGui.ToggleGamepadNavigation"), TEXT("Toggle ImGui gamepad navigation."), &FImGuiModuleProperties::IsGamepadNavigationEnabled},
		{TEXT("ImGui.ToggleKeyboardInputSharing"), TEXT("Toggle ImGui keyboard input sharing."), &FImGuiModuleProperties::IsKeyboardInputShared},
		{TEXT("ImGui.ToggleGamepadInputSharing"), TEXT("Toggle ImGui gamepad input sharing."), &FImGuiModuleProperties::IsGamepadInputShared},
		{TEXT("ImGui.ToggleMouseInputSharing"), TEXT("Toggle ImGui mouse input sharing."), &FImGuiModuleProperties::IsMouseInputShared},
		{TEXT("ImGui.ToggleDemo"), TEXT("Toggle ImGui demo."), &FImGuiModuleProperties::ShowDemo},
	};

	std::array<bool, 7> Snapshot(const FImGuiModuleProperties& Properties)
	{
		std::array<bool, 7> Values{};
		for (size_t Index = 0; Index < Values.size(); ++Index)
		{
			// The member pointer is read into a local first: with the array-bounds sanitizer, g++ 12
			// miscompiles a call through a member-function pointer taken straight from an indexed
			// array (the checked index is read from an uninitialised slot), so the sanitized build
			// would read past the table.
			const auto Get = Commands[Index].Get;
			Values[Index] = (Properties.*Get)();
		}
		return Values;
	}

	bool RunConsoleLine(const FString& Line)
	{
		FSilentOutput Output;
		return IConsoleManager::Get().ProcessUserConsoleInput(*Line, Output);
	}
}

TEST(ImGuiModuleCommandsTest, CommandsAreKnownWithTheirHelpAndDefaultFlags)
{
	FImGuiModuleProperties Properties;
	FImGuiConsoleCommands ConsoleCommands(Properties);
	for (const FCommandCase& Case : Commands)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Case.Name);
		ASSERT_NE(Object, nullptr);
		ASSERT_NE(Object->AsCommand(), nullptr);
		EXPECT_EQ(FString(Object->GetHelp()), FString(Case.Help));
		EXPECT_EQ(Object->GetFlags(), ECVF_Default);
	}
	EXPECT_EQ(FString(FImGuiConsoleCommands::ToggleInput), FString(TEXT("ImGui.ToggleInput")));
}

TEST(ImGuiModuleCommandsTest, EachCommandFlipsOnlyItsOwnSwitch)
{
	for (size_t Index = 0; Index < std::size(Commands); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Commands[Index].Name));
		FImGuiModuleProperties Properties;
		FImGuiConsoleCommands ConsoleCommands(Properties);
		std::array<bool, 7> Expected{};

		ASSERT_TRUE(RunConsoleLine(Commands[Index].Name));
		Expected[Index] = true;
		EXPECT_EQ(Snapshot(Properties), Expected);

		// Typed twice, the switch is back where it was.
		ASSERT_TRUE(RunConsoleLine(Commands[Index].Name));
		Expected[Index] = false;
		EXPECT_EQ(Snapshot(Properties), Expected);
	}
}

TEST(ImGuiModuleCommandsTest, TextAfterTheCommandIsIgnored)
{
	FImGuiModuleProperties Properties;
	FImGuiConsoleCommands ConsoleCommands(Properties);

	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleDemo 0")));
	EXPECT_TRUE(Properties.ShowDemo());
	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleDemo false and more words")));
	EXPECT_FALSE(Properties.ShowDemo());
	ASSERT_TRUE(RunConsoleLine(TEXT("imgui.toggleinput true")));
	EXPECT_TRUE(Properties.IsInputEnabled());
	std::array<bool, 7> Expected{};
	Expected[0] = true;
	EXPECT_EQ(Snapshot(Properties), Expected);
}

TEST(ImGuiModuleCommandsTest, NoCommandIsKnownAfterTheObjectIsDestroyed)
{
	FImGuiModuleProperties Properties;
	{
		FImGuiConsoleCommands ConsoleCommands(Properties);
		ASSERT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("ImGui.ToggleInput")), nullptr);
	}
	for (const FCommandCase& Case : Commands)
	{
		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(Case.Name), nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FALSE(RunConsoleLine(Case.Name)) << TCHAR_TO_UTF8(Case.Name);
	}
	EXPECT_EQ(Snapshot(Properties), (std::array<bool, 7>{}));

	// A new commands object registers them again, bound to its own properties.
	FImGuiModuleProperties Other;
	FImGuiConsoleCommands Again(Other);
	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleInput")));
	EXPECT_TRUE(Other.IsInputEnabled());
	EXPECT_FALSE(Properties.IsInputEnabled());
}
