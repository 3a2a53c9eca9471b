// The editor style's fonts, and the editor modules found by name as the engine's are.
#include "EditorStyleSet.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

TEST(EditorStyle, PropertyWindowFontIsASmallRegularFace)
{
	const FSlateFontInfo Font = FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont"));

	EXPECT_TRUE(Font.HasValidFont());
	EXPECT_EQ(Font.TypefaceFontName, FName(TEXT("Regular")));
	// The size is checked against a default-constructed font, not a fixed number, so either size
	// may change as long as this face stays the smaller.
	EXPECT_LT(Font.Size, FSlateFontInfo().Size);
	// The two-argument form must join its parts, so "PropertyWindow" plus ".NormalFont" finds the
	// same style as the full name above.
	EXPECT_EQ(FEditorStyle::GetFontStyle(TEXT("PropertyWindow"), ".NormalFont"), Font);
	EXPECT_NE(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.BoldFont")), Font);
}

TEST(EditorStyle, UnknownFontStyleIsReportedAndGivesTheDefaultFont)
{
	// The capture must exist before the lookup, because the warning is logged during that call and
	// not when the returned font is used.
	FLogCapture Capture;

	const FSlateFontInfo Font = FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NoSuchFont"));

	EXPECT_EQ(Font, FSlateFontInfo());
	EXPECT_TRUE(Capture.Contains("LogEditorStyle: Warning: Unable to find the font style 'PropertyWindow.NoSuchFont'"));
	EXPECT_FALSE(FEditorStyle::HasFontStyle(TEXT("PropertyWindow.NoSuchFont")));
}

TEST(EditorModules, AreFoundByNameWithoutLibraryFiles)
{
	for (const TCHAR* Name : {TEXT("EditorStyle"), TEXT("PropertyEditor")})
	{
		EXPECT_NE(FModuleManager::Get().LoadModule(Name), nullptr) << TCHAR_TO_UTF8(Name);
		EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Name)) << TCHAR_TO_UTF8(Name);
	}
}
