#include "TextureManager.h"

#include "Brushes/SlateNoResource.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/UnrealMemory.h"
#include "ImGuiModule.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"
#include "Rendering/SlateRenderer.h"
#include "Templates/Casts.h"

namespace
{
	// The renderer behind the running Slate application, or null while there is none.
	FSlateRenderer* GetSlateRenderer()
	{
		return FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetRenderer() : nullptr;
	}

	FSlateResourceHandle FetchHandle(const FSlateBrush& Brush)
	{
		FSlateRenderer* Renderer = GetSlateRenderer();
		return Renderer ? Renderer->GetResourceHandle(Brush) : FSlateResourceHandle();
	}

	FSlateBrush EmptyBrush()
	{
		return FSlateNoResource(FVector2D(0.0f, 0.0f));
	}

	FTextureManager* ModuleTextureManager = nullptr;
	FImGuiTextureManagerHandle ModuleTextureManagerHandle(&ModuleTextureManager);
}

//--------------------------------------------------------------------------------------------------
// FTextureSlot
//--------------------------------------------------------------------------------------------------

FTextureSlot::FTextureSlot()
	: Brush(EmptyBrush())
{
}

FTextureSlot::FTextureSlot(const FName& InName, UTexture2D* InTexture, bool bInOwned)
	: Name(InName)
{
	checkf(InTexture, TEXT("Null texture."));

	if (bInOwned)
	{
		OwnedTexture = InTexture;
		InTexture->AddToRoot();
	}

	Brush.SetResourceObject(InTexture);
	CachedHandle = FetchHandle(Brush);
}

FTextureSlot::~FTextureSlot()
{
	ResetSlot(true);
}

FTextureSlot::FTextureSlot(FTextureSlot&& Other)
	: Name(Other.Name)
	, CachedHandle(Other.CachedHandle)
	, OwnedTexture(Other.OwnedTexture)
	, Brush(Other.Brush)
{
	Other.ResetSlot(false);
}

FTextureSlot& FTextureSlot::operator=(FTextureSlot&& Other)
{
	if (this != &Other)
	{
		ResetSlot(true);

		Name = Other.Name;
		OwnedTexture = Other.OwnedTexture;
		Brush = Other.Brush;
		CachedHandle = Other.CachedHandle;

		Other.ResetSlot(false);
	}
	return *this;
}

void FTextureSlot::ResetSlot(bool bReleaseResources)
{
	if (bReleaseResources)
	{
		// After Slate shut down its renderer has no resources left to drop.
		if (Brush.HasUObject())
		{
			if (FSlateRenderer* Renderer = GetSlateRenderer())
			{
				Renderer->ReleaseDynamicResource(Brush);
			}
		}

		if (UObject* Texture = OwnedTexture.Get())
		{
			Texture->RemoveFromRoot();
		}
	}

	Name = NAME_None;
	OwnedTexture.Reset();
	Brush = EmptyBrush();
	CachedHandle = FSlateResourceHandle();
}

const FSlateResourceHandle& FTextureSlot::GetCachedHandle() const
{
	if (!CachedHandle.IsValid() && Brush.GetResourceObject())
	{
		CachedHandle = FetchHandle(Brush);
	}
	return CachedHandle;
}

//--------------------------------------------------------------------------------------------------
// FTextureManager
//--------------------------------------------------------------------------------------------------

void FTextureManager::InitializeFallbackTexture(const FColor& Color)
{
	FillSolidTexture(NAME_None, 2, 2, Color);
}

TextureIndex FTextureManager::CreateTextureFromData(const FName& Name, int32 Width, int32 Height, uint32 SrcBpp,
	uint8* SrcData, TFunction<void(uint8*)> SrcDataCleanup)
{
	checkf(Name != NAME_None, TEXT("Trying to create a texture with a name 'NAME_None' is not allowed."));

	return CreateTransientTexture(Name, Width, Height, SrcBpp, SrcData, MoveTemp(SrcDataCleanup));
}

TextureIndex FTextureManager::CreateSolidTexture(const FName& Name, int32 Width, int32 Height, const FColor& Color)
{
	checkf(Name != NAME_None, TEXT("Trying to create a texture with a name 'NAME_None' is not allowed."));

	return FillSolidTexture(Name, Width, Height, Color);
}

TextureIndex FTextureManager::RegisterExternalTexture(const FName& Name, UTexture2D* Texture)
{
	checkf(Name != NAME_None, TEXT("Trying to create texture resources with a name 'NAME_None' is not allowed."));
	checkf(Texture, TEXT("Null Texture."));

	return StoreInSlot(Name, Texture, false);
}

void FTextureManager::ReleaseTextureSlot(TextureIndex Index)
{
	checkf(IsInRange(Index), TEXT("Invalid texture index %d. Texture resources array has %d entries total."), Index, Slots.Num());

	Slots[Index] = FTextureSlot();
}

TextureIndex FTextureManager::FindTextureIndex(const FName& Name) const
{
	return Slots.IndexOfByPredicate([&Name](const FTextureSlot& Slot) { return Slot.Name == Name; });
}

FName FTextureManager::GetTextureNameAt(TextureIndex Index) const
{
	return IsInRange(Index) ? Slots[Index].Name : FName(NAME_None);
}

const FSlateResourceHandle& FTextureManager::GetSlateHandle(TextureIndex Index) const
{
	// Compared unsigned, a negative index is out of range as well.
	if (static_cast<uint32>(Index) < static_cast<uint32>(Slots.Num()) && Slots[Index].Name != NAME_None)
	{
		return Slots[Index].GetCachedHandle();
	}
	return FallbackSlot.GetCachedHandle();
}

void FTextureManager::ForEachTexture(TFunctionRef<void(TextureIndex Index, const UTexture2D& Texture)> Visitor) const
{
	for (TextureIndex Index = 0; Index < Slots.Num(); ++Index)
	{
		const UTexture2D* Texture = Slots[Index].Name != NAME_None ? Cast<UTexture2D>(Slots[Index].Brush.GetResourceObject()) : nullptr;
		if (Texture)
		{
			Visitor(Index, *Texture);
		}
	}
}

TextureIndex FTextureManager::CreateTransientTexture(const FName& Name, int32 Width, int32 Height, uint32 SrcBpp,
	uint8* SrcData, TFunction<void(uint8*)> SrcDataCleanup)
{
	// The engine names the object; the slot name is ours alone.
	UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8, NAME_None);
	if (Texture)
	{
		Texture->UpdateResource();

		// The region is read on the rendering thread together with the pixels, so it lives until
		// the upload's cleanup.
		FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, uint32(Width), uint32(Height));
		Texture->UpdateTextureRegions(0, 1, Region, uint32(Width) * SrcBpp, SrcBpp, SrcData,
			[SrcDataCleanup = MoveTemp(SrcDataCleanup)](uint8* Data, const FUpdateTextureRegion2D* Regions)
			{
				SrcDataCleanup(Data);
				delete Regions;
			});
	}
	else
	{
		// The engine refused the size and logged why. Nothing will read the pixels: they are the
		// caller's again now, and the slot below stops on the missing texture.
		SrcDataCleanup(SrcData);
	}

	if (Name == NAME_None)
	{
		FallbackSlot = FTextureSlot(Name, Texture, true);
		return INDEX_NONE;
	}
	return StoreInSlot(Name, Texture, true);
}

TextureIndex FTextureManager::FillSolidTexture(const FName& Name, int32 Width, int32 Height, const FColor& Color)
{
	const int32 PixelCount = FMath::Max(Width, 0) * FMath::Max(Height, 0);
	uint32* Pixels = static_cast<uint32*>(FMemory::Malloc(SIZE_T(PixelCount) * sizeof(uint32)));
	// The colour's word is its bytes in B8G8R8A8 order.
	const uint32 Pixel = Color.DWColor();
	if (Pixel == 0)
	{
		FMemory::Memzero(Pixels, SIZE_T(PixelCount) * sizeof(uint32));
	}
	else
	{
		for (int32 Index = 0; Index < PixelCount; ++Index)
		{
			Pixels[Index] = Pixel;
		}
	}

	return CreateTransientTexture(Name, Width, Height, sizeof(uint32), reinterpret_cast<uint8*>(Pixels),
		[](uint8* Data) { FMemory::Free(Data); });
}

TextureIndex FTextureManager::StoreInSlot(const FName& Name, UTexture2D* Texture, bool bOwned)
{
	// A texture of a name already used replaces that one in its slot; otherwise the first free
	// slot is taken, and only when there is none does the table grow.
	TextureIndex Index = FindTextureIndex(Name);
	if (Index == INDEX_NONE)
	{
		Index = FindTextureIndex(NAME_None);
	}

	if (Index != INDEX_NONE)
	{
		Slots[Index] = FTextureSlot(Name, Texture, bOwned);
		return Index;
	}
	return Slots.Emplace(Name, Texture, bOwned);
}

//--------------------------------------------------------------------------------------------------
// ImGuiModuleTextures
//--------------------------------------------------------------------------------------------------

namespace ImGuiModuleTextures
{
	FTextureManager* GetTextureManager()
	{
		// The handle has its target once the library's statics are initialised.
		FTextureManager* const* Slot = ModuleTextureManagerHandle.Get();
		if (Slot && *Slot)
		{
			return *Slot;
		}

		// This copy's module is not started, or the copy it followed went: a newer copy may run. The
		// old copy's reload listener redirects the handle too, but other listeners of the same load
		// (a game module registering its textures again) may run before it.
		FImGuiModule* RunningModule = FModuleManager::GetModulePtr<FImGuiModule>(TEXT("ImGui"));
		FImGuiTextureManagerHandle* RunningHandle = RunningModule ? RunningModule->GetTextureManagerHandle() : nullptr;
		if (!RunningHandle || RunningHandle == &ModuleTextureManagerHandle || RunningHandle == ModuleTextureManagerHandle.GetParent())
		{
			return nullptr;
		}
		ModuleTextureManagerHandle.SetParent(RunningHandle);
		return *ModuleTextureManagerHandle.Get();
	}

	void SetTextureManager(FTextureManager* TextureManager)
	{
		ModuleTextureManager = TextureManager;
	}

	FImGuiTextureManagerHandle& GetHandle()
	{
		return ModuleTextureManagerHandle;
	}
}
