// Platform services that have no better home, in their platform-independent form.
#pragma once

#include "CoreTypes.h"

struct CORE_API FGenericPlatformMisc
{
	// The name of the build target this process runs as (e.g. "TarnwickEditor"). Game modules
	// register it when their library loads; it is empty until then.
	static void SetUBTTargetName(const TCHAR* InTargetName);
	static const TCHAR* GetUBTTargetName();
};
