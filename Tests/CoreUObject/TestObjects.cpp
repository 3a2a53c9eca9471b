/*
 * Registers the enumerations, structures and classes that the object system tests inspect, and
 * implements the few methods these types have. Each definition ties a text name to a pointer to
 * member and adds flags and metadata, which ReflectionTest.cpp then reads back, so names, order
 * and counts here are part of what is tested. UTestObject also writes its construction,
 * initialization and destruction to one log shared by all instances. UTestHolder reports its
 * object to the collector by hand, since that member is not registered.
 */
#include "TestObjects.h"

DEFINE_ENUM(ETestMode, "CoreUObjectTests")
{
	Enum.Meta("ToolTip", "How hard to try.");
	Enum.Value(ETestMode::Off, "Off").Meta("DisplayName", "Switched Off");
	Enum.Value(ETestMode::Low, "Low").Meta("ToolTip", "A little.");
	// Has no metadata, which the tests need for the display name fallback and for a false
	// HasMetaData.
	Enum.Value(ETestMode::High, "High");
}

DEFINE_ENUM(ETestLegacy::Type, "CoreUObjectTests")
{
	Enum.Value(ETestLegacy::First, "First");
	Enum.Value(ETestLegacy::Second, "Second");
}

DEFINE_STRUCT(FTestPoint, "CoreUObjectTests")
{
	Struct.Meta("ToolTip", "A point with a label.");
	Struct.Property("X", &ThisStruct::X, CPF_Edit).Meta("ClampMin", "0").Meta("UIMin", "0");
	Struct.Property("Y", &ThisStruct::Y, CPF_Edit);
	Struct.Property("Label", &ThisStruct::Label, CPF_Edit);
	Struct.Property("Mode", &ThisStruct::Mode, CPF_Edit);
}

DEFINE_STRUCT(FTestNamed, "CoreUObjectTests")
{
	Struct.Property("Name", &ThisStruct::Name, CPF_Edit);
}

// Takes the longest run of letters and digits as the name. From "F1,Shift" it sets Name to F1 and
// leaves Buffer at ",Shift", so the caller can go on from there.
bool FTestNamed::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	// Reading through a copy leaves Buffer and Name untouched when no name is found.
	const TCHAR* Cursor = Buffer;
	FString Token;
	while (FChar::IsAlnum(*Cursor))
	{
		Token.AppendChar(*Cursor++);
	}
	if (Token.IsEmpty())
	{
		return false;
	}
	Name = FName(*Token);
	Buffer = Cursor;
	return true;
}

bool FTestNamed::ExportTextItem(FString& ValueStr, const FTestNamed& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Appends, because ValueStr may already hold the text of what was exported before.
	ValueStr += Name.ToString();
	return true;
}

// The order of the calls is the order in which TFieldIterator visits the properties: bFlag has to
// stay first and Hidden last.
DEFINE_CLASS(UTestObject, "CoreUObjectTests")
{
	Class.Flags(CLASS_NotPlaceable).Meta("ToolTip", "An object for tests.").Meta("BlueprintType", "true");
	Class.Property("bFlag", &ThisClass::bFlag, CPF_Edit).Meta("ToolTip", "A switch.");
	Class.Property("Byte", &ThisClass::Byte, CPF_Edit);
	Class.Property("Count", &ThisClass::Count, CPF_Edit).Meta("ClampMin", "0").Meta("EditCondition", "bFlag");
	Class.Property("Mask", &ThisClass::Mask, CPF_Edit);
	Class.Property("Big", &ThisClass::Big, CPF_Edit);
	Class.Property("Scale", &ThisClass::Scale, CPF_Edit | CPF_AdvancedDisplay);
	Class.Property("Precise", &ThisClass::Precise, CPF_Edit);
	Class.Property("Text", &ThisClass::Text, CPF_Edit);
	Class.Property("Tag", &ThisClass::Tag, CPF_Edit);
	Class.Property("Mode", &ThisClass::Mode, CPF_Edit);
	Class.Property("Point", &ThisClass::Point, CPF_Edit).Meta("ShowOnlyInnerProperties");
	Class.Property("Named", &ThisClass::Named, CPF_Edit);
	Class.Property("Numbers", &ThisClass::Numbers, CPF_Edit);
	Class.Property("Points", &ThisClass::Points, CPF_Edit);
	Class.Property("Ref", &ThisClass::Ref, CPF_None);
	Class.Property("Refs", &ThisClass::Refs, CPF_None);
	Class.Property("SubClass", &ThisClass::SubClass, CPF_Edit);
	Class.Property("HandlerClass", &ThisClass::HandlerClass, CPF_Edit).Meta("MetaClass", "TestObject");
	Class.Property("Hidden", &ThisClass::Hidden, CPF_Edit | CPF_Protected).Meta("Category", "Secret");
}

UTestObject::UTestObject()
{
	Events().Add(TEXT("Construct ") + GetName());
}

TArray<FString>& UTestObject::Events()
{
	// Created on the first call, so it is ready for any constructor that runs early. Nothing here
	// empties it, so entries pile up across tests until a caller clears them.
	static TArray<FString> Log;
	return Log;
}

void UTestObject::PostInitProperties()
{
	Super::PostInitProperties();
	// The field starts at -1, so a Count of 0 can be told from a call that never came.
	CountAtPostInit = Count;
	Events().Add(TEXT("PostInitProperties ") + GetName());
}

void UTestObject::BeginDestroy()
{
	Super::BeginDestroy();
	Events().Add(TEXT("BeginDestroy ") + GetName());
}

void UTestObject::FinishDestroy()
{
	// Logged before the base class finishes its own teardown, while GetName can still be asked.
	Events().Add(TEXT("FinishDestroy ") + GetName());
	Super::FinishDestroy();
}

DEFINE_CLASS(UTestDerived, "CoreUObjectTests")
{
}

DEFINE_CLASS(UTestOther, "CoreUObjectTests")
{
}

DEFINE_CLASS(UTestHolder, "CoreUObjectTests")
{
}

// Static, so the object comes in as InThis and has to be cast. As Unreflected is no property, this
// call is what makes the reference known to the collector.
void UTestHolder::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(static_cast<UTestHolder*>(InThis)->Unreflected, InThis);
}

DEFINE_CLASS(UTestConfigObject, "CoreUObjectTests")
{
	Class.Config("TestGame");
	// Only this property carries CPF_Config; its neighbour is registered without it, so the two
	// can be compared.
	Class.Property("Configured", &ThisClass::Configured, CPF_Config);
	Class.Property("NotConfigured", &ThisClass::NotConfigured, CPF_None);
}
