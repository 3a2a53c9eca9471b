// Every operation is defined here, not inline, so that other modules run the plugin's own copy.
#include "ImGuiTextureHandle.h"

#include "TextureIndex.h"
#include "TextureManager.h"

namespace
{
	// Name and id must be null together or not at all: NAME_None with index 3 stops here, as does
	// a real name with INDEX_NONE. IsNull relies on this when it tests the name alone.
	void CheckNullMatches(const FName& Name, ImTextureID TextureId)
	{
		const TextureIndex Index = Utilities::TextureIndex(TextureId);
		checkf((Index == INDEX_NONE) == (Name == NAME_None),
			TEXT("Mismatch between Name and TextureId parameters, with only one indicating a null handle. Name = '%s', TextureIndex(TextureId) = %d"),
			*Name.ToString(), Index);
	}
}

FImGuiTextureHandle::FImGuiTextureHandle()
	: FImGuiTextureHandle(NAME_None, Utilities::TextureIdFromIndex(INDEX_NONE))
{
}

FImGuiTextureHandle::FImGuiTextureHandle(const FName& InName, ImTextureID InTextureId)
	: Name(InName)
	, TextureId(InTextureId)
{
	CheckNullMatches(Name, TextureId);
}

FImGuiTextureHandle::FImGuiTextureHandle(const FImGuiTextureHandle& Other) = default;
FImGuiTextureHandle::FImGuiTextureHandle(FImGuiTextureHandle&& Other) = default;
FImGuiTextureHandle& FImGuiTextureHandle::operator=(const FImGuiTextureHandle& Other) = default;
FImGuiTextureHandle& FImGuiTextureHandle::operator=(FImGuiTextureHandle&& Other) = default;

bool FImGuiTextureHandle::IsNull() const
{
	return Name == NAME_None;
}

bool FImGuiTextureHandle::IsValid() const
{
	return !IsNull() && HasValidEntry();
}

const FName& FImGuiTextureHandle::GetName() const
{
	return Name;
}

ImTextureID FImGuiTextureHandle::GetTextureId() const
{
	return TextureId;
}

// The pointer value says nothing about nullness: a null handle converts to the all-ones pointer,
// while a handle to index 0 converts to nullptr.
FImGuiTextureHandle::operator void*() const
{
	return TextureId;
}

// Slots are reused, so the index alone proves nothing: once slot 3 passes from A to B, a handle to
// A fails the name comparison.
bool FImGuiTextureHandle::HasValidEntry() const
{
	const TextureIndex Index = Utilities::TextureIndex(TextureId);
	const FTextureManager* TextureManager = ImGuiModuleTextures::GetTextureManager();
	// Without a texture manager the entry counts as invalid.
	return Index != INDEX_NONE && TextureManager && TextureManager->GetTextureNameAt(Index) == Name;
}
