// Keys: FKey names one input key (keyboard, mouse, gamepad, touch, motion), EKeys holds the keys
// the engine knows, and FKeyDetails says what kind of key each one is.
//
// A key is nothing but its name; everything else about it (is it a gamepad key, an axis, a mouse
// button...) lives in the key table that EKeys builds once and that FKey consults on demand. A name
// that the table does not know gives a key that is not valid and has none of the properties.
#pragma once

#include "CoreMinimal.h"
#include "UObject/NameTypes.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

class UObject;
class FOutputDevice;
struct FKeyDetails;

struct INPUTCORE_API FKey
{
	DECLARE_STRUCT_BODY(FKey)

	// The empty key (NAME_None): not valid, no properties.
	FKey() = default;
	FKey(const FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}
	FKey(const ANSICHAR* InName) : KeyName(InName) {}

	// Known to the key table (the empty key and unknown names are not).
	bool IsValid() const;

	bool IsModifierKey() const;
	bool IsGamepadKey() const;
	bool IsTouch() const;
	// True for every key the mouse produces, its axes and wheel steps included.
	bool IsMouseButton() const;
	// A digital key that also reports an axis value (the wheel steps).
	bool IsButtonAxis() const;
	bool IsAxis1D() const;
	bool IsAxis2D() const;
	bool IsAxis3D() const;
	// The older names of the one- and three-dimensional axis kinds.
	bool IsFloatAxis() const { return IsAxis1D(); }
	bool IsVectorAxis() const { return IsAxis3D(); }
	// Neither kind of axis: a plain button.
	bool IsDigital() const { return !IsAxis1D() && !IsAxis2D() && !IsAxis3D(); }

	// The long or short display name of a known key; the key's name for any other.
	FText GetDisplayName(bool bLongDisplayName = true) const;
	// The key's name: its text form, which FKey(const TCHAR*) and ImportTextItem read back.
	FString ToString() const { return KeyName.ToString(); }
	FName GetFName() const { return KeyName; }

	// Text form as a property value: the name, "None" for the empty key. Import reads a name,
	// optionally in double quotes, and leaves Buffer after it; with no name to read it fails, says
	// why on ErrorText (when given) and leaves both the key and Buffer as they were. Unknown names are imported as they are (the key
	// is then not valid), as a key saved by a newer build should survive a round trip.
	bool ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	// By name, hence case-insensitive as FName is.
	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	FName KeyName;
};

// What kind of key a key is. Kinds combine: a gamepad stick axis is GamepadKey | Axis1D.
struct INPUTCORE_API FKeyDetails
{
	enum EKeyFlags : uint32
	{
		NoFlags = 0,
		GamepadKey = 1 << 0,
		Touch = 1 << 1,
		MouseButton = 1 << 2,
		ModifierKey = 1 << 3,
		Axis1D = 1 << 4,
		Axis2D = 1 << 5,
		Axis3D = 1 << 6,
		ButtonAxis = 1 << 7,
		FloatAxis = Axis1D,
		VectorAxis = Axis3D,
	};

	// An empty short name means "same as the long one".
	FKeyDetails(const FKey InKey, const FText& InLongDisplayName, uint32 InKeyFlags = NoFlags,
		const FText& InShortDisplayName = FText());

	const FKey& GetKey() const { return Key; }
	uint32 GetFlags() const { return KeyFlags; }
	bool IsModifierKey() const { return (KeyFlags & ModifierKey) != 0; }
	bool IsGamepadKey() const { return (KeyFlags & GamepadKey) != 0; }
	bool IsTouch() const { return (KeyFlags & Touch) != 0; }
	bool IsMouseButton() const { return (KeyFlags & MouseButton) != 0; }
	bool IsButtonAxis() const { return (KeyFlags & ButtonAxis) != 0; }
	bool IsAxis1D() const { return (KeyFlags & Axis1D) != 0; }
	bool IsAxis2D() const { return (KeyFlags & Axis2D) != 0; }
	bool IsAxis3D() const { return (KeyFlags & Axis3D) != 0; }
	bool IsFloatAxis() const { return IsAxis1D(); }
	bool IsVectorAxis() const { return IsAxis3D(); }
	FText GetDisplayName(bool bLongDisplayName = true) const;

private:
	FKey Key;
	uint32 KeyFlags;
	FText LongDisplayName;
	FText ShortDisplayName;
};

// The engine's keys. Names are the member names ("SpaceBar", "Gamepad_LeftX", ...).
struct INPUTCORE_API EKeys
{
	static const FKey AnyKey;

	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey Mouse2D;
	static const FKey MouseScrollUp;
	static const FKey MouseScrollDown;
	static const FKey MouseWheelAxis;

	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey ThumbMouseButton;
	static const FKey ThumbMouseButton2;

	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Pause;

	static const FKey CapsLock;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey PageUp;
	static const FKey PageDown;
	static const FKey End;
	static const FKey Home;

	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;

	static const FKey Insert;
	static const FKey Delete;

	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;

	static const FKey A;
	static const FKey B;
	static const FKey C;
	static const FKey D;
	static const FKey E;
	static const FKey F;
	static const FKey G;
	static const FKey H;
	static const FKey I;
	static const FKey J;
	static const FKey K;
	static const FKey L;
	static const FKey M;
	static const FKey N;
	static const FKey O;
	static const FKey P;
	static const FKey Q;
	static const FKey R;
	static const FKey S;
	static const FKey T;
	static const FKey U;
	static const FKey V;
	static const FKey W;
	static const FKey X;
	static const FKey Y;
	static const FKey Z;

	static const FKey NumPadZero;
	static const FKey NumPadOne;
	static const FKey NumPadTwo;
	static const FKey NumPadThree;
	static const FKey NumPadFour;
	static const FKey NumPadFive;
	static const FKey NumPadSix;
	static const FKey NumPadSeven;
	static const FKey NumPadEight;
	static const FKey NumPadNine;

	static const FKey Multiply;
	static const FKey Add;
	static const FKey Subtract;
	static const FKey Decimal;
	static const FKey Divide;

	static const FKey F1;
	static const FKey F2;
	static const FKey F3;
	static const FKey F4;
	static const FKey F5;
	static const FKey F6;
	static const FKey F7;
	static const FKey F8;
	static const FKey F9;
	static const FKey F10;
	static const FKey F11;
	static const FKey F12;

	static const FKey NumLock;
	static const FKey ScrollLock;

	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;
	static const FKey LeftCommand;
	static const FKey RightCommand;

	static const FKey Semicolon;
	static const FKey Equals;
	static const FKey Comma;
	static const FKey Underscore;
	static const FKey Hyphen;
	static const FKey Period;
	static const FKey Slash;
	static const FKey Tilde;
	static const FKey LeftBracket;
	static const FKey Backslash;
	static const FKey RightBracket;
	static const FKey Apostrophe;
	static const FKey Quote;

	static const FKey Asterix;
	static const FKey Ampersand;
	static const FKey Caret;
	static const FKey Dollar;
	static const FKey Exclamation;
	static const FKey Colon;
	static const FKey LeftParantheses;
	static const FKey RightParantheses;

	// Gamepad sticks and triggers as axes.
	static const FKey Gamepad_Left2D;
	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_Right2D;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;

	// Gamepad buttons.
	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
	static const FKey Gamepad_LeftTrigger;
	static const FKey Gamepad_RightTrigger;
	static const FKey Gamepad_DPad_Up;
	static const FKey Gamepad_DPad_Down;
	static const FKey Gamepad_DPad_Right;
	static const FKey Gamepad_DPad_Left;

	// The sticks pushed past their threshold, as buttons.
	static const FKey Gamepad_LeftStick_Up;
	static const FKey Gamepad_LeftStick_Down;
	static const FKey Gamepad_LeftStick_Right;
	static const FKey Gamepad_LeftStick_Left;
	static const FKey Gamepad_RightStick_Up;
	static const FKey Gamepad_RightStick_Down;
	static const FKey Gamepad_RightStick_Right;
	static const FKey Gamepad_RightStick_Left;

	// Device motion.
	static const FKey Tilt;
	static const FKey RotationRate;
	static const FKey Gravity;
	static const FKey Acceleration;

	// Touch points, one key per finger; TouchKeys[i] is Touch<i+1>.
	static const FKey Touch1;
	static const FKey Touch2;
	static const FKey Touch3;
	static const FKey Touch4;
	static const FKey Touch5;
	static const FKey Touch6;
	static const FKey Touch7;
	static const FKey Touch8;
	static const FKey Touch9;
	static const FKey Touch10;
	static constexpr int32 NUM_TOUCH_KEYS = 10;
	static const FKey TouchKeys[NUM_TOUCH_KEYS];

	// The empty key (NAME_None).
	static const FKey Invalid;

	// Fills the key table with the keys above; runs once (later calls do nothing). Any query of
	// the table runs it first, so callers never see an empty table.
	static void Initialize();

	// Registers one more key. A key without a name is a programming error (fatal); a name that is
	// already registered is logged and the first registration kept.
	static void AddKey(const FKeyDetails& KeyDetails);

	// The details of a registered key, null for any other. The details live as long as the process.
	static const FKeyDetails* GetKeyDetails(const FKey& Key);

	// Every registered key, in registration order.
	static void GetAllKeys(TArray<FKey>& OutKeys);
};
