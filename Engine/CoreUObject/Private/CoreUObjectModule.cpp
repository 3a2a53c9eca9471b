// The module object of the object system.
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

class FCoreUObjectModule : public FDefaultModuleImpl
{
public:
	void StartupModule() override
	{
		// The engine libraries linked into the program registered their types while loading.
		ProcessNewlyLoadedUObjects();
	}
	bool SupportsDynamicReloading() override { return false; }
};

IMPLEMENT_MODULE(FCoreUObjectModule, CoreUObject)
