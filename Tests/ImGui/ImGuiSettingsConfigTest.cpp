// The settings as Config/DefaultImGui.ini holds them: values that mean nothing or lie outside their
// range are refused or clamped with a LogConfig warning, and every value that is saved loads back
// as the same value.
#include "ImGuiModuleSettings.h"

#include "Curves/RichCurve.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include "ImGuiSettingsTestHelpers.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ImGuiSettingsTest::ObjectField;
using ImGuiSettingsTest::StructField;

namespace
{
	const char* const Section = "[/Script/ImGui.ImGuiSettings]\n";

	class ImGuiSettingsConfigTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			EKeys::Initialize();
			Settings = GetMutableDefault<UImGuiSettings>();
		}

		void TearDown() override
		{
			ResetToDefaults();
		}

		// The class default object as the engine loads it: constructor defaults, then the ini.
		void Load(const std::string& IniText)
		{
			Project.WriteConfig("DefaultImGui.ini", IniText);
			GConfig->UnloadFile(TEXT("ImGui"));
			ResetToDefaults();
			Settings->LoadConfig();
		}

		void ResetToDefaults()
		{
			for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
			{
				if (It->HasAnyPropertyFlags(CPF_Config))
				{
					void* Value = It->ContainerPtrToValuePtr<void>(Settings);
					It->DestroyValue(Value);
					It->InitializeValue(Value);
				}
			}
		}

		bool& Flag(const TCHAR* Name) { return ObjectField<UImGuiSettings, bool>(Settings, Name); }
		FImGuiDPIScaleInfo& DPIScale() { return ObjectField<UImGuiSettings, FImGuiDPIScaleInfo>(Settings, TEXT("DPIScale")); }
		float Scale() { return StructField<FImGuiDPIScaleInfo, float>(DPIScale(), TEXT("Scale")); }
		TArray<FImGuiFontInfo>& Fonts() { return ObjectField<UImGuiSettings, TArray<FImGuiFontInfo>>(Settings, TEXT("Fonts")); }
		FImGuiCanvasSizeInfo& CanvasSize() { return ObjectField<UImGuiSettings, FImGuiCanvasSizeInfo>(Settings, TEXT("CanvasSize")); }
		FImGuiKeyInfo& ToggleInput() { return ObjectField<UImGuiSettings, FImGuiKeyInfo>(Settings, TEXT("ToggleInput")); }
		FSoftClassPath& HandlerClass() { return ObjectField<UImGuiSettings, FSoftClassPath>(Settings, TEXT("ImGuiInputHandlerClass")); }

		FTemporaryProject Project;
		UImGuiSettings* Settings = nullptr;
	};
}

// NaN reached Dear ImGui's style scaling and crashed the host; infinity and 1e39 (infinite as a
// float) were undefined behaviour there.
TEST_F(ImGuiSettingsConfigTest, ScaleThatIsNoFiniteFloatIsRefusedAndKeepsItsValue)
{
	for (const char* Value : {"nan", "-nan", "inf", "-inf", "infinity", "1e39", "1e999", "0x1p200"})
	{
		FLogCapture Log(true);
		Load(std::string(Section) + "DPIScale=(Scale=" + Value + ")\n");
		EXPECT_EQ(Scale(), 1.0f) << Value;
		EXPECT_TRUE(Log.Contains(std::string("DPIScale=(Scale=") + Value + ")")) << Value;
		EXPECT_TRUE(Log.Contains("the property keeps its value")) << Value;
	}
}

TEST_F(ImGuiSettingsConfigTest, NumbersOutsideTheirClampMetadataAreClampedWithAWarning)
{
	FLogCapture Log(true);
	Load(std::string(Section) + "DPIScale=(Scale=-2.5)\nCanvasSize=(SizeType=Custom,Width=-5,Height=720)\n");
	EXPECT_EQ(Scale(), 0.0f);
	EXPECT_EQ(CanvasSize().Width, 0);
	EXPECT_EQ(CanvasSize().Height, 720);
	EXPECT_EQ(CanvasSize().SizeType, EImGuiCanvasSizeType::Custom);
	EXPECT_TRUE(Log.Contains("DPIScale: DPIScale.Scale=-2.500000 is below its ClampMin of 0; it is clamped to 0.000000"));
	EXPECT_TRUE(Log.Contains("CanvasSize: CanvasSize.Width=-5 is below its ClampMin of 0; it is clamped to 0"));
}

// strtoll's base 0 read a leading zero as octal: 010 was 8.
TEST_F(ImGuiSettingsConfigTest, IntegersAreDecimalWhateverTheirLeadingZeros)
{
	Load(std::string(Section) + "CanvasSize=(SizeType=Custom,Width=010,Height=0x20)\n");
	EXPECT_EQ(CanvasSize().Width, 10);
	EXPECT_EQ(CanvasSize().Height, 32);
}

// Each was taken silently: an unknown key bound nothing, and the typed-path form of a path that is
// none saved as a value that did not load back.
TEST_F(ImGuiSettingsConfigTest, KeysAndClassPathsThatNameNothingAreRefusedWithAWarning)
{
	FLogCapture Log(true);
	Load(std::string(Section) + "ToggleInput=(Key=NoSuchKey,Ctrl=Checked)\nImGuiInputHandlerClass=/x'y'\n");
	EXPECT_TRUE(ToggleInput() == FImGuiKeyInfo());
	EXPECT_TRUE(HandlerClass().IsNull());
	EXPECT_TRUE(Log.Contains("ToggleInput=(Key=NoSuchKey,Ctrl=Checked): Unknown key 'NoSuchKey'"));
	EXPECT_TRUE(Log.Contains("ImGuiInputHandlerClass=/x'y'"));
}

// A NUL byte dropped the rest of the file without a word.
TEST_F(ImGuiSettingsConfigTest, LineWithANulCharacterIsIgnoredWithAWarningAndTheLinesAfterItApply)
{
	FLogCapture Log(true);
	Load(std::string(Section) + "bShareMouseInput=True\n" + std::string("bShareKeyboardInput=Tr\0ue\n", 26)
		+ "bUseSoftwareCursor=True\n");
	EXPECT_TRUE(Flag(TEXT("bShareMouseInput")));
	EXPECT_FALSE(Flag(TEXT("bShareKeyboardInput")));
	EXPECT_TRUE(Flag(TEXT("bUseSoftwareCursor")));
	EXPECT_TRUE(Log.Contains("DefaultImGui.ini:3: the line holds a NUL character and is ignored"));
}

// Every setting gets a value other than its default, with the characters that need quoting where
// the type can hold them; saved to the ini and read back from the file, each is the same value.
TEST_F(ImGuiSettingsConfigTest, EverySettingSavedLoadsBackAsTheSameValue)
{
	// New objects start as copies of the class default object: this one before it is changed.
	UImGuiSettings* Defaults = NewObject<UImGuiSettings>(GetTransientPackage());
	HandlerClass().SetPath(TEXT("/Script/My Game.My Handler"));
	Flag(TEXT("bShareKeyboardInput")) = true;
	Flag(TEXT("bShareGamepadInput")) = true;
	Flag(TEXT("bShareMouseInput")) = true;
	Flag(TEXT("bUseSoftwareCursor")) = true;
	ToggleInput().Key = EKeys::Gamepad_LeftTriggerAxis;
	ToggleInput().Shift = ECheckBoxState::Checked;
	ToggleInput().Ctrl = ECheckBoxState::Unchecked;
	ToggleInput().Cmd = ECheckBoxState::Checked;
	CanvasSize() = FImGuiCanvasSizeInfo{EImGuiCanvasSizeType::Viewport, 2147483647, 0, false};
	StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(DPIScale(), TEXT("ScalingMethod")) = EImGuiDPIScaleMethod::Slate;
	StructField<FImGuiDPIScaleInfo, float>(DPIScale(), TEXT("Scale")) = 0.1f;
	StructField<FImGuiDPIScaleInfo, bool>(DPIScale(), TEXT("bScaleWithCurve")) = false;
	FRichCurve& Curve = StructField<FImGuiDPIScaleInfo, FRuntimeFloatCurve>(DPIScale(), TEXT("DPICurve")).EditorCurveData;
	Curve.Reset();
	Curve.AddKey(-1.5f, 3.4e38f);
	Curve.AddKey(1.0e-3f, 1.0f / 3.0f);
	// Names and paths with the characters the structure syntax uses, and text beyond ASCII.
	Fonts().Add(FImGuiFontInfo{TEXT("Body \"Text\", (main)"), TEXT("dejavu/DejaVuSans.ttf"), 17.5f, TEXT("Default, Cyrillic"), false});
	Fonts().Add(FImGuiFontInfo{TEXT(""), TEXT("/opt/fonts/Ic\u00F4nes=1.otf"), 1.0f / 3.0f, TEXT("0xF000-0xF2E0,61440"), true});
	Flag(TEXT("bGlyphsOnDemand")) = false;

	// Saved: a copy of every value, each checked to differ from the default so none goes untested.
	UImGuiSettings* Saved = NewObject<UImGuiSettings>(GetTransientPackage());
	for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Config))
		{
			It->CopyCompleteValue(It->ContainerPtrToValuePtr<void>(Saved), It->ContainerPtrToValuePtr<void>(Settings));
			EXPECT_FALSE(It->Identical(It->ContainerPtrToValuePtr<void>(Defaults), It->ContainerPtrToValuePtr<void>(Settings)))
				<< TCHAR_TO_UTF8(*It->GetName()) << " keeps its default in this test";
		}
	}
	Settings->SaveConfig();
	GConfig->UnloadFile(TEXT("ImGui"));

	FLogCapture Log(true);
	ResetToDefaults();
	Settings->LoadConfig();
	EXPECT_TRUE(Log.Lines().empty()) << Log.Lines().front();
	for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Config))
		{
			FString Text;
			It->ExportTextItem(Text, It->ContainerPtrToValuePtr<void>(Saved));
			EXPECT_TRUE(It->Identical(It->ContainerPtrToValuePtr<void>(Saved), It->ContainerPtrToValuePtr<void>(Settings)))
				<< TCHAR_TO_UTF8(*It->GetName()) << " was saved as " << TCHAR_TO_UTF8(*Text) << "\nfile:\n"
				<< Project.ReadConfig("DefaultImGui.ini");
		}
	}
}
