// Every host this program starts, in process or as a process, rasterises on one thread by default.
#include "OneRasterThread.h"
