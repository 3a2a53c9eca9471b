// A float curve held by value in a property, as settings and components keep their curves.
#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FRuntimeFloatCurve
{
	DECLARE_STRUCT_BODY(FRuntimeFloatCurve)

	// The curve that holds the keys. Never null: the curve is stored in this object.
	FRichCurve* GetRichCurve() { return &EditorCurveData; }
	const FRichCurve* GetRichCurveConst() const { return &EditorCurveData; }

	// Reflected with its keys: read from and written to text (config files) as the keys' list.
	FRichCurve EditorCurveData;
};
