// FImGuiIniFile: a context's ini file (its window and table layouts), read by the plugin and handed
// to Dear ImGui as text with its size.
//
// Dear ImGui 1.86 reads its ini files without checks of its own. Left to read the file itself it
// runs past the end of an empty file (it takes the length of the text as a C string), and it
// builds table settings from whatever a "[Table][0x<id>,<columns>]" section says: a column count
// below 1 or beyond its 64 columns corrupts its settings storage, and a column order, sort order
// or weight outside its range is undefined behaviour once a table of that id is drawn. The plugin
// reads the file, checks what that reader cannot survive, and hands over only a file that passes;
// a file that does not is ignored as a whole (and written anew when layouts change).
//
// Saving is the plugin's too, through Dear ImGui's file functions (ImFileOpen and its kin, which
// the plugin's build of the library provides): what Dear ImGui writes into a file opened for
// writing is gathered in memory, and closing the file saves it whole or not at all (a temporary
// file beside it, flushed to the disk, renamed over the old one: FFileHelper). A save that fails
// leaves the old file as it was and is logged with the file and the reason, once per file until a
// save of it succeeds again. Files opened for reading or appending are the C library's own.
#pragma once

#include "CoreMinimal.h"

class FImGuiIniFile
{
public:
	// Loads the ini file into the current context, which has not opened its first frame yet. A
	// missing or empty file loads nothing. False with OutProblem ("line 3: ...") for a file that is
	// ignored; the context then starts without saved layouts.
	static bool LoadIntoCurrentContext(const ANSICHAR* Filename, FString& OutProblem);

	// Empty when Dear ImGui can read the text; otherwise what is wrong, with its line.
	static FString FindProblem(const ANSICHAR* Text, int32 Size);

	// Saves a layout file whole or not at all, as closing a file that Dear ImGui wrote does; false
	// (logged once per file until a save succeeds again) when the old file stays.
	static bool Save(const ANSICHAR* Filename, const uint8* Data, int64 Size);
};
