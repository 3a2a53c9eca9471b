// The InputCore module: the key table is ready once the module has started.
#include "InputCoreTypes.h"
#include "Modules/ModuleManager.h"

class FInputCoreModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		EKeys::Initialize();
	}
};

IMPLEMENT_MODULE(FInputCoreModule, InputCore)
