// The command list that render commands receive. Resources here keep their data in memory and the
// renderer reads them directly, so the list carries no recorded work: it marks code that may only
// run on the rendering thread.
#pragma once

#include "CoreTypes.h"

class ENGINE_API FRHICommandListImmediate
{
public:
	// The one immediate list, owned by the rendering thread (or by the game thread while rendering
	// runs inline).
	static FRHICommandListImmediate& Get();

private:
	FRHICommandListImmediate() = default;
};
