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

// Dear ImGui's file functions are the plugin's (ImGuiIniFile.cpp): it would save a layout file by
// emptying it and writing it anew, which a kill or a full disk leaves empty or cut. The handle stays
// the C library's, which Dear ImGui's logging to the terminal relies on.
#define IMGUI_DISABLE_DEFAULT_FILE_FUNCTIONS
#ifdef __cplusplus
#include <cstdio>
#else
#include <stdio.h>
#endif
typedef FILE* ImFileHandle;
IMGUI_API ImFileHandle ImFileOpen(const char* filename, const char* mode);
IMGUI_API bool ImFileClose(ImFileHandle file);
IMGUI_API unsigned long long ImFileGetSize(ImFileHandle file);
IMGUI_API unsigned long long ImFileRead(void* data, unsigned long long size, unsigned long long count, ImFileHandle file);
IMGUI_API unsigned long long ImFileWrite(const void* data, unsigned long long size, unsigned long long count, ImFileHandle file);

#ifdef __cplusplus
#include "ImGuiContextSlot.h"
#define GImGui (*ImGuiContextSlot::GetHandle().Get())

// Dear ImGui's own assertions are the engine's, compiled into every build: a broken contract of the
// library stops the process as one of the plugin's does, with the expression, the sentence that
// Dear ImGui writes into it (IM_ASSERT(x && "Need a positive DeltaTime!")) and its source file
// and line. What can really happen in a running engine is kept from reaching one: see the context
// proxy's frame start and the input state.
#include "Misc/AssertionMacros.h"

namespace ImGuiAssert
{
	// The quoted sentence of an assertion's expression text, or the whole text without one. Runs
	// only when an assertion fails, just before the process stops.
	inline const char* MessageOf(const char* Expression)
	{
		static char Message[256];
		const char* Start = Expression;
		while (*Start && *Start != '"')
		{
			++Start;
		}
		if (!*Start)
		{
			return Expression;
		}
		++Start;
		unsigned Length = 0;
		while (Start[Length] && Start[Length] != '"' && Length + 1 < sizeof(Message))
		{
			Message[Length] = Start[Length];
			++Length;
		}
		Message[Length] = 0;
		return Message;
	}
}

#define IM_ASSERT(_EXPR) checkf((_EXPR), TEXT("Dear ImGui: %hs"), ImGuiAssert::MessageOf(#_EXPR))
#endif
