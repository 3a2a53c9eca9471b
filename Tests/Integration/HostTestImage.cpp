/*
 * Loads pictures from PNG files and XWD window dumps into one common form, rows of 8-bit RGBA
 * pixels, and counts pixels in them by colour. PNG decoding is left to stb_image, whose
 * implementation is compiled into this file; XWD dumps are decoded here from their header fields
 * and colour masks. Both loaders return false with a message that begins with the file's name. The
 * counts compare red, green and blue against a tolerance and ignore alpha.
 */
#include "HostTestImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
	// Each byte is widened before the shift: as a plain int, a first byte of 128 or more would not
	// fit when shifted by 24.
	uint32_t ReadBigEndian32(const uint8_t* Bytes)
	{
		return (uint32_t(Bytes[0]) << 24) | (uint32_t(Bytes[1]) << 16) | (uint32_t(Bytes[2]) << 8) | uint32_t(Bytes[3]);
	}

	// The mask's bits, as an 8-bit channel.
	uint8_t Channel(uint32_t Pixel, uint32_t Mask)
	{
		// Without a set bit the search for the lowest one below would never find its end.
		if (Mask == 0)
		{
			return 0;
		}
		int Shift = 0;
		while (((Mask >> Shift) & 1u) == 0)
		{
			++Shift;
		}
		// The channel is scaled by its own largest value. A mask of 0xF800 gives Shift 11 and Max
		// 31, so 31 becomes 255 and 16 becomes 131; an 8-bit mask leaves the value as it is.
		const uint32_t Max = Mask >> Shift;
		return static_cast<uint8_t>(((Pixel & Mask) >> Shift) * 255u / Max);
	}

	int Difference(uint8_t A, uint8_t B)
	{
		return std::abs(static_cast<int>(A) - static_cast<int>(B));
	}
}

bool FHostTestImage::LoadPng(const std::string& File, FHostTestImage& OutImage, std::string& OutError)
{
	int Channels = 0;
	// The last argument asks for four channels whatever the file holds, so the buffer is Width *
	// Height * 4 bytes long.
	stbi_uc* Data = stbi_load(File.c_str(), &OutImage.Width, &OutImage.Height, &Channels, 4);
	if (!Data)
	{
		OutError = File + ": " + stbi_failure_reason();
		return false;
	}
	OutImage.Pixels.assign(Data, Data + static_cast<size_t>(OutImage.Width) * OutImage.Height * 4);
	stbi_image_free(Data);
	return true;
}

bool FHostTestImage::LoadXwd(const std::string& File, FHostTestImage& OutImage, std::string& OutError)
{
	std::ifstream Stream(File, std::ios::binary);
	// A file that cannot be opened gives no bytes and is reported below as too short.
	const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
	// The header: 25 big-endian 32-bit fields, the window's name up to HeaderSize, then the colour map.
	constexpr size_t FieldCount = 25;
	if (Bytes.size() < FieldCount * 4)
	{
		OutError = File + ": too short for an XWD header";
		return false;
	}
	uint32_t Field[FieldCount];
	for (size_t Index = 0; Index < FieldCount; ++Index)
	{
		Field[Index] = ReadBigEndian32(&Bytes[Index * 4]);
	}
	const uint32_t HeaderSize = Field[0], Version = Field[1], Format = Field[2], Width = Field[4], Height = Field[5];
	const uint32_t ByteOrder = Field[7], BitsPerPixel = Field[11], BytesPerLine = Field[12], VisualClass = Field[13];
	const uint32_t RedMask = Field[14], GreenMask = Field[15], BlueMask = Field[16], ColorCount = Field[19];
	// Xvfb's default visual is DirectColor with the identity colour map: its pixels read as TrueColor.
	constexpr uint32_t ZPixmap = 2, TrueColor = 4, DirectColor = 5, ColorEntrySize = 12;
	const bool bDecomposed = VisualClass == TrueColor || VisualClass == DirectColor;
	if (Version != 7 || Format != ZPixmap || !bDecomposed || (BitsPerPixel != 32 && BitsPerPixel != 24))
	{
		OutError = File + ": not a TrueColor or DirectColor ZPixmap dump of 24 or 32 bits per pixel";
		return false;
	}
	// With a header of 107 bytes and 256 colours of 12 bytes, the pixels start at byte 3179.
	const size_t PixelStart = static_cast<size_t>(HeaderSize) + static_cast<size_t>(ColorCount) * ColorEntrySize;
	// Rows are BytesPerLine apart, which can exceed the width times the pixel size because of
	// padding.
	if (Bytes.size() < PixelStart + static_cast<size_t>(BytesPerLine) * Height)
	{
		OutError = File + ": the pixels are cut short";
		return false;
	}
	OutImage.Width = static_cast<int>(Width);
	OutImage.Height = static_cast<int>(Height);
	OutImage.Pixels.resize(static_cast<size_t>(Width) * Height * 4);
	const uint32_t BytesPerPixel = BitsPerPixel / 8;
	for (uint32_t Y = 0; Y < Height; ++Y)
	{
		for (uint32_t X = 0; X < Width; ++X)
		{
			const uint8_t* Source = &Bytes[PixelStart + static_cast<size_t>(Y) * BytesPerLine + static_cast<size_t>(X) * BytesPerPixel];
			uint32_t Pixel = 0;
			for (uint32_t Byte = 0; Byte < BytesPerPixel; ++Byte)
			{
				// Byte order 0: least significant byte first.
				const uint32_t Shift = ByteOrder == 0 ? Byte * 8 : (BytesPerPixel - 1 - Byte) * 8;
				// The bytes 11 22 33 (hex) make 0x332211 in byte order 0 and 0x112233 otherwise.
				Pixel |= uint32_t(Source[Byte]) << Shift;
			}
			uint8_t* Target = &OutImage.Pixels[(static_cast<size_t>(Y) * Width + X) * 4];
			Target[0] = Channel(Pixel, RedMask);
			Target[1] = Channel(Pixel, GreenMask);
			Target[2] = Channel(Pixel, BlueMask);
			Target[3] = 255;
		}
	}
	return true;
}

int FHostTestImage::CountDifferentPixels(const FHostTestImage& Other, int Tolerance) const
{
	int Count = 0;
	// Pixels are paired by their place in the buffer, which is the same x and y only if both
	// images have the same width. What lies beyond the shorter buffer is not counted.
	for (size_t Index = 0; Index + 3 < Pixels.size() && Index + 3 < Other.Pixels.size(); Index += 4)
	{
		const bool bDifferent = Difference(Pixels[Index], Other.Pixels[Index]) > Tolerance
			|| Difference(Pixels[Index + 1], Other.Pixels[Index + 1]) > Tolerance
			|| Difference(Pixels[Index + 2], Other.Pixels[Index + 2]) > Tolerance;
		Count += bDifferent ? 1 : 0;
	}
	return Count;
}

int FHostTestImage::CountPixelsOfColor(uint8_t R, uint8_t G, uint8_t B, int Tolerance) const
{
	int Count = 0;
	for (size_t Index = 0; Index + 3 < Pixels.size(); Index += 4)
	{
		// The tolerance is inclusive and holds for each channel: 250 with a tolerance of 2 accepts
		// 248 to 252.
		Count += Difference(Pixels[Index], R) <= Tolerance && Difference(Pixels[Index + 1], G) <= Tolerance
			&& Difference(Pixels[Index + 2], B) <= Tolerance ? 1 : 0;
	}
	return Count;
}
