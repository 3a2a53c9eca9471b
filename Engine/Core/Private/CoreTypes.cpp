// Core is a shared library of its own; this unit gives it something to link while the rest grows.
#include "CoreTypes.h"
