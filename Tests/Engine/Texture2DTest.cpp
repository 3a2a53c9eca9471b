/*
 * Checks that bytes given to a texture on the game thread reach its render resource on the
 * rendering thread, and that the caller's cleanup runs once. The full path is CreateTransient,
 * UpdateResource, UpdateTextureRegions, a flush and then reading the pixels back. The source bytes
 * are read when the upload runs, not at the call, so they must stay alive until the cleanup or a
 * flush. The fixture keeps a rendering thread running around each test.
 */
#include "Engine/Texture2D.h"
#include "HAL/PlatformTLS.h"
#include "RenderingThread.h"
#include "TextureResource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

namespace
{
	class Texture2DTest : public ::testing::Test
	{
	protected:
		void SetUp() override { StartRenderingThread(); }
		void TearDown() override { StopRenderingThread(); }

		// Copies pitch times height bytes inside the callback, so the pixel pointer is not used
		// after it returns. A 3x2 texture with 4 bytes per pixel gives 12 * 2 = 24 bytes. It is
		// called on the rendering thread from a cleanup and on the game thread after a flush.
		static std::vector<uint8> ReadAll(const FTextureResource* Resource)
		{
			std::vector<uint8> Bytes;
			Resource->ReadPixels([&](const uint8* Pixels, uint32 Pitch)
			{
				Bytes.assign(Pixels, Pixels + Pitch * Resource->GetSizeY());
			});
			return Bytes;
		}
	};
}

TEST_F(Texture2DTest, UploadCleanupRunsOnceOnTheRenderingThreadAfterThePixelsReachedTheTexture)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(2, 2, PF_B8G8R8A8);
	ASSERT_NE(Texture, nullptr);
	Texture->UpdateResource();
	FTextureResource* Resource = Texture->Resource;
	ASSERT_NE(Resource, nullptr);
	// Finishes what UpdateResource may have queued, so that a higher revision at the end is due to
	// the upload.
	FlushRenderingCommands();
	const uint64 RevisionBefore = Resource->GetRevision();

	// 2 * 2 pixels of 4 bytes. These bytes and the region are allocated on the heap because the
	// cleanup takes them over and deletes both.
	uint8* Pixels = new uint8[16];
	for (int32 Index = 0; Index < 16; ++Index)
	{
		Pixels[Index] = static_cast<uint8>(Index + 1);
	}
	FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, 2, 2);

	struct FCleanupRecord
	{
		// Atomic because the game thread reads it before any flush; the other fields are read only
		// after one.
		std::atomic<int32> Calls = 0;
		uint32 Thread = 0;
		std::vector<uint8> TextureAtCleanup;
		bool bGotOwnData = false;
	};
	FCleanupRecord Record;
	// The rendering thread is held back until the game thread has changed the source bytes: the
	// texture must show the bytes as they are when the upload runs, not as they were at the call.
	std::promise<void> Gate;
	std::shared_future<void> GateOpened = Gate.get_future().share();
	ENQUEUE_RENDER_COMMAND(HoldBack)([GateOpened](FRHICommandListImmediate&) { GateOpened.wait(); });
	// The source rows are 2 * 4 = 8 bytes apart, with 4 bytes per pixel. The cleanup reads the
	// texture back before it frees the source.
	Texture->UpdateTextureRegions(0, 1, Region, 2 * 4, 4, Pixels, [&Record, Resource, Pixels](uint8* SrcData, const FUpdateTextureRegion2D* Regions)
	{
		++Record.Calls;
		Record.Thread = FPlatformTLS::GetCurrentThreadId();
		Record.TextureAtCleanup = ReadAll(Resource);
		Record.bGotOwnData = SrcData == Pixels;
		delete[] SrcData;
		delete Regions;
	});
	for (int32 Index = 0; Index < 16; ++Index)
	{
		Pixels[Index] = static_cast<uint8>(100 + Index);
	}
	// Read while the gate is still shut, so a cleanup that ran at the call would show as 1.
	const int32 CallsBeforeTheUploadRan = Record.Calls.load();
	// Must come before the flush, which would otherwise wait forever for the command held at the
	// gate.
	Gate.set_value();
	FlushRenderingCommands();
	// A further flush gives a cleanup queued a second time the chance to show up in the count.
	FlushRenderingCommands();

	EXPECT_EQ(CallsBeforeTheUploadRan, 0);
	EXPECT_EQ(Record.Calls.load(), 1);
	EXPECT_EQ(Record.Thread, GetRenderingThreadId());
	EXPECT_NE(Record.Thread, FPlatformTLS::GetCurrentThreadId());
	EXPECT_TRUE(Record.bGotOwnData);
	std::vector<uint8> Expected(16);
	for (int32 Index = 0; Index < 16; ++Index)
	{
		Expected[Index] = static_cast<uint8>(100 + Index);
	}
	EXPECT_EQ(Record.TextureAtCleanup, Expected) << "the bytes read when the upload ran were in the texture when the cleanup ran";
	EXPECT_EQ(ReadAll(Resource), Expected);
	EXPECT_GT(Resource->GetRevision(), RevisionBefore);
}

TEST_F(Texture2DTest, RegionLandsAtItsDestinationFromItsSourceOffset)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(3, 2, PF_B8G8R8A8);
	Texture->UpdateResource();

	// A 4x2 source, 4 bytes per pixel; pixel (x, y) holds the value 10 * y + x in every channel.
	static uint8 Source[2][16];
	for (int32 Y = 0; Y < 2; ++Y)
	{
		for (int32 X = 0; X < 4; ++X)
		{
			for (int32 Channel = 0; Channel < 4; ++Channel)
			{
				Source[Y][X * 4 + Channel] = static_cast<uint8>(10 * Y + X);
			}
		}
	}
	// Reads as destination (1, 1), source (2, 0), size 2x1. Region and source are static, so they
	// outlive the upload, which is given no cleanup.
	static const FUpdateTextureRegion2D Region(1, 1, 2, 0, 2, 1);
	Texture->UpdateTextureRegions(0, 1, &Region, 16, 4, &Source[0][0]);
	FlushRenderingCommands();

	std::vector<uint8> Bytes = ReadAll(Texture->Resource);
	ASSERT_EQ(Bytes.size(), 24u);
	// Row 1, pixels 1 and 2 come from source pixels (2, 0) and (3, 0); the rest stays zero.
	for (int32 Pixel = 0; Pixel < 6; ++Pixel)
	{
		// Pixels are numbered y * 3 + x, so (1, 1) is 4 and (2, 1) is 5.
		const uint8 ExpectedValue = Pixel == 4 ? 2 : Pixel == 5 ? 3 : 0;
		EXPECT_EQ(Bytes[Pixel * 4], ExpectedValue) << "pixel " << Pixel;
		EXPECT_EQ(Bytes[Pixel * 4 + 3], ExpectedValue) << "pixel " << Pixel;
	}
}

TEST_F(Texture2DTest, CleanupStillRunsOnceWithoutARenderResource)
{
	// UpdateResource is left out on purpose of the case: Resource stays null, there is nothing to
	// upload to, and the cleanup must run all the same.
	UTexture2D* Texture = UTexture2D::CreateTransient(1, 1);
	uint8 Pixel[4] = {1, 2, 3, 4};
	const FUpdateTextureRegion2D Region(0, 0, 0, 0, 1, 1);
	std::atomic<int32> Calls = 0;
	Texture->UpdateTextureRegions(0, 1, &Region, 4, 4, Pixel, [&Calls](uint8*, const FUpdateTextureRegion2D*) { ++Calls; });
	FlushRenderingCommands();

	EXPECT_EQ(Calls.load(), 1);
	EXPECT_EQ(Texture->Resource, nullptr);
}

TEST_F(Texture2DTest, CreateTransientRefusesEmptySizesAndUnknownFormats)
{
	// Bad sizes and formats give null instead of a fatal error, so callers have to check the
	// result.
	EXPECT_EQ(UTexture2D::CreateTransient(0, 4), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(4, -1), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(4, 4, PF_Unknown), nullptr);

	UTexture2D* Texture = UTexture2D::CreateTransient(8, 4, PF_B8G8R8A8, NAME_None);
	ASSERT_NE(Texture, nullptr);
	EXPECT_FALSE(Texture->GetFName().IsNone()) << "the object system names an unnamed texture";
	EXPECT_EQ(Texture->GetSizeX(), 8);
	EXPECT_EQ(Texture->GetSizeY(), 4);
	Texture->UpdateResource();
	ASSERT_NE(Texture->Resource, nullptr);
	EXPECT_EQ(Texture->Resource->GetWidth(), 8u);
	EXPECT_EQ(Texture->Resource->GetHeight(), 4u);
	EXPECT_EQ(Texture->Resource->GetType(), ESlateShaderResource::TextureObject);
}
