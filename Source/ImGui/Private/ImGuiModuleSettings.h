// The plugin's persistent settings.
//
// UImGuiSettings is the configuration object: the engine loads it from the project's
// Config/DefaultImGui.ini and the editor edits it on the project settings page. The rest of the
// plugin reads FImGuiModuleSettings instead, a facade that caches every value, pushes the sharing
// flags into the module properties and the toggle key into the player inputs' debug bindings, and
// announces the changes that live widgets and contexts must follow.
//
// The value types of the settings come first: the canvas size rule, the DPI scale and the key info.
#pragma once

#include "CoreMinimal.h"
#include "Curves/CurveFloat.h"
#include "Delegates/Delegate.h"
#include "InputCoreTypes.h"
#include "Styling/SlateTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPath.h"

class FImGuiConsoleCommands;
class FImGuiModuleProperties;
class GenericApplication;
struct FDisplayMetrics;
struct FPropertyChangedEvent;

// Settings value types ---------------------------------------------------------------------------

// How the ImGui canvas size is chosen.
enum class EImGuiCanvasSizeType : uint8
{
	Custom = 0,
	Desktop = 1,
	Viewport = 2,
};
DECLARE_ENUM(EImGuiCanvasSizeType, IMGUI_API)

// Where the DPI scale is applied.
enum class EImGuiDPIScaleMethod : uint8
{
	ImGui = 0,
	Slate = 1,
};
DECLARE_ENUM(EImGuiDPIScaleMethod, IMGUI_API)

// A key with conditions on the modifiers: Checked means the modifier must be held, Unchecked that it
// must not be held, Undetermined that it does not matter. An empty key defines no binding.
struct IMGUI_API FImGuiKeyInfo
{
	DECLARE_STRUCT_BODY(FImGuiKeyInfo)

	FKey Key;
	ECheckBoxState Shift = ECheckBoxState::Undetermined;
	ECheckBoxState Ctrl = ECheckBoxState::Undetermined;
	ECheckBoxState Alt = ECheckBoxState::Undetermined;
	ECheckBoxState Cmd = ECheckBoxState::Undetermined;

	friend bool operator==(const FImGuiKeyInfo& Lhs, const FImGuiKeyInfo& Rhs)
	{
		return Lhs.Key == Rhs.Key && Lhs.Shift == Rhs.Shift && Lhs.Ctrl == Rhs.Ctrl && Lhs.Alt == Rhs.Alt
			&& Lhs.Cmd == Rhs.Cmd;
	}
	friend bool operator!=(const FImGuiKeyInfo& Lhs, const FImGuiKeyInfo& Rhs) { return !(Lhs == Rhs); }
};

// How to calculate the canvas size; the ImGui widget does the calculation.
struct IMGUI_API FImGuiCanvasSizeInfo
{
	DECLARE_STRUCT_BODY(FImGuiCanvasSizeInfo)

	EImGuiCanvasSizeType SizeType = EImGuiCanvasSizeType::Desktop;
	int32 Width = 3840;
	int32 Height = 2160;
	bool bExtendToViewport = true;

	friend bool operator==(const FImGuiCanvasSizeInfo& Lhs, const FImGuiCanvasSizeInfo& Rhs)
	{
		return Lhs.SizeType == Rhs.SizeType && Lhs.Width == Rhs.Width && Lhs.Height == Rhs.Height
			&& Lhs.bExtendToViewport == Rhs.bExtendToViewport;
	}
	friend bool operator!=(const FImGuiCanvasSizeInfo& Lhs, const FImGuiCanvasSizeInfo& Rhs) { return !(Lhs == Rhs); }
};

// The DPI scale: a fixed scale, optionally multiplied by a curve over the desktop's height, applied
// either to ImGui's fonts and styles or in Slate.
struct IMGUI_API FImGuiDPIScaleInfo
{
	DECLARE_STRUCT_BODY(FImGuiDPIScaleInfo)

	// ImGui scaling, a scale of 1 and a curve giving 1 below 2160 lines, 2 up to 4319 and 4 above.
	FImGuiDPIScaleInfo();

	// Scale times the curve's value at the desktop height.
	float CalculateScale() const { return Scale * GetResolutionBasedScale(); }
	// The scale when applied in ImGui, else 1.
	float GetImGuiScale() const { return ScalingMethod == EImGuiDPIScaleMethod::ImGui ? CalculateScale() : 1.0f; }
	// The scale when applied in Slate, else 1.
	float GetSlateScale() const { return ScalingMethod == EImGuiDPIScaleMethod::Slate ? CalculateScale() : 1.0f; }
	// The curve's value at the desktop height; 1 when not scaling with the curve or when there is
	// no engine, game user settings or curve to ask.
	float GetResolutionBasedScale() const;

protected:

	EImGuiDPIScaleMethod ScalingMethod = EImGuiDPIScaleMethod::ImGui;
	float Scale = 1.0f;
	FRuntimeFloatCurve DPICurve;
	bool bScaleWithCurve = true;
};

// Settings object ---------------------------------------------------------------------------------

/**
 * UObject used for loading and saving ImGui settings. To access actual settings use FImGuiModuleSettings interface.
 */
class IMGUI_API UImGuiSettings : public UObject
{
	DECLARE_CLASS_BODY(UImGuiSettings, UObject)

public:
	// The settings object the plugin reads: the class default object once its properties are
	// initialised (config applied), null before that and after it is destroyed.
	static UImGuiSettings* Get() { return DefaultInstance; }

	// Raised when the settings object becomes available.
	static FSimpleMulticastDelegate OnSettingsLoaded;

	UImGuiSettings();

	void PostInitProperties() override;
	void BeginDestroy() override;

protected:
	FSoftClassPath ImGuiInputHandlerClass;
	bool bShareKeyboardInput = false;
	bool bShareGamepadInput = false;
	bool bShareMouseInput = false;
	bool bUseSoftwareCursor = false;
	FImGuiKeyInfo ToggleInput;
	FImGuiCanvasSizeInfo CanvasSize;
	FImGuiDPIScaleInfo DPIScale;

	static UImGuiSettings* DefaultInstance;

	friend class FImGuiModuleSettings;
};

// Settings facade ---------------------------------------------------------------------------------

// The plugin's view of the settings: cached values and change events.
class FImGuiModuleSettings
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FStringClassReferenceChangeDelegate, const FSoftClassPath&);
	DECLARE_MULTICAST_DELEGATE_OneParam(FBoolChangeDelegate, bool);
	DECLARE_MULTICAST_DELEGATE_OneParam(FCanvasSizeInfoChangeDelegate, const FImGuiCanvasSizeInfo&);
	DECLARE_MULTICAST_DELEGATE_OneParam(FDPIScaleInfoChangeDelegate, const FImGuiDPIScaleInfo&);

	// Subscribes to the settings' load and edit events and takes over the settings object's values
	// if it exists already.
	FImGuiModuleSettings(FImGuiModuleProperties& InProperties, FImGuiConsoleCommands& InCommands);
	~FImGuiModuleSettings();

	FImGuiModuleSettings(const FImGuiModuleSettings&) = delete;
	FImGuiModuleSettings& operator=(const FImGuiModuleSettings&) = delete;

	const FSoftClassPath& GetImGuiInputHandlerClass() const { return ImGuiInputHandlerClass; }
	bool UseSoftwareCursor() const { return bUseSoftwareCursor; }
	const FImGuiKeyInfo& GetToggleInputKey() const { return ToggleInputKey; }
	const FImGuiCanvasSizeInfo& GetCanvasSizeInfo() const { return CanvasSize; }
	const FImGuiDPIScaleInfo& GetDPIScaleInfo() const { return DPIScale; }

	FStringClassReferenceChangeDelegate OnInputHandlerClassChanged;
	FBoolChangeDelegate OnUseSoftwareCursorChanged;
	FCanvasSizeInfoChangeDelegate OnCanvasSizeChanged;
	FDPIScaleInfoChangeDelegate OnDPIScaleChanged;

private:
	// Takes over every value but the DPI scale that differs from the cached one.
	void UpdateSettings();
	// Takes over the DPI scale and always announces it.
	void UpdateDPIScaleInfo();

	void SetImGuiInputHandlerClass(const FSoftClassPath& ClassReference);
	void SetShareKeyboardInput(bool bShare);
	void SetShareGamepadInput(bool bShare);
	void SetShareMouseInput(bool bShare);
	void SetUseSoftwareCursor(bool bUse);
	void SetToggleInputKey(const FImGuiKeyInfo& KeyInfo);
	void SetCanvasSizeInfo(const FImGuiCanvasSizeInfo& CanvasSizeInfo);
	void SetDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo);

	void HandleSettingsLoaded();
	// Once the engine is up and whenever the platform's displays change: the scale that follows the
	// desktop is announced again if it is another now.
	void HandleEngineInitialized();
	void HandleDisplayMetricsChanged(const FDisplayMetrics& DisplayMetrics);
	void HandleDesktopChanged();
	// Listens to the platform application's display changes once Slate has one (the module may
	// start before Slate does).
	void ListenToDisplayMetrics();
	void HandlePropertyChanged(UObject* ObjectBeingModified, FPropertyChangedEvent& PropertyChangedEvent);

	FImGuiModuleProperties& Properties;
	FImGuiConsoleCommands& Commands;

	FSoftClassPath ImGuiInputHandlerClass;
	FImGuiKeyInfo ToggleInputKey;
	FImGuiCanvasSizeInfo CanvasSize;
	FImGuiDPIScaleInfo DPIScale;
	bool bShareKeyboardInput = false;
	bool bShareGamepadInput = false;
	bool bShareMouseInput = false;
	bool bUseSoftwareCursor = false;

	// The desktop's share of the scale when it was last announced.
	float AnnouncedResolutionScale = 1.0f;

	// The platform application listened to: weak, since Slate and its platform shut down before
	// the modules do.
	TWeakPtr<GenericApplication> DisplayMetricsSource;
};
