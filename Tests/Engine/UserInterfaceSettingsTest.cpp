// The project's UI scale: the user-interface settings' DPI curve read at one side of the viewport
// by the scaling rule, from the engine ini, and applied by the game viewport to every widget over
// the game.
#include "Engine/UserInterfaceSettings.h"

#include "GameViewportSlateTest.h"

namespace
{
	// The settings as the engine has them before a project changes them, again after each test.
	void ResetUserInterfaceSettings()
	{
		UUserInterfaceSettings* Settings = GetMutableDefault<UUserInterfaceSettings>();
		Settings->UIScaleRule = EUIScalingRule::ShortestSide;
		Settings->UIScaleCurve.GetRichCurve()->Reset();
	}

	class UserInterfaceScaleTest : public FGameViewportSlateTest
	{
	protected:
		void TearDown() override
		{
			ResetUserInterfaceSettings();
			FGameViewportSlateTest::TearDown();
		}
	};
}

TEST(UserInterfaceSettingsTest, ScaleIsTheCurveAtTheRulesSideOfTheViewport)
{
	UUserInterfaceSettings* Settings = GetMutableDefault<UUserInterfaceSettings>();
	ASSERT_EQ(Settings->UIScaleCurve.GetRichCurveConst()->GetNumKeys(), 0);
	EXPECT_FLOAT_EQ(Settings->GetDPIScaleBasedOnSize(FIntPoint(1920, 1080)), 1.0f) << "no keys: 1 at every size";
	EXPECT_FLOAT_EQ(Settings->GetDPIScaleBasedOnSize(FIntPoint(0, 0)), 1.0f);

	// 1 at 1000 pixels, 2 at 2000.
	Settings->UIScaleCurve.GetRichCurve()->AddKey(1000.0f, 1.0f);
	Settings->UIScaleCurve.GetRichCurve()->AddKey(2000.0f, 2.0f);
	const struct
	{
		EUIScalingRule Rule;
		float Expected;
	} Cases[] = {
		{EUIScalingRule::ShortestSide, 1.2f},
		{EUIScalingRule::LongestSide, 1.6f},
		{EUIScalingRule::Horizontal, 1.6f},
		{EUIScalingRule::Vertical, 1.2f},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Rule));
		Settings->UIScaleRule = Case.Rule;
		EXPECT_NEAR(Settings->GetDPIScaleBasedOnSize(FIntPoint(1600, 1200)), Case.Expected, 1e-5f);
	}

	Settings->UIScaleCurve.GetRichCurve()->Reset();
	Settings->UIScaleCurve.GetRichCurve()->AddKey(0.0f, 0.0f);
	EXPECT_FLOAT_EQ(Settings->GetDPIScaleBasedOnSize(FIntPoint(800, 600)), 0.01f) << "never below 0.01";
	ResetUserInterfaceSettings();
}

TEST(UserInterfaceSettingsTest, RuleAndCurveAreReadFromTheEngineIni)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultEngine.ini",
		"[/Script/Engine.UserInterfaceSettings]\n"
		"UIScaleRule=Vertical\n"
		"UIScaleCurve=(EditorCurveData=(Keys=((Time=480,Value=0.5),(Time=1080,Value=1.5))))\n");
	UUserInterfaceSettings* Settings = GetMutableDefault<UUserInterfaceSettings>();
	Settings->LoadConfig();
	EXPECT_EQ(Settings->UIScaleRule, EUIScalingRule::Vertical);
	EXPECT_NEAR(Settings->GetDPIScaleBasedOnSize(FIntPoint(100, 780)), 1.0f, 1e-5f);
	ResetUserInterfaceSettings();
}

TEST_F(UserInterfaceScaleTest, WidgetsOverTheGameAreLaidOutUnderTheScaleOfTheViewportsSize)
{
	// The 800 x 600 viewport's shortest side gives 1.5.
	GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->AddKey(600.0f, 1.5f);
	const TSharedRef<STestRecorder> Over = SNew(STestRecorder).Name("over").Log(&Log).bHandleMouse(true);
	AddOverGame(Over);
	EXPECT_FLOAT_EQ(Over->GetPaintSpaceGeometry().Scale, 1.5f);
	EXPECT_EQ(Over->GetPaintSpaceGeometry().GetAbsoluteSize(), FVector2D(150.0f, 150.0f));
	EXPECT_EQ(Viewport->GetViewport()->GetSizeXY(), FIntPoint(800, 600))
		<< "the game itself renders at the viewport's pixels";

	// Input is mapped through the same scale: the widget's local 60, 60 is the screen's 90, 90.
	Click(90.0f, 90.0f);
	EXPECT_EQ(Over->LastGeometry.AbsoluteToLocal(FVector2D(90.0f, 90.0f)), FVector2D(60.0f, 60.0f));
	EXPECT_FALSE(EventsOf(Log, "over").empty());

	// The scale follows the viewport's size at the next layout.
	GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->AddKey(300.0f, 0.5f);
	Window->Resize(FVector2D(600.0f, 300.0f));
	Tick();
	Tick();
	EXPECT_FLOAT_EQ(Over->GetPaintSpaceGeometry().Scale, 0.5f);
}
