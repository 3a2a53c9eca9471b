// FSlateFontInfo: which font a piece of text is drawn with, named by its font family, its typeface
// within that family ("Regular", "Bold") and its size in points. Nothing here loads glyphs; widgets
// carry the description and a renderer that draws text resolves it.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

struct FSlateFontInfo
{
	// The engine's default font: the regular face of "Roboto" at 10 points, as the editor uses it
	// when nothing else is asked for.
	FSlateFontInfo()
		: FontName(TEXT("Roboto")), TypefaceFontName(TEXT("Regular")), Size(10)
	{
	}
	FSlateFontInfo(const FName& InFontName, int32 InSize, const FName& InTypefaceFontName = FName(TEXT("Regular")))
		: FontName(InFontName), TypefaceFontName(InTypefaceFontName), Size(InSize)
	{
	}

	// A family is named and the size is positive.
	bool HasValidFont() const { return !FontName.IsNone() && Size > 0; }

	bool IsIdenticalTo(const FSlateFontInfo& Other) const
	{
		return FontName == Other.FontName && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size;
	}
	friend bool operator==(const FSlateFontInfo& A, const FSlateFontInfo& B) { return A.IsIdenticalTo(B); }
	friend bool operator!=(const FSlateFontInfo& A, const FSlateFontInfo& B) { return !A.IsIdenticalTo(B); }

	FName FontName;
	FName TypefaceFontName;
	int32 Size;
};
