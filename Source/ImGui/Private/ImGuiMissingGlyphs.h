// The code points that text asked for and the font atlas did not have, for glyphs on demand.
//
// While a recorder is installed, Dear ImGui tells it of every code point its fonts answer with the
// fallback glyph (a hook the build patches into Dear ImGui, Patches/MissingGlyphHook.cmake). Each
// code point is recorded once: the first time it is missing it becomes pending; TakePending hands
// the pending ones over and remembers them as asked for, so a code point that no font has does not
// come back frame after frame. Recording allocates nothing, so frames that draw missing text stay
// free of heap calls.
//
// The code points found are kept with the project in Saved/ImGui/Glyphs.txt ("U+XXXX" per line),
// so that the next run builds them from its first frame on.
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

class FImGuiMissingGlyphs
{
public:
	// Installs this recorder as the one Dear ImGui tells (in place of any other, until it goes).
	FImGuiMissingGlyphs();
	~FImGuiMissingGlyphs();

	FImGuiMissingGlyphs(const FImGuiMissingGlyphs&) = delete;
	FImGuiMissingGlyphs& operator=(const FImGuiMissingGlyphs&) = delete;

	// Takes a code point as Dear ImGui reports it (control characters are no text and are ignored).
	void Record(ImWchar CodePoint);
	// Whether code points are pending.
	bool HasPending() const { return PendingCount > 0; }
	// Appends the pending code points in order to OutCodePoints, and marks them as asked for.
	void TakePending(TArray<ImWchar>& OutCodePoints);
	// Marks code points as asked for already (those of the saved file).
	void MarkAsked(const TArray<ImWchar>& CodePoints);

	// The code points of the file, sorted; a line that is none is logged and skipped.
	static TArray<ImWchar> LoadFile(const FString& Filename);
	// Writes the code points; false (logged) when the file cannot be written.
	static bool SaveFile(const FString& Filename, const TArray<ImWchar>& CodePoints);
	// Saved/ImGui/Glyphs.txt of the project.
	static FString GetDefaultFilename();

private:
	static constexpr int32 WordCount = (IM_UNICODE_CODEPOINT_MAX + 1) / 64;

	static bool Test(const uint64* Bits, ImWchar CodePoint) { return (Bits[CodePoint / 64] >> (CodePoint % 64)) & 1u; }
	static void Set(uint64* Bits, ImWchar CodePoint) { Bits[CodePoint / 64] |= uint64(1) << (CodePoint % 64); }

	uint64 Pending[WordCount] = {};
	uint64 Asked[WordCount] = {};
	int32 PendingCount = 0;
};
