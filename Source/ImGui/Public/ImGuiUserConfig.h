// Dear ImGui's build configuration (IMGUI_USER_CONFIG), the same for the plugin, which builds
// Dear ImGui, and for every module that includes <imgui.h>: the plugin's library target gives it to
// all of them. Dear ImGui requires one configuration everywhere its headers are used, because some
// settings change its structures and which functions exist.
//
// What every module gets:
//   - IMGUI_API: the exported API of the plugin's library;
//   - IMGUI_DISABLE_OBSOLETE_FUNCTIONS: the functions and names that later releases remove are not
//     declared (the plugin's library does not build them), and calls that would quietly reach a
//     newer overload with a changed meaning (the 'float power' of the drag and slider functions,
//     now ImGuiSliderFlags) do not compile;
//   - IMGUI_DISABLE_DEFAULT_FILE_FUNCTIONS: Dear ImGui's file functions are the plugin's;
//   - IM_ASSERT: Dear ImGui's assertions are the engine's fatal assertions, in every build;
//   - IMGUI_ENABLE_TEST_ENGINE: Dear ImGui reports every item it submits to the plugin's hooks
//     (ImGuiItemTable.cpp), which scripted input finds widgets by; it changes the context's
//     structure, so every module must see it. The hooks run only while a run asks for items.
//
// Inside the plugin's library only (IMGUI_PLUGIN_LIBRARY): Dear ImGui keeps its current context in
// a global; the plugin's build has no such global. The current context lives in the context slot of
// this copy of the library, reached through its redirectable handle, so that after a reload every
// copy of the library shares one current context. Other modules reach the current context through
// ImGui::GetCurrentContext() and ImGui::SetCurrentContext().
#pragma once

#ifndef IMGUI_API
#define IMGUI_API __attribute__((visibility("default")))
#endif

#define IMGUI_DISABLE_OBSOLETE_FUNCTIONS
#define IMGUI_ENABLE_TEST_ENGINE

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
#if IMGUI_PLUGIN_LIBRARY
#include "ImGuiContextSlot.h"
#define GImGui (*ImGuiContextSlot::GetHandle().Get())
#endif

// Dear ImGui 1.78 replaced the last argument of these functions, 'float power', by ImGuiSliderFlags
// flags. With the old overloads gone, a float there would convert to flags and compile: these
// declarations catch such a call at compile time. Pass ImGuiSliderFlags_Logarithmic for a curve.
namespace ImGui
{
	bool DragScalar(const char* label, int data_type, void* p_data, float v_speed, const void* p_min, const void* p_max, const char* format, float power) = delete;
	bool DragScalarN(const char* label, int data_type, void* p_data, int components, float v_speed, const void* p_min, const void* p_max, const char* format, float power) = delete;
	bool DragFloat(const char* label, float* v, float v_speed, float v_min, float v_max, const char* format, float power) = delete;
	bool DragFloat2(const char* label, float v[2], float v_speed, float v_min, float v_max, const char* format, float power) = delete;
	bool DragFloat3(const char* label, float v[3], float v_speed, float v_min, float v_max, const char* format, float power) = delete;
	bool DragFloat4(const char* label, float v[4], float v_speed, float v_min, float v_max, const char* format, float power) = delete;
	bool SliderScalar(const char* label, int data_type, void* p_data, const void* p_min, const void* p_max, const char* format, float power) = delete;
	bool SliderScalarN(const char* label, int data_type, void* p_data, int components, const void* p_min, const void* p_max, const char* format, float power) = delete;
	bool SliderFloat(const char* label, float* v, float v_min, float v_max, const char* format, float power) = delete;
	bool SliderFloat2(const char* label, float v[2], float v_min, float v_max, const char* format, float power) = delete;
	bool SliderFloat3(const char* label, float v[3], float v_min, float v_max, const char* format, float power) = delete;
	bool SliderFloat4(const char* label, float v[4], float v_min, float v_max, const char* format, float power) = delete;
}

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
