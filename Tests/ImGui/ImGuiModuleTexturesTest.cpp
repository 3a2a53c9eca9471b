// Texture registration through the module: handles found by name, valid only while the running
// module's texture manager keeps their entry, a used name taking the new texture in its entry (or
// refused with bMakeUnique), and releasing only what a handle still names.
#include "ImGuiModule.h"

#include "ImGuiModuleManager.h"
#include "RHI.h"
#include "TextureIndex.h"
#include "TextureManager.h"

#include "ImGuiSettingsTestHelpers.h"
#include "TextureTestHelpers.h"

namespace
{
	const FName Icon(TEXT("Icon"));
	const FName Minimap(TEXT("Minimap"));

	class ImGuiModuleTexturesTest : public FSlateTextureTest
	{
	protected:
		ImGuiModuleTexturesTest() { Module.StartupModule(); }

		~ImGuiModuleTexturesTest() override
		{
			if (ImGuiModuleManager)
			{
				Module.ShutdownModule();
			}
		}

		// A one-pixel texture of the colour, owned by the test as other modules own theirs.
		static UTexture2D* MakeTexture(const FColor& Color)
		{
			UTexture2D* Texture = UTexture2D::CreateTransient(1, 1, PF_B8G8R8A8);
			Texture->UpdateResource();
			uint8* Pixel = new uint8[4] { Color.B, Color.G, Color.R, Color.A };
			FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, 1, 1);
			Texture->UpdateTextureRegions(0, 1, Region, 4, 4, Pixel,
				[](uint8* Data, const FUpdateTextureRegion2D* Regions) {
					delete[] Data;
					delete Regions;
				});
			return Texture;
		}

		// What the running module paints a handle's commands with.
		static FColor DrawnColour(const FImGuiTextureHandle& Handle)
		{
			return FirstTexel(ImGuiModuleManager->GetTextureManager().GetSlateHandle(Utilities::TextureIndex(Handle.GetTextureId())));
		}

		FTemporaryProject Project;
		FImGuiModule Module;
	};

	using ImGuiModuleTexturesDeathTest = ImGuiModuleTexturesTest;
}

TEST_F(ImGuiModuleTexturesTest, RegisteredTextureIsFoundByNameAndValidWhileTheRunningModuleHoldsIt)
{
	const FImGuiTextureHandle Handle = Module.RegisterTexture(Minimap, MakeTexture(FColor::Red));
	EXPECT_EQ(Handle.GetName(), Minimap);
	const TextureIndex Index = Utilities::TextureIndex(Handle.GetTextureId());
	EXPECT_EQ(ImGuiModuleManager->GetTextureManager().FindTextureIndex(Minimap), Index);
	EXPECT_TRUE(Handle.IsValid()) << "the running module's texture manager has the entry";
	EXPECT_EQ(DrawnColour(Handle), FColor::Red);

	const FImGuiTextureHandle Found = Module.FindTexture(Minimap);
	EXPECT_EQ(Found.GetName(), Minimap);
	EXPECT_EQ(Found.GetTextureId(), Handle.GetTextureId());
	EXPECT_TRUE(Found.IsValid());

	// Once the module is gone no manager holds the entry, whatever the handle says.
	Module.ShutdownModule();
	EXPECT_FALSE(Handle.IsNull());
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(ImGuiModuleTexturesTest, ReleasingTakesOnlyTheEntryTheHandleStillNames)
{
	const FImGuiTextureHandle Handle = Module.RegisterTexture(Minimap, MakeTexture(FColor::Red));
	Module.ReleaseTexture(Handle);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_TRUE(Module.FindTexture(Minimap).IsNull());

	// The freed entry goes to the next new name; the stale handle must not release it.
	const FImGuiTextureHandle Other = Module.RegisterTexture(Icon, MakeTexture(FColor::Blue));
	ASSERT_EQ(Other.GetTextureId(), Handle.GetTextureId()) << "the freed entry was reused";
	Module.ReleaseTexture(Handle);
	EXPECT_TRUE(Other.IsValid());
	EXPECT_EQ(Module.FindTexture(Icon).GetTextureId(), Other.GetTextureId());
	EXPECT_EQ(DrawnColour(Other), FColor::Blue);
}

TEST_F(ImGuiModuleTexturesTest, UsedNameWithoutMakeUniqueTakesTheNewTextureInTheExistingEntry)
{
	const FImGuiTextureHandle First = Module.RegisterTexture(Icon, MakeTexture(FColor::Red));
	const FImGuiTextureHandle Second = Module.RegisterTexture(Icon, MakeTexture(FColor::Green), false);
	EXPECT_EQ(Second.GetName(), Icon);
	EXPECT_EQ(Second.GetTextureId(), First.GetTextureId());
	EXPECT_EQ(DrawnColour(First), FColor::Green) << "the entry's resources were replaced";
	EXPECT_TRUE(First.IsValid()) << "a handle from before the update still names the entry";

	// Leaving bMakeUnique out updates too.
	const FImGuiTextureHandle Third = Module.RegisterTexture(Icon, MakeTexture(FColor::Blue));
	EXPECT_EQ(Third.GetTextureId(), First.GetTextureId());
	EXPECT_EQ(DrawnColour(First), FColor::Blue);
}

TEST_F(ImGuiModuleTexturesTest, UnknownNameGivesTheNullHandleWhichReleasesNothing)
{
	const FImGuiTextureHandle Registered = Module.RegisterTexture(Icon, MakeTexture(FColor::Red), true);
	ASSERT_EQ(Utilities::TextureIndex(Registered.GetTextureId()), 0) << "the entry that a null handle's id could be mistaken for";

	const FImGuiTextureHandle Unknown = Module.FindTexture(Minimap);
	EXPECT_TRUE(Unknown.IsNull());
	EXPECT_FALSE(Unknown.IsValid());
	EXPECT_EQ(Unknown.GetName(), NAME_None);
	EXPECT_EQ(Utilities::TextureIndex(Unknown.GetTextureId()), INDEX_NONE);

	Module.ReleaseTexture(Unknown);
	Module.ReleaseTexture(FImGuiTextureHandle());
	EXPECT_TRUE(Registered.IsValid());
	EXPECT_EQ(DrawnColour(Registered), FColor::Red);
}

TEST_F(ImGuiModuleTexturesTest, NoneNameGivesTheNullHandleEvenWithAReleasedEntry)
{
	EXPECT_TRUE(Module.FindTexture(NAME_None).IsNull());

	// A released entry is kept, unnamed, for the next texture.
	Module.ReleaseTexture(Module.RegisterTexture(Icon, MakeTexture(FColor::Red)));
	const FImGuiTextureHandle None = Module.FindTexture(NAME_None);
	EXPECT_TRUE(None.IsNull());
	EXPECT_EQ(Utilities::TextureIndex(None.GetTextureId()), INDEX_NONE);
}

TEST_F(ImGuiModuleTexturesDeathTest, UsedNameWithMakeUniqueIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	Module.RegisterTexture(Icon, MakeTexture(FColor::Red), true);
	EXPECT_DEATH(Module.RegisterTexture(Icon, MakeTexture(FColor::Green), true),
		"Source/ImGui/Private/ImGuiModule\\.cpp.*"
		"Trying to register a texture with a name 'Icon' that is already used\\. Chose a different name or use "
		"bMakeUnique false, to update existing texture resources\\.");
}
