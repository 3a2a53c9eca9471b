/*
 * Holds the project's UI scaling settings and turns a viewport size into a scale: the rule picks
 * one side, and the curve is read at that length in pixels.
 */
#include "Engine/UserInterfaceSettings.h"

#include "UObject/Class.h"
#include "UObject/Reflection.h"

DEFINE_ENUM(EUIScalingRule, "Engine")
{
	Enum.Value(EUIScalingRule::ShortestSide, "ShortestSide");
	Enum.Value(EUIScalingRule::LongestSide, "LongestSide");
	Enum.Value(EUIScalingRule::Horizontal, "Horizontal");
	Enum.Value(EUIScalingRule::Vertical, "Vertical");
}

DEFINE_CLASS(UUserInterfaceSettings, "Engine")
{
	Class.Flags(CLASS_Config | CLASS_DefaultConfig).Config("Engine")
		.Meta("ToolTip", "User interface settings: the UI scale of game viewports");
	Class.Property("UIScaleRule", &ThisClass::UIScaleRule, CPF_Edit | CPF_Config)
		.Meta("Category", "DPI Scaling")
		.Meta("ToolTip", "The side of the viewport at which the DPI curve is read.");
	Class.Property("UIScaleCurve", &ThisClass::UIScaleCurve, CPF_Edit | CPF_Config)
		.Meta("Category", "DPI Scaling")
		.Meta("ToolTip", "The UI scale by the rule's side of the viewport, in pixels.");
}

float UUserInterfaceSettings::GetDPIScaleBasedOnSize(FIntPoint Size) const
{
	int32 EvalPoint = 0;
	// For 1920 x 1080 the shortest side and the vertical rule give 1080, the longest side and the
	// horizontal rule 1920.
	switch (UIScaleRule)
	{
	case EUIScalingRule::ShortestSide: EvalPoint = FMath::Min(Size.X, Size.Y); break;
	case EUIScalingRule::LongestSide: EvalPoint = FMath::Max(Size.X, Size.Y); break;
	case EUIScalingRule::Horizontal: EvalPoint = Size.X; break;
	case EUIScalingRule::Vertical: EvalPoint = Size.Y; break;
	}
	// The 1.0 is the scale used when the curve has no keys.
	const float Scale = UIScaleCurve.GetRichCurveConst()->Eval(static_cast<float>(EvalPoint), 1.0f);
	// A curve value of zero or below becomes 0.01, so callers can divide by the scale.
	return FMath::Max(Scale, 0.01f);
}
