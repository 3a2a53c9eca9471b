// Texture indices and the ImGui texture ids that carry them.
//
// ImGui refers to textures through opaque ImTextureID values in its draw commands. The plugin's
// ids are small integers: indices into the texture manager's table, sign-extended to pointer
// width. So index 0 is a null pointer value and INDEX_NONE the all-ones pointer value; reading an
// id back takes its low 32 bits as a signed integer, so any id round-trips to the index it was
// made from, and an id that names no texture simply gives an index that no slot has.
#pragma once

#include "CoreTypes.h"

#include <imgui.h>

#include <cstdint>

// An index into the texture manager's table; INDEX_NONE for no texture.
using TextureIndex = int32;

namespace Utilities
{
	// The id to give ImGui for a texture index.
	inline ImTextureID TextureIdFromIndex(::TextureIndex Index)
	{
		return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(Index));
	}

	// The texture index that an id carries.
	inline ::TextureIndex TextureIndex(ImTextureID TextureId)
	{
		return static_cast<::TextureIndex>(static_cast<uint32>(reinterpret_cast<uintptr_t>(TextureId)));
	}
}
