// The platform's miscellaneous services; this platform needs nothing beyond the generic ones.
#pragma once

#include "GenericPlatform/GenericPlatformMisc.h"

using FPlatformMisc = FGenericPlatformMisc;
