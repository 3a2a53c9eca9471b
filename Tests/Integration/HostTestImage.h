// FHostTestImage: a picture that a host run left behind, as 8-bit RGBA pixels: a PNG file the host
// wrote, or a window dump in X's XWD format (what `xwd` reads back from an X server). Tests probe
// its pixels and compare two of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FHostTestImage
{
	int Width = 0;
	int Height = 0;
	// Width * Height pixels, row by row, four bytes each (R, G, B, A).
	std::vector<uint8_t> Pixels;

	// False, with OutError saying why, when the file cannot be read.
	static bool LoadPng(const std::string& File, FHostTestImage& OutImage, std::string& OutError);
	// A TrueColor (or DirectColor) ZPixmap dump of 24 or 32 bits per pixel, as xwd writes for a
	// window; opaque.
	static bool LoadXwd(const std::string& File, FHostTestImage& OutImage, std::string& OutError);

	const uint8_t* At(int X, int Y) const { return &Pixels[(static_cast<size_t>(Y) * Width + X) * 4]; }

	// Pixels whose red, green or blue differ by more than Tolerance (the pictures must be of one size).
	int CountDifferentPixels(const FHostTestImage& Other, int Tolerance) const;
	// Pixels within Tolerance of the colour.
	int CountPixelsOfColor(uint8_t R, uint8_t G, uint8_t B, int Tolerance) const;
};
