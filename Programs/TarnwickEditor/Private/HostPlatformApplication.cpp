#include "HostPlatformApplication.h"

bool FHostPlatformApplication::IsGamepadAttached() const
{
	return ScriptedControllers != 0 || GenericApplication::IsGamepadAttached();
}

void FHostPlatformApplication::SetControllerConnected(int32 ControllerId, bool bConnected)
{
	if (ControllerId < 0 || ControllerId >= MaxControllers)
	{
		return;
	}
	const uint32 Bit = 1u << ControllerId;
	ScriptedControllers = bConnected ? (ScriptedControllers | Bit) : (ScriptedControllers & ~Bit);
}

bool FHostPlatformApplication::IsControllerConnected(int32 ControllerId) const
{
	return ControllerId >= 0 && ControllerId < MaxControllers && (ScriptedControllers & (1u << ControllerId)) != 0;
}

void FHostPlatformApplication::SetDesktopSize(FIntPoint Size)
{
	FDisplayMetrics Before;
	FDisplayMetrics::RebuildDisplayMetrics(Before);
	FDisplayMetrics::SetHostPrimaryDisplaySize(Size);
	FDisplayMetrics After;
	FDisplayMetrics::RebuildDisplayMetrics(After);
	if (After.PrimaryDisplayWidth != Before.PrimaryDisplayWidth || After.PrimaryDisplayHeight != Before.PrimaryDisplayHeight)
	{
		BroadcastDisplayMetricsChanged(After);
	}
}
