// The seven run-time switches: all off at start, each setter and toggle touching only its own
// switch, and copies carrying all seven.
#include "ImGuiModuleProperties.h"

#include <gtest/gtest.h>

#include <array>
#include <type_traits>

namespace
{
	struct FSwitch
	{
		const char* Name;
		bool (FImGuiModuleProperties::*Get)() const;
		void (FImGuiModuleProperties::*Set)(bool);
		void (FImGuiModuleProperties::*Toggle)();
	};

	const FSwitch Switches[] = {
		{"InputEnabled", &FImGuiModuleProperties::IsInputEnabled, &FImGuiModuleProperties::SetInputEnabled, &FImGuiModuleProperties::ToggleInput},
		{"KeyboardNavigation", &FImGuiModuleProperties::IsKeyboardNavigationEnabled, &FImGuiModuleProperties::SetKeyboardNavigationEnabled, &FImGuiModuleProperties::ToggleKeyboardNavigation},
		{"GamepadNavigation", &FImGuiModuleProperties::IsGamepadNavigationEnabled, &FImGuiModuleProperties::SetGamepadNavigationEnabled, &FImGuiModuleProperties::ToggleGamepadNavigation},
		{"KeyboardInputShared", &FImGuiModuleProperties::IsKeyboardInputShared, &FImGuiModuleProperties::SetKeyboardInputShared, &FImGuiModuleProperties::ToggleKeyboardInputSharing},
		{"GamepadInputShared", &FImGuiModuleProperties::IsGamepadInputShared, &FImGuiModuleProperties::SetGamepadInputShared, &FImGuiModuleProperties::ToggleGamepadInputSharing},
		{"MouseInputShared", &FImGuiModuleProperties::IsMouseInputShared, &FImGuiModuleProperties::SetMouseInputShared, &FImGuiModuleProperties::ToggleMouseInputSharing},
		{"ShowDemo", &FImGuiModuleProperties::ShowDemo, &FImGuiModuleProperties::SetShowDemo, &FImGuiModuleProperties::ToggleDemo},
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
			const auto Get = Switches[Index].Get;
			Values[Index] = (Properties.*Get)();
		}
		return Values;
	}
}

static_assert(std::is_trivially_copyable_v<FImGuiModuleProperties>);

TEST(ImGuiModulePropertiesTest, EverySwitchStartsOff)
{
	const FImGuiModuleProperties Properties;
	for (const FSwitch& Switch : Switches)
	{
		EXPECT_FALSE((Properties.*Switch.Get)()) << Switch.Name;
	}
}

TEST(ImGuiModulePropertiesTest, SetterAndToggleChangeOnlyTheirOwnSwitch)
{
	for (size_t Index = 0; Index < std::size(Switches); ++Index)
	{
		const FSwitch& Switch = Switches[Index];
		SCOPED_TRACE(Switch.Name);
		FImGuiModuleProperties Properties;
		std::array<bool, 7> Expected{};

		(Properties.*Switch.Set)(true);
		Expected[Index] = true;
		EXPECT_EQ(Snapshot(Properties), Expected);

		// A setter with the current value changes nothing.
		(Properties.*Switch.Set)(true);
		EXPECT_EQ(Snapshot(Properties), Expected);

		(Properties.*Switch.Toggle)();
		Expected[Index] = false;
		EXPECT_EQ(Snapshot(Properties), Expected);

		// Two toggles restore the value held before them.
		(Properties.*Switch.Toggle)();
		(Properties.*Switch.Toggle)();
		EXPECT_EQ(Snapshot(Properties), Expected);
	}
}

TEST(ImGuiModulePropertiesTest, AssignmentCopiesAllSevenSwitches)
{
	FImGuiModuleProperties Source;
	Source.SetInputEnabled(true);
	Source.SetGamepadNavigationEnabled(true);
	Source.SetMouseInputShared(true);
	Source.SetShowDemo(true);

	FImGuiModuleProperties Copied;
	Copied.SetKeyboardInputShared(true);
	Copied = Source;
	EXPECT_EQ(Snapshot(Copied), Snapshot(Source));

	FImGuiModuleProperties Moved;
	Moved = FImGuiModuleProperties(Source);
	EXPECT_EQ(Snapshot(Moved), Snapshot(Source));
}
