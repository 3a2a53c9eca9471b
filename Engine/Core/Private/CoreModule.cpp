// Core is a module like any other engine module: it can be loaded and asked for by name.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, Core)
