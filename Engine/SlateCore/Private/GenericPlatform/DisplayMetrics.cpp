/*
 * Holds the host's primary display size in one shared atomic, starting at the defaults. The setter
 * replaces it and the reset goes through that setter. RebuildDisplayMetrics copies the current
 * value out, so metrics filled earlier keep their old size until rebuilt.
 */
#include "GenericPlatform/DisplayMetrics.h"

#include "Logging/LogMacros.h"

#include <atomic>
#include <cstdint>

DEFINE_LOG_CATEGORY_STATIC(LogDisplayMetrics, Log, All);

namespace
{
	// Width and height in one word, so that a reader on another thread never sees half a change.
	constexpr uint64 PackSize(int32 Width, int32 Height)
	{
		// Going through uint32 stops a negative height from sign-extending over the width; 1920 x
		// 1080 packs to 0x0000078000000438.
		return (uint64(uint32(Width)) << 32) | uint64(uint32(Height));
	}

	std::atomic<uint64> GHostPrimaryDisplaySize{PackSize(FDisplayMetrics::DefaultPrimaryDisplayWidth, FDisplayMetrics::DefaultPrimaryDisplayHeight)};
}

void FDisplayMetrics::RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics)
{
	const uint64 Packed = GHostPrimaryDisplaySize.load(std::memory_order_acquire);
	OutDisplayMetrics.PrimaryDisplayWidth = int32(uint32(Packed >> 32));
	OutDisplayMetrics.PrimaryDisplayHeight = int32(uint32(Packed));
}

void FDisplayMetrics::SetHostPrimaryDisplaySize(FIntPoint Size)
{
	// One bad side rejects both: 1920 x 0 changes nothing.
	if (Size.X < 1 || Size.Y < 1)
	{
		UE_LOG(LogDisplayMetrics, Warning, TEXT("A primary display of %d x %d pixels is no display; the display stays as it was"), Size.X, Size.Y);
		return;
	}
	GHostPrimaryDisplaySize.store(PackSize(Size.X, Size.Y), std::memory_order_release);
}

void FDisplayMetrics::ResetHostPrimaryDisplaySize()
{
	SetHostPrimaryDisplaySize(FIntPoint(DefaultPrimaryDisplayWidth, DefaultPrimaryDisplayHeight));
}
