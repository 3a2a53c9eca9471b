// Delegates: single-cast TDelegate, multicast TMulticastDelegate, the DECLARE_ macros that name
// them, FDelegateHandle, and the two parameterless types everything uses.
#pragma once

#include "Delegates/DelegateCombinations.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/MulticastDelegate.h"
#include "Delegates/SingleCastDelegate.h"

DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
