// The UnrealEd module: the editor engine and the editor's commands. Starting it registers the
// play-world commands and their global command list; the editor engine itself is made by the host.
#include "Kismet2/DebuggerCommands.h"
#include "Modules/ModuleManager.h"

class FUnrealEdModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		FPlayWorldCommands::Register();
		FPlayWorldCommands::BindGlobalPlayWorldCommands();
	}

	virtual void ShutdownModule() override
	{
		FPlayWorldCommands::UnbindGlobalPlayWorldCommands();
		FPlayWorldCommands::Unregister();
	}
};

IMPLEMENT_MODULE(FUnrealEdModule, UnrealEd)
