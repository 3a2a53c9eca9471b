// UUserInterfaceSettings: the project's user-interface settings, read from the engine ini
// ("[/Script/Engine.UserInterfaceSettings]"). The one setting the engine needs from it is the UI
// scale of game viewports: a DPI curve over one of the viewport's sides, chosen by the scaling
// rule. Every widget added to a game viewport is laid out under that scale.
#pragma once

#include "CoreMinimal.h"
#include "Curves/CurveFloat.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// Which side of the viewport the DPI curve is read at.
enum class EUIScalingRule : uint8
{
	ShortestSide,
	LongestSide,
	Horizontal,
	Vertical,
};
DECLARE_ENUM(EUIScalingRule, ENGINE_API)

class ENGINE_API UUserInterfaceSettings : public UObject
{
	DECLARE_CLASS_BODY(UUserInterfaceSettings, UObject)

public:
	UUserInterfaceSettings() = default;

	// The UI scale of a viewport of this size: the curve's value at the rule's side, 1 without
	// keys, never below 0.01. Called at every layout of a game viewport; allocates nothing.
	float GetDPIScaleBasedOnSize(FIntPoint Size) const;

	EUIScalingRule UIScaleRule = EUIScalingRule::ShortestSide;
	// Scale by the rule's side in pixels. Empty, every size gets scale 1.
	FRuntimeFloatCurve UIScaleCurve;
};
