// Defined here, not inline, so that other modules run the plugin's own copy.
#include "ImGuiFontHandle.h"

#include "ImGuiModule.h"

#include "Modules/ModuleManager.h"

ImFont* FImGuiFontHandle::Get() const
{
	// The module of the copy of the library that runs now, also after a reload.
	FImGuiModule* Module = IsNull() ? nullptr : FModuleManager::GetModulePtr<FImGuiModule>(TEXT("ImGui"));
	return Module ? Module->GetFont(*this) : nullptr;
}
