/*
 * Collects code points that Dear ImGui's fonts lack and keeps them in a text file between runs. A
 * plain function hook forwards each one to the installed recorder, which keeps two bit sets,
 * pending and asked. Record sets a pending bit, and TakePending drains those bits into the
 * caller's array and moves them to the asked set, which Record then ignores. LoadFile and SaveFile
 * share one line format and touch no recorder state, so loaded code points count as asked only
 * once passed to MarkAsked.
 */
#include "ImGuiMissingGlyphs.h"

#include "ImGuiInputHandler.h"

#include "HAL/PlatformFileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

// The hook of the patched Dear ImGui (Patches/MissingGlyphHook.cmake).
extern IMGUI_API void (*GImFontMissingGlyphHook)(const ImFont* Font, ImWchar CodePoint);

namespace
{
	// The hook's signature carries no user data, so the recorder has to be reachable from here.
	FImGuiMissingGlyphs* InstalledRecorder = nullptr;

	void HandleMissingGlyph(const ImFont*, ImWchar CodePoint)
	{
		if (InstalledRecorder)
		{
			InstalledRecorder->Record(CodePoint);
		}
	}

	// Glyph files are small: a line per code point.
	constexpr int64 MaxFileSize = 4 * 1024 * 1024;
}

FImGuiMissingGlyphs::FImGuiMissingGlyphs()
{
	// The latest recorder hears of the missing glyphs (a test may hold two context managers).
	InstalledRecorder = this;
	GImFontMissingGlyphHook = &HandleMissingGlyph;
}

FImGuiMissingGlyphs::~FImGuiMissingGlyphs()
{
	// A recorder that a later one has replaced leaves the hook alone, so the later one keeps
	// recording.
	if (InstalledRecorder == this)
	{
		GImFontMissingGlyphHook = nullptr;
		InstalledRecorder = nullptr;
	}
}

void FImGuiMissingGlyphs::Record(ImWchar CodePoint)
{
	if (CodePoint < 0x20 || Test(Asked, CodePoint) || Test(Pending, CodePoint))
	{
		return;
	}
	// The bit was clear until now, so PendingCount stays equal to the number of set bits;
	// TakePending relies on that to stop early.
	Set(Pending, CodePoint);
	++PendingCount;
}

void FImGuiMissingGlyphs::TakePending(TArray<ImWchar>& OutCodePoints)
{
	for (int32 Word = 0; Word < WordCount && PendingCount > 0; ++Word)
	{
		// Each step clears the lowest set bit of a copy, so code points come out ascending and
		// Pending[Word] is still whole for the merge below. Word 1 with bit 1 gives 1 * 64 + 1 =
		// 65, U+0041.
		for (uint64 Bits = Pending[Word]; Bits; Bits &= Bits - 1)
		{
			const int32 Bit = __builtin_ctzll(Bits);
			OutCodePoints.Add(static_cast<ImWchar>(Word * 64 + Bit));
			--PendingCount;
		}
		Asked[Word] |= Pending[Word];
		Pending[Word] = 0;
	}
	PendingCount = 0;
}

void FImGuiMissingGlyphs::MarkAsked(const TArray<ImWchar>& CodePoints)
{
	for (const ImWchar CodePoint : CodePoints)
	{
		Set(Asked, CodePoint);
	}
}

TArray<ImWchar> FImGuiMissingGlyphs::LoadFile(const FString& Filename)
{
	TArray<ImWchar> CodePoints;
	if (!FPaths::FileExists(Filename))
	{
		return CodePoints;
	}
	FString Text;
	FString Error;
	if (!FFileHelper::LoadFileToString(Text, *Filename, MaxFileSize, Error))
	{
		UE_LOG(LogImGuiInputHandler, Warning, TEXT("%s: %s; no glyphs are taken from it."), *Filename, *Error);
		return CodePoints;
	}
	TArray<FString> Lines;
	// Empty lines are kept so that Line + 1 in the warning matches the line in the file.
	Text.ParseIntoArrayLines(Lines, /*bCullEmpty=*/false);
	for (int32 Line = 0; Line < Lines.Num(); ++Line)
	{
		const FString Trimmed = Lines[Line].TrimStartAndEnd();
		if (Trimmed.IsEmpty())
		{
			continue;
		}
		const FString Digits = Trimmed.StartsWith(TEXT("U+")) ? Trimmed.RightChop(2) : FString();
		uint32 Value = 0;
		// One to four digits pass: "U+41" gives 4 * 16 + 1 = 65. Without the prefix Digits is
		// empty and the line is refused.
		bool bValid = !Digits.IsEmpty() && Digits.Len() <= 4;
		for (const TCHAR Character : Digits)
		{
			const int32 Digit = FChar::IsDigit(Character) ? Character - TEXT('0')
				: (Character >= TEXT('A') && Character <= TEXT('F')) ? Character - TEXT('A') + 10
				: (Character >= TEXT('a') && Character <= TEXT('f')) ? Character - TEXT('a') + 10 : -1;
			bValid = bValid && Digit >= 0;
			Value = Value * 16 + static_cast<uint32>(Digit >= 0 ? Digit : 0);
		}
		if (!bValid || Value < 0x20 || Value > IM_UNICODE_CODEPOINT_MAX)
		{
			UE_LOG(LogImGuiInputHandler, Warning, TEXT("%s:%d: '%s' is no code point of the form U+XXXX from U+0020 to U+FFFF; the line is skipped."),
				*Filename, Line + 1, *Trimmed);
			continue;
		}
		CodePoints.AddUnique(static_cast<ImWchar>(Value));
	}
	CodePoints.Sort();
	return CodePoints;
}

bool FImGuiMissingGlyphs::SaveFile(const FString& Filename, const TArray<ImWchar>& CodePoints)
{
	FString Text;
	for (const ImWchar CodePoint : CodePoints)
	{
		// Padded to four digits, 65 becomes "U+0041", which LoadFile reads back.
		Text += FString::Printf(TEXT("U+%04X\n"), static_cast<uint32>(CodePoint));
	}
	FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(Filename));
	if (!FFileHelper::SaveStringToFile(Text, *Filename))
	{
		UE_LOG(LogImGuiInputHandler, Warning, TEXT("%s: the glyphs found cannot be saved."), *Filename);
		return false;
	}
	return true;
}

FString FImGuiMissingGlyphs::GetDefaultFilename()
{
	return FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("ImGui"), TEXT("Glyphs.txt"));
}
