// The remote view's log category.
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogImGuiRemote, Log, All)
