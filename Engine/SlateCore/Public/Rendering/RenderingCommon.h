// Types shared by widgets that draw and the renderer that draws for them: the vertex and index
// types of custom geometry, draw effects, and the instance-buffer interface.
#pragma once

#include "CoreTypes.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"

#include <type_traits>

// Slate's index type: 32 bits, so one element may address any number of vertices.
using SlateIndex = uint32;

// Effects applied to a whole draw element.
enum class ESlateDrawEffect : uint8
{
	None = 0,
	// Ignore the texture's alpha (draw it opaque).
	IgnoreTextureAlpha = 1 << 0,
	// Draw greyed out, as for disabled widgets.
	DisabledEffect = 1 << 1,
	NoBlending = 1 << 2,
	PreMultipliedAlpha = 1 << 3,
	NoGamma = 1 << 4,
	InvertAlpha = 1 << 5,
	NoPixelSnapping = 1 << 6,
};

constexpr ESlateDrawEffect operator|(ESlateDrawEffect A, ESlateDrawEffect B)
{
	return static_cast<ESlateDrawEffect>(static_cast<uint8>(A) | static_cast<uint8>(B));
}
constexpr ESlateDrawEffect operator&(ESlateDrawEffect A, ESlateDrawEffect B)
{
	return static_cast<ESlateDrawEffect>(static_cast<uint8>(A) & static_cast<uint8>(B));
}
constexpr ESlateDrawEffect& operator|=(ESlateDrawEffect& A, ESlateDrawEffect B) { return A = A | B; }
constexpr bool EnumHasAnyFlags(ESlateDrawEffect Flags, ESlateDrawEffect Contains)
{
	return (static_cast<uint8>(Flags) & static_cast<uint8>(Contains)) != 0;
}

// One vertex of custom geometry, in window (render) space. A plain aggregate: arrays of them are
// resized without initialisation and filled in place.
struct FSlateVertex
{
	// Texture coordinates: U, V in 0 and 1; 2 and 3 are free for materials (1, 1 by default).
	float TexCoords[4];
	// Texture coordinates for materials that tile in local space.
	FVector2D MaterialTexCoords;
	// Position in window pixels.
	FVector2D Position;
	// Vertex colour (B, G, R, A bytes, sRGB).
	FColor Color;
	// Size of the element in pixels, for shaders that need it.
	uint16 PixelSize[2];
};

static_assert(std::is_trivially_default_constructible_v<FSlateVertex> && std::is_trivially_copyable_v<FSlateVertex>,
	"FSlateVertex must stay a plain aggregate: vertex arrays are filled without initialisation");

// Per-instance data that a renderer may keep on the GPU for instanced custom geometry.
class ISlateUpdatableInstanceBuffer
{
public:
	virtual ~ISlateUpdatableInstanceBuffer() = default;
	virtual uint32 GetNumInstances() const = 0;
};
