// The texture table: stable indices and slot reuse, the fallback for every index that names no
// live slot, ownership through the root set, the upload of pixel data on the rendering thread and
// the manager's fatal checks.
#include "TextureTestHelpers.h"

#include "HAL/PlatformTLS.h"
#include "Styling/SlateBrush.h"
#include "TextureManager.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <atomic>
#include <future>
#include <limits>

namespace
{
	// Registers, replaces, releases and draws textures through a texture manager whose fallback is
	// magenta, a colour that no other texture here uses, so a fallback is recognised by its first
	// texel. Results are read from three sides: indices and names from the table, root flags and
	// weak pointers from the object system, and pixels through the Slate handle. Derived fixtures
	// add a running rendering thread for the upload tests and a death-test style for the fatal
	// checks. Tests about destruction or about Slate's lifetime build a manager of their own, so
	// they can choose when it starts and ends.
	class TextureManagerTest : public FSlateTextureTest
	{
	protected:
		TextureManagerTest() { Manager.InitializeFallbackTexture(FColor::Magenta); }

		// A texture that the test owns, as other modules own the textures they register.
		static UTexture2D* MakeExternalTexture()
		{
			// Nothing here roots the texture, so it does not survive a garbage collection unless
			// the test roots it. UpdateResource creates the resource that rendering needs.
			UTexture2D* Texture = UTexture2D::CreateTransient(1, 1, PF_B8G8R8A8);
			Texture->UpdateResource();
			return Texture;
		}

		// A member of the derived fixture, so it is destroyed before the base fixture's destructor
		// runs.
		FTextureManager Manager;
	};

	const FName First(TEXT("First"));
	const FName Second(TEXT("Second"));
	const FName Third(TEXT("Third"));
	const FName Fourth(TEXT("Fourth"));
}

// The table goes from First, Second, Third to First, free, Third, and then to First, Fourth,
// Third, Fifth. A slot must never shift, because callers keep its index as the texture's identity.
TEST_F(TextureManagerTest, ReleasedSlotKeepsItsPlaceAndGoesToTheNextNewName)
{
	EXPECT_EQ(Manager.RegisterExternalTexture(First, MakeExternalTexture()), 0);
	EXPECT_EQ(Manager.RegisterExternalTexture(Second, MakeExternalTexture()), 1);
	EXPECT_EQ(Manager.RegisterExternalTexture(Third, MakeExternalTexture()), 2);

	Manager.ReleaseTextureSlot(1);
	EXPECT_EQ(Manager.FindTextureIndex(Second), INDEX_NONE);
	EXPECT_EQ(Manager.GetTextureNameAt(1), NAME_None);
	EXPECT_EQ(Manager.FindTextureIndex(Third), 2) << "live slots never move";

	EXPECT_EQ(Manager.RegisterExternalTexture(Fourth, MakeExternalTexture()), 1);
	EXPECT_EQ(Manager.GetTextureNameAt(1), Fourth);
	// Fifth is a texture the manager makes itself, which shows that owned and external textures
	// draw on the same slots.
	EXPECT_EQ(Manager.CreateSolidTexture(FName(TEXT("Fifth")), 2, 2, FColor::White), 3) << "no free slot left: the table grows";

	EXPECT_EQ(Manager.FindTextureIndex(First), 0);
	EXPECT_EQ(Manager.FindTextureIndex(Third), 2);
}

TEST_F(TextureManagerTest, NamesMatchByComparisonIndexAndNumber)
{
	Manager.RegisterExternalTexture(FName(TEXT("Icon")), MakeExternalTexture());
	Manager.RegisterExternalTexture(FName(TEXT("Icon_1")), MakeExternalTexture());

	EXPECT_EQ(Manager.FindTextureIndex(FName(TEXT("icon"))), 0) << "names compare without case";
	// FName stores a numeric suffix as that number plus one, with 0 for no suffix. "Icon_1" is
	// therefore Icon with number 2, while "Icon_2" would be number 3 and matches nothing.
	EXPECT_EQ(Manager.FindTextureIndex(FName(TEXT("Icon"), 2)), 1) << "\"Icon_1\" is Icon with number 2";
	EXPECT_EQ(Manager.FindTextureIndex(FName(TEXT("Icon_2"))), INDEX_NONE);
	EXPECT_EQ(Manager.FindTextureIndex(NAME_None), INDEX_NONE) << "no slot is free";
	EXPECT_EQ(Manager.GetTextureNameAt(2), NAME_None);
	// Asking for a name outside the table, on either side, gives NAME_None and is not fatal,
	// unlike releasing such an index.
	EXPECT_EQ(Manager.GetTextureNameAt(-1), NAME_None);
}

TEST_F(TextureManagerTest, EveryIndexWithoutALiveSlotDrawsTheFallback)
{
	const TextureIndex Live = Manager.CreateSolidTexture(First, 2, 2, FColor(0, 255, 0));
	const TextureIndex Released = Manager.CreateSolidTexture(Second, 2, 2, FColor(0, 0, 255));
	// The released slot stays in the table, which still has two entries, so index 2 in the cases
	// below is the first one past the end.
	Manager.ReleaseTextureSlot(Released);

	const FSlateResourceHandle& LiveHandle = Manager.GetSlateHandle(Live);
	ASSERT_TRUE(LiveHandle.IsValid());
	EXPECT_EQ(FirstTexel(LiveHandle), FColor(0, 255, 0));

	struct FCase
	{
		const char* What;
		TextureIndex Index;
	};
	const FCase Cases[] = {
		{"INDEX_NONE", INDEX_NONE},
		{"the number of slots", 2},
		{"a released slot", Released},
		{"far beyond the table", 1000},
		{"the most negative index", std::numeric_limits<int32>::min()},
	};
	for (const FCase& Case : Cases)
	{
		const FSlateResourceHandle& Handle = Manager.GetSlateHandle(Case.Index);
		EXPECT_TRUE(Handle.IsValid()) << Case.What;
		// Checks the handle as well as the texel: an index without a live slot must not resolve to
		// the live texture.
		EXPECT_NE(Handle, LiveHandle) << Case.What;
		EXPECT_EQ(FirstTexel(Handle), FColor::Magenta) << Case.What;
	}
}

TEST_F(TextureManagerTest, SameNameReplacesTheTextureInItsSlotAndUnrootsTheOldOne)
{
	// The manager does not hand out the texture objects it makes, so the test finds them by
	// comparing the root set before and after.
	std::set<UTexture2D*> Before = RootedTextures();
	const TextureIndex Index = Manager.CreateSolidTexture(First, 2, 2, FColor(255, 0, 0));
	UTexture2D* Old = NewlyRooted(Before);
	ASSERT_NE(Old, nullptr) << "a texture the manager makes is rooted";
	// A weak pointer does not keep the object alive, so it can later tell whether the collector
	// took it.
	const FWeakObjectPtr WeakOld(Old);

	// Taken again while Old is still rooted, so that the difference after the replacement is New
	// alone.
	Before = RootedTextures();
	EXPECT_EQ(Manager.CreateSolidTexture(First, 2, 2, FColor(0, 0, 255)), Index);
	UTexture2D* New = NewlyRooted(Before);
	ASSERT_NE(New, nullptr);
	EXPECT_NE(New, Old);
	// Reading Old is still possible here: it has left the root set, but no collection has run yet.
	EXPECT_FALSE(Old->IsRooted());
	EXPECT_EQ(FirstTexel(Manager.GetSlateHandle(Index)), FColor(0, 0, 255));

	// Rendering commands that are still queued may refer to the old texture, so they are run
	// before the collection that destroys it.
	FlushRenderingCommands();
	CollectGarbage();
	EXPECT_FALSE(WeakOld.IsValid()) << "the garbage collector takes the replaced texture";
	EXPECT_TRUE(New->IsRooted());
	EXPECT_EQ(FirstTexel(Manager.GetSlateHandle(Index)), FColor(0, 0, 255));
}

TEST_F(TextureManagerTest, ExternalTexturesAreNeitherRootedNorUnrooted)
{
	UTexture2D* External = MakeExternalTexture();
	const TextureIndex Index = Manager.RegisterExternalTexture(First, External);
	EXPECT_FALSE(External->IsRooted());

	// An owner that roots its texture itself keeps it rooted through replacement and release.
	External->AddToRoot();
	// Replacement and release are separate ways out of a slot, so the root flag is checked after
	// each of them.
	Manager.RegisterExternalTexture(First, MakeExternalTexture());
	EXPECT_TRUE(External->IsRooted());
	Manager.ReleaseTextureSlot(Index);
	EXPECT_TRUE(External->IsRooted());
	External->RemoveFromRoot();

	// An owned texture replaced by an external one still leaves the root set.
	std::set<UTexture2D*> Before = RootedTextures();
	const TextureIndex Owned = Manager.CreateSolidTexture(Second, 1, 1, FColor::White);
	UTexture2D* OwnedTexture = NewlyRooted(Before);
	ASSERT_NE(OwnedTexture, nullptr);
	// Getting the same index back shows that the slot passed from an owned texture to an external
	// one, so the flag checked next belongs to the texture that was replaced.
	EXPECT_EQ(Manager.RegisterExternalTexture(Second, External), Owned);
	EXPECT_FALSE(OwnedTexture->IsRooted());
}

TEST_F(TextureManagerTest, ReleaseUnrootsTheTextureAndDropsItsRendererResource)
{
	const std::set<UTexture2D*> Before = RootedTextures();
	const TextureIndex Index = Manager.CreateSolidTexture(First, 2, 2, FColor::White);
	UTexture2D* Texture = NewlyRooted(Before);
	ASSERT_NE(Texture, nullptr);
	// A copy, so it can still be examined after the slot is emptied. It turns invalid all the
	// same, because validity belongs to the resource and not to the single handle.
	const FSlateResourceHandle Handle = Manager.GetSlateHandle(Index);
	ASSERT_TRUE(Handle.IsValid());

	Manager.ReleaseTextureSlot(Index);
	EXPECT_FALSE(Texture->IsRooted());
	EXPECT_FALSE(Handle.IsValid()) << "the renderer released the brush's resource";
	EXPECT_EQ(FirstTexel(Manager.GetSlateHandle(Index)), FColor::Magenta);
}

TEST_F(TextureManagerTest, SlotFetchesItsHandleAgainAfterTheRendererDroppedIt)
{
	UTexture2D* External = MakeExternalTexture();
	const TextureIndex Index = Manager.RegisterExternalTexture(First, External);
	const FSlateResourceHandle Old = Manager.GetSlateHandle(Index);
	ASSERT_TRUE(Old.IsValid());

	// A second brush on the same texture releases the renderer's resource without the manager
	// being told, which leaves the slot holding a dead handle.
	FSlateBrush SameTexture;
	SameTexture.SetResourceObject(External);
	Renderer->ReleaseDynamicResource(SameTexture);
	ASSERT_FALSE(Old.IsValid());

	const FSlateResourceHandle& Renewed = Manager.GetSlateHandle(Index);
	EXPECT_TRUE(Renewed.IsValid());
	EXPECT_NE(Renewed, Old);
	// Compares addresses: both calls return a reference to the one handle stored in the slot.
	EXPECT_EQ(&Manager.GetSlateHandle(Index), &Renewed) << "cached, not fetched on every call";
}

TEST_F(TextureManagerTest, SameExternalTextureRegisteredAgainStillDraws)
{
	// Storing again releases the previous brush's resource, which is the same texture's: the slot
	// must not be left with the handle that release invalidated.
	UTexture2D* External = MakeExternalTexture();
	const TextureIndex Index = Manager.RegisterExternalTexture(First, External);
	EXPECT_EQ(Manager.RegisterExternalTexture(First, External), Index);
	EXPECT_TRUE(Manager.GetSlateHandle(Index).IsValid());
	// A valid handle alone would not be enough, since the fallback's is valid too; the slot must
	// still lead to its own texture.
	EXPECT_NE(Manager.GetSlateHandle(Index), Manager.GetSlateHandle(INDEX_NONE));
}

TEST_F(TextureManagerTest, SolidTexturesHoldTheColourInEveryPixel)
{
	struct FCase
	{
		const char* What;
		FColor Color;
	};
	const FCase Cases[] = {
		{"opaque colour", FColor(10, 20, 30, 255)},
		{"translucent colour", FColor(200, 100, 50, 25)},
		{"black transparent (a zero word)", FColor(0, 0, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		// The description doubles as the texture's name, so each case gets its own slot.
		const TextureIndex Index = Manager.CreateSolidTexture(FName(Case.What), 3, 2, Case.Color);
		// Six pixels for 3 x 2, with the bytes in the order blue, green, red, alpha: the first
		// case expects 30, 20, 10, 255 six times over.
		const std::vector<uint8> Expected = [&Case]
		{
			std::vector<uint8> Bytes;
			for (int32 Pixel = 0; Pixel < 6; ++Pixel)
			{
				Bytes.insert(Bytes.end(), {Case.Color.B, Case.Color.G, Case.Color.R, Case.Color.A});
			}
			return Bytes;
		}();
		EXPECT_EQ(ReadHandlePixels(Manager.GetSlateHandle(Index)), Expected) << Case.What;
	}
}

TEST_F(TextureManagerTest, DestroyedManagerUnrootsEveryTextureItMade)
{
	TUniquePtr<FTextureManager> Owner = MakeUnique<FTextureManager>();
	// Taken before the second manager makes its fallback, but after the fixture's manager made its
	// own, so the fixture's fallback is in the set and drops out of the comparison.
	const std::set<UTexture2D*> Before = RootedTextures();
	Owner->InitializeFallbackTexture(FColor::Magenta);
	Owner->CreateSolidTexture(First, 2, 2, FColor::White);
	Owner->CreateSolidTexture(Second, 2, 2, FColor::White);
	Owner->ReleaseTextureSlot(0);
	const FSlateResourceHandle Handle = Owner->GetSlateHandle(1);
	ASSERT_TRUE(Handle.IsValid());
	// Three textures were made and the one in slot 0 was released, which leaves two more than
	// before.
	ASSERT_EQ(RootedTextures().size(), Before.size() + 2) << "the fallback and Second";

	Owner.Reset();
	EXPECT_EQ(RootedTextures(), Before);
	EXPECT_FALSE(Handle.IsValid()) << "brush resources are released while Slate runs";
}

TEST_F(TextureManagerTest, DestroyedAfterSlateShutDownStillUnrootsItsTextures)
{
	TUniquePtr<FTextureManager> Owner = MakeUnique<FTextureManager>();
	const std::set<UTexture2D*> Before = RootedTextures();
	Owner->InitializeFallbackTexture(FColor::Magenta);
	Owner->CreateSolidTexture(First, 2, 2, FColor::White);

	// From here there is no Slate application to release brushes with; the destructor has to get
	// by without it and still clear the root set.
	FSlateApplication::Shutdown();
	Owner.Reset();
	EXPECT_EQ(RootedTextures(), Before);
}

TEST_F(TextureManagerTest, TextureMadeBeforeSlateGetsItsHandleOnceSlateRuns)
{
	FSlateApplication::Shutdown();
	FTextureManager Early;
	Early.InitializeFallbackTexture(FColor::Magenta);
	const TextureIndex Index = Early.CreateSolidTexture(First, 1, 1, FColor(0, 255, 0));
	// The failed lookup must not stick: the same index is asked again once Slate runs, without
	// registering the texture anew.
	EXPECT_FALSE(Early.GetSlateHandle(Index).IsValid()) << "no renderer to ask";

	FSlateApplication::Create(Renderer);
	EXPECT_EQ(FirstTexel(Early.GetSlateHandle(Index)), FColor(0, 255, 0));
	EXPECT_EQ(FirstTexel(Early.GetSlateHandle(INDEX_NONE)), FColor::Magenta);
}

//--------------------------------------------------------------------------------------------------
// Upload of pixel data
//--------------------------------------------------------------------------------------------------

namespace
{
	class TextureUploadTest : public TextureManagerTest
	{
	protected:
		TextureUploadTest() { StartRenderingThread(); }
		// Runs before the manager, a member of the base class, is destroyed, so the manager
		// releases its textures with the rendering thread already stopped.
		~TextureUploadTest() override { StopRenderingThread(); }
	};
}

TEST_F(TextureUploadTest, PixelsReachTheTextureOnTheRenderingThreadAndAreThenHandedBackOnce)
{
	// 2x2 pixels, B8G8R8A8, each byte different.
	uint8 Pixels[16];
	// The values 10 to 25 occur once each, so a swapped channel or a moved pixel changes the
	// result.
	for (int32 Index = 0; Index < 16; ++Index)
	{
		Pixels[Index] = uint8(10 + Index);
	}

	// The fields are atomic because the callback writes them on the rendering thread while the
	// test reads them on its own.
	struct FCleanupRecord
	{
		std::atomic<int32> Calls = 0;
		std::atomic<uint32> Thread = 0;
		std::atomic<uint8*> Data = nullptr;
	};
	FCleanupRecord Record;

	// The rendering thread waits until the test lets it go, so nothing of the upload can have run
	// before the checks below.
	std::promise<void> Gate;
	// A shared future can be copied into the command's lambda, while the promise stays with the
	// test.
	std::shared_future<void> GateOpened = Gate.get_future().share();
	ENQUEUE_RENDER_COMMAND(HoldRenderingThread)([GateOpened](FRHICommandListImmediate&) { GateOpened.wait(); });

	// The callback holds Record by reference and the upload reads Pixels in place, so both must
	// outlive the queued command. The flush below makes sure of that.
	const TextureIndex Index = Manager.CreateTextureFromData(First, 2, 2, 4, Pixels, [&Record](uint8* Data)
	{
		++Record.Calls;
		Record.Thread = FPlatformTLS::GetCurrentThreadId();
		Record.Data = Data;
	});
	EXPECT_EQ(Index, 0);
	EXPECT_EQ(Record.Calls.load(), 0) << "the pixels are still to be read";

	// Must come before the flush, which would otherwise wait for a rendering thread that is itself
	// waiting at the gate.
	Gate.set_value();
	FlushRenderingCommands();

	EXPECT_EQ(Record.Calls.load(), 1);
	EXPECT_EQ(Record.Thread.load(), GetRenderingThreadId());
	EXPECT_EQ(Record.Data.load(), Pixels);
	EXPECT_EQ(ReadHandlePixels(Manager.GetSlateHandle(Index)), std::vector<uint8>(Pixels, Pixels + 16))
		<< "bytes taken unchanged, no channel swapped";

	// Nothing more runs later: not for another texture, not when this one is replaced.
	Manager.CreateSolidTexture(First, 1, 1, FColor::White);
	FlushRenderingCommands();
	EXPECT_EQ(Record.Calls.load(), 1);
}

TEST_F(TextureUploadTest, PixelsAreReadWithTheirPitch)
{
	// Three pixels of 4 bytes in a row: the pitch is width times bytes per pixel.
	uint8 Pixels[24];
	for (int32 Index = 0; Index < 24; ++Index)
	{
		Pixels[Index] = uint8(Index);
	}
	// Each row is 3 * 4 = 12 bytes, so the second one starts at value 12; any other pitch would
	// fill it with wrong values. The cleanup callback is left out here, as it is optional.
	const TextureIndex Index = Manager.CreateTextureFromData(First, 3, 2, 4, Pixels);
	EXPECT_EQ(ReadHandlePixels(Manager.GetSlateHandle(Index)), std::vector<uint8>(Pixels, Pixels + 24));
}

//--------------------------------------------------------------------------------------------------
// Fatal checks
//--------------------------------------------------------------------------------------------------

namespace
{
	class TextureManagerDeathTest : public TextureManagerTest
	{
	protected:
		// In this style GoogleTest starts the test program again for each death check and does not
		// just fork, which matters where other threads may be running.
		TextureManagerDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	// Sixteen bytes, as many as the 2 x 2 pixels of 4 bytes declared in the call need.
	uint8 SomePixels[16] = {};
}

TEST_F(TextureManagerDeathTest, NamelessTexturesAreRefused)
{
	// The pattern demands the condition, the source file and the message, so a death for another
	// reason does not pass.
	EXPECT_DEATH(Manager.CreateTextureFromData(NAME_None, 2, 2, 4, SomePixels),
		"Assertion failed: Name != NAME_None.*Source/ImGui/Private/TextureManager\\.cpp.*"
		"Trying to create a texture with a name 'NAME_None' is not allowed\\.");
	EXPECT_DEATH(Manager.CreateSolidTexture(NAME_None, 2, 2, FColor::White),
		"Assertion failed: Name != NAME_None.*Source/ImGui/Private/TextureManager\\.cpp.*"
		"Trying to create a texture with a name 'NAME_None' is not allowed\\.");
	EXPECT_DEATH(Manager.RegisterExternalTexture(NAME_None, MakeExternalTexture()),
		"Assertion failed: Name != NAME_None.*Source/ImGui/Private/TextureManager\\.cpp.*"
		"Trying to create texture resources with a name 'NAME_None' is not allowed\\.");
}

TEST_F(TextureManagerDeathTest, NullTexturesAreRefused)
{
	EXPECT_DEATH(Manager.RegisterExternalTexture(First, nullptr),
		"Assertion failed: Texture .*Source/ImGui/Private/TextureManager\\.cpp.*Null Texture\\.");
	// Builds a slot directly, since the manager's own check stops a null texture earlier. The two
	// are told apart by the condition, Texture or InTexture, and by the capital letter in the
	// message.
	EXPECT_DEATH(FTextureSlot(First, nullptr, false),
		"Assertion failed: InTexture .*Source/ImGui/Private/TextureManager\\.cpp.*Null texture\\.");
	// A size the engine cannot make a texture of ends in the same check, not in a crash.
	EXPECT_DEATH(Manager.CreateSolidTexture(First, 0, 2, FColor::White),
		"Assertion failed: InTexture .*Source/ImGui/Private/TextureManager\\.cpp.*Null texture\\.");
}

TEST_F(TextureManagerDeathTest, ReleaseOutsideTheTableIsFatal)
{
	// Two entries make 2 the smallest index outside the table. Looking up such an index gives the
	// fallback, but releasing it is fatal.
	Manager.CreateSolidTexture(First, 2, 2, FColor::White);
	Manager.CreateSolidTexture(Second, 2, 2, FColor::White);

	EXPECT_DEATH(Manager.ReleaseTextureSlot(2),
		"Assertion failed: IsInRange\\(Index\\).*Source/ImGui/Private/TextureManager\\.cpp.*"
		"Invalid texture index 2\\. Texture resources array has 2 entries total\\.");
	EXPECT_DEATH(Manager.ReleaseTextureSlot(INDEX_NONE),
		"Invalid texture index -1\\. Texture resources array has 2 entries total\\.");
}
