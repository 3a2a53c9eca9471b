/*
 * Declares the log category that the module's source files share.
 */
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSlateRenderer, Log, All);
