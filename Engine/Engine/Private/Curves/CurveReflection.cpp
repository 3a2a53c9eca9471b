// Reflection of the rich curve and its keys, so that a runtime float curve (CurveFloat.cpp) reads
// and writes its keys as "(EditorCurveData=(Keys=((Time=0,Value=1),...)))" in config files.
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
