// The settings value types: the DPI scale from its default curve over the desktop height and its
// split between ImGui and Slate, and the equality the settings facade uses to find changes.
#include "ImGuiModuleSettings.h"

#include "ImGuiSettingsTestHelpers.h"

#include <gtest/gtest.h>

using ImGuiSettingsTest::StructField;

namespace
{
	// DPICurve keeps what the default constructor gave it, so a test runs on the default curve
	// unless it changes the curve itself. StructField reaches each member by name, and its second
	// type argument is that member's type.
	FImGuiDPIScaleInfo MakeDPIScaleInfo(EImGuiDPIScaleMethod Method, float Scale, bool bScaleWithCurve)
	{
		FImGuiDPIScaleInfo Info;
		StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(Info, TEXT("ScalingMethod")) = Method;
		StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale")) = Scale;
		StructField<FImGuiDPIScaleInfo, bool>(Info, TEXT("bScaleWithCurve")) = bScaleWithCurve;
		return Info;
	}
}

TEST(ImGuiDPIScaleInfoTest, DefaultCurveScalesByDesktopHeightInTheChosenPlace)
{
	struct FCase
	{
		int32 DesktopHeight;
		EImGuiDPIScaleMethod Method;
		float Scale;
		bool bScaleWithCurve;
		float Calculated;
		float ImGuiScale;
		float SlateScale;
	};
	// Calculated is Scale times the curve's factor; the method decides which side gets it, and the
	// other side stays at 1. At height 2160 with Slate and 1.5 the factor is 2, so Calculated is
	// 3, Slate gets 3 and ImGui 1. Heights 2159 and 4319 are one pixel short of a step and still
	// take the lower factor.
	const FCase Cases[] = {
		{1440, EImGuiDPIScaleMethod::ImGui, 1.0f, true, 1.0f, 1.0f, 1.0f},
		{2159, EImGuiDPIScaleMethod::ImGui, 1.0f, true, 1.0f, 1.0f, 1.0f},
		{2160, EImGuiDPIScaleMethod::ImGui, 1.0f, true, 2.0f, 2.0f, 1.0f},
		{4319, EImGuiDPIScaleMethod::ImGui, 1.0f, true, 2.0f, 2.0f, 1.0f},
		{4320, EImGuiDPIScaleMethod::ImGui, 1.0f, true, 4.0f, 4.0f, 1.0f},
		{1440, EImGuiDPIScaleMethod::ImGui, 1.5f, true, 1.5f, 1.5f, 1.0f},
		{2160, EImGuiDPIScaleMethod::ImGui, 1.5f, true, 3.0f, 3.0f, 1.0f},
		{4320, EImGuiDPIScaleMethod::ImGui, 1.5f, true, 6.0f, 6.0f, 1.0f},
		{1440, EImGuiDPIScaleMethod::Slate, 1.5f, true, 1.5f, 1.0f, 1.5f},
		{2160, EImGuiDPIScaleMethod::Slate, 1.5f, true, 3.0f, 1.0f, 3.0f},
		{4320, EImGuiDPIScaleMethod::Slate, 1.5f, true, 6.0f, 1.0f, 6.0f},
		// Without the curve only Scale counts, whatever the desktop.
		{4320, EImGuiDPIScaleMethod::ImGui, 1.5f, false, 1.5f, 1.5f, 1.0f},
		{2160, EImGuiDPIScaleMethod::Slate, 0.5f, false, 0.5f, 1.0f, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "height " << Case.DesktopHeight << ", method " << static_cast<int>(Case.Method)
									   << ", scale " << Case.Scale << ", curve " << Case.bScaleWithCurve);
		// Each row gets an engine with its own desktop size. The multiplication comes first
		// because 16 / 9 in integers would be 1; height 1440 gives width 2560.
		FImGuiTestEngine Engine(FIntPoint(Case.DesktopHeight * 16 / 9, Case.DesktopHeight));
		const FImGuiDPIScaleInfo Info = MakeDPIScaleInfo(Case.Method, Case.Scale, Case.bScaleWithCurve);
		EXPECT_FLOAT_EQ(Info.CalculateScale(), Case.Calculated);
		EXPECT_FLOAT_EQ(Info.GetImGuiScale(), Case.ImGuiScale);
		EXPECT_FLOAT_EQ(Info.GetSlateScale(), Case.SlateScale);
	}
}

TEST(ImGuiDPIScaleInfoTest, DefaultsAreImGuiScalingByOneWithTheCurve)
{
	FImGuiDPIScaleInfo Info;
	// The inner parentheses keep the comma between the template arguments from splitting the
	// macro's argument.
	EXPECT_EQ((StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(Info, TEXT("ScalingMethod"))), EImGuiDPIScaleMethod::ImGui);
	EXPECT_FLOAT_EQ((StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale"))), 1.0f);
	EXPECT_TRUE((StructField<FImGuiDPIScaleInfo, bool>(Info, TEXT("bScaleWithCurve"))));

	const FRichCurve* Curve = StructField<FImGuiDPIScaleInfo, FRuntimeFloatCurve>(Info, TEXT("DPICurve")).GetRichCurveConst();
	const TArray<FRichCurveKey>& Keys = Curve->GetConstRefOfKeys();
	// Pairs of desktop height and factor. The keys at 2159.5 and 4319.5 hold the old factor until
	// half a pixel before the step, so no whole height lands on the slope between two factors.
	const float Expected[][2] = {{0.0f, 1.0f}, {2159.5f, 1.0f}, {2160.0f, 2.0f}, {4319.5f, 2.0f}, {4320.0f, 4.0f}};
	// An ASSERT, since the loop below reads five keys by index.
	ASSERT_EQ(Keys.Num(), 5);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_FLOAT_EQ(Keys[Index].Time, Expected[Index][0]) << "key " << Index;
		EXPECT_FLOAT_EQ(Keys[Index].Value, Expected[Index][1]) << "key " << Index;
	}
	// Every key has a handle of its own.
	const TArray<FKeyHandle>& Handles = Curve->GetKeyHandles();
	ASSERT_EQ(Handles.Num(), 5);
	for (int32 Index = 1; Index < 5; ++Index)
	{
		EXPECT_NE(Handles[Index], Handles[Index - 1]);
	}
}

TEST(ImGuiDPIScaleInfoTest, WithoutAnEngineTheScaleIsScaleAlone)
{
	// The test means something only with no engine left over from an earlier test, so it stops
	// here if there is one.
	ASSERT_EQ(GEngine, nullptr);
	const FImGuiDPIScaleInfo Info = MakeDPIScaleInfo(EImGuiDPIScaleMethod::Slate, 1.25f, true);
	EXPECT_FLOAT_EQ(Info.CalculateScale(), 1.25f);
	EXPECT_FLOAT_EQ(Info.GetSlateScale(), 1.25f);
	EXPECT_FLOAT_EQ(Info.GetImGuiScale(), 1.0f);
}

TEST(ImGuiDPIScaleInfoTest, AnEmptyCurveGivesOne)
{
	FImGuiTestEngine Engine(FIntPoint(7680, 4320));
	FImGuiDPIScaleInfo Info = MakeDPIScaleInfo(EImGuiDPIScaleMethod::ImGui, 2.0f, true);
	// Emptied after the info is built, through the non-const accessor. At height 4320 the default
	// curve would give 2 * 4 = 8, so a result of 2 shows that a curve without keys counts as a
	// factor of 1.
	StructField<FImGuiDPIScaleInfo, FRuntimeFloatCurve>(Info, TEXT("DPICurve")).GetRichCurve()->Reset();
	EXPECT_FLOAT_EQ(Info.CalculateScale(), 2.0f);
}

TEST(ImGuiSettingsTypesTest, KeyInfosAreEqualOnlyWithTheSameKeyAndAllFourConditions)
{
	FImGuiKeyInfo Base;
	Base.Key = EKeys::F1;
	Base.Ctrl = ECheckBoxState::Checked;

	EXPECT_TRUE(Base == Base);
	EXPECT_FALSE(Base != FImGuiKeyInfo(Base));

	// Pointers to members let one loop vary each modifier in turn while the key and the other
	// three stay as in Base.
	ECheckBoxState FImGuiKeyInfo::*const Modifiers[] = {&FImGuiKeyInfo::Shift, &FImGuiKeyInfo::Ctrl, &FImGuiKeyInfo::Alt, &FImGuiKeyInfo::Cmd};
	for (ECheckBoxState FImGuiKeyInfo::*Modifier : Modifiers)
	{
		for (ECheckBoxState State : {ECheckBoxState::Unchecked, ECheckBoxState::Checked, ECheckBoxState::Undetermined})
		{
			FImGuiKeyInfo Other = Base;
			Other.*Modifier = State;
			// Of the three states just the one Base already has may compare equal: for Ctrl that
			// is Checked, so Unchecked and Undetermined must both differ. Both operators are
			// checked, as each could go wrong alone.
			EXPECT_EQ(Other == Base, State == Base.*Modifier);
			EXPECT_EQ(Other != Base, State != Base.*Modifier);
		}
	}
	FImGuiKeyInfo OtherKey = Base;
	OtherKey.Key = EKeys::F2;
	EXPECT_TRUE(OtherKey != Base);
}

TEST(ImGuiSettingsTypesTest, CanvasSizeInfosAreEqualOnlyWithAllFourFieldsEqual)
{
	const FImGuiCanvasSizeInfo Base;
	EXPECT_EQ(Base.SizeType, EImGuiCanvasSizeType::Desktop);
	EXPECT_EQ(Base.Width, 3840);
	EXPECT_EQ(Base.Height, 2160);
	EXPECT_TRUE(Base.bExtendToViewport);
	EXPECT_TRUE(Base == FImGuiCanvasSizeInfo());

	// Each copy departs from Base in one field, so a comparison that skipped a field would fail on
	// that field's copy. The new values have to differ from the defaults checked above.
	FImGuiCanvasSizeInfo Changed[4] = {Base, Base, Base, Base};
	Changed[0].SizeType = EImGuiCanvasSizeType::Custom;
	Changed[1].Width = 1920;
	Changed[2].Height = 1080;
	Changed[3].bExtendToViewport = false;
	for (const FImGuiCanvasSizeInfo& Other : Changed)
	{
		EXPECT_TRUE(Other != Base);
		EXPECT_FALSE(Other == Base);
	}
}
