// The Core headers that nearly every file of an engine module needs.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/Function.h"
#include "Delegates/Delegate.h"
