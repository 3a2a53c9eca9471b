// Reflection of the curves, so that settings and components keep curves as config properties: a
// runtime float curve reads and writes as "(EditorCurveData=(Keys=((Time=0,Value=1),...)))".
#include "Curves/CurveFloat.h"
#include "Curves/RichCurve.h"
#include "UObject/Reflection.h"

DEFINE_ENUM(ERichCurveInterpMode, "Engine")
{
	Enum.Value(RCIM_Linear, "RCIM_Linear");
	Enum.Value(RCIM_Constant, "RCIM_Constant");
	Enum.Value(RCIM_Cubic, "RCIM_Cubic");
	Enum.Value(RCIM_None, "RCIM_None");
}

DEFINE_STRUCT(FRichCurveKey, "Engine")
{
	Struct.Property("InterpMode", &ThisStruct::InterpMode);
	Struct.Property("Time", &ThisStruct::Time);
	Struct.Property("Value", &ThisStruct::Value);
	Struct.Property("ArriveTangent", &ThisStruct::ArriveTangent);
	Struct.Property("LeaveTangent", &ThisStruct::LeaveTangent);
}

DEFINE_STRUCT(FRichCurve, "Engine")
{
	Struct.Property("Keys", &ThisStruct::Keys);
}

DEFINE_STRUCT(FRuntimeFloatCurve, "Engine")
{
	Struct.Property("EditorCurveData", &ThisStruct::EditorCurveData);
}
