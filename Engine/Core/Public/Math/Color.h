// Colours: FColor, 8 bits per channel (textures, packed vertex colours), and FLinearColor, float
// channels in linear space (tints, brushes).
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"

struct FLinearColor;

// Four 8-bit channels stored B, G, R, A in memory, so that on this little-endian machine the
// 32-bit word DWColor() reads as 0xAARRGGBB — the layout of the renderer's B8G8R8A8 textures.
struct CORE_API FColor
{
	union
	{
		struct
		{
			uint8 B, G, R, A;
		};
		uint32 Bits;
	};

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	// Left uninitialised, as the engine's is, so pixel buffers can grow without writing.
	FColor() = default;
	constexpr explicit FColor(EForceInit) : B(0), G(0), R(0), A(0) {}
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	// From a word laid out as DWColor() reads it: 0xAARRGGBB.
	constexpr explicit FColor(uint32 InColor) : Bits(InColor) {}

	// The four channels as one 32-bit word, 0xAARRGGBB.
	uint32& DWColor() { return Bits; }
	constexpr const uint32& DWColor() const { return Bits; }

	constexpr uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	constexpr uint32 ToPackedABGR() const { return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | uint32(R); }
	constexpr uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	constexpr uint32 ToPackedBGRA() const { return (uint32(B) << 24) | (uint32(G) << 16) | (uint32(R) << 8) | uint32(A); }

	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

	// Channel-wise addition that saturates at 255.
	void operator+=(const FColor& C)
	{
		R = uint8(FMath::Min(int32(R) + int32(C.R), 255));
		G = uint8(FMath::Min(int32(G) + int32(C.G), 255));
		B = uint8(FMath::Min(int32(B) + int32(C.B), 255));
		A = uint8(FMath::Min(int32(A) + int32(C.A), 255));
	}

	constexpr FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }

	// Each channel divided by 255, with no gamma conversion (unlike FLinearColor(FColor)).
	FLinearColor ReinterpretAsLinear() const;

	friend constexpr uint32 GetTypeHash(const FColor& Color) { return Color.ToPackedARGB(); }
};

// Four float channels in linear space.
struct CORE_API FLinearColor
{
	float R, G, B, A;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	// sRGB-encoded byte value -> linear value, the standard sRGB curve.
	static const float sRGBToLinearTable[256];

	FLinearColor() = default;
	constexpr explicit FLinearColor(EForceInit) : R(0.0f), G(0.0f), B(0.0f), A(0.0f) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	// Decodes sRGB colour channels to linear; alpha is linear already and only scaled to 0..1.
	FLinearColor(const FColor& Color);

	// The same conversion as FLinearColor(FColor), named for what it does.
	static FLinearColor FromSRGBColor(const FColor& Color);

	// Clamps to 0..1 and quantises to bytes; with bSRGB the colour channels are first encoded
	// with the sRGB curve, without it every channel is a plain scale by 255. Alpha is never encoded.
	FColor ToFColor(bool bSRGB) const;

	constexpr FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	constexpr FLinearColor operator-(const FLinearColor& C) const { return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A); }
	constexpr FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }
	constexpr FLinearColor operator*(float Scalar) const { return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar); }
	constexpr FLinearColor operator/(float Scalar) const { return *this * (1.0f / Scalar); }
	FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
	FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
	FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
	FLinearColor& operator*=(float Scalar) { return *this = *this * Scalar; }
	FLinearColor& operator/=(float Scalar) { return *this = *this / Scalar; }

	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance
			&& FMath::Abs(B - C.B) <= Tolerance && FMath::Abs(A - C.A) <= Tolerance;
	}

	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax),
							FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax));
	}
	constexpr float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	constexpr float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	constexpr float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
};

constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color) { return Color * Scalar; }
