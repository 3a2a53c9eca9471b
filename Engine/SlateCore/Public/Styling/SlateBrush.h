// FSlateBrush: how to draw an image: a resource (by name, or an engine object such as a texture),
// its size, how to draw it (image, box, border) with which margins, and a tint.
//
// SlateCore knows resource objects only as UObject pointers; the renderer, which knows the
// engine's texture types, turns a brush into a rendering resource (FSlateRenderer::
// GetResourceHandle) and caches the handle in the brush.
#pragma once

#include "CoreTypes.h"
#include "Layout/Margin.h"
#include "Math/Vector2D.h"
#include "Rendering/SlateResourceHandle.h"
#include "Styling/SlateColor.h"
#include "UObject/NameTypes.h"

class UObject;
class FWidgetStyle;

namespace ESlateBrushDrawType
{
	enum Type : uint8
	{
		// Draws nothing.
		NoDrawType,
		// Nine-slice: corners kept, edges and centre stretched by the margin.
		Box,
		// Only the edges given by the margin; the centre stays empty.
		Border,
		// The whole image, stretched.
		Image,
		RoundedBox,
	};
}

namespace ESlateBrushTileType
{
	enum Type : uint8
	{
		NoTile,
		Horizontal,
		Vertical,
		Both,
	};
}

namespace ESlateBrushMirrorType
{
	enum Type : uint8
	{
		NoMirror,
		Horizontal,
		Vertical,
		Both,
	};
}

namespace ESlateBrushImageType
{
	enum Type : uint8
	{
		NoImage,
		FullColor,
		Linear,
		Vector,
	};
}

namespace SlateBrushDefs
{
	inline constexpr float DefaultImageSize = 32.0f;
}

struct SLATECORE_API FSlateBrush
{
	// A 32 x 32 image brush with no resource.
	FSlateBrush();
	virtual ~FSlateBrush();

	FSlateBrush(const FSlateBrush&) = default;
	FSlateBrush& operator=(const FSlateBrush&) = default;

	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(const FVector2D& InImageSize) { ImageSize = InImageSize; }
	const FMargin& GetMargin() const { return Margin; }
	ESlateBrushDrawType::Type GetDrawType() const { return DrawAs; }
	ESlateBrushTileType::Type GetTiling() const { return Tiling; }
	ESlateBrushMirrorType::Type GetMirroring() const { return Mirroring; }
	ESlateBrushImageType::Type GetImageType() const { return ImageType; }
	FLinearColor GetTint(const FWidgetStyle& InWidgetStyle) const;

	const FName GetResourceName() const { return ResourceName; }
	void SetResourceName(const FName& InResourceName);

	UObject* GetResourceObject() const { return ResourceObject; }
	// The object (an engine texture) the renderer draws this brush from. A different object
	// invalidates the cached rendering handle.
	void SetResourceObject(UObject* InResourceObject);
	bool HasUObject() const { return ResourceObject != nullptr || bHasUObject_DEPRECATED; }

	// Brushes whose resource is made at run time rather than loaded by name.
	bool IsDynamicallyLoaded() const { return bIsDynamicallyLoaded; }

	// The rendering handle, looked up through the running Slate application's renderer when the
	// cached one is not valid; a null handle when there is no renderer.
	const FSlateResourceHandle& GetRenderingResource() const;
	// The handle cached by the last lookup, without looking up.
	const FSlateResourceHandle& GetCachedRenderingResource() const { return ResourceHandle; }

	// Same look: resource, size, draw type, margins, tint and flags.
	bool operator==(const FSlateBrush& Other) const;
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }

	FVector2D ImageSize;
	FMargin Margin;
	FSlateColor TintColor;
	ESlateBrushDrawType::Type DrawAs;
	ESlateBrushTileType::Type Tiling;
	ESlateBrushMirrorType::Type Mirroring;
	ESlateBrushImageType::Type ImageType;
	bool bIsDynamicallyLoaded;
	// Set by old serialised brushes whose object reference was lost; treated as having an object.
	bool bHasUObject_DEPRECATED;

protected:
	FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin,
		ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize,
		const FSlateColor& InTint = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)), UObject* InObjectResource = nullptr,
		bool bInDynamicallyLoaded = false);

	UObject* ResourceObject;
	FName ResourceName;
	mutable FSlateResourceHandle ResourceHandle;
};
