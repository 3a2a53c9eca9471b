#include "ImGuiContextSlot.h"

#include "ImGuiModule.h"
#include "Modules/ModuleManager.h"

namespace
{
	ImGuiContext* ContextSlot = nullptr;
}

FImGuiContextSlotHandle ImGuiContextSlot::Handle(&ContextSlot);

namespace
{
	// A copy of the library loaded while a module "ImGui" runs shares that module's current context.
	const bool bFollowsLoadedModule = []
	{
		FImGuiModule* Module = FModuleManager::GetModulePtr<FImGuiModule>(TEXT("ImGui"));
		if (Module && Module->GetContextSlotHandle())
		{
			ImGuiContextSlot::Handle.SetParent(Module->GetContextSlotHandle());
			return true;
		}
		return false;
	}();
}
