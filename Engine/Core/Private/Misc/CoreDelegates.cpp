/*
 * Provides the definition of the static multicast delegate OnPostEngineInit.
 */
#include "Misc/CoreDelegates.h"

FSimpleMulticastDelegate FCoreDelegates::OnPostEngineInit;
