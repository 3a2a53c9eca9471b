// FPaintArgs lives in "Types/PaintArgs.h"; this name is kept for code that looks for it here.
#pragma once

#include "Types/PaintArgs.h"
