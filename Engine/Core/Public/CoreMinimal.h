// The Core headers that nearly every file of an engine module needs.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/TypeHash.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/Array.h"
#include "Templates/Tuple.h"
#include "Containers/Set.h"
#include "Containers/Map.h"
#include "Misc/Optional.h"
#include "Templates/UniquePtr.h"
