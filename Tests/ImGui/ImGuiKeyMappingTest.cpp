// Key and mouse indices and the key table of ImGuiIO::KeyMap, against the platform's key codes.
#include "ImGuiInputMapping.h"

#include "InputKeyManager.h"

#include <gtest/gtest.h>

namespace
{
	struct FFoldCase
	{
		uint32 Code;
		uint32 KeyIndex;
	};
}

TEST(ImGuiKeyMapping, KeyCodesFoldIntoTheKeyArray)
{
	const FFoldCase Cases[] = {
		{0x000, 0x000},
		{0x041, 0x041},
		{0x1FF, 0x1FF},
		// From 512 on only the low byte counts, in the upper half.
		{0x200, 0x100},
		{0x2A5, 0x1A5},
		{0x3A5, 0x1A5},
		{0x40000050, 0x150},
		{0xFFFFFFFF, 0x1FF},
	};
	for (const FFoldCase& Case : Cases)
	{
		EXPECT_EQ(ImGuiInputMapping::KeyIndexFromCode(Case.Code), Case.KeyIndex) << "code 0x" << std::hex << Case.Code;
	}
}

TEST(ImGuiKeyMapping, KeyIndexUsesTheKeyCodeThenTheCharacterCodeThenZero)
{
	// Letters have both codes: the key code (lowercase) wins over the character code (uppercase).
	EXPECT_EQ(ImGuiInputMapping::KeyIndexFromKey(EKeys::A), uint32('a'));
	// Platform key codes at 2^30 and above fold into the upper half.
	EXPECT_EQ(ImGuiInputMapping::KeyIndexFromKey(EKeys::F1), ImGuiInputMapping::KeyIndexFromCode(0x4000003A));
	EXPECT_EQ(ImGuiInputMapping::KeyIndexFromKey(EKeys::F1), 0x13Au);
	// No codes at all.
	EXPECT_EQ(ImGuiInputMapping::KeyIndexFromKey(EKeys::Gamepad_FaceButton_Bottom), 0u);
	EXPECT_EQ(ImGuiInputMapping::KeyIndexFromKey(EKeys::LeftMouseButton), 0u);
}

TEST(ImGuiKeyMapping, MouseIndexOfTheFiveButtonsAndNoneForOtherKeys)
{
	const std::pair<FKey, int32> Cases[] = {
		{EKeys::LeftMouseButton, 0},
		{EKeys::RightMouseButton, 1},
		{EKeys::MiddleMouseButton, 2},
		{EKeys::ThumbMouseButton, 3},
		{EKeys::ThumbMouseButton2, 4},
		{EKeys::A, -1},
		{EKeys::MouseScrollUp, -1},
		{EKeys::Gamepad_FaceButton_Bottom, -1},
		{FKey(), -1},
	};
	for (const auto& [Key, MouseIndex] : Cases)
	{
		EXPECT_EQ(ImGuiInputMapping::MouseIndexFromKey(Key), MouseIndex) << TCHAR_TO_UTF8(*Key.ToString());
	}
}

TEST(ImGuiKeyMapping, KeyMapOfEveryContextHoldsTheEngineKeysIndices)
{
	// The platform's codes: characters for keys that type one, SDL's 2^30 range folded for the rest.
	const std::pair<ImGuiKey, int32> Expected[] = {
		{ImGuiKey_Tab, 9},
		{ImGuiKey_LeftArrow, 0x150},
		{ImGuiKey_RightArrow, 0x14F},
		{ImGuiKey_UpArrow, 0x152},
		{ImGuiKey_DownArrow, 0x151},
		{ImGuiKey_PageUp, 0x14B},
		{ImGuiKey_PageDown, 0x14E},
		{ImGuiKey_Home, 0x14A},
		{ImGuiKey_End, 0x14D},
		{ImGuiKey_Insert, 0x149},
		{ImGuiKey_Delete, 127},
		{ImGuiKey_Backspace, 8},
		{ImGuiKey_Space, 32},
		{ImGuiKey_Enter, 13},
		{ImGuiKey_Escape, 27},
		// No engine key of its own: the slot holds the index of keys without a code.
		{ImGuiKey_KeyPadEnter, 0},
		{ImGuiKey_A, 'a'},
		{ImGuiKey_C, 'c'},
		{ImGuiKey_V, 'v'},
		{ImGuiKey_X, 'x'},
		{ImGuiKey_Y, 'y'},
		{ImGuiKey_Z, 'z'},
	};
	static_assert(std::size(Expected) == ImGuiKey_COUNT, "Every slot of the key map is checked.");

	ImGuiContext* Previous = ImGui::GetCurrentContext();
	ImGuiContext* Contexts[] = {ImGui::CreateContext(), ImGui::CreateContext()};
	for (ImGuiContext* Context : Contexts)
	{
		ImGui::SetCurrentContext(Context);
		ImGuiIO& IO = ImGui::GetIO();
		// ImGui starts with every slot unmapped (-1): each must be overwritten, the keypad's too.
		ASSERT_EQ(IO.KeyMap[ImGuiKey_KeyPadEnter], -1);

		ImGuiInputMapping::FillKeyMap(IO);
		for (const auto& [ImGuiKeyValue, KeyIndex] : Expected)
		{
			EXPECT_EQ(IO.KeyMap[ImGuiKeyValue], KeyIndex) << "ImGuiKey " << ImGuiKeyValue;
		}
	}
	for (ImGuiContext* Context : Contexts)
	{
		ImGui::DestroyContext(Context);
	}
	ImGui::SetCurrentContext(Previous);
}
