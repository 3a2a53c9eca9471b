/*
 * Answers what the desktop resolution is and tells listeners when the answer changes. A size set
 * by the host wins; without one, the command line is read over a built-in default. Setting and
 * clearing the host size share one path, which compares the effective resolution before and after.
 */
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

namespace
{
	FIntPoint CurrentDesktopResolution()
	{
		{
			std::lock_guard Lock(GHostResolutionMutex);
			if (GHostDesktopResolution.IsSet())
			{
				return GHostDesktopResolution.GetValue();
			}
		}
		// Each axis falls back by itself: ResX=1920 with no ResY gives 1920x720, and zero or
		// negative values are ignored.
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

	// Whoever follows the desktop hears of a change only, and outside the lock: a listener may
	// well ask for the new resolution.
	void ReplaceHostDesktopResolution(const TOptional<FIntPoint>& Resolution)
	{
		// Read before taking the lock below, because CurrentDesktopResolution locks the same
		// non-recursive mutex. Comparing effective values means that setting 1280x720 over an
		// unchanged 1280x720 default broadcasts nothing.
		const FIntPoint Before = CurrentDesktopResolution();
		{
			std::lock_guard Lock(GHostResolutionMutex);
			GHostDesktopResolution = Resolution;
		}
		if (CurrentDesktopResolution() != Before)
		{
			UGameUserSettings::OnDesktopResolutionChanged().Broadcast();
		}
	}
}

UGameUserSettings::UGameUserSettings() = default;

FIntPoint UGameUserSettings::GetDesktopResolution() const
{
	return CurrentDesktopResolution();
}

void UGameUserSettings::SetHostDesktopResolution(FIntPoint Resolution)
{
	ReplaceHostDesktopResolution(Resolution);
}

void UGameUserSettings::ClearHostDesktopResolution()
{
	ReplaceHostDesktopResolution(TOptional<FIntPoint>());
}

FSimpleMulticastDelegate& UGameUserSettings::OnDesktopResolutionChanged()
{
	static FSimpleMulticastDelegate Event;
	return Event;
}
