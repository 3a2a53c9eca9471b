// FImGuiFontHandle: how code outside the plugin holds one of the fonts of the plugin's settings.
//
// A handle is a font's name (the font entry's name, else its file's base name). The fonts are built
// again at every DPI change, at every change of the font settings and with every reload of the
// plugin, so a handle holds no font: Get asks the running plugin for the current one at every call,
// which is what ImGui::PushFont takes. While the font does not exist (the module is not started, or
// the entry was removed or skipped) Get gives null, for which PushFont uses the default font:
//
//   FImGuiModule& Module = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
//   static const FImGuiFontHandle Heading = Module.FindFont(TEXT("Heading"));
//   ImGui::PushFont(Heading.Get());
//   ImGui::TextUnformatted("Inventory");
//   ImGui::PopFont();
#pragma once

#include "CoreMinimal.h"

struct ImFont;

class FImGuiFontHandle
{
public:
	// A null handle.
	FImGuiFontHandle() = default;
	explicit FImGuiFontHandle(const FName& InName)
		: Name(InName)
	{
	}

	// Made without a font name.
	bool IsNull() const { return Name == NAME_None; }
	const FName& GetName() const { return Name; }

	// The font of this name in the running plugin's atlas now, or null.
	IMGUI_API ImFont* Get() const;
	// Whether the running plugin has the font now.
	bool IsValid() const { return Get() != nullptr; }

private:
	FName Name;
};
