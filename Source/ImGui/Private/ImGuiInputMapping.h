// The functions between engine input and Dear ImGui's IO: key and mouse-button indices from engine
// keys and platform key codes, the key table of ImGuiIO::KeyMap, gamepad buttons and the left stick
// as navigation inputs, and TransferInput, the copy of an input state into ImGuiIO at the start of
// every ImGui frame.
//
// Index spaces: a key index (0..511) addresses ImGuiIO::KeysDown, a mouse index (0..4)
// ImGuiIO::MouseDown and a navigation index ImGuiIO::NavInputs. The only state is the key table,
// computed once per process on first use and copied into every context.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

#include <imgui.h>

#include <type_traits>

class FImGuiInputState;

namespace ImGuiInputMapping
{
	// Sizes of the ImGuiIO arrays that the input state mirrors, so the copy is a block copy.
	inline constexpr uint32 KeyIndexCount = std::extent_v<decltype(ImGuiIO::KeysDown)>;
	inline constexpr uint32 MouseIndexCount = std::extent_v<decltype(ImGuiIO::MouseDown)>;
	inline constexpr uint32 NavigationIndexCount = std::extent_v<decltype(ImGuiIO::NavInputs)>;
	inline constexpr uint32 KeyMapCount = std::extent_v<decltype(ImGuiIO::KeyMap)>;

	using FNavigationInputArray = float[NavigationIndexCount];

	// A stick pushed less than this counts as centred; beyond it the dead zone is subtracted, not
	// rescaled, so a full deflection gives about 0.834.
	inline constexpr float StickDeadZone = 0.166f;

	// Codes below 512 are the key index; larger codes (the platform's codes for keys that type no
	// character) fold into the upper half: (Code AND 0xFF) + 256.
	uint32 KeyIndexFromCode(uint32 Code);

	// The fold of the key's key code, else of its character code; a key without codes gives 0.
	uint32 KeyIndexFromKey(const FKey& Key);

	// 0 left, 1 right, 2 middle, 3 and 4 the thumb buttons; -1 for every other key.
	int32 MouseIndexFromKey(const FKey& Key);

	// Copies the process-wide key table (built on first use) over IO.KeyMap.
	void FillKeyMap(ImGuiIO& IO);

	// Face buttons, the d-pad and the shoulders: 1.0 while down, 0.0 when released. Other keys,
	// gamepad ones included, leave the values as they are.
	void MapGamepadButton(FNavigationInputArray& Values, const FKey& Key, bool bIsDown);

	// The left stick's two axes, one direction per sign; the direction not pushed is reset to 0.
	void MapGamepadAxis(FNavigationInputArray& Values, const FKey& Key, float Value);

	// Writes the state into IO: modifiers, the changed spans of keys and mouse buttons, the typed
	// characters (but the character 0), navigation inputs and flags, the cursor flag, and the mouse
	// position and wheel, or the touch when it is in charge. Leaves the state as it is: the caller
	// clears its per-frame part afterwards.
	void TransferInput(ImGuiIO& IO, const FImGuiInputState& InputState);
}
