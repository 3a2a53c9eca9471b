// Reflection read back from declared classes, structures and enumerations.
#include "TestObjects.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// The fixture for all the reflection tests. They share no objects through it, only the
	// registered types, which stay in place from one test to the next.
	class ReflectionTest : public ::testing::Test
	{
	protected:
		// Runs before each test, so the classes, structures and enumerations declared in
		// TestObjects.cpp are registered before a test looks up their properties. From the second
		// test on it runs again over types that are already there.
		void SetUp() override { ProcessNewlyLoadedUObjects(); }
	};

	// Turns a literal into an FString so that EXPECT_EQ compares two strings by content, and a
	// failure prints both through PrintTo in TestPrinters.h.
	FString S(const TCHAR* Text) { return FString(Text); }
}

// The expected texts repeat the Meta calls in TestObjects.cpp, so a change to a tooltip or key
// there has to be made here as well.
TEST_F(ReflectionTest, MetadataReadsBackFromClassStructPropertyAndEnum)
{
	struct FCase
	{
		const char* What;
		FString Actual;
		const TCHAR* Expected;
	};
	UClass* Class = UTestObject::StaticClass();
	UScriptStruct* Struct = FTestPoint::StaticStruct();
	UEnum* Enum = StaticEnum<ETestMode>();
	// Every property named in this table must be registered, because the result of
	// FindPropertyByName is dereferenced while the table is built. Two rows expect empty text for
	// different reasons: ShowOnlyInnerProperties is declared without a value, UIMax is not
	// declared. The display name rows cover the fallbacks: entry 2 has no DisplayName and yields
	// its own name, "High", and bFlag yields "Flag", without the b.
	const FCase Cases[] = {
		{"class tooltip", Class->GetMetaData(TEXT("ToolTip")), TEXT("An object for tests.")},
		{"class key without value", Class->GetMetaData("BlueprintType"), TEXT("true")},
		{"property tooltip", Class->FindPropertyByName(TEXT("bFlag"))->GetMetaData("ToolTip"), TEXT("A switch.")},
		{"property clamp", Class->FindPropertyByName(TEXT("Count"))->GetMetaData("ClampMin"), TEXT("0")},
		{"edit condition", Class->FindPropertyByName(TEXT("Count"))->GetMetaData("EditCondition"), TEXT("bFlag")},
		{"meta class", Class->FindPropertyByName(TEXT("HandlerClass"))->GetMetaData("MetaClass"), TEXT("TestObject")},
		{"protected property category", Class->FindPropertyByName(TEXT("Hidden"))->GetMetaData("Category"), TEXT("Secret")},
		{"flag-only key", Class->FindPropertyByName(TEXT("Point"))->GetMetaData("ShowOnlyInnerProperties"), TEXT("")},
		{"undeclared key", Class->FindPropertyByName(TEXT("Count"))->GetMetaData("UIMax"), TEXT("")},
		{"struct tooltip", Struct->GetMetaData("ToolTip"), TEXT("A point with a label.")},
		{"struct field", Struct->FindPropertyByName(TEXT("X"))->GetMetaData("UIMin"), TEXT("0")},
		{"enum tooltip", Enum->GetMetaData("ToolTip"), TEXT("How hard to try.")},
		{"enum value tooltip", Enum->GetMetaData("ToolTip", 1), TEXT("A little.")},
		{"enum value display name", Enum->GetDisplayNameStringByIndex(0), TEXT("Switched Off")},
		{"enum value without display name", Enum->GetDisplayNameStringByIndex(2), TEXT("High")},
		{"property display name", Class->FindPropertyByName(TEXT("bFlag"))->GetDisplayNameString(), TEXT("Flag")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual, S(Case.Expected)) << Case.What;
	}
	// GetMetaData gives empty text both for a key without a value and for a missing key, so only
	// HasMetaData can tell them apart.
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("Point"))->HasMetaData("ShowOnlyInnerProperties"));
	EXPECT_FALSE(Class->FindPropertyByName(TEXT("Point"))->HasMetaData("ToolTip"));
	// Index 1 is Low, which has its own tooltip, and index 2 is High, which has none. The tooltip
	// of the enumeration itself must not show up as that of an entry.
	EXPECT_TRUE(Enum->HasMetaData("ToolTip", 1));
	EXPECT_FALSE(Enum->HasMetaData("ToolTip", 2));
}

// The definitions pass only a name and a pointer to member, so the property kind and the type text
// checked here are derived from the C++ type of the member.
TEST_F(ReflectionTest, PropertyKindsAndCppTypesComeFromTheMembers)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* CppType;
	};
	const FCase Cases[] = {
		{TEXT("bFlag"), TEXT("bool")}, {TEXT("Byte"), TEXT("uint8")}, {TEXT("Count"), TEXT("int32")},
		{TEXT("Mask"), TEXT("uint32")}, {TEXT("Big"), TEXT("int64")}, {TEXT("Scale"), TEXT("float")},
		{TEXT("Precise"), TEXT("double")}, {TEXT("Text"), TEXT("FString")}, {TEXT("Tag"), TEXT("FName")},
		{TEXT("Mode"), TEXT("ETestMode")}, {TEXT("Point"), TEXT("FTestPoint")}, {TEXT("Numbers"), TEXT("TArray<int32>")},
		{TEXT("Points"), TEXT("TArray<FTestPoint>")}, {TEXT("Ref"), TEXT("UObject*")}, {TEXT("Refs"), TEXT("TArray<UObject*>")},
		{TEXT("SubClass"), TEXT("TSubclassOf<UTestObject>")}, {TEXT("HandlerClass"), TEXT("FSoftClassPath")},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = UTestObject::StaticClass()->FindPropertyByName(Case.Name);
		// Stops the test at the first missing name, since the next line dereferences the property.
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->GetCPPType(), S(Case.CppType));
	}
	// CastField yields null when the property is of another kind, so a non-null result proves the
	// kind. Mode is an enum property although its storage is uint8, and HandlerClass is a
	// structure, not a class property.
	EXPECT_NE(CastField<FEnumProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Mode"))), nullptr);
	EXPECT_NE(CastField<FStructProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("HandlerClass"))), nullptr);
	EXPECT_EQ(CastField<FBoolProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Count"))), nullptr);
	// The template argument of TSubclassOf has to arrive as the MetaClass of the property.
	EXPECT_EQ(CastField<FClassProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("SubClass")))->MetaClass, UTestObject::StaticClass());
}

TEST_F(ReflectionTest, PropertyOffsetsAndFlagsReachTheMembers)
{
	UTestObject* Object = NewObject<UTestObject>();
	Object->Count = 42;
	Object->Point.Label = TEXT("moved");
	FProperty* Count = UTestObject::StaticClass()->FindPropertyByName(TEXT("Count"));
	EXPECT_EQ(*Count->ContainerPtrToValuePtr<int32>(Object), 42);
	FStructProperty* Point = CastField<FStructProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Point")));
	FProperty* Label = Point->Struct->FindPropertyByName(TEXT("Label"));
	// Works in two steps: the offset of Point leads from the object to the nested structure, and
	// the offset of Label then counts from that structure, not from the object.
	EXPECT_EQ(*Label->ContainerPtrToValuePtr<FString>(Point->ContainerPtrToValuePtr<void>(Object)), S(TEXT("moved")));
	FProperty* Hidden = UTestObject::StaticClass()->FindPropertyByName(TEXT("Hidden"));
	// Hidden is protected, so C++ code here could not name it, but its registered offset still
	// reaches it. 9 is its member initializer.
	EXPECT_EQ(*Hidden->ContainerPtrToValuePtr<int32>(Object), 9);
	// HasAllPropertyFlags needs both flags set, while HasAnyPropertyFlags below is false only if
	// neither is.
	EXPECT_TRUE(Hidden->HasAllPropertyFlags(CPF_Edit | CPF_Protected));
	EXPECT_TRUE(UTestObject::StaticClass()->FindPropertyByName(TEXT("Scale"))->HasAnyPropertyFlags(CPF_AdvancedDisplay));
	EXPECT_FALSE(Count->HasAnyPropertyFlags(CPF_Config | CPF_AdvancedDisplay));
}

TEST_F(ReflectionTest, FieldIteratorVisitsOwnPropertiesThenInherited)
{
	TArray<FString> Names;
	for (TFieldIterator<FProperty> It(UTestDerived::StaticClass()); It; ++It)
	{
		Names.Add(It->GetName());
	}
	// UTestObject registers 19 properties and UTestDerived adds none, so all that the iterator
	// finds here are inherited. A property added to UTestObject changes this number, and one
	// placed before bFlag or after Hidden changes the names checked next.
	ASSERT_EQ(Names.Num(), 19);
	EXPECT_EQ(Names[0], S(TEXT("bFlag")));
	EXPECT_EQ(Names.Last(), S(TEXT("Hidden")));
	int32 Structs = 0;
	for (TFieldIterator<FStructProperty> It(UTestObject::StaticClass()); It; ++It)
	{
		++Structs;
	}
	// Point, Named and HandlerClass. Points is an array of structures and therefore an array
	// property, which this iterator passes over.
	EXPECT_EQ(Structs, 3);
	EXPECT_NE(UTestDerived::StaticClass()->FindPropertyByName(TEXT("Count")), nullptr);
	EXPECT_EQ(UTestObject::StaticClass()->FindPropertyByName(TEXT("NoSuchThing")), nullptr);
}

TEST_F(ReflectionTest, ClassesKnowTheirNamesPackagesFlagsAndSupers)
{
	UClass* Derived = UTestDerived::StaticClass();
	// The reflected name drops the U prefix of the C++ class, and the path puts the package and a
	// dot before it.
	EXPECT_EQ(Derived->GetName(), S(TEXT("TestDerived")));
	EXPECT_EQ(Derived->GetPathName(), S(TEXT("/Script/CoreUObjectTests.TestDerived")));
	EXPECT_EQ(FString(UTestDerived::StaticPackage()), S(TEXT("/Script/CoreUObjectTests")));
	EXPECT_EQ(Derived->GetSuperClass(), UTestObject::StaticClass());
	EXPECT_TRUE(Derived->IsChildOf(UObject::StaticClass()));
	EXPECT_FALSE(UTestObject::StaticClass()->IsChildOf(Derived));
	// The definition of UTestDerived sets no flags, so CLASS_NotPlaceable can only have come from
	// UTestObject.
	EXPECT_TRUE(Derived->HasAllClassFlags(CLASS_Native | CLASS_NotPlaceable)) << "NotPlaceable is inherited";
	EXPECT_EQ(Derived->GetClass(), UClass::StaticClass());
	// The chain of classes ends in a loop: UClass is described by itself.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_TRUE(UTestConfigObject::StaticClass()->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(UTestConfigObject::StaticClass()->GetConfigName(), FName(TEXT("TestGame")));
	// UTestObject never calls Config, so its config name stays None.
	EXPECT_TRUE(UTestObject::StaticClass()->GetConfigName().IsNone());
	EXPECT_TRUE(UClass::StaticClass()->HasAnyCastFlag(CASTCLASS_UStruct)) << "cast flags are inherited";
	EXPECT_EQ(FTestPoint::StaticStruct()->GetPathName(), S(TEXT("/Script/CoreUObjectTests.TestPoint")));
	EXPECT_EQ(FSoftClassPath::StaticStruct()->GetPathName(), S(TEXT("/Script/CoreUObject.SoftClassPath")));
}

TEST_F(ReflectionTest, EnumsNameTheirEntriesAsTheEngineDoes)
{
	UEnum* Mode = StaticEnum<ETestMode>();
	EXPECT_EQ(Mode->GetName(), S(TEXT("ETestMode")));
	EXPECT_EQ(Mode->GetCppForm(), UEnum::ECppForm::EnumClass);
	// The definition lists Off, Low and High. The fourth entry is added by the registration, with
	// the value 3, one above High, and the name of the enumeration as its prefix.
	ASSERT_EQ(Mode->NumEnums(), 4) << "three entries and the generated MAX";
	EXPECT_EQ(Mode->GetNameByIndex(1).ToString(), S(TEXT("ETestMode::Low")));
	EXPECT_EQ(Mode->GetNameStringByIndex(1), S(TEXT("Low")));
	EXPECT_EQ(Mode->GetNameStringByIndex(3), S(TEXT("ETestMode_MAX")));
	EXPECT_EQ(Mode->GetValueByIndex(3), 3);
	EXPECT_EQ(Mode->GetNameStringByValue(2), S(TEXT("High")));
	// Lookup by name ignores case and accepts both the short and the qualified form. An unknown
	// name gives INDEX_NONE, and a value without an entry, such as 17, gives an empty string.
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("high")), 2);
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("ETestMode::Low")), 1);
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("Medium")), INDEX_NONE);
	EXPECT_EQ(Mode->GetNameStringByValue(17), FString());

	UEnum* Legacy = StaticEnum<ETestLegacy::Type>();
	// An enumeration wrapped in a namespace is called after the namespace, not after the inner
	// Type.
	EXPECT_EQ(Legacy->GetName(), S(TEXT("ETestLegacy")));
	EXPECT_EQ(Legacy->GetCppForm(), UEnum::ECppForm::Namespaced);
	EXPECT_EQ(Legacy->GetNameByIndex(1).ToString(), S(TEXT("ETestLegacy::Second")));
}
