// Storage of Dear ImGui's current context for one copy of the plugin library, and its
// redirectable handle. Dear ImGui reads and writes its current context through the handle, so a
// redirected handle makes this copy use the current context of another copy.
#pragma once

#include "Utilities/RedirectableHandle.h"

struct ImGuiContext;

using FImGuiContextSlotHandle = TRedirectableHandle<ImGuiContext*>;

namespace ImGuiContextSlot
{
	// Defined in ImGuiContextSlot.cpp; reached inline because Dear ImGui reads the current context
	// at the start of nearly every call.
	extern FImGuiContextSlotHandle Handle;

	// The handle of this copy of the library. Built at the library's load; if a module named
	// "ImGui" is loaded at that moment, the handle follows that module's handle.
	inline FImGuiContextSlotHandle& GetHandle()
	{
		return Handle;
	}
}
