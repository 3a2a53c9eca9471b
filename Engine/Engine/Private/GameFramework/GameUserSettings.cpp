#include "GameFramework/GameUserSettings.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Optional.h"
#include "UObject/Reflection.h"

#include <mutex>

DEFINE_CLASS(UGameUserSettings, "Engine")
{
	Class.Flags(CLASS_Config).Config("GameUserSettings");
}

namespace
{
	std::mutex GHostResolutionMutex;
	TOptional<FIntPoint> GHostDesktopResolution;
}

UGameUserSettings::UGameUserSettings() = default;

FIntPoint UGameUserSettings::GetDesktopResolution() const
{
	{
		std::lock_guard Lock(GHostResolutionMutex);
		if (GHostDesktopResolution.IsSet())
		{
			return GHostDesktopResolution.GetValue();
		}
	}
	FIntPoint Resolution(1280, 720);
	const TCHAR* CommandLine = FCommandLine::Get();
	int32 Value = 0;
	if (FParse::Value(CommandLine, TEXT("ResX="), Value) && Value > 0)
	{
		Resolution.X = Value;
	}
	if (FParse::Value(CommandLine, TEXT("ResY="), Value) && Value > 0)
	{
		Resolution.Y = Value;
	}
	return Resolution;
}

void UGameUserSettings::SetHostDesktopResolution(FIntPoint Resolution)
{
	std::lock_guard Lock(GHostResolutionMutex);
	GHostDesktopResolution = Resolution;
}

void UGameUserSettings::ClearHostDesktopResolution()
{
	std::lock_guard Lock(GHostResolutionMutex);
	GHostDesktopResolution.Reset();
}
