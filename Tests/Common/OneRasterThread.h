// Hosts started by a test program rasterise on one thread unless the test asks for more: ctest runs
// many test programs at once, and a host takes the machine's cores up to 8 by default. Included by
// one source file of each program that starts hosts, in its process or as processes of their own.
#pragma once

#include <cstdlib>

namespace OneRasterThread
{
	// Does not replace a value the person running the tests gave.
	inline const bool bSet = ::setenv("TARNWICK_RASTER_THREADS", "1", 0) == 0;
}
