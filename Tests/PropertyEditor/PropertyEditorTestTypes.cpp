/*
 * Registers with the reflection system the enumerations, structures and object class that the
 * tests edit, giving each field its name, flags and metadata. The types nest: the object holds a
 * key binding, a canvas and a scale, and the scale holds a canvas of its own. The names registered
 * here are the parts of the dotted paths the tests look up, such as "Canvas.Width", and the names
 * they expect in change events, so renaming one breaks those lookups.
 */
#include "PropertyEditorTestTypes.h"

#include "UObject/Reflection.h"

DEFINE_ENUM(EEditorTestCheckState, "PropertyEditorTests")
{
	Enum.Value(EEditorTestCheckState::Unchecked, "Unchecked");
	Enum.Value(EEditorTestCheckState::Checked, "Checked");
	Enum.Value(EEditorTestCheckState::Undetermined, "Undetermined");
}

DEFINE_ENUM(EEditorTestSizeType, "PropertyEditorTests")
{
	Enum.Value(EEditorTestSizeType::Custom, "Custom");
	Enum.Value(EEditorTestSizeType::Desktop, "Desktop");
	Enum.Value(EEditorTestSizeType::Viewport, "Viewport");
}

DEFINE_STRUCT(FEditorTestKeyInfo, "PropertyEditorTests")
{
	Struct.Property("Key", &ThisStruct::Key, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Shift", &ThisStruct::Shift, CPF_Edit).Meta("Category", "Input");
	Struct.Property("Ctrl", &ThisStruct::Ctrl, CPF_Edit).Meta("Category", "Input");
}

DEFINE_STRUCT(FEditorTestCanvas, "PropertyEditorTests")
{
	// Registration order is the order of child handles: SizeType is 0, Width 1 and Height 2, and a
	// handle test looks up index 2.
	Struct.Property("SizeType", &ThisStruct::SizeType, CPF_Edit);
	Struct.Property("Width", &ThisStruct::Width, CPF_Edit).Meta("ClampMin", "0");
	Struct.Property("Height", &ThisStruct::Height, CPF_Edit).Meta("ClampMin", "0");
	Struct.Property("bExtendToViewport", &ThisStruct::bExtendToViewport, CPF_Edit);
	Struct.Property("Hidden", &ThisStruct::Hidden);
}

DEFINE_STRUCT(FEditorTestScale, "PropertyEditorTests")
{
	Struct.Property("Scale", &ThisStruct::Scale, CPF_Edit);
	// Curve and FixedScale hang on the same flag with opposite conditions, so exactly one of them
	// is editable at a time. With bUseCurve true by default, that is Curve.
	Struct.Property("Curve", &ThisStruct::Curve, CPF_Edit).Meta("EditCondition", "bUseCurve");
	Struct.Property("FixedScale", &ThisStruct::FixedScale, CPF_Edit).Meta("EditCondition", "!bUseCurve");
	Struct.Property("bUseCurve", &ThisStruct::bUseCurve, CPF_Edit);
}

DEFINE_CLASS(UEditorTestObject, "PropertyEditorTests")
{
	Class.Property("bEnabled", &ThisClass::bEnabled, CPF_Edit).Meta("Category", "General");
	Class.Property("Count", &ThisClass::Count, CPF_Edit).Meta("Category", "General");
	Class.Property("Speed", &ThisClass::Speed, CPF_Edit).Meta("Category", "Motion");
	Class.Property("Label", &ThisClass::Label, CPF_Edit).Meta("Category", "General");
	Class.Property("Tag", &ThisClass::Tag, CPF_Edit).Meta("Category", "General");
	Class.Property("Toggle", &ThisClass::Toggle, CPF_Edit).Meta("Category", "Keyboard Shortcuts");
	Class.Property("Canvas", &ThisClass::Canvas, CPF_Edit).Meta("Category", "Canvas Size");
	Class.Property("DPIScale", &ThisClass::DPIScale, CPF_Edit).Meta("Category", "DPI Scale").Meta("ShowOnlyInnerProperties");
	Class.Property("bAdvancedOption", &ThisClass::bAdvancedOption, CPF_Edit | CPF_AdvancedDisplay).Meta("Category", "General");
	// Without CPF_Edit the field is reflected but not offered for editing, whatever its category
	// says.
	Class.Property("NotEditable", &ThisClass::NotEditable).Meta("Category", "General");
	Class.Property("ReadOnly", &ThisClass::ReadOnly, CPF_Edit | CPF_EditConst).Meta("Category", "Motion");
}
