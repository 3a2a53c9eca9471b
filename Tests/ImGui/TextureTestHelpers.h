// What the texture tests share: a Slate application with the SDL renderer behind it (textures get
// their handles from it), reading the pixels a handle draws, and the textures in the root set.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "Rendering/SlateShaderResource.h"
#include "Rendering/SlateTextureResource.h"
#include "RenderingThread.h"
#include "SlateSDLRenderer.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

inline void PrintTo(const FColor& Color, std::ostream* Out)
{
	*Out << "(R=" << int(Color.R) << " G=" << int(Color.G) << " B=" << int(Color.B) << " A=" << int(Color.A) << ")";
}

class FSlateTextureTest : public ::testing::Test
{
protected:
	FSlateTextureTest()
	{
		Renderer = MakeShared<FSlateSDLRenderer>();
		FSlateApplication::Create(Renderer);
	}

	~FSlateTextureTest() override
	{
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Shutdown();
		}
	}

	// The B8G8R8A8 bytes that the renderer draws for the handle, as the texture holds them once
	// every render command ran. Empty for a handle without a texture.
	static std::vector<uint8> ReadHandlePixels(const FSlateResourceHandle& Handle)
	{
		FlushRenderingCommands();
		std::vector<uint8> Bytes;
		const FSlateShaderResourceProxy* Proxy = Handle.GetResourceProxy();
		if (Proxy && Proxy->Resource && Proxy->Resource->GetType() == ESlateShaderResource::TextureObject)
		{
			static_cast<const FSlateTextureResource*>(Proxy->Resource)->ReadPixels(
				[&Bytes](const uint8* Pixels, uint32 Width, uint32 Height, uint32 Pitch)
				{
					for (uint32 Row = 0; Row < Height; ++Row)
					{
						Bytes.insert(Bytes.end(), Pixels + Row * Pitch, Pixels + Row * Pitch + Width * 4);
					}
				});
		}
		return Bytes;
	}

	// The colour of the first texel the handle draws, or transparent black without one.
	static FColor FirstTexel(const FSlateResourceHandle& Handle)
	{
		const std::vector<uint8> Bytes = ReadHandlePixels(Handle);
		return Bytes.size() >= 4 ? FColor(Bytes[2], Bytes[1], Bytes[0], Bytes[3]) : FColor(0, 0, 0, 0);
	}

	static std::set<UTexture2D*> RootedTextures()
	{
		std::set<UTexture2D*> Rooted;
		for (TObjectIterator<UTexture2D> It; It; ++It)
		{
			if (It->IsRooted())
			{
				Rooted.insert(*It);
			}
		}
		return Rooted;
	}

	// The one texture rooted now that was not in Before (null unless there is exactly one).
	static UTexture2D* NewlyRooted(const std::set<UTexture2D*>& Before)
	{
		UTexture2D* Found = nullptr;
		int32 Count = 0;
		for (UTexture2D* Texture : RootedTextures())
		{
			if (!Before.count(Texture))
			{
				Found = Texture;
				++Count;
			}
		}
		return Count == 1 ? Found : nullptr;
	}

	TSharedPtr<FSlateSDLRenderer> Renderer;
};
