// What the editor and the config system read of the settings through reflection: the class, its
// flags and config name, every property with its flags, and every tooltip and metadata entry of
// the settings class and its value types.
#include "ImGuiModuleSettings.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Converts to an owning std::string, because the buffer behind TCHAR_TO_UTF8 lives only until
	// the end of the full expression. Raw TCHAR names from the tables go through it too, by way of
	// a temporary FString.
	std::string Utf8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}

	// One expected metadata entry: the type that is asked, the property of it, if any, the key to
	// look up and the exact text it must hold.
	struct FMetaCase
	{
		// A function rather than a UStruct pointer: the table is built during static
		// initialisation, and the reflected type is looked up only when the test calls this.
		UStruct* (*Owner)();
		const TCHAR* Property; // null: the type itself
		const TCHAR* Key;
		// Compared character for character, so the line breaks of a tooltip that spans several
		// lines are part of the expectation.
		const char* Value;
	};

	// This and the three functions below give the table one signature. A function pointer does not
	// convert when only the return type differs, so a StaticClass that returns UClass* could not
	// stand in the Owner column directly.
	UStruct* SettingsClass() { return UImGuiSettings::StaticClass(); }
	UStruct* KeyInfoStruct() { return FImGuiKeyInfo::StaticStruct(); }
	UStruct* CanvasSizeStruct() { return FImGuiCanvasSizeInfo::StaticStruct(); }
	UStruct* DPIScaleStruct() { return FImGuiDPIScaleInfo::StaticStruct(); }

	// The rows are independent of each other and may stand in any order. Only the listed pairs are
	// looked up: a changed text fails here, while an entry added to a property goes unnoticed
	// until a row names it.
	const FMetaCase MetaCases[] = {
		{&SettingsClass, nullptr, TEXT("ToolTip"), "UObject used for loading and saving ImGui settings. To access actual settings use FImGuiModuleSettings interface."},

		{&SettingsClass, TEXT("ImGuiInputHandlerClass"), TEXT("Category"), "Extensions"},
		{&SettingsClass, TEXT("ImGuiInputHandlerClass"), TEXT("MetaClass"), "ImGuiInputHandler"},
		{&SettingsClass, TEXT("ImGuiInputHandlerClass"), TEXT("ToolTip"), "Path to own implementation of ImGui Input Handler allowing to customize handling of keyboard and gamepad input.\nIf not set then default handler is used."},
		{&SettingsClass, TEXT("bShareKeyboardInput"), TEXT("Category"), "Input"},
		{&SettingsClass, TEXT("bShareKeyboardInput"), TEXT("ToolTip"), "Whether ImGui should share keyboard input with game.\nThis defines initial behaviour which can be later changed using 'ImGui.ToggleKeyboardInputSharing' command or\nmodule properties interface."},
		{&SettingsClass, TEXT("bShareGamepadInput"), TEXT("Category"), "Input"},
		{&SettingsClass, TEXT("bShareGamepadInput"), TEXT("ToolTip"), "Whether ImGui should share gamepad input with game.\nThis defines initial behaviour which can be later changed using 'ImGui.ToggleGamepadInputSharing' command or\nmodule properties interface."},
		{&SettingsClass, TEXT("bShareMouseInput"), TEXT("Category"), "Input"},
		{&SettingsClass, TEXT("bShareMouseInput"), TEXT("ToolTip"), "Whether ImGui should share mouse input with game.\nThis defines initial behaviour which can be later changed using 'ImGui.ToggleMouseInputSharing' command or\nmodule properties interface."},
		{&SettingsClass, TEXT("bUseSoftwareCursor"), TEXT("Category"), "Input"},
		{&SettingsClass, TEXT("bUseSoftwareCursor"), TEXT("ToolTip"), "If true, then in input mode ImGui will draw its own cursor in place of the hardware one.\nWhen disabled (default) there is a noticeable difference between cursor position seen by ImGui and position on\nthe screen. Enabling this option removes that effect but with lower frame-rates UI becomes quickly unusable."},
		{&SettingsClass, TEXT("ToggleInput"), TEXT("Category"), "Keyboard Shortcuts"},
		{&SettingsClass, TEXT("ToggleInput"), TEXT("ToolTip"), "Define a shortcut key to 'ImGui.ToggleInput' command. Binding is only set if the key field is valid.\nNote that modifier key properties can be set to one of the three values: undetermined means that state of the given\nmodifier is not important, checked means that it needs to be pressed and unchecked means that it cannot be pressed.\n\nThis binding is using Player Input's DebugExecBindings which only works in non-shipment builds."},
		{&SettingsClass, TEXT("CanvasSize"), TEXT("Category"), "Canvas Size"},
		{&SettingsClass, TEXT("CanvasSize"), TEXT("ToolTip"), "Chose how to define the ImGui canvas size. Select between custom, desktop and viewport."},
		{&SettingsClass, TEXT("DPIScale"), TEXT("Category"), "DPI Scale"},
		{&SettingsClass, TEXT("DPIScale"), TEXT("ShowOnlyInnerProperties"), ""},
		{&SettingsClass, TEXT("DPIScale"), TEXT("ToolTip"), "Setup DPI Scale."},

		{&KeyInfoStruct, nullptr, TEXT("ToolTip"), "Struct containing key information that can be used for key binding. Using 'Undetermined' value for modifier keys\nmeans that those keys should be ignored when testing for a match."},
		{&KeyInfoStruct, TEXT("Key"), TEXT("Category"), "Input"},
		{&KeyInfoStruct, TEXT("Shift"), TEXT("Category"), "Input"},
		{&KeyInfoStruct, TEXT("Ctrl"), TEXT("Category"), "Input"},
		{&KeyInfoStruct, TEXT("Alt"), TEXT("Category"), "Input"},
		{&KeyInfoStruct, TEXT("Cmd"), TEXT("Category"), "Input"},

		{&CanvasSizeStruct, nullptr, TEXT("ToolTip"), "Struct with information how to calculate canvas size."},
		{&CanvasSizeStruct, TEXT("SizeType"), TEXT("Category"), "Canvas Size"},
		{&CanvasSizeStruct, TEXT("SizeType"), TEXT("ToolTip"), "Select how to specify canvas size."},
		{&CanvasSizeStruct, TEXT("Width"), TEXT("Category"), "Canvas Size"},
		{&CanvasSizeStruct, TEXT("Width"), TEXT("ClampMin"), "0"},
		{&CanvasSizeStruct, TEXT("Width"), TEXT("UIMin"), "0"},
		{&CanvasSizeStruct, TEXT("Width"), TEXT("ToolTip"), "Custom canvas width."},
		{&CanvasSizeStruct, TEXT("Height"), TEXT("Category"), "Canvas Size"},
		{&CanvasSizeStruct, TEXT("Height"), TEXT("ClampMin"), "0"},
		{&CanvasSizeStruct, TEXT("Height"), TEXT("UIMin"), "0"},
		{&CanvasSizeStruct, TEXT("Height"), TEXT("ToolTip"), "Custom canvas height."},
		{&CanvasSizeStruct, TEXT("bExtendToViewport"), TEXT("Category"), "Canvas Size"},
		{&CanvasSizeStruct, TEXT("bExtendToViewport"), TEXT("ToolTip"), "If this is true, canvas width or height may be extended, if the viewport size is larger."},

		{&DPIScaleStruct, nullptr, TEXT("ToolTip"), "Struct with DPI scale data."},
		{&DPIScaleStruct, TEXT("ScalingMethod"), TEXT("Category"), "DPI Scale"},
		{&DPIScaleStruct, TEXT("ScalingMethod"), TEXT("ToolTip"), "Whether to scale in ImGui or in Slate. Scaling in ImGui gives better looking results but Slate might be a better\noption when layouts do not account for different fonts and styles. When scaling in Slate, ImGui canvas size will\nbe adjusted to get the screen size that is the same as defined in the Canvas Size property."},
		{&DPIScaleStruct, TEXT("Scale"), TEXT("Category"), "DPI Scale"},
		{&DPIScaleStruct, TEXT("Scale"), TEXT("ClampMin"), "0"},
		{&DPIScaleStruct, TEXT("Scale"), TEXT("UIMin"), "0"},
		{&DPIScaleStruct, TEXT("Scale"), TEXT("ToolTip"), "An optional scale to apply on top or instead of the curve-based scale."},
		{&DPIScaleStruct, TEXT("DPICurve"), TEXT("Category"), "DPI Scale"},
		{&DPIScaleStruct, TEXT("DPICurve"), TEXT("EditCondition"), "bScaleWithCurve"},
		{&DPIScaleStruct, TEXT("DPICurve"), TEXT("XAxisName"), "Resolution Height"},
		{&DPIScaleStruct, TEXT("DPICurve"), TEXT("YAxisName"), "Scale"},
		{&DPIScaleStruct, TEXT("DPICurve"), TEXT("ToolTip"), "Curve mapping resolution height to scale."},
		{&DPIScaleStruct, TEXT("bScaleWithCurve"), TEXT("Category"), "DPI Scale"},
		{&DPIScaleStruct, TEXT("bScaleWithCurve"), TEXT("ToolTip"), "Whether to use curve-based scaling. If enabled, Scale will be multiplied by a value read from the DPICurve.\nIf disabled, only the Scale property will be used."},
	};
}

// Walks the table and asks either the property or, where the row names none, the type itself.
// Rewording a tooltip in the settings header therefore needs the same change in its row.
TEST(ImGuiSettingsReflectionTest, EveryTooltipAndMetadataEntryReadsBack)
{
	for (const FMetaCase& Case : MetaCases)
	{
		UStruct* Owner = Case.Owner();
		// Names the row in each failure message, as in "ImGuiKeyInfo.Shift Category" for a
		// property or "ImGuiKeyInfo ToolTip" for the type, since the same few lines check all
		// rows.
		SCOPED_TRACE(Utf8(Owner->GetName()) + (Case.Property ? "." + Utf8(Case.Property) : std::string()) + " " + Utf8(Case.Key));
		if (Case.Property)
		{
			const FProperty* Property = Owner->FindPropertyByName(FName(Case.Property));
			// Must stay an ASSERT: the next lines dereference the pointer. It ends the whole test,
			// so rows after a missing property are not checked in that run.
			ASSERT_NE(Property, nullptr);
			// Presence is checked apart from the text, so the report tells a missing entry from
			// one that is there with different content.
			EXPECT_TRUE(Property->HasMetaData(FName(Case.Key)));
			// One side is a std::string, so this compares contents; two char pointers in EXPECT_EQ
			// would compare addresses.
			EXPECT_EQ(Utf8(Property->GetMetaData(FName(Case.Key))), Case.Value);
		}
		else
		{
			EXPECT_TRUE(Owner->HasMetaData(FName(Case.Key)));
			EXPECT_EQ(Utf8(Owner->GetMetaData(FName(Case.Key))), Case.Value);
		}
	}
}

// The counterpart of the table, which can only show that entries exist. These five fields have
// just a Category row there, and this test makes sure that no tooltip was added to them.
TEST(ImGuiSettingsReflectionTest, FieldsWithoutTooltipsHaveNone)
{
	for (const TCHAR* Field : {TEXT("Key"), TEXT("Shift"), TEXT("Ctrl"), TEXT("Alt"), TEXT("Cmd")})
	{
		// The names must exist in the structure, as the found property is used directly. The table
		// test above looks up the same five with an assertion.
		EXPECT_FALSE(FImGuiKeyInfo::StaticStruct()->FindPropertyByName(FName(Field))->HasMetaData(TEXT("ToolTip"))) << Utf8(Field);
	}
}

// Pins the names that saved data depends on. A renamed class or config name would no longer match
// the section and file in which a project already keeps its settings.
TEST(ImGuiSettingsReflectionTest, SettingsClassIsTheDefaultConfigImGuiInScriptImGui)
{
	UClass* Class = UImGuiSettings::StaticClass();
	// The same path is the section header of the ini file, [/Script/ImGui.ImGuiSettings].
	EXPECT_EQ(Utf8(Class->GetPathName()), "/Script/ImGui.ImGuiSettings");
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	// All three flags must be set together. Config with DefaultConfig makes the settings save to
	// the project's Default ini rather than to a per-user one.
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig | CLASS_Native));
	// With the DefaultConfig flag this name leads to DefaultImGui.ini.
	EXPECT_EQ(Utf8(Class->GetConfigName().ToString()), "ImGui");

	// Reflected names go without the F prefix of the C++ types.
	EXPECT_EQ(Utf8(FImGuiKeyInfo::StaticStruct()->GetName()), "ImGuiKeyInfo");
	EXPECT_EQ(Utf8(FImGuiCanvasSizeInfo::StaticStruct()->GetName()), "ImGuiCanvasSizeInfo");
	EXPECT_EQ(Utf8(FImGuiDPIScaleInfo::StaticStruct()->GetName()), "ImGuiDPIScaleInfo");
	EXPECT_EQ(Utf8(FImGuiKeyInfo::StaticStruct()->GetPathName()), "/Script/ImGui.ImGuiKeyInfo");
}

// Compares by position, so adding, removing or moving a setting fails here until the list is
// changed to match.
TEST(ImGuiSettingsReflectionTest, SettingsPropertiesInOrderWithTheirFlags)
{
	struct FCase
	{
		const char* Name;
		// Whether the property carries CPF_AdvancedDisplay; true for the software cursor alone.
		bool bAdvanced;
	};
	const FCase Expected[] = {
		{"ImGuiInputHandlerClass", false}, {"bShareKeyboardInput", false}, {"bShareGamepadInput", false},
		{"bShareMouseInput", false}, {"bUseSoftwareCursor", true}, {"ToggleInput", false},
		{"CanvasSize", false}, {"DPIScale", false}, {"Fonts", false},
		{"bGlyphsOnDemand", false},
	};
	// Own properties only: what the class inherits is left out of the count and the order.
	const std::vector<FProperty*>& Properties = UImGuiSettings::StaticClass()->GetOwnProperties();
	// Must stop the test on a difference, because the loop uses one index for both lists and would
	// read past the end of Expected if there were more properties than rows.
	ASSERT_EQ(Properties.size(), std::size(Expected));
	for (size_t Index = 0; Index < Properties.size(); ++Index)
	{
		const FProperty* Property = Properties[Index];
		SCOPED_TRACE(Expected[Index].Name);
		EXPECT_EQ(Utf8(Property->GetName()), Expected[Index].Name);
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_Config | CPF_Protected));
		// An equality instead of a plain EXPECT_TRUE, so that the flag also fails where it is set
		// but not expected.
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_AdvancedDisplay), Expected[Index].bAdvanced);
	}

	// The four booleans are plain one-byte values.
	for (const TCHAR* Name : {TEXT("bShareKeyboardInput"), TEXT("bShareGamepadInput"), TEXT("bShareMouseInput"), TEXT("bUseSoftwareCursor")})
	{
		// The size matters to code that reaches these settings through a bool reference, as
		// ImGuiSettingsTest::Field does after comparing GetSize() with sizeof(T).
		EXPECT_EQ(UImGuiSettings::StaticClass()->FindPropertyByName(FName(Name))->GetSize(), 1) << Utf8(Name);
	}
}

// Concerns the flags of the inner fields only. Scale has no config flag of its own and still loads
// from a line such as DPIScale=(Scale=2), because the DPIScale setting that contains it is a
// config property.
TEST(ImGuiSettingsReflectionTest, OnlyTheCurveAndItsSwitchOfTheDPIScaleAreConfig)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bConfig;
	};
	const FCase Cases[] = {{TEXT("ScalingMethod"), false}, {TEXT("Scale"), false}, {TEXT("DPICurve"), true}, {TEXT("bScaleWithCurve"), true}};
	for (const FCase& Case : Cases)
	{
		const FProperty* Property = FImGuiDPIScaleInfo::StaticStruct()->FindPropertyByName(FName(Case.Name));
		ASSERT_NE(Property, nullptr) << Utf8(Case.Name);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit)) << Utf8(Case.Name);
		// Checks both directions: the curve and its switch must have the flag, the other two must
		// not.
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Config), Case.bConfig) << Utf8(Case.Name);
	}
	// For the canvas size only the edit flag is checked; whether its fields are marked as config
	// is left open here.
	for (const TCHAR* Name : {TEXT("SizeType"), TEXT("Width"), TEXT("Height"), TEXT("bExtendToViewport")})
	{
		EXPECT_TRUE(FImGuiCanvasSizeInfo::StaticStruct()->FindPropertyByName(FName(Name))->HasAnyPropertyFlags(CPF_Edit)) << Utf8(Name);
	}
}

// Looks up each enumerator by name and then checks its number and texts. The names and numbers are
// fixed because an ini line spells the name, as in SizeType=Custom, and reordering the enumerators
// would change the numbers.
TEST(ImGuiSettingsReflectionTest, EnumerationsWithNumbersTooltipsAndDisplayNames)
{
	struct FCase
	{
		// A function for the same reason as FMetaCase::Owner: the enumeration is fetched when the
		// test runs.
		UEnum* (*Enum)();
		const char* Name;
		int64 Number;
		const char* ToolTip;
		const char* DisplayName; // null: none
	};
	const FCase Cases[] = {
		{&StaticEnum<EImGuiCanvasSizeType>, "Custom", 0, "Canvas will have a custom width and height.", nullptr},
		{&StaticEnum<EImGuiCanvasSizeType>, "Desktop", 1, "Canvas will have the same width and height as the desktop.", nullptr},
		{&StaticEnum<EImGuiCanvasSizeType>, "Viewport", 2, "Canvas will always have the same width and height as the viewport.", nullptr},
		{&StaticEnum<EImGuiDPIScaleMethod>, "ImGui", 0, "Scale ImGui fonts and styles.", "ImGui"},
		{&StaticEnum<EImGuiDPIScaleMethod>, "Slate", 1, "Scale in Slate. ImGui canvas size will be adjusted to get the screen size that is the same as defined in the Canvas Size property.", nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UEnum* Enum = Case.Enum();
		// Without an index this asks for metadata of the enumeration itself; the calls with Index
		// below ask for that of a single enumerator.
		EXPECT_TRUE(Enum->HasMetaData(TEXT("BlueprintType")));
		// The index is the position in the enumeration's list and not the number of the
		// enumerator, which is why the number is read through GetValueByIndex.
		const int32 Index = Enum->GetIndexByNameString(UTF8_TO_TCHAR(Case.Name));
		// Stops before INDEX_NONE could be passed on, where it would no longer mean one
		// enumerator.
		ASSERT_NE(Index, INDEX_NONE);
		EXPECT_EQ(Enum->GetValueByIndex(Index), Case.Number);
		EXPECT_EQ(Utf8(Enum->GetMetaData(TEXT("ToolTip"), Index)), Case.ToolTip);
		// For a row with null the entry must be absent, so a display name added to Desktop, for
		// example, fails here.
		EXPECT_EQ(Enum->HasMetaData(TEXT("DisplayName"), Index), Case.DisplayName != nullptr);
		// Needed because a std::string must not be compared with a null char pointer.
		if (Case.DisplayName)
		{
			EXPECT_EQ(Utf8(Enum->GetMetaData(TEXT("DisplayName"), Index)), Case.DisplayName);
		}
	}
	// The enumerations must stay one byte wide, which they do only while their underlying type is
	// declared so. The casts keep both sides of the comparison signed integers.
	EXPECT_EQ(static_cast<int>(sizeof(EImGuiCanvasSizeType)), 1);
	EXPECT_EQ(static_cast<int>(sizeof(EImGuiDPIScaleMethod)), 1);
	// The engine's own enumeration is included because the modifier fields of FImGuiKeyInfo hold
	// its values.
	EXPECT_EQ(static_cast<int>(sizeof(ECheckBoxState)), 1);
}
