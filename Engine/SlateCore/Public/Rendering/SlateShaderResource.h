// The renderer's view of a texture: FSlateShaderResource (what is sampled) and the proxy that
// places a region of it (what a resource handle points to).
#pragma once

#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/Vector2D.h"

namespace ESlateShaderResource
{
	enum Type
	{
		// A texture the renderer owns and samples directly.
		NativeTexture,
		// A texture owned by an engine texture object.
		TextureObject,
		Material,
		PostProcess,
		Invalid,
	};
}

// Anything a renderer can sample: its own textures and the engine's texture resources derive
// from it.
class SLATECORE_API FSlateShaderResource
{
public:
	virtual ~FSlateShaderResource();

	virtual uint32 GetWidth() const = 0;
	virtual uint32 GetHeight() const = 0;
	virtual ESlateShaderResource::Type GetType() const = 0;
};

// Where a brush's pixels are: a resource and the region of it that the brush uses.
class FSlateShaderResourceProxy
{
public:
	FSlateShaderResourceProxy()
		: StartUV(0.0f, 0.0f), SizeUV(1.0f, 1.0f), Resource(nullptr), ActualSize(0, 0)
	{
	}

	FVector2D StartUV;
	FVector2D SizeUV;
	FSlateShaderResource* Resource;
	// Size in pixels of the region.
	FIntPoint ActualSize;
};
