/*
 * Describes how an image or box is drawn and finds its rendering resource on demand. The handle is
 * a cache: changing the resource name or object through the setters clears it, and
 * GetRenderingResource asks the renderer again at the next use.
 */
#include "Styling/SlateBrush.h"

#include "Application/SlateApplicationBase.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"

FSlateBrush::FSlateBrush()
	: ImageSize(SlateBrushDefs::DefaultImageSize, SlateBrushDefs::DefaultImageSize), Margin(0.0f), TintColor(),
	  DrawAs(ESlateBrushDrawType::Image), Tiling(ESlateBrushTileType::NoTile), Mirroring(ESlateBrushMirrorType::NoMirror),
	  ImageType(ESlateBrushImageType::NoImage), bIsDynamicallyLoaded(false), bHasUObject_DEPRECATED(false),
	  ResourceObject(nullptr), ResourceName(), ResourceHandle()
{
}

// Mirroring is not a parameter; a brush built here starts unmirrored.
FSlateBrush::FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin,
	ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize,
	const FSlateColor& InTint, UObject* InObjectResource, bool bInDynamicallyLoaded)
	: ImageSize(InImageSize), Margin(InMargin), TintColor(InTint), DrawAs(InDrawType), Tiling(InTiling),
	  Mirroring(ESlateBrushMirrorType::NoMirror), ImageType(InImageType), bIsDynamicallyLoaded(bInDynamicallyLoaded),
	  bHasUObject_DEPRECATED(false), ResourceObject(InObjectResource), ResourceName(InResourceName), ResourceHandle()
{
}

FSlateBrush::~FSlateBrush() = default;

// Multiplies channel by channel, so a brush alpha of 0.5 under a style alpha of 0.5 gives 0.25.
FLinearColor FSlateBrush::GetTint(const FWidgetStyle& InWidgetStyle) const
{
	return TintColor.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
}

void FSlateBrush::SetResourceName(const FName& InResourceName)
{
	// Setting the same name again keeps the handle and saves a new lookup.
	if (ResourceName != InResourceName)
	{
		ResourceName = InResourceName;
		ResourceHandle = FSlateResourceHandle();
	}
}

void FSlateBrush::SetResourceObject(UObject* InResourceObject)
{
	if (ResourceObject != InResourceObject)
	{
		ResourceObject = InResourceObject;
		// The old handle belongs to the old object.
		ResourceHandle = FSlateResourceHandle();
	}
}

// Before the application exists, or while it has no renderer, this returns the invalid handle and
// stores nothing, so a later call tries again. A valid handle is returned without asking the
// renderer.
const FSlateResourceHandle& FSlateBrush::GetRenderingResource() const
{
	if (!ResourceHandle.IsValid() && FSlateApplicationBase::IsInitialized())
	{
		if (FSlateRenderer* Renderer = FSlateApplicationBase::Get().GetRenderer())
		{
			ResourceHandle = Renderer->GetResourceHandle(*this);
		}
	}
	return ResourceHandle;
}

// ResourceHandle is left out because it is derived from the other fields: a brush that has been
// drawn still equals an identical one that has not.
bool FSlateBrush::operator==(const FSlateBrush& Other) const
{
	return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && DrawAs == Other.DrawAs
		&& Tiling == Other.Tiling && Mirroring == Other.Mirroring && ImageType == Other.ImageType
		&& ResourceObject == Other.ResourceObject && ResourceName == Other.ResourceName
		&& bIsDynamicallyLoaded == Other.bIsDynamicallyLoaded && bHasUObject_DEPRECATED == Other.bHasUObject_DEPRECATED;
}
