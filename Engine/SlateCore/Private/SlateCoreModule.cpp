// The SlateCore module: widgets, layout, draw elements and input types. It has nothing to set up;
// registering it lets the module manager report it loaded like every engine module.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, SlateCore)
