/*
 * Serves the editor's fonts from one table keyed by full style name. A lookup joins the name and
 * the optional specifier, then searches the table; a miss logs a warning and returns a
 * default-constructed font. The table is built on first use and not changed afterwards, and
 * callers receive copies of its entries.
 */
#include "EditorStyleSet.h"

#include "Containers/Map.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorStyle, Log, All);

namespace
{
	// The editor's named fonts. Property rows use a small face so that a row fits a name and a
	// compact value editor side by side.
	const TMap<FName, FSlateFontInfo>& GetFontStyles()
	{
		static const TMap<FName, FSlateFontInfo> Styles = []()
		{
			TMap<FName, FSlateFontInfo> Made;
			Made.Add(TEXT("NormalFont"), FSlateFontInfo(TEXT("Roboto"), 9, TEXT("Regular")));
			Made.Add(TEXT("BoldFont"), FSlateFontInfo(TEXT("Roboto"), 9, TEXT("Bold")));
			Made.Add(TEXT("PropertyWindow.NormalFont"), FSlateFontInfo(TEXT("Roboto"), 8, TEXT("Regular")));
			Made.Add(TEXT("PropertyWindow.BoldFont"), FSlateFontInfo(TEXT("Roboto"), 8, TEXT("Bold")));
			Made.Add(TEXT("PropertyWindow.ItalicFont"), FSlateFontInfo(TEXT("Roboto"), 8, TEXT("Italic")));
			Made.Add(TEXT("DetailsView.CategoryFontStyle"), FSlateFontInfo(TEXT("Roboto"), 10, TEXT("Bold")));
			return Made;
		}();
		return Styles;
	}
}

FSlateFontInfo FEditorStyle::GetFontStyle(FName PropertyName, const ANSICHAR* Specifier)
{
	// No separator is added, so the specifier must bring its own dot: "DetailsView" with
	// ".CategoryFontStyle" finds the 10 point bold entry.
	const FName StyleName = Specifier ? FName(*(PropertyName.ToString() + FString(Specifier))) : PropertyName;
	if (const FSlateFontInfo* Found = GetFontStyles().Find(StyleName))
	{
		return *Found;
	}
	UE_LOG(LogEditorStyle, Warning, TEXT("Unable to find the font style '%s'; using the default font."), *StyleName.ToString());
	return FSlateFontInfo();
}

bool FEditorStyle::HasFontStyle(FName PropertyName)
{
	// Expects the full name and, unlike GetFontStyle, logs nothing on a miss.
	return GetFontStyles().Contains(PropertyName);
}
