/*
 * Moves values from the configuration object into a cached copy and tells the plugin what changed.
 * The reflection blocks describe the settings types to the engine, which loads, saves and edits
 * the fields through them. When the settings object is ready, or when it is edited, the update
 * methods read it and hand each value to a setter. Those setters compare with the cache and act
 * only on a difference, so repeated updates cost little. The DPI scale takes its own path: it is
 * announced without a comparison, and again when the desktop's height gives another curve value.
 * While no settings object exists, the update methods do nothing and the cache keeps what it had.
 */
#include "ImGuiModuleSettings.h"

#include "ImGuiModuleCommands.h"
#include "ImGuiModuleProperties.h"

#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "GenericPlatform/GenericApplication.h"
#include "Misc/CoreDelegates.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

// Reflection ---------------------------------------------------------------------------------------

DEFINE_ENUM(EImGuiCanvasSizeType, "ImGui")
{
	Enum.Meta("BlueprintType", "true");
	Enum.Value(EImGuiCanvasSizeType::Custom, "Custom")
		.Meta("ToolTip", "Canvas will have a custom width and height.");
	Enum.Value(EImGuiCanvasSizeType::Desktop, "Desktop")
		.Meta("ToolTip", "Canvas will have the same width and height as the desktop.");
	Enum.Value(EImGuiCanvasSizeType::Viewport, "Viewport")
		.Meta("ToolTip", "Canvas will always have the same width and height as the viewport.");
}

// The two methods exclude each other: GetImGuiScale and GetSlateScale return 1 for the method that
// is not selected. With a scale of 2 and Slate selected, ImGui gets 1 and Slate gets 2, so the
// scale is not applied twice.
DEFINE_ENUM(EImGuiDPIScaleMethod, "ImGui")
{
	Enum.Meta("BlueprintType", "true");
	Enum.Value(EImGuiDPIScaleMethod::ImGui, "ImGui")
		.Meta("DisplayName", "ImGui")
		.Meta("ToolTip", "Scale ImGui fonts and styles.");
	Enum.Value(EImGuiDPIScaleMethod::Slate, "Slate")
		.Meta("ToolTip", "Scale in Slate. ImGui canvas size will be adjusted to get the screen size that is the same as defined in the Canvas Size property.");
}

DEFINE_STRUCT(FImGuiKeyInfo, "ImGui")
{
	Struct.Meta("ToolTip", "Struct containing key information that can be used for key binding. Using 'Undetermined' value for modifier keys\n"
		"means that those keys should be ignored when testing for a match.");
	Struct.Property("Key", &ThisStruct::Key, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Shift", &ThisStruct::Shift, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Ctrl", &ThisStruct::Ctrl, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Alt", &ThisStruct::Alt, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Cmd", &ThisStruct::Cmd, CPF_Edit).Meta("Category", "Input");
}

DEFINE_STRUCT(FImGuiCanvasSizeInfo, "ImGui")
{
	Struct.Meta("ToolTip", "Struct with information how to calculate canvas size.");
	Struct.Property("SizeType", &ThisStruct::SizeType, CPF_Edit)
		.Meta("Category", "Canvas Size")
		.Meta("ToolTip", "Select how to specify canvas size.");
	// The clamps bind only what is typed in the editor. A value written by hand in the config file
	// arrives as it stands.
	Struct.Property("Width", &ThisStruct::Width, CPF_Edit)
		.Meta("Category", "Canvas Size")
		.Meta("ClampMin", "0")
		.Meta("UIMin", "0")
		.Meta("ToolTip", "Custom canvas width.");
	Struct.Property("Height", &ThisStruct::Height, CPF_Edit)
		.Meta("Category", "Canvas Size")
		.Meta("ClampMin", "0")
		.Meta("UIMin", "0")
		.Meta("ToolTip", "Custom canvas height.");
	Struct.Property("bExtendToViewport", &ThisStruct::bExtendToViewport, CPF_Edit)
		.Meta("Category", "Canvas Size")
		.Meta("ToolTip", "If this is true, canvas width or height may be extended, if the viewport size is larger.");
}

DEFINE_STRUCT(FImGuiDPIScaleInfo, "ImGui")
{
	Struct.Meta("ToolTip", "Struct with DPI scale data.");
	Struct.Property("ScalingMethod", &ThisStruct::ScalingMethod, CPF_Edit | CPF_Protected)
		.Meta("Category", "DPI Scale")
		.Meta("ToolTip", "Whether to scale in ImGui or in Slate. Scaling in ImGui gives better looking results but Slate might be a better\n"
			"option when layouts do not account for different fonts and styles. When scaling in Slate, ImGui canvas size will\n"
			"be adjusted to get the screen size that is the same as defined in the Canvas Size property.");
	Struct.Property("Scale", &ThisStruct::Scale, CPF_Edit | CPF_Protected)
		.Meta("Category", "DPI Scale")
		.Meta("ClampMin", "0")
		.Meta("UIMin", "0")
		.Meta("ToolTip", "An optional scale to apply on top or instead of the curve-based scale.");
	// EditCondition refers to the switch by its property name, so the string must follow if
	// bScaleWithCurve is renamed.
	Struct.Property("DPICurve", &ThisStruct::DPICurve, CPF_Edit | CPF_Config | CPF_Protected)
		.Meta("Category", "DPI Scale")
		.Meta("EditCondition", "bScaleWithCurve")
		.Meta("XAxisName", "Resolution Height")
		.Meta("YAxisName", "Scale")
		.Meta("ToolTip", "Curve mapping resolution height to scale.");
	Struct.Property("bScaleWithCurve", &ThisStruct::bScaleWithCurve, CPF_Edit | CPF_Config | CPF_Protected)
		.Meta("Category", "DPI Scale")
		.Meta("ToolTip", "Whether to use curve-based scaling. If enabled, Scale will be multiplied by a value read from the DPICurve.\n"
			"If disabled, only the Scale property will be used.");
}

DEFINE_CLASS(UImGuiSettings, "ImGui")
{
	// CLASS_DefaultConfig makes a save go to the project's default config file instead of the
	// user's saved one.
	Class.Flags(CLASS_Config | CLASS_DefaultConfig | CLASS_Native).Config("ImGui")
		.Meta("ToolTip", "UObject used for loading and saving ImGui settings. To access actual settings use FImGuiModuleSettings interface.");

	// CPF_Config ties each property to a config entry of the same name. Renaming a property below
	// therefore loses the value that a project has stored under the old name.
	constexpr EPropertyFlags SettingFlags = CPF_Edit | CPF_Config | CPF_Protected;
	Class.Property("ImGuiInputHandlerClass", &ThisClass::ImGuiInputHandlerClass, SettingFlags)
		.Meta("Category", "Extensions")
		.Meta("MetaClass", "ImGuiInputHandler")
		.Meta("ToolTip", "Path to own implementation of ImGui Input Handler allowing to customize handling of keyboard and gamepad input.\n"
			"If not set then default handler is used.");
	Class.Property("bShareKeyboardInput", &ThisClass::bShareKeyboardInput, SettingFlags)
		.Meta("Category", "Input")
		.Meta("ToolTip", "Whether ImGui should share keyboard input with game.\n"
			"This defines initial behaviour which can be later changed using 'ImGui.ToggleKeyboardInputSharing' command or\n"
			"module properties interface.");
	Class.Property("bShareGamepadInput", &ThisClass::bShareGamepadInput, SettingFlags)
		.Meta("Category", "Input")
		.Meta("ToolTip", "Whether ImGui should share gamepad input with game.\n"
			"This defines initial behaviour which can be later changed using 'ImGui.ToggleGamepadInputSharing' command or\n"
			"module properties interface.");
	Class.Property("bShareMouseInput", &ThisClass::bShareMouseInput, SettingFlags)
		.Meta("Category", "Input")
		.Meta("ToolTip", "Whether ImGui should share mouse input with game.\n"
			"This defines initial behaviour which can be later changed using 'ImGui.ToggleMouseInputSharing' command or\n"
			"module properties interface.");
	Class.Property("bUseSoftwareCursor", &ThisClass::bUseSoftwareCursor, SettingFlags | CPF_AdvancedDisplay)
		.Meta("Category", "Input")
		.Meta("ToolTip", "If true, then in input mode ImGui will draw its own cursor in place of the hardware one.\n"
			"When disabled (default) there is a noticeable difference between cursor position seen by ImGui and position on\n"
			"the screen. Enabling this option removes that effect but with lower frame-rates UI becomes quickly unusable.");
	Class.Property("ToggleInput", &ThisClass::ToggleInput, SettingFlags)
		.Meta("Category", "Keyboard Shortcuts")
		.Meta("ToolTip", "Define a shortcut key to 'ImGui.ToggleInput' command. Binding is only set if the key field is valid.\n"
			"Note that modifier key properties can be set to one of the three values: undetermined means that state of the given\n"
			"modifier is not important, checked means that it needs to be pressed and unchecked means that it cannot be pressed.\n"
			"\n"
			"This binding is using Player Input's DebugExecBindings which only works in non-shipment builds.");
	Class.Property("CanvasSize", &ThisClass::CanvasSize, SettingFlags)
		.Meta("Category", "Canvas Size")
		.Meta("ToolTip", "Chose how to define the ImGui canvas size. Select between custom, desktop and viewport.");
	// HandlePropertyChanged looks for this property by the name "DPIScale"; the two strings must
	// stay the same, or edits of the scale are no longer taken over.
	Class.Property("DPIScale", &ThisClass::DPIScale, SettingFlags)
		.Meta("Category", "DPI Scale")
		.Meta("ShowOnlyInnerProperties")
		.Meta("ToolTip", "Setup DPI Scale.");
}

// FImGuiDPIScaleInfo --------------------------------------------------------------------------------

FImGuiDPIScaleInfo::FImGuiDPIScaleInfo()
{
	// Pairs of keys half a line apart keep the scale flat between the steps at 2160 and 4320 lines.
	if (FRichCurve* Curve = DPICurve.GetRichCurve())
	{
		// Heights are whole numbers, so none falls into the half-line ramps: 1080 and 2159 give 1,
		// 2160 gives 2, 4319 still gives 2, and 4320 gives 4. Beyond the last key the curve stays
		// at 4.
		Curve->AddKey(0.0f, 1.0f);
		Curve->AddKey(2159.5f, 1.0f);
		Curve->AddKey(2160.0f, 2.0f);
		Curve->AddKey(4319.5f, 2.0f);
		Curve->AddKey(4320.0f, 4.0f);
	}
}

// Each early exit returns 1, the neutral factor, so CalculateScale then yields the plain Scale
// value.
float FImGuiDPIScaleInfo::GetResolutionBasedScale() const
{
	if (!bScaleWithCurve || !GEngine)
	{
		return 1.0f;
	}
	const UGameUserSettings* GameUserSettings = GEngine->GetGameUserSettings();
	const FRichCurve* Curve = DPICurve.GetRichCurveConst();
	if (!GameUserSettings || !Curve)
	{
		return 1.0f;
	}
	// With a desktop 2160 lines high the default curve gives 2, so a Scale of 1.5 ends up as 3 in
	// CalculateScale. The second argument is the result for a curve without keys.
	return Curve->Eval(static_cast<float>(GameUserSettings->GetDesktopResolution().Y), 1.0f);
}

// UImGuiSettings ------------------------------------------------------------------------------------

UImGuiSettings* UImGuiSettings::DefaultInstance = nullptr;
FSimpleMulticastDelegate UImGuiSettings::OnSettingsLoaded;

UImGuiSettings::UImGuiSettings()
{
	// The members' initialisers give the defaults: an empty handler class, no sharing, the hardware
	// cursor, no toggle key, a desktop-sized canvas of 3840x2160 extended to the viewport, and the
	// DPI scale's own defaults. The default object carries them before the config is applied.
}

void UImGuiSettings::PostInitProperties()
{
	Super::PostInitProperties();

	// The engine calls this for every instance. Only a template, such as the class default object,
	// may become the shared one; an ordinary instance must not replace it.
	if (IsTemplate())
	{
		// The pointer is set before the broadcast because the listeners fetch the object through
		// Get() while they run. In the other order they would find null and take over nothing.
		DefaultInstance = this;
		OnSettingsLoaded.Broadcast();
	}
}

void UImGuiSettings::BeginDestroy()
{
	Super::BeginDestroy();

	// The test keeps the pointer alive when some other instance is destroyed. Once it is null, the
	// facade goes on with its cached values.
	if (DefaultInstance == this)
	{
		DefaultInstance = nullptr;
	}
}

// FImGuiModuleSettings ------------------------------------------------------------------------------

FImGuiModuleSettings::FImGuiModuleSettings(FImGuiModuleProperties& InProperties, FImGuiConsoleCommands& InCommands)
	: Properties(InProperties)
	, Commands(InCommands)
{
	// These subscriptions hold a raw pointer to this object, so each one needs its matching
	// removal in the destructor.
	FCoreUObjectDelegates::OnObjectPropertyChanged.AddRaw(this, &FImGuiModuleSettings::HandlePropertyChanged);
	UImGuiSettings::OnSettingsLoaded.AddRaw(this, &FImGuiModuleSettings::HandleSettingsLoaded);
	FCoreDelegates::OnPostEngineInit.AddRaw(this, &FImGuiModuleSettings::HandleEngineInitialized);
	// Does nothing if Slate is not running yet; HandleEngineInitialized tries again.
	ListenToDisplayMetrics();

	// The settings object may already be loaded; if not, HandleSettingsLoaded does this later.
	AnnouncedResolutionScale = DPIScale.GetResolutionBasedScale();
	// This already calls into the properties and the console commands, so both must be built
	// before the settings, as the member order in FImGuiModuleManager ensures. Nobody can have
	// subscribed to this object's own events yet; objects built later read the getters instead. A
	// value equal to the member's default counts as unchanged and is not pushed on.
	UpdateSettings();
	UpdateDPIScaleInfo();
}

FImGuiModuleSettings::~FImGuiModuleSettings()
{
	// If the platform application is already destroyed, its event went with it and there is
	// nothing to remove.
	if (const TSharedPtr<GenericApplication> Platform = DisplayMetricsSource.Pin())
	{
		Platform->OnDisplayMetricsChanged().RemoveAll(this);
	}
	FCoreDelegates::OnPostEngineInit.RemoveAll(this);
	UImGuiSettings::OnSettingsLoaded.RemoveAll(this);
	FCoreUObjectDelegates::OnObjectPropertyChanged.RemoveAll(this);
}

void FImGuiModuleSettings::UpdateSettings()
{
	// A null settings object leaves the cache untouched, which at start-up means the defaults of
	// the members.
	if (const UImGuiSettings* Settings = UImGuiSettings::Get())
	{
		SetImGuiInputHandlerClass(Settings->ImGuiInputHandlerClass);
		SetShareKeyboardInput(Settings->bShareKeyboardInput);
		SetShareGamepadInput(Settings->bShareGamepadInput);
		SetShareMouseInput(Settings->bShareMouseInput);
		SetUseSoftwareCursor(Settings->bUseSoftwareCursor);
		SetToggleInputKey(Settings->ToggleInput);
		SetCanvasSizeInfo(Settings->CanvasSize);
	}
}

void FImGuiModuleSettings::UpdateDPIScaleInfo()
{
	if (const UImGuiSettings* Settings = UImGuiSettings::Get())
	{
		SetDPIScaleInfo(Settings->DPIScale);
	}
}

void FImGuiModuleSettings::SetImGuiInputHandlerClass(const FSoftClassPath& ClassReference)
{
	if (ImGuiInputHandlerClass != ClassReference)
	{
		// The cache changes before the broadcast, so a listener that asks the getter sees the new
		// value. The other setters keep the same order.
		ImGuiInputHandlerClass = ClassReference;
		OnInputHandlerClassChanged.Broadcast(ImGuiInputHandlerClass);
	}
}

// The sharing flags reach the properties only when the setting itself changes, so that a toggle by
// console command survives edits of other settings.
void FImGuiModuleSettings::SetShareKeyboardInput(bool bShare)
{
	// The comparison is with the cached setting, not with the live property. Say the setting is
	// false and a console command has turned sharing on: an edit of the canvas size calls this
	// with false again, the cache is false too, and sharing stays on. Only when the setting
	// becomes true, and later false, is the property written.
	if (bShareKeyboardInput != bShare)
	{
		bShareKeyboardInput = bShare;
		Properties.SetKeyboardInputShared(bShare);
	}
}

void FImGuiModuleSettings::SetShareGamepadInput(bool bShare)
{
	if (bShareGamepadInput != bShare)
	{
		bShareGamepadInput = bShare;
		Properties.SetGamepadInputShared(bShare);
	}
}

void FImGuiModuleSettings::SetShareMouseInput(bool bShare)
{
	if (bShareMouseInput != bShare)
	{
		bShareMouseInput = bShare;
		Properties.SetMouseInputShared(bShare);
	}
}

void FImGuiModuleSettings::SetUseSoftwareCursor(bool bUse)
{
	// The cursor choice has no counterpart in the module properties; it reaches its users only
	// through this event and the getter.
	if (bUseSoftwareCursor != bUse)
	{
		bUseSoftwareCursor = bUse;
		OnUseSoftwareCursorChanged.Broadcast(bUse);
	}
}

void FImGuiModuleSettings::SetToggleInputKey(const FImGuiKeyInfo& KeyInfo)
{
	// The comparison covers the key and all four modifiers, so changing just Shift binds again. An
	// empty key at start-up equals the default and causes no call, while clearing a key that was
	// set is a difference and is passed on.
	if (ToggleInputKey != KeyInfo)
	{
		ToggleInputKey = KeyInfo;
		Commands.SetKeyBinding(FImGuiConsoleCommands::ToggleInput, ToggleInputKey);
	}
}

void FImGuiModuleSettings::SetCanvasSizeInfo(const FImGuiCanvasSizeInfo& CanvasSizeInfo)
{
	// All fields count, whatever the size type: a new Width is announced even while the type is
	// Desktop.
	if (CanvasSize != CanvasSizeInfo)
	{
		CanvasSize = CanvasSizeInfo;
		OnCanvasSizeChanged.Broadcast(CanvasSize);
	}
}

void FImGuiModuleSettings::SetDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo)
{
	// The curve has no cheap comparison; the DPI scale is announced whenever it is taken over.
	DPIScale = ScaleInfo;
	// Recorded together with the announcement, so that HandleDesktopChanged compares against what
	// listeners last heard and does not announce the same scale a second time.
	AnnouncedResolutionScale = DPIScale.GetResolutionBasedScale();
	OnDPIScaleChanged.Broadcast(DPIScale);
}

void FImGuiModuleSettings::ListenToDisplayMetrics()
{
	// A valid source means the handler is already attached. This makes repeated calls harmless,
	// since a second AddRaw would have the handler run twice per change.
	if (DisplayMetricsSource.IsValid() || !FSlateApplication::IsInitialized())
	{
		return;
	}
	if (const TSharedPtr<GenericApplication>& Platform = FSlateApplication::Get().GetPlatformApplication())
	{
		Platform->OnDisplayMetricsChanged().AddRaw(this, &FImGuiModuleSettings::HandleDisplayMetricsChanged);
		// Kept so that the destructor can detach from the same application without going through
		// Slate, which may be shut down by then.
		DisplayMetricsSource = Platform;
	}
}

void FImGuiModuleSettings::HandleEngineInitialized()
{
	// The constructor may have run before Slate existed, so the listener is attached here if it is
	// still missing.
	ListenToDisplayMetrics();
	HandleDesktopChanged();
}

void FImGuiModuleSettings::HandleDisplayMetricsChanged(const FDisplayMetrics&)
{
	// The scale reads the desktop from the game user settings, which read these same metrics.
	HandleDesktopChanged();
}

void FImGuiModuleSettings::HandleDesktopChanged()
{
	// The same settings give another scale on another desktop. The module usually starts before
	// the engine, which knows the desktop, so its first scale is the one without a desktop.
	const float ResolutionScale = DPIScale.GetResolutionBasedScale();
	// Started without an engine, the module has announced 1. On a desktop of 2160 lines the
	// default curve now gives 2, so the scale is announced; on one of 1080 lines it gives 1 again
	// and nothing happens. With the curve switched off the factor is 1 on every desktop.
	if (ResolutionScale != AnnouncedResolutionScale)
	{
		AnnouncedResolutionScale = ResolutionScale;
		OnDPIScaleChanged.Broadcast(DPIScale);
	}
}

void FImGuiModuleSettings::HandleSettingsLoaded()
{
	// This can run after the constructor has already taken over values. The setters then pass on
	// only the differences, while the DPI scale is announced in any case.
	UpdateSettings();
	UpdateDPIScaleInfo();
}

void FImGuiModuleSettings::HandlePropertyChanged(UObject* ObjectBeingModified, FPropertyChangedEvent& PropertyChangedEvent)
{
	// The engine raises this event for any object edited, so everything but the plugin's own
	// settings object is turned away here.
	if (ObjectBeingModified != UImGuiSettings::Get())
	{
		return;
	}

	// There is no need to find out which setting was edited, because the setters ignore those that
	// kept their value.
	UpdateSettings();

	// Any edit inside the DPI scale structure names it as the member property.
	static const FName DPIScaleName(TEXT("DPIScale"));
	// SetDPIScaleInfo does not compare, so this check keeps an edit of another setting, such as
	// the canvas size, from announcing a DPI change. MemberProperty can be null when an event
	// names no property.
	if (PropertyChangedEvent.MemberProperty && PropertyChangedEvent.GetMemberPropertyName() == DPIScaleName)
	{
		UpdateDPIScaleInfo();
	}
}
