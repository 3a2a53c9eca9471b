// Dear ImGui build configuration of the plugin (IMGUI_USER_CONFIG).
//
// Dear ImGui keeps its current context in a global. The plugin's build has no such global: the
// current context lives in the context slot of this copy of the library, reached through its
// redirectable handle, so that after a reload every copy of the library shares one current context.
#pragma once

#ifndef IMGUI_API
#define IMGUI_API __attribute__((visibility("default")))
#endif

// The plugin never uses the functions that later releases remove.
#define IMGUI_DISABLE_OBSOLETE_FUNCTIONS

#ifdef __cplusplus
#include "ImGuiContextSlot.h"
#define GImGui (*ImGuiContextSlot::GetHandle().Get())
#endif
