#include "ImGuiInputMapping.h"

#include "ImGuiInputState.h"
#include "KeyPlatformCodes.h"

#include <algorithm>
#include <array>

namespace ImGuiInputMapping
{
	namespace
	{
		using FKeyMap = std::array<int32, KeyMapCount>;
		static_assert(sizeof(FKeyMap) == sizeof(ImGuiIO::KeyMap), "The key table is copied over ImGuiIO::KeyMap as one block.");

		// Built once, on first use, by the thread-safe initialisation of a function's static.
		const FKeyMap& GetKeyMap()
		{
			static const FKeyMap KeyMap = []
			{
				// ImGuiKey_KeyPadEnter has no engine key of its own (the engine reports the keypad's
				// Enter as Enter): its slot stays 0, the index of keys without a code.
				FKeyMap Map{};
				const std::pair<ImGuiKey, FKey> Entries[] = {
					{ImGuiKey_Tab, EKeys::Tab},
					{ImGuiKey_LeftArrow, EKeys::Left},
					{ImGuiKey_RightArrow, EKeys::Right},
					{ImGuiKey_UpArrow, EKeys::Up},
					{ImGuiKey_DownArrow, EKeys::Down},
					{ImGuiKey_PageUp, EKeys::PageUp},
					{ImGuiKey_PageDown, EKeys::PageDown},
					{ImGuiKey_Home, EKeys::Home},
					{ImGuiKey_End, EKeys::End},
					{ImGuiKey_Insert, EKeys::Insert},
					{ImGuiKey_Delete, EKeys::Delete},
					{ImGuiKey_Backspace, EKeys::BackSpace},
					{ImGuiKey_Space, EKeys::SpaceBar},
					{ImGuiKey_Enter, EKeys::Enter},
					{ImGuiKey_Escape, EKeys::Escape},
					{ImGuiKey_A, EKeys::A},
					{ImGuiKey_C, EKeys::C},
					{ImGuiKey_V, EKeys::V},
					{ImGuiKey_X, EKeys::X},
					{ImGuiKey_Y, EKeys::Y},
					{ImGuiKey_Z, EKeys::Z},
				};
				for (const auto& [ImGuiKeyValue, Key] : Entries)
				{
					Map[ImGuiKeyValue] = int32(KeyIndexFromKey(Key));
				}
				return Map;
			}();
			return KeyMap;
		}

		constexpr ImGuiNavInput NoSecondInput = -1;

		struct FGamepadButtonRow
		{
			FKey Key;
			ImGuiNavInput NavigationInput;
			// A second navigation input written with the same value, or NoSecondInput.
			ImGuiNavInput SecondNavigationInput = NoSecondInput;
		};

		struct FGamepadAxisRow
		{
			FKey Axis;
			ImGuiNavInput Negative;
			ImGuiNavInput Positive;
		};

		const std::array<FGamepadButtonRow, 10>& GetGamepadButtons()
		{
			// A shoulder both moves the focus between windows and sets the tweak speed.
			static const std::array<FGamepadButtonRow, 10> Rows = {{
				{EKeys::Gamepad_FaceButton_Bottom, ImGuiNavInput_Activate},
				{EKeys::Gamepad_FaceButton_Right, ImGuiNavInput_Cancel},
				{EKeys::Gamepad_FaceButton_Top, ImGuiNavInput_Input},
				{EKeys::Gamepad_FaceButton_Left, ImGuiNavInput_Menu},
				{EKeys::Gamepad_DPad_Left, ImGuiNavInput_DpadLeft},
				{EKeys::Gamepad_DPad_Right, ImGuiNavInput_DpadRight},
				{EKeys::Gamepad_DPad_Up, ImGuiNavInput_DpadUp},
				{EKeys::Gamepad_DPad_Down, ImGuiNavInput_DpadDown},
				{EKeys::Gamepad_LeftShoulder, ImGuiNavInput_FocusPrev, ImGuiNavInput_TweakSlow},
				{EKeys::Gamepad_RightShoulder, ImGuiNavInput_FocusNext, ImGuiNavInput_TweakFast},
			}};
			return Rows;
		}

		const std::array<FGamepadAxisRow, 2>& GetGamepadAxes()
		{
			static const std::array<FGamepadAxisRow, 2> Rows = {{
				{EKeys::Gamepad_LeftX, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight},
				{EKeys::Gamepad_LeftY, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp},
			}};
			return Rows;
		}

		void SetFlag(int& Flags, int Flag, bool bSet)
		{
			Flags = bSet ? (Flags | Flag) : (Flags & ~Flag);
		}
	}

	uint32 KeyIndexFromCode(uint32 Code)
	{
		return Code < KeyIndexCount ? Code : (Code & 0xFF) + 256;
	}

	uint32 KeyIndexFromKey(const FKey& Key)
	{
		const FKeyPlatformCodes Codes = FKeyPlatformCodes::Of(Key);
		return KeyIndexFromCode(Codes.KeyCode != 0 ? static_cast<uint32>(Codes.KeyCode) : Codes.CharCode);
	}

	int32 MouseIndexFromKey(const FKey& Key)
	{
		if (Key == EKeys::LeftMouseButton)
		{
			return 0;
		}
		if (Key == EKeys::RightMouseButton)
		{
			return 1;
		}
		if (Key == EKeys::MiddleMouseButton)
		{
			return 2;
		}
		if (Key == EKeys::ThumbMouseButton)
		{
			return 3;
		}
		if (Key == EKeys::ThumbMouseButton2)
		{
			return 4;
		}
		return -1;
	}

	void FillKeyMap(ImGuiIO& IO)
	{
		const FKeyMap& KeyMap = GetKeyMap();
		FMemory::Memcpy(IO.KeyMap, KeyMap.data(), sizeof(IO.KeyMap));
	}

	void MapGamepadButton(FNavigationInputArray& Values, const FKey& Key, bool bIsDown)
	{
		if (!Key.IsGamepadKey())
		{
			return;
		}

		const float Value = bIsDown ? 1.0f : 0.0f;
		for (const FGamepadButtonRow& Row : GetGamepadButtons())
		{
			if (Key == Row.Key)
			{
				Values[Row.NavigationInput] = Value;
				if (Row.SecondNavigationInput != NoSecondInput)
				{
					Values[Row.SecondNavigationInput] = Value;
				}
			}
		}
	}

	void MapGamepadAxis(FNavigationInputArray& Values, const FKey& Key, float Value)
	{
		// A stick reads from -1 to 1; ImGui scrolls and moves by what it is given, so a value that
		// is no number is dropped and one beyond a full deflection counts as full.
		if (!Key.IsGamepadKey() || !FMath::IsFinite(Value))
		{
			return;
		}
		Value = FMath::Clamp(Value, -1.0f, 1.0f);

		for (const FGamepadAxisRow& Row : GetGamepadAxes())
		{
			if (Key == Row.Axis)
			{
				// Only the pushed direction holds a value, so reversing the stick never leaves both set.
				if (Value >= 0.0f)
				{
					Values[Row.Positive] = FMath::Max(Value - StickDeadZone, 0.0f);
					Values[Row.Negative] = 0.0f;
				}
				else
				{
					Values[Row.Negative] = FMath::Max(-Value - StickDeadZone, 0.0f);
					Values[Row.Positive] = 0.0f;
				}
			}
		}
	}

	void TransferInput(ImGuiIO& IO, const FImGuiInputState& InputState)
	{
		IO.KeyCtrl = InputState.IsControlDown();
		IO.KeyShift = InputState.IsShiftDown();
		IO.KeyAlt = InputState.IsAltDown();
		IO.KeySuper = false;

		// Only the spans changed since the last copy: ImGui keeps the rest from earlier copies.
		const FImGuiInputState::FKeyRange& ChangedKeys = InputState.GetChangedKeys();
		if (!ChangedKeys.IsEmpty())
		{
			std::copy(InputState.GetKeyStates() + ChangedKeys.GetBegin(), InputState.GetKeyStates() + ChangedKeys.GetEnd(),
				IO.KeysDown + ChangedKeys.GetBegin());
		}

		const FImGuiInputState::FMouseButtonRange& ChangedButtons = InputState.GetChangedMouseButtons();
		if (!ChangedButtons.IsEmpty())
		{
			std::copy(InputState.GetMouseButtonStates() + ChangedButtons.GetBegin(),
				InputState.GetMouseButtonStates() + ChangedButtons.GetEnd(), IO.MouseDown + ChangedButtons.GetBegin());
		}

		// The engine's characters are UTF-16: ImGui pairs the surrogates of a character beyond the
		// basic plane itself.
		for (const TCHAR Character : InputState.GetTypedCharacters())
		{
			if (Character != 0)
			{
				IO.AddInputCharacterUTF16(static_cast<ImWchar16>(Character));
			}
		}

		if (InputState.HasGamepadNavigation() && InputState.IsGamepadAttached())
		{
			std::copy(std::begin(InputState.GetNavigationValues()), std::end(InputState.GetNavigationValues()),
				IO.NavInputs);
		}

		SetFlag(IO.ConfigFlags, ImGuiConfigFlags_NavEnableKeyboard, InputState.HasKeyboardNavigation());
		SetFlag(IO.ConfigFlags, ImGuiConfigFlags_NavEnableGamepad, InputState.HasGamepadNavigation());
		SetFlag(IO.BackendFlags, ImGuiBackendFlags_HasGamepad, InputState.IsGamepadAttached());

		IO.MouseDrawCursor = InputState.DrawsMouseCursor();

		if (InputState.IsTouchInCharge())
		{
			// The touch drives the left button, so a touch's end reaches ImGui as a release at
			// the touch position; the wheel cannot move while a finger is down.
			IO.MousePos = ImVec2(InputState.GetTouchPosition().X, InputState.GetTouchPosition().Y);
			IO.MouseDown[0] = InputState.IsTouchHeld();
		}
		else
		{
			IO.MousePos = ImVec2(InputState.GetMousePosition().X, InputState.GetMousePosition().Y);
			IO.MouseWheel += InputState.GetMouseWheelDelta();
		}
	}
}
