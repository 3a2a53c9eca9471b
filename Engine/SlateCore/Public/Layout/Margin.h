// Slate's padding and border type; it lives in Core.
#pragma once

#include "Math/Margin.h"
