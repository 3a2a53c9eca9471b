// The EditorStyle module: the editor's styles are ready as soon as the library is loaded.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, EditorStyle)
