/*
 * Reflects a runtime float curve through its one registered member, EditorCurveData.
 */
#include "Curves/CurveFloat.h"

#include "UObject/Reflection.h"

DEFINE_STRUCT(FRuntimeFloatCurve, "Engine")
{
	Struct.Property("EditorCurveData", &ThisStruct::EditorCurveData);
}
