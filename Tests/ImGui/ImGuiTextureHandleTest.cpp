// Texture ids and the public texture handle: ids carry indices, handles are null or name a texture,
// and a handle is valid only while the running module's texture manager still has its entry.
#include "TextureTestHelpers.h"

#include "ImGuiTextureHandle.h"
#include "TextureIndex.h"
#include "TextureManager.h"

#include <cstdint>

TEST(TextureIds, CarryTheIndexSignExtendedAndGiveBackItsLow32Bits)
{
	struct FCase
	{
		TextureIndex Index;
		uintptr_t Bits;
	};
	// A negative index fills the upper half of the id with ones: on a 64-bit platform -2 becomes
	// 0xFFFFFFFFFFFFFFFE. The largest index, 0x7FFFFFFF, has its sign bit clear, so its upper half
	// stays zero.
	const FCase Cases[] = {
		{0, 0},
		{1, 1},
		{12345, 12345},
		{INDEX_NONE, ~uintptr_t(0)},
		{-2, ~uintptr_t(1)},
		{0x7FFFFFFF, 0x7FFFFFFF},
	};
	for (const FCase& Case : Cases)
	{
		const ImTextureID Id = Utilities::TextureIdFromIndex(Case.Index);
		EXPECT_EQ(reinterpret_cast<uintptr_t>(Id), Case.Bits) << "index " << Case.Index;
		EXPECT_EQ(Utilities::TextureIndex(Id), Case.Index) << "index " << Case.Index;
	}
	// Ids that no index made: only the low half counts.
	EXPECT_EQ(Utilities::TextureIndex(reinterpret_cast<ImTextureID>(uintptr_t(0xABCD00000005ull))), 5);
	// The low 32 bits are read as a signed number, so this id gives -2 although the id made from
	// -2 has its upper half set too on a 64-bit platform.
	EXPECT_EQ(Utilities::TextureIndex(reinterpret_cast<ImTextureID>(uintptr_t(0x00000000FFFFFFFEull))), -2);
}

TEST(ImGuiTextureHandle, DefaultHandleIsNullWithTheAllOnesId)
{
	const FImGuiTextureHandle Handle;
	EXPECT_TRUE(Handle.IsNull());
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Handle.GetName(), NAME_None);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(Handle.GetTextureId()), ~uintptr_t(0));
	EXPECT_EQ(static_cast<void*>(Handle), Handle.GetTextureId());
}

TEST(ImGuiTextureHandle, HandleOfIndexZeroHasANullIdButIsNotNull)
{
	// Index 0 turns into a null pointer, a usable id here. Whether a handle is null therefore
	// hangs on INDEX_NONE, not on the pointer being null.
	const FImGuiTextureHandle Handle(FName(TEXT("Atlas")), Utilities::TextureIdFromIndex(0));
	EXPECT_EQ(Handle.GetTextureId(), nullptr);
	EXPECT_FALSE(Handle.IsNull());
	EXPECT_EQ(Handle.GetName(), FName(TEXT("Atlas")));
}

TEST(ImGuiTextureHandle, CopiesAndMovesTakeBothMembers)
{
	const FImGuiTextureHandle Source(FName(TEXT("Icon")), Utilities::TextureIdFromIndex(3));
	FImGuiTextureHandle Copy;
	Copy = Source;
	EXPECT_EQ(Copy.GetName(), Source.GetName());
	EXPECT_EQ(Copy.GetTextureId(), Source.GetTextureId());

	FImGuiTextureHandle Moved;
	Moved = FImGuiTextureHandle(Source);
	EXPECT_EQ(Moved.GetName(), FName(TEXT("Icon")));
	EXPECT_EQ(Utilities::TextureIndex(Moved.GetTextureId()), 3);
}

namespace
{
	// Gives each test a texture manager of its own that the module does not know yet; a test
	// publishes it with SetTextureManager when it wants handles to be looked up.
	class ImGuiTextureHandleTest : public FSlateTextureTest
	{
	protected:
		ImGuiTextureHandleTest() { Manager.InitializeFallbackTexture(FColor::Magenta); }
		// Manager is a member and dies right after this body, so the module's pointer to it has to
		// be cleared first, even when a test left it set.
		~ImGuiTextureHandleTest() override { ImGuiModuleTextures::SetTextureManager(nullptr); }

		// Registers a 1x1 texture and builds the handle from the same name and the index the
		// manager returned, the pair that validity is checked against.
		FImGuiTextureHandle Register(const FName& Name)
		{
			UTexture2D* Texture = UTexture2D::CreateTransient(1, 1, PF_B8G8R8A8);
			return FImGuiTextureHandle(Name, Utilities::TextureIdFromIndex(Manager.RegisterExternalTexture(Name, Texture)));
		}

		FTextureManager Manager;
	};
}

TEST_F(ImGuiTextureHandleTest, HandleHasNoValidEntryWhileTheModuleIsNotStarted)
{
	const FImGuiTextureHandle Handle = Register(FName(TEXT("First")));
	ASSERT_EQ(ImGuiModuleTextures::GetTextureManager(), nullptr);
	EXPECT_FALSE(Handle.IsNull());
	EXPECT_FALSE(Handle.IsValid()) << "the table has the entry, but no running module holds the table";

	ImGuiModuleTextures::SetTextureManager(&Manager);
	EXPECT_TRUE(Handle.IsValid());

	// The same const handle goes from invalid to valid and back: validity is worked out at each
	// call from the manager set at that moment, not stored in the handle.
	ImGuiModuleTextures::SetTextureManager(nullptr);
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(ImGuiTextureHandleTest, HandleStopsBeingValidWhenItsSlotIsReleasedOrTakenByAnotherName)
{
	ImGuiModuleTextures::SetTextureManager(&Manager);
	const FImGuiTextureHandle First = Register(FName(TEXT("First")));
	const FImGuiTextureHandle Second = Register(FName(TEXT("Second")));
	ASSERT_TRUE(First.IsValid());
	ASSERT_TRUE(Second.IsValid());

	// Releasing changes the table and not the handle, so Second keeps its name and id: it is not
	// null, yet no longer valid.
	Manager.ReleaseTextureSlot(Utilities::TextureIndex(Second.GetTextureId()));
	EXPECT_FALSE(Second.IsNull());
	EXPECT_FALSE(Second.IsValid());
	EXPECT_TRUE(First.IsValid());

	const FImGuiTextureHandle Third = Register(FName(TEXT("Third")));
	// The checks below rest on the slot being reused. Second and Third then share an id, and just
	// the name tells them apart.
	ASSERT_EQ(Third.GetTextureId(), Second.GetTextureId()) << "Third took the released slot";
	EXPECT_TRUE(Third.IsValid());
	EXPECT_FALSE(Second.IsValid()) << "the slot now holds another name";

	// Registering a known name again gives back its old index, so the handle made earlier still
	// matches by both name and index.
	const FImGuiTextureHandle Replaced = Register(FName(TEXT("First")));
	EXPECT_EQ(Replaced.GetTextureId(), First.GetTextureId());
	EXPECT_TRUE(First.IsValid()) << "a new texture under the same name keeps the entry";
}

TEST_F(ImGuiTextureHandleTest, HandleBeyondTheTableIsNotValid)
{
	ImGuiModuleTextures::SetTextureManager(&Manager);
	// No texture was registered in this test, so index 7 lies past the table's end and the lookup
	// has to answer false.
	const FImGuiTextureHandle Handle(FName(TEXT("Elsewhere")), Utilities::TextureIdFromIndex(7));
	EXPECT_FALSE(Handle.IsValid());
}

TEST(ImGuiTextureHandleDeathTest, HalfNullHandleIsFatal)
{
	// A name with index -1: the index side of the asserted equality is true and the name side
	// false. The backslashes are doubled, once for the C++ string and once for the regular
	// expression.
	EXPECT_DEATH(FImGuiTextureHandle(FName(TEXT("Orphan")), Utilities::TextureIdFromIndex(INDEX_NONE)),
		"Assertion failed: \\(Index == INDEX_NONE\\) == \\(Name == NAME_None\\).*Source/ImGui/Private/ImGuiTextureHandle\\.cpp.*"
		"Mismatch between Name and TextureId parameters, with only one indicating a null handle\\. "
		"Name = 'Orphan', TextureIndex\\(TextureId\\) = -1");
	// The reverse mismatch: no name, but index 4.
	EXPECT_DEATH(FImGuiTextureHandle(NAME_None, Utilities::TextureIdFromIndex(4)),
		"Mismatch between Name and TextureId parameters, with only one indicating a null handle\\. "
		"Name = 'None', TextureIndex\\(TextureId\\) = 4");
}
