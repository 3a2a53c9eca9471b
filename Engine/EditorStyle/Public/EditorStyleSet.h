// FEditorStyle: the editor's look, looked up by style name ("PropertyWindow.NormalFont"). Editor
// widgets take their fonts from here so that every panel of the editor reads alike.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "UObject/NameTypes.h"

class EDITORSTYLE_API FEditorStyle
{
public:
	// The font of a named style; Specifier, when given, is appended to the name
	// ("PropertyWindow" + ".NormalFont"). An unknown name is reported in LogEditorStyle and gives
	// the default font, so a misspelt style never leaves text without one.
	static FSlateFontInfo GetFontStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr);

	// Whether a font style of that name exists.
	static bool HasFontStyle(FName PropertyName);
};
