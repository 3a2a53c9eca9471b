// Config classes: a class default object takes its values from the project's Default<Name>.ini
// after its constructor and before PostInitProperties; values that cannot apply are reported and
// leave the property alone; UpdateDefaultConfigFile writes the values back into the file without
// disturbing the rest of it.
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UnrealType.h"

#include "TemporaryProject.h"
#include "LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Test types -------------------------------------------------------------------------------------

enum class EConfigTestMode : uint8
{
	Off,
	Low,
	High,
};
DECLARE_ENUM(EConfigTestMode, )

// Three states as a check box has them.
enum class EConfigTestCheckState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};
DECLARE_ENUM(EConfigTestCheckState, )

// A key known by its name, read from and written as that bare name.
struct FConfigTestKey
{
	DECLARE_STRUCT_BODY(FConfigTestKey)

	FName KeyName;

	// Takes the longest run of letters, digits and underscores and leaves Buffer on the first
	// character after it, where the reader of the enclosing structure goes on. From
	// "F1,Shift=Checked" it takes F1 and leaves ",Shift=Checked". The scan stops at the
	// terminating zero, which is neither.
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
	{
		const TCHAR* End = Buffer;
		while (FChar::IsAlnum(*End) || *End == TEXT('_'))
		{
			++End;
		}
		// An empty run means no name stands here. Buffer and KeyName are both still untouched at
		// this point, so a refusal changes nothing.
		if (End == Buffer)
		{
			return false;
		}
		// The run is not zero-terminated, so it is copied by length; a conversion from Buffer
		// alone would take in the rest of the structure's text.
		KeyName = FName(*FString(static_cast<int32>(End - Buffer), Buffer));
		Buffer = End;
		return true;
	}
	// Appends to ValueStr, which may already hold the text of earlier fields, and must not replace
	// it. The name goes out without quotes, so only names made of the characters ImportTextItem
	// accepts read back whole.
	bool ExportTextItem(FString& ValueStr, const FConfigTestKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
	{
		ValueStr += KeyName.ToString();
		return true;
	}
	bool operator==(const FConfigTestKey& Other) const { return KeyName == Other.KeyName; }
};

struct FConfigTestBinding
{
	DECLARE_STRUCT_BODY(FConfigTestBinding)

	FConfigTestKey Key;
	// Undetermined is the starting value of both fields, and the test files give Checked or
	// Unchecked, so a field that was not read is told apart from one that was.
	EConfigTestCheckState Shift = EConfigTestCheckState::Undetermined;
	EConfigTestCheckState Ctrl = EConfigTestCheckState::Undetermined;
};

struct FConfigTestCanvas
{
	DECLARE_STRUCT_BODY(FConfigTestCanvas)

	EConfigTestMode SizeType = EConfigTestMode::Low;
	// The good section gives Height and SizeType but no Width, so this number is what the tests
	// look for to show that an omitted field keeps its default and that a refused structure was
	// not partly applied.
	int32 Width = 3840;
	int32 Height = 2160;
	bool bExtendToViewport = true;
};

struct FConfigTestCurveKey
{
	DECLARE_STRUCT_BODY(FConfigTestCurveKey)

	float Time = 0.0f;
	float Value = 0.0f;
};

// This level exists for the nesting: a curve's text is a structure holding a structure holding an
// array of structures, as in (EditorCurveData=(Keys=((Time=0,Value=1)))).
struct FConfigTestCurveData
{
	DECLARE_STRUCT_BODY(FConfigTestCurveData)

	TArray<FConfigTestCurveKey> Keys;
};

// Shaped as a runtime float curve is in a config file.
struct FConfigTestCurve
{
	DECLARE_STRUCT_BODY(FConfigTestCurve)

	FConfigTestCurveData EditorCurveData;
};

// The properties; each config class below reads them from a section of its own.
class UConfigTestBase : public UObject
{
	DECLARE_CLASS_BODY(UConfigTestBase, UObject)
public:
	// Numbers and Curve start with one entry each, so the tests can tell arrays that were replaced
	// from ones that were appended to, and refused values from emptied ones. The checks on 7, 5.0
	// and 0.5 depend on what is set here.
	UConfigTestBase()
	{
		Numbers.Add(7);
		FConfigTestCurveKey Key;
		Key.Time = 5.0f;
		Key.Value = 0.5f;
		Curve.EditorCurveData.Keys.Add(Key);
	}

	bool bFlag = false;
	int32 Count = 3;
	float Scale = 1.0f;
	FString Label = TEXT("default");
	FName Tag = TEXT("DefaultTag");
	EConfigTestMode Mode = EConfigTestMode::Low;
	FConfigTestBinding Toggle;
	FConfigTestCanvas Canvas;
	FConfigTestCurve Curve;
	FSoftClassPath HandlerClass;
	TArray<FString> Paths;
	TArray<int32> Numbers;
	// Registered below without CPF_Config. A line for it in the file must be reported and not
	// applied, and a save must leave it out.
	int32 NotConfig = 0;
};

// The derived classes add no config properties. They exist because the section name comes from the
// class name without its U, here [/Script/CoreUObjectTests.ConfigTestSettings], which keeps the
// values of one test out of another's object.
class UConfigTestSettings : public UConfigTestBase
{
	DECLARE_CLASS_BODY(UConfigTestSettings, UConfigTestBase)
public:
	UConfigTestSettings() = default;

	// What the default object held when PostInitProperties ran.
	static inline int32 CountSeenByPostInitProperties = -1;
	static inline int32 PostInitPropertiesCalls = 0;

	void PostInitProperties() override
	{
		Super::PostInitProperties();
		// Ordinary objects pass through here as well, such as the one made in
		// NewObjectsStartFromTheConfiguredDefaults. Without the flag check they would raise the
		// call count that another test expects to be exactly 1.
		if (HasAnyFlags(RF_ClassDefaultObject))
		{
			CountSeenByPostInitProperties = Count;
			++PostInitPropertiesCalls;
		}
	}
};

class UConfigTestBadValues : public UConfigTestBase
{
	DECLARE_CLASS_BODY(UConfigTestBadValues, UConfigTestBase)
public:
	UConfigTestBadValues() = default;
};

// Has its own section so that its single bad line can be checked against a total of one warning.
class UConfigTestTrailingText : public UConfigTestBase
{
	DECLARE_CLASS_BODY(UConfigTestTrailingText, UConfigTestBase)
public:
	UConfigTestTrailingText() = default;
};

// Uses a file of its own, DefaultConfigTestSave.ini, because its tests overwrite that file; the
// loading tests need theirs to stay as SetUp wrote it.
class UConfigTestSaving : public UConfigTestBase
{
	DECLARE_CLASS_BODY(UConfigTestSaving, UConfigTestBase)
public:
	UConfigTestSaving() = default;
};

// Numbers with a range of 1 to 10, read from a section of their own.
class UConfigTestClamped : public UObject
{
	DECLARE_CLASS_BODY(UConfigTestClamped, UObject)
public:
	UConfigTestClamped() = default;

	// All six start at 5, inside the range and equal to neither bound, so a result of 1 or 10 can
	// only come from the file or from clamping.
	int32 Below = 5;
	int32 Above = 5;
	int32 AtMinimum = 5;
	int32 AtMaximum = 5;
	float BelowFloat = 5.0f;
	float AboveFloat = 5.0f;
};

// Its file is never written by these tests, which makes it the case of a class with no config file
// at all.
class UConfigTestAbsent : public UConfigTestBase
{
	DECLARE_CLASS_BODY(UConfigTestAbsent, UConfigTestBase)
public:
	UConfigTestAbsent() = default;
};

DEFINE_ENUM(EConfigTestMode, "CoreUObjectTests")
{
	// The names are the short forms used in the file; the form with the type in front, as in
	// EConfigTestCheckState::Unchecked, is read too.
	Enum.Value(EConfigTestMode::Off, "Off");
	Enum.Value(EConfigTestMode::Low, "Low");
	Enum.Value(EConfigTestMode::High, "High");
}

DEFINE_ENUM(EConfigTestCheckState, "CoreUObjectTests")
{
	Enum.Value(EConfigTestCheckState::Unchecked, "Unchecked");
	Enum.Value(EConfigTestCheckState::Checked, "Checked");
	Enum.Value(EConfigTestCheckState::Undetermined, "Undetermined");
}

DEFINE_STRUCT(FConfigTestKey, "CoreUObjectTests")
{
	Struct.Property("KeyName", &ThisStruct::KeyName);
}

DEFINE_STRUCT(FConfigTestBinding, "CoreUObjectTests")
{
	Struct.Property("Key", &ThisStruct::Key, CPF_Edit);
	Struct.Property("Shift", &ThisStruct::Shift, CPF_Edit);
	Struct.Property("Ctrl", &ThisStruct::Ctrl, CPF_Edit);
}

DEFINE_STRUCT(FConfigTestCanvas, "CoreUObjectTests")
{
	Struct.Property("SizeType", &ThisStruct::SizeType, CPF_Edit);
	Struct.Property("Width", &ThisStruct::Width, CPF_Edit);
	Struct.Property("Height", &ThisStruct::Height, CPF_Edit);
	Struct.Property("bExtendToViewport", &ThisStruct::bExtendToViewport, CPF_Edit);
}

DEFINE_STRUCT(FConfigTestCurveKey, "CoreUObjectTests")
{
	Struct.Property("Time", &ThisStruct::Time);
	Struct.Property("Value", &ThisStruct::Value);
}

DEFINE_STRUCT(FConfigTestCurveData, "CoreUObjectTests")
{
	Struct.Property("Keys", &ThisStruct::Keys);
}

DEFINE_STRUCT(FConfigTestCurve, "CoreUObjectTests")
{
	Struct.Property("EditorCurveData", &ThisStruct::EditorCurveData);
}

DEFINE_CLASS(UConfigTestBase, "CoreUObjectTests")
{
	// CPF_Config is what lets a property be read from and saved to the file; CPF_Edit alone, as on
	// NotConfig, does not.
	const EPropertyFlags Config = CPF_Edit | CPF_Config;
	Class.Property("bFlag", &ThisClass::bFlag, Config);
	Class.Property("Count", &ThisClass::Count, Config);
	Class.Property("Scale", &ThisClass::Scale, Config);
	Class.Property("Label", &ThisClass::Label, Config);
	Class.Property("Tag", &ThisClass::Tag, Config);
	Class.Property("Mode", &ThisClass::Mode, Config);
	Class.Property("Toggle", &ThisClass::Toggle, Config);
	Class.Property("Canvas", &ThisClass::Canvas, Config);
	Class.Property("Curve", &ThisClass::Curve, Config);
	Class.Property("HandlerClass", &ThisClass::HandlerClass, Config);
	Class.Property("Paths", &ThisClass::Paths, Config);
	Class.Property("Numbers", &ThisClass::Numbers, Config);
	// Leave CPF_Config off here: the warning "NotConfig is not a config property" and the check
	// that a save omits the key both depend on it.
	Class.Property("NotConfig", &ThisClass::NotConfig, CPF_Edit);
}

DEFINE_CLASS(UConfigTestSettings, "CoreUObjectTests")
{
	// The name is given without the Default prefix and the extension: ConfigTest stands for
	// DefaultConfigTest.ini.
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTest");
}

DEFINE_CLASS(UConfigTestBadValues, "CoreUObjectTests")
{
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTest");
}

DEFINE_CLASS(UConfigTestTrailingText, "CoreUObjectTests")
{
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTest");
}

DEFINE_CLASS(UConfigTestSaving, "CoreUObjectTests")
{
	// This name is also what the saving tests pass to GConfig->UnloadFile, so the two must stay
	// the same.
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTestSave");
}

DEFINE_CLASS(UConfigTestClamped, "CoreUObjectTests")
{
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTest");
	const EPropertyFlags Config = CPF_Edit | CPF_Config;
	// The bounds are given as text and are the same for whole and floating-point properties. Both
	// bounds belong to the range: 1 and 10 load unchanged.
	Class.Property("Below", &ThisClass::Below, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
	Class.Property("Above", &ThisClass::Above, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
	Class.Property("AtMinimum", &ThisClass::AtMinimum, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
	Class.Property("AtMaximum", &ThisClass::AtMaximum, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
	Class.Property("BelowFloat", &ThisClass::BelowFloat, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
	Class.Property("AboveFloat", &ThisClass::AboveFloat, Config).Meta("ClampMin", "1").Meta("ClampMax", "10");
}

DEFINE_CLASS(UConfigTestAbsent, "CoreUObjectTests")
{
	Class.Flags(CLASS_DefaultConfig).Config("ConfigTestAbsent");
}

// Fixtures ---------------------------------------------------------------------------------------

namespace
{
	std::string Utf8(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	// The bad section is tied to BadEntries in its test: a bad line added or altered here must be
	// matched there, since the total of warnings is compared too. Its Curve line opens five
	// parentheses and closes four. The good Label, Tag and Paths lines come last on purpose, to
	// show that reading goes on after failures.
	const char* const GoodAndBadValues =
		"; Values for the config object tests\n"
		"[/Script/CoreUObjectTests.ConfigTestSettings]\n"
		"bFlag=true\n"
		"Count=42\n"
		"Scale=2.5\n"
		"Label=Hello, world\n"
		"Tag=SomeTag\n"
		"Mode=High\n"
		"Toggle=(Key=F1,Shift=Checked,Ctrl=EConfigTestCheckState::Unchecked)\n"
		"Canvas=(Height=1080,SizeType=Off)\n"
		"Curve=(EditorCurveData=(Keys=((Time=0,Value=1),(Time=2160,Value=2))))\n"
		"HandlerClass=/Script/CoreUObjectTests.ConfigTestSettings\n"
		"+Paths=/Game/One\n"
		"+Paths=/Game/Two\n"
		"+Numbers=1\n"
		"+Numbers=2\n"
		"\n"
		"[/Script/CoreUObjectTests.ConfigTestBadValues]\n"
		"UnknownKey=1\n"
		"NotConfig=5\n"
		"Count=12abc\n"
		"bFlag=maybe\n"
		"Mode=Medium\n"
		"Scale=(X=1)\n"
		"Canvas=(SizeType=Bogus,Width=5)\n"
		"Toggle=(Key=F2,Alt=Checked)\n"
		"Curve=(EditorCurveData=(Keys=((Time=0,Value=1),(Time=2160,Value=2)))\n"
		"+Numbers=1\n"
		"+Numbers=two\n"
		"Label=Applied despite the others\n"
		"Tag=AlsoApplied\n"
		"+Paths=/Good\n"
		"\n"
		"[/Script/CoreUObjectTests.ConfigTestTrailingText]\n"
		"Canvas=(Width=5) junk\n"
		"Label=Applied after it\n"
		"\n"
		"[/Script/CoreUObjectTests.ConfigTestClamped]\n"
		"Below=0\n"
		"Above=20\n"
		"AtMinimum=1\n"
		"AtMaximum=10\n"
		"BelowFloat=0.5\n"
		"AboveFloat=10.5\n";

	// The ini files of the object tests live in a project that exists for the whole test program:
	// a class default object is made once per process, whenever something first asks for it.
	class FConfigObjectEnvironment : public testing::Environment
	{
	public:
		// GoogleTest runs this before the first test, so the file is there when a test first asks
		// for a default object. An object made earlier than that would have been loaded without
		// it.
		void SetUp() override
		{
			Project = std::make_unique<FTemporaryProject>();
			Project->WriteConfig("DefaultConfigTest.ini", GoodAndBadValues);
		}
		// Releases the project when the tests are over, while the program is still running, and
		// does not leave it to the destruction of static objects.
		void TearDown() override { Project.reset(); }

		// Static because the tests are plain TESTs without a fixture and reach the project by the
		// class name. It is null before SetUp and after TearDown, so it must not be used from a
		// static initialiser.
		static inline std::unique_ptr<FTemporaryProject> Project;
	};

	// GoogleTest takes ownership of the environment, so it must not be deleted here. The variable
	// exists only so that registration happens during static initialisation, before the tests are
	// run.
	const testing::Environment* const GConfigObjectEnvironment = testing::AddGlobalTestEnvironment(new FConfigObjectEnvironment);
}

// Loading ----------------------------------------------------------------------------------------

TEST(ConfigObjectTest, DefaultObjectCarriesTheProjectValuesBeforePostInitProperties)
{
	const UConfigTestSettings* Settings = GetDefault<UConfigTestSettings>();
	ASSERT_NE(Settings, nullptr);
	// Exactly one call for the default object, however many tests asked for it before this one.
	EXPECT_EQ(UConfigTestSettings::PostInitPropertiesCalls, 1);
	// The constructor sets 3, so seeing 42 here proves the order: constructor, then the file's
	// values, then PostInitProperties. The checks on Settings itself could not tell whether the
	// values arrived later.
	EXPECT_EQ(UConfigTestSettings::CountSeenByPostInitProperties, 42);

	EXPECT_TRUE(Settings->bFlag);
	EXPECT_EQ(Settings->Count, 42);
	EXPECT_FLOAT_EQ(Settings->Scale, 2.5f);
	EXPECT_EQ(Utf8(Settings->Label), "Hello, world");
	EXPECT_EQ(Settings->Tag, FName(TEXT("SomeTag")));
	EXPECT_EQ(Settings->Mode, EConfigTestMode::High);

	// A structure holding a key and enumerations by short and by full name.
	EXPECT_EQ(Settings->Toggle.Key.KeyName, FName(TEXT("F1")));
	EXPECT_EQ(Settings->Toggle.Shift, EConfigTestCheckState::Checked);
	EXPECT_EQ(Settings->Toggle.Ctrl, EConfigTestCheckState::Unchecked);

	// Fields in any order; those not given keep their defaults.
	EXPECT_EQ(Settings->Canvas.SizeType, EConfigTestMode::Off);
	EXPECT_EQ(Settings->Canvas.Height, 1080);
	EXPECT_EQ(Settings->Canvas.Width, 3840);
	EXPECT_TRUE(Settings->Canvas.bExtendToViewport);

	// The curve's keys replace the default one.
	ASSERT_EQ(Settings->Curve.EditorCurveData.Keys.Num(), 2);
	EXPECT_FLOAT_EQ(Settings->Curve.EditorCurveData.Keys[0].Time, 0.0f);
	EXPECT_FLOAT_EQ(Settings->Curve.EditorCurveData.Keys[0].Value, 1.0f);
	EXPECT_FLOAT_EQ(Settings->Curve.EditorCurveData.Keys[1].Time, 2160.0f);
	EXPECT_FLOAT_EQ(Settings->Curve.EditorCurveData.Keys[1].Value, 2.0f);

	EXPECT_EQ(Utf8(Settings->HandlerClass.ToString()), "/Script/CoreUObjectTests.ConfigTestSettings");
	ASSERT_EQ(Settings->Paths.Num(), 2);
	EXPECT_EQ(Utf8(Settings->Paths[0]), "/Game/One");
	EXPECT_EQ(Utf8(Settings->Paths[1]), "/Game/Two");
	// Two and not three: the + lines build a list of their own that replaces the constructor's 7,
	// they do not add to it.
	ASSERT_EQ(Settings->Numbers.Num(), 2);
	EXPECT_EQ(Settings->Numbers[0], 1);
	EXPECT_EQ(Settings->Numbers[1], 2);
}

TEST(ConfigObjectTest, NewObjectsStartFromTheConfiguredDefaults)
{
	UConfigTestSettings* Object = NewObject<UConfigTestSettings>();
	// The constructor alone would give 3, so 42 must have come from the default object.
	EXPECT_EQ(Object->Count, 42);
	EXPECT_EQ(Object->Toggle.Key.KeyName, FName(TEXT("F1")));
	EXPECT_EQ(Object->Curve.EditorCurveData.Keys.Num(), 2);
}

TEST(ConfigObjectTest, EveryBadValueIsReportedWithItsPlaceAndTheDefaultStays)
{
	UConfigTestBadValues* Object = GetMutableDefault<UConfigTestBadValues>();
	// Read again under the capture: the default object may have been made before this test.
	FLogCapture Capture(/*bSilenceConsole=*/true);
	// Values already applied are simply set again, and the refused lines are refused again, so the
	// counts below hold whether or not the object existed before.
	Object->LoadConfig();

	// A warning names the file and the section before the entry, so that a reader of the log can
	// find the line. The path depends on the temporary project and is therefore put together at
	// run time.
	const std::string Place = Utf8(FConfigObjectEnvironment::Project->ConfigFilename("DefaultConfigTest.ini")) + ": [/Script/CoreUObjectTests.ConfigTestBadValues] ";
	// Entries appear as the warning prints them, key and value without the operator: the file's
	// "+Numbers=two" is reported as "Numbers=two".
	const char* const BadEntries[] = {
		"UnknownKey=1",            // no such property
		"NotConfig=5",             // a property, but not a config one
		"Count=12abc",             // malformed number
		"bFlag=maybe",             // not a boolean
		"Mode=Medium",             // unknown enumeration name
		"Scale=(X=1)",             // a structure where a number belongs
		"Canvas=(SizeType=Bogus,Width=5)",  // bad enumeration inside a structure
		"Toggle=(Key=F2,Alt=Checked)",      // unknown field
		"Curve=(EditorCurveData=(Keys=((Time=0,Value=1),(Time=2160,Value=2)))", // unbalanced
		"Numbers=two",             // one bad array entry
	};
	for (const char* Entry : BadEntries)
	{
		// The colon ends the entry and starts the reason, so the match covers the complete value.
		// One warning per entry also means that a structure with one bad field is not reported a
		// second time.
		EXPECT_EQ(Capture.Count("LogConfig: Warning: " + Place + Entry + ":"), 1) << Entry;
	}
	// The total rules out warnings for the good lines, among them +Numbers=1, which the loop above
	// would not notice.
	EXPECT_EQ(Capture.Count("LogConfig: Warning:"), static_cast<int32>(std::size(BadEntries)));
	EXPECT_TRUE(Capture.Contains("UnknownKey=1: unknown key, class ConfigTestBadValues has no property of that name"));
	EXPECT_TRUE(Capture.Contains("NotConfig=5: NotConfig is not a config property of class ConfigTestBadValues"));
	EXPECT_TRUE(Capture.Contains("Mode=Medium: ImportText (Mode): not a value of EConfigTestMode"));

	// The bad ones keep the constructor's values, whole structures and arrays included ...
	EXPECT_EQ(Object->Count, 3);
	EXPECT_FALSE(Object->bFlag);
	EXPECT_EQ(Object->Mode, EConfigTestMode::Low);
	EXPECT_FLOAT_EQ(Object->Scale, 1.0f);
	// Width=5 is valid by itself but shares the text with a bad SizeType. A value is applied whole
	// or not at all, so the default width stays.
	EXPECT_EQ(Object->Canvas.Width, 3840);
	EXPECT_EQ(Object->Canvas.SizeType, EConfigTestMode::Low);
	// The same rule with the order reversed: Key=F2 comes before the unknown field and has been
	// read by then, yet it must not show in the object.
	EXPECT_TRUE(Object->Toggle.Key.KeyName.IsNone());
	ASSERT_EQ(Object->Curve.EditorCurveData.Keys.Num(), 1);
	EXPECT_FLOAT_EQ(Object->Curve.EditorCurveData.Keys[0].Time, 5.0f);
	// One bad entry refuses the whole array, so the valid 1 is not taken either and the
	// constructor's 7 remains.
	ASSERT_EQ(Object->Numbers.Num(), 1);
	EXPECT_EQ(Object->Numbers[0], 7);
	EXPECT_EQ(Object->NotConfig, 0);
	// ... and the good ones after them still apply.
	EXPECT_EQ(Utf8(Object->Label), "Applied despite the others");
	EXPECT_EQ(Object->Tag, FName(TEXT("AlsoApplied")));
	// Still one path although the section may have been loaded twice, since loading replaces an
	// array.
	ASSERT_EQ(Object->Paths.Num(), 1);
	EXPECT_EQ(Utf8(Object->Paths[0]), "/Good");
}

TEST(ConfigObjectTest, TextAfterACompleteValueIsRefusedAndTheValueKept)
{
	UConfigTestTrailingText* Object = GetMutableDefault<UConfigTestTrailingText>();
	FLogCapture Capture(/*bSilenceConsole=*/true);
	Object->LoadConfig();

	const std::string Place = Utf8(FConfigObjectEnvironment::Project->ConfigFilename("DefaultConfigTest.ini"))
		+ ": [/Script/CoreUObjectTests.ConfigTestTrailingText] ";
	// The expected text stops after "after the " and leaves the rest of the sentence open, so this
	// test does not fix how the message ends.
	EXPECT_EQ(Capture.Count("LogConfig: Warning: " + Place + "Canvas=(Width=5) junk: unexpected 'junk' after the "), 1)
		<< testing::PrintToString(Capture.Lines());
	EXPECT_EQ(Capture.Count("LogConfig: Warning:"), 1);
	// (Width=5) is complete and readable before the junk is met. The property may therefore change
	// only once the whole text has been used up, or it would hold 5 here.
	EXPECT_EQ(Object->Canvas.Width, 3840) << "the structure keeps its value, not half of the text's";
	EXPECT_EQ(Utf8(Object->Label), "Applied after it");
}

TEST(ConfigObjectTest, NumberOutsideItsClampRangeLoadsAsTheNearestBoundWithAWarning)
{
	UConfigTestClamped* Object = GetMutableDefault<UConfigTestClamped>();
	FLogCapture Capture(/*bSilenceConsole=*/true);
	// The object may hold clamped values already, but the warnings come from the file's text,
	// which is still out of range, so they appear on this load as well.
	Object->LoadConfig();

	const std::string Place = Utf8(FConfigObjectEnvironment::Project->ConfigFilename("DefaultConfigTest.ini"))
		+ ": [/Script/CoreUObjectTests.ConfigTestClamped] ";
	const struct
	{
		const char* Name;
		// A double holds these int32 and float values exactly, so one table serves both kinds and
		// the comparison needs no tolerance.
		double Loaded;
		double Expected;
		// The warning's text after the file and section; empty where the value is in range.
		const char* Warning;
	} Cases[] = {
		{"0 below ClampMin 1", double(Object->Below), 1, "Below: Below=0 is below its ClampMin of 1; it is clamped to 1"},
		{"20 above ClampMax 10", double(Object->Above), 10, "Above: Above=20 is above its ClampMax of 10; it is clamped to 10"},
		{"1 at ClampMin", double(Object->AtMinimum), 1, ""},
		{"10 at ClampMax", double(Object->AtMaximum), 10, ""},
		{"0.5 below ClampMin 1", Object->BelowFloat, 1, "BelowFloat: BelowFloat=0.500000 is below its ClampMin of 1; it is clamped to 1.000000"},
		{"10.5 above ClampMax 10", Object->AboveFloat, 10, "AboveFloat: AboveFloat=10.500000 is above its ClampMax of 10; it is clamped to 10.000000"},
	};
	// Counted from the table and not written as a number, so a new row brings its own expectation
	// along. With the present six rows it ends at 4: two whole numbers and two floats are out of
	// range.
	int32 Warnings = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Case.Loaded, Case.Expected);
		if (*Case.Warning)
		{
			EXPECT_EQ(Capture.Count("LogConfig: Warning: " + Place + Case.Warning), 1) << testing::PrintToString(Capture.Lines());
			++Warnings;
		}
	}
	EXPECT_EQ(Capture.Count("LogConfig: Warning:"), Warnings) << "a value in range is taken without a word";
}

TEST(ConfigObjectTest, MissingFileIsNoErrorAndChangesNothing)
{
	// Created before the object is asked for, so a complaint made while the default object is
	// first built would be caught too, not only one from the second load.
	FLogCapture Capture;
	UConfigTestAbsent* Object = GetMutableDefault<UConfigTestAbsent>();
	Object->LoadConfig();
	EXPECT_FALSE(Capture.Contains("LogConfig"));
	EXPECT_EQ(Object->Count, 3);
	EXPECT_EQ(Utf8(Object->Label), "default");
	// Loading must not leave an empty file behind in the project.
	EXPECT_FALSE(FConfigObjectEnvironment::Project->ConfigExists("DefaultConfigTestAbsent.ini"));
}

// Saving -----------------------------------------------------------------------------------------

TEST(ConfigObjectTest, UpdateDefaultConfigFileRewritesOnlyTheObjectsKeys)
{
	const FTemporaryProject& Project = *FConfigObjectEnvironment::Project;
	// Kept apart so that the same text can be searched for in the saved file and parsed for
	// comparison. The spaces in "Key = Value" would be lost if this section were written anew.
	const std::string OtherSection =
		"[Other.Section]\n"
		"; untouched comment\n"
		"Key = Value\n"
		"+List=a\n"
		"+List=b\n";
	Project.WriteConfig("DefaultConfigTestSave.ini",
		"; Saved settings\n"
		"[/Script/CoreUObjectTests.ConfigTestSaving]\n"
		"; how many\n"
		"Count=1\n"
		"NotAProperty=stays\n"
		"\n" + OtherSection);
	// GConfig may still hold this file from an earlier test, and LoadConfig would then be given
	// the old text. Dropping it makes the next load read what was just written.
	GConfig->UnloadFile(TEXT("ConfigTestSave"));

	UConfigTestSaving* Object = GetMutableDefault<UConfigTestSaving>();
	Object->LoadConfig();
	EXPECT_EQ(Object->Count, 1);
	Object->Count = 99;
	Object->Mode = EConfigTestMode::High;
	// The outer spaces are trimmed from a bare value, so this one comes back only if it is saved
	// in quotes.
	Object->Label = TEXT(" padded ");
	Object->Canvas.Width = 1234;
	Object->Toggle.Key.KeyName = FName(TEXT("Tab"));
	Object->Toggle.Shift = EConfigTestCheckState::Checked;
	Object->Paths = {FString(TEXT("/x")), FString(TEXT("/y"))};
	// Changed so that a save that ignored the flags would be noticed: the name must not turn up
	// anywhere in the file.
	Object->NotConfig = 77;
	Object->UpdateDefaultConfigFile();

	const std::string Saved = Project.ReadConfig("DefaultConfigTestSave.ini");
	// rfind with position 0 tests whether the text starts with this. Count is changed in its old
	// place below its comment, the unknown key stays, and the object's other keys may only follow
	// after these lines.
	EXPECT_EQ(Saved.rfind("; Saved settings\n[/Script/CoreUObjectTests.ConfigTestSaving]\n; how many\nCount=99\nNotAProperty=stays\n", 0), 0u) << Saved;
	// The blank line must still stand directly before the other section, which means the added
	// keys were put above it.
	EXPECT_NE(Saved.find("\n\n" + OtherSection), std::string::npos) << Saved;
	EXPECT_EQ(Saved.find("NotConfig"), std::string::npos) << Saved;

	// The other section reads back exactly as before.
	FConfigFile Reread;
	Reread.ProcessInputFileContents(FString(UTF8_TO_TCHAR(Saved.c_str())));
	FConfigFile Original;
	Original.ProcessInputFileContents(FString(UTF8_TO_TCHAR(OtherSection.c_str())));
	ASSERT_NE(Reread.FindSection(TEXT("Other.Section")), nullptr);
	// Compares the sections as parsed, in addition to the search for their exact text above.
	EXPECT_EQ(*Reread.FindSection(TEXT("Other.Section")), *Original.FindSection(TEXT("Other.Section")));

	// And the object's values come back from the file.
	Object->Count = 0;
	Object->Mode = EConfigTestMode::Off;
	Object->Label.Reset();
	Object->Canvas = FConfigTestCanvas();
	Object->Toggle = FConfigTestBinding();
	Object->Paths.Reset();
	GConfig->UnloadFile(TEXT("ConfigTestSave"));
	Object->LoadConfig();
	EXPECT_EQ(Object->Count, 99);
	EXPECT_EQ(Object->Mode, EConfigTestMode::High);
	EXPECT_EQ(Utf8(Object->Label), " padded ");
	EXPECT_EQ(Object->Canvas.Width, 1234);
	EXPECT_EQ(Object->Toggle.Key.KeyName, FName(TEXT("Tab")));
	EXPECT_EQ(Object->Toggle.Shift, EConfigTestCheckState::Checked);
	ASSERT_EQ(Object->Paths.Num(), 2);
	EXPECT_EQ(Utf8(Object->Paths[1]), "/y");
}

TEST(ConfigObjectTest, SavesKeepWhatAnotherHostChangedInTheFileSinceItWasRead)
{
	const FTemporaryProject& Project = *FConfigObjectEnvironment::Project;
	Project.WriteConfig("DefaultConfigTestSave.ini", "[/Script/CoreUObjectTests.ConfigTestSaving]\nCount=1\nLabel=mine\n");
	// The file was replaced behind GConfig's back, and the previous test used the same name, so
	// the cached copy has to go before this test's starting point is read.
	GConfig->UnloadFile(TEXT("ConfigTestSave"));
	UConfigTestSaving* Object = GetMutableDefault<UConfigTestSaving>();
	Object->LoadConfig();
	ASSERT_EQ(Object->Count, 1);

	// The other host's edit: Count.
	Project.WriteConfig("DefaultConfigTestSave.ini", "[/Script/CoreUObjectTests.ConfigTestSaving]\nCount=5\nLabel=mine\n");

	FLogCapture Capture(/*bSilenceConsole=*/true);
	Object->Label = TEXT("edited");
	ASSERT_TRUE(Object->TryUpdateDefaultConfigFile());
	EXPECT_TRUE(Capture.Contains("changed on disk since it was read"));
	std::string Saved = Project.ReadConfig("DefaultConfigTestSave.ini");
	// The line break is part of the match, so that a longer number beginning with 5 would not
	// pass.
	EXPECT_THAT(Saved, testing::HasSubstr("Count=5\n"));
	EXPECT_THAT(Saved, testing::HasSubstr("Label=edited\n"));
	// Without this the next save would find 1 in the object against 5 in the file, take it for an
	// edit made here and undo the other host's change. The second save below checks exactly that.
	EXPECT_EQ(Object->Count, 5) << "the object holds what the file holds";

	// This host's next edit keeps the other's too.
	Object->Mode = EConfigTestMode::High;
	// No one touched the file between the two saves. All three edits, the other host's Count and
	// this one's Label and Mode, must be there together afterwards.
	ASSERT_TRUE(Object->TryUpdateDefaultConfigFile());
	Saved = Project.ReadConfig("DefaultConfigTestSave.ini");
	EXPECT_THAT(Saved, testing::HasSubstr("Count=5\n"));
	EXPECT_THAT(Saved, testing::HasSubstr("Label=edited\n"));
	EXPECT_THAT(Saved, testing::HasSubstr("Mode=High\n"));
}
