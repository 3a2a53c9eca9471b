/*
 * Checks FColor, four 8-bit channels, and FLinearColor, four floats, and the conversions between
 * them. Byte layout and packed words are compared with fixed values, and sRGB decoding with a
 * reference curve computed in double. Round trips over all 256 byte values then tie decoding and
 * encoding together, with alpha staying linear throughout.
 */
#include "Math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
	// The standard sRGB decoding curve, computed in double.
	double SRGBToLinear(int32 Byte)
	{
		const double V = Byte / 255.0;
		// Small values use the straight segment and the rest the power curve. Byte 10 is 0.0392
		// and gives 0.0392 / 12.92 = 0.003035; byte 11 is 0.0431 and already takes the power
		// branch.
		return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
	}
}

TEST(FColor, StoresBlueGreenRedAlphaInMemory)
{
	static_assert(sizeof(FColor) == 4);
	// Default construction writes nothing, so a plain FColor has no defined channels until it is
	// filled.
	static_assert(std::is_trivially_default_constructible_v<FColor>);
	const FColor Color(0x11, 0x22, 0x33, 0x44); // R, G, B, A
	uint8 Bytes[4];
	std::memcpy(Bytes, &Color, sizeof(Bytes));
	EXPECT_EQ(Bytes[0], 0x33); // B
	EXPECT_EQ(Bytes[1], 0x22); // G
	EXPECT_EQ(Bytes[2], 0x11); // R
	EXPECT_EQ(Bytes[3], 0x44); // A

	FColor FromBytes;
	const uint8 Raw[4] = {1, 2, 3, 4};
	std::memcpy(&FromBytes, Raw, sizeof(Raw));
	// Memory order is blue, green, red, alpha, so the bytes 1, 2, 3, 4 read back as red 3, green
	// 2, blue 1.
	EXPECT_EQ(FromBytes, FColor(3, 2, 1, 4));
}

TEST(FColor, PackedWordsPutEachChannelInItsByte)
{
	const FColor Color(0x11, 0x22, 0x33, 0x44);
	// The names list channels from the high byte down: ARGB puts alpha 0x44 on top and blue 0x33
	// at the bottom. DWColor() gives that same word.
	EXPECT_EQ(Color.DWColor(), 0x44112233u);
	EXPECT_EQ(Color.ToPackedARGB(), 0x44112233u);
	EXPECT_EQ(Color.ToPackedABGR(), 0x44332211u);
	EXPECT_EQ(Color.ToPackedRGBA(), 0x11223344u);
	EXPECT_EQ(Color.ToPackedBGRA(), 0x33221144u);
	EXPECT_EQ(FColor(0x44112233u), Color);

	FColor Written(ForceInit);
	// DWColor() returns a reference, so assigning the word sets all four channels: alpha 0x80, red
	// 0xFF, green 0x00, blue 0x10.
	Written.DWColor() = 0x80FF0010u;
	EXPECT_EQ(Written, FColor(0xFF, 0x00, 0x10, 0x80));
	// Red in the low byte (the vertex colour layout) is ABGR: blue 255 with alpha 128.
	EXPECT_EQ(FColor(0, 0, 255, 128).ToPackedABGR(), 0x80FF0000u);
}

TEST(FColor, NamedColoursAndChannelHelpers)
{
	EXPECT_EQ(FColor::White, FColor(255, 255, 255, 255));
	EXPECT_EQ(FColor::Black, FColor(0, 0, 0, 255));
	EXPECT_EQ(FColor::Transparent, FColor(0, 0, 0, 0));
	EXPECT_EQ(FColor::Magenta, FColor(255, 0, 255, 255));
	EXPECT_EQ(FColor::Red.ToPackedARGB(), 0xFFFF0000u);
	EXPECT_EQ(FColor::Blue.ToPackedARGB(), 0xFF0000FFu);
	EXPECT_EQ(FColor::Black.WithAlpha(127), FColor(0, 0, 0, 127));
	EXPECT_NE(FColor(1, 2, 3, 4), FColor(1, 2, 3, 5));

	FColor Sum(200, 10, 0, 255);
	// Addition saturates per channel instead of wrapping: 200 + 100 stops at 255, and so does
	// alpha at 255 + 1.
	Sum += FColor(100, 10, 5, 1);
	EXPECT_EQ(Sum, FColor(255, 20, 5, 255));
}

TEST(FLinearColor, FromFColorDecodesTheSRGBCurve)
{
	struct FCase
	{
		uint8 Byte;
		float Linear;
	};
	// Bytes 0 and 10 fall on the straight part of the curve, the others on the power part.
	const FCase Cases[] = {{0, 0.0f}, {255, 1.0f}, {128, 0.2158605f}, {10, 0.0030352698f}, {64, 0.0512695f}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int(Case.Byte));
		const FLinearColor Linear(FColor(Case.Byte, Case.Byte, Case.Byte, 255));
		EXPECT_NEAR(Linear.R, Case.Linear, 1e-6f);
		EXPECT_NEAR(Linear.G, Case.Linear, 1e-6f);
		EXPECT_NEAR(Linear.B, Case.Linear, 1e-6f);
	}

	// Covers every byte against the reference curve; FromSRGBColor must agree with the constructor
	// exactly, not just within a tolerance.
	for (int32 Byte = 0; Byte < 256; ++Byte)
	{
		const FLinearColor Linear(FColor(uint8(Byte), 0, 0, 0));
		ASSERT_NEAR(Linear.R, SRGBToLinear(Byte), 1e-6) << "byte " << Byte;
		ASSERT_EQ(FLinearColor::FromSRGBColor(FColor(uint8(Byte), 0, 0, 0)), Linear) << "byte " << Byte;
	}
}

TEST(FLinearColor, FromFColorKeepsChannelsApartAndAlphaLinear)
{
	const FLinearColor Linear(FColor(255, 128, 0, 128));
	EXPECT_FLOAT_EQ(Linear.R, 1.0f);
	EXPECT_NEAR(Linear.G, 0.2158605f, 1e-6f);
	EXPECT_EQ(Linear.B, 0.0f);
	// Green and alpha both start as 128, but only green is decoded, to about 0.216; alpha stays at
	// 128 / 255, about 0.502.
	EXPECT_FLOAT_EQ(Linear.A, 128.0f / 255.0f);

	const FLinearColor Plain = FColor(255, 128, 0, 128).ReinterpretAsLinear();
	EXPECT_FLOAT_EQ(Plain.G, 128.0f / 255.0f);
	EXPECT_FLOAT_EQ(Plain.A, 128.0f / 255.0f);
}

TEST(FLinearColor, ToFColorWithoutSRGBIsAPlainScale)
{
	// The scaled value is truncated, not rounded: 0.5 * 255 = 127.5 becomes 127 and 0.25 * 255 =
	// 63.75 becomes 63.
	EXPECT_EQ(FLinearColor(1.0f, 0.5f, 0.0f, 0.25f).ToFColor(false), FColor(255, 127, 0, 63));
	EXPECT_EQ(FLinearColor(0.2158605f, 1.0f, 1.0f, 1.0f).ToFColor(false), FColor(55, 255, 255, 255));
	// Out-of-range channels are clamped first.
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 1.5f, -0.5f).ToFColor(false), FColor(255, 0, 255, 0));
	// Because of the truncation, a result slightly below the whole number would lose one, so every
	// byte is checked to come back unchanged.
	for (int32 Byte = 0; Byte < 256; ++Byte)
	{
		ASSERT_EQ(FColor(uint8(Byte), 0, 0, uint8(Byte)).ReinterpretAsLinear().ToFColor(false), FColor(uint8(Byte), 0, 0, uint8(Byte)))
			<< "byte " << Byte;
	}
}

TEST(FLinearColor, ToFColorWithSRGBEncodesColourNotAlpha)
{
	// Red 0.2158605 is encoded to 128, whereas alpha 0.5 is only scaled and truncated to 127.
	EXPECT_EQ(FLinearColor(0.2158605f, 0.0f, 1.0f, 0.5f).ToFColor(true), FColor(128, 0, 255, 127));
	for (int32 Byte = 0; Byte < 256; ++Byte)
	{
		// The channels take different values, rising, falling and at half pace, so a swap between
		// them would show.
		const FColor Color(uint8(Byte), uint8(255 - Byte), uint8(Byte / 2), uint8(Byte));
		ASSERT_EQ(FLinearColor(Color).ToFColor(true), Color) << "byte " << Byte;
	}
}

TEST(FLinearColor, ArithmeticAndNamedColours)
{
	// The operands are sums of powers of two, which floats hold exactly, so the results can be
	// compared with plain equality.
	const FLinearColor A(0.5f, 0.25f, 1.0f, 1.0f);
	const FLinearColor B(0.25f, 0.25f, 0.5f, 0.5f);
	EXPECT_EQ(A + B, FLinearColor(0.75f, 0.5f, 1.5f, 1.5f));
	EXPECT_EQ(A - B, FLinearColor(0.25f, 0.0f, 0.5f, 0.5f));
	EXPECT_EQ(A * B, FLinearColor(0.125f, 0.0625f, 0.5f, 0.5f));
	EXPECT_EQ(A * 2.0f, FLinearColor(1.0f, 0.5f, 2.0f, 2.0f));
	EXPECT_EQ(2.0f * A, FLinearColor(1.0f, 0.5f, 2.0f, 2.0f));
	EXPECT_EQ(A / 2.0f, FLinearColor(0.25f, 0.125f, 0.5f, 0.5f));
	FLinearColor C = A;
	C *= B;
	C += B;
	// C is A * B + B per channel; for red, 0.5 * 0.25 + 0.25 = 0.375.
	EXPECT_EQ(C, FLinearColor(0.375f, 0.3125f, 1.0f, 1.0f));
	EXPECT_EQ(A.CopyWithNewOpacity(0.5f), FLinearColor(0.5f, 0.25f, 1.0f, 0.5f));
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.5f, 1.0f).GetClamped(), FLinearColor(1.0f, 0.0f, 0.5f, 1.0f));
	// The default tolerance accepts a difference of 0.00005 and rejects one of 0.001.
	EXPECT_TRUE(A.Equals(FLinearColor(0.50005f, 0.25f, 1.0f, 1.0f)));
	EXPECT_FALSE(A.Equals(FLinearColor(0.501f, 0.25f, 1.0f, 1.0f)));

	EXPECT_EQ(FLinearColor::White, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_EQ(FLinearColor::Black, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));
	EXPECT_EQ(FLinearColor(FColor::White), FLinearColor::White);
}
