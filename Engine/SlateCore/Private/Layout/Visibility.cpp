/*
 * Names a visibility value for display; a value that matches none of the named constants is
 * printed in hexadecimal, so unusual bit combinations remain readable.
 */
#include "Layout/Visibility.h"

#include "Containers/UnrealString.h"

FString EVisibility::ToString() const
{
	switch (Value)
	{
	case VIS_Visible:
		return FString(TEXT("Visible"));
	case VIS_Collapsed:
		return FString(TEXT("Collapsed"));
	case VIS_Hidden:
		return FString(TEXT("Hidden"));
	case VIS_HitTestInvisible:
		return FString(TEXT("HitTestInvisible"));
	case VIS_SelfHitTestInvisible:
		return FString(TEXT("SelfHitTestInvisible"));
	case VIS_All:
		return FString(TEXT("All"));
	default:
		return FString::Printf(TEXT("Visibility(0x%x)"), static_cast<uint32>(Value));
	}
}
