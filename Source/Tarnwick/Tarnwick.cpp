// The module object of the game module and the build target name of the project.
#include "Tarnwick.h"

#include "HAL/PlatformMisc.h"
#include "Modules/ModuleManager.h"

namespace
{
	// The game runs as the build target "TarnwickEditor". A modular build has no executable of its
	// own to say so, so the primary game module states it as soon as its library is mapped, before
	// any module starts and before anything asks.
	struct FTargetNameRegistration
	{
		FTargetNameRegistration()
		{
			FPlatformMisc::SetUBTTargetName(TEXT("TarnwickEditor"));
		}
	};

	FTargetNameRegistration GTargetNameRegistration;
}

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Tarnwick, "Tarnwick");
