/*
 * Reads ini text into sections of ordered entries, lets callers change them, and writes the text
 * back with the lines of unchanged keys as they were. A file is held twice: Lines is the layout as
 * last read or saved, Sections the current values. The setters touch only Sections and Dirty, and
 * GenerateText finds what changed by replaying Lines and comparing the outcome with Sections.
 * Write first checks whether the disk contents differ from those remembered; if so, it reads the
 * file again and carries this object's changes over with ApplyChangesTo. After a save Lines is
 * rebuilt from the written text, because later comparisons rest on it.
 */
#include "Misc/ConfigFile.h"

#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// ---------------------------------------------------------------------------------------------
// FConfigSection

const FConfigValue* FConfigSection::Find(FName Key) const
{
	const FEntryIndices* Indices = FindEntries(Key);
	// An index list gets its first index as soon as it is created, in Add and in
	// RebuildKeyEntries, so element 0 is there.
	return Indices ? &Entries[(*Indices)[0]].Value : nullptr;
}

FConfigValue* FConfigSection::Find(FName Key)
{
	return const_cast<FConfigValue*>(static_cast<const FConfigSection*>(this)->Find(Key));
}

// Appends to OutValues without clearing it, and returns how many values this call added.
int32 FConfigSection::MultiFind(FName Key, TArray<FConfigValue>& OutValues) const
{
	const FEntryIndices* Indices = FindEntries(Key);
	if (!Indices)
	{
		return 0;
	}
	for (const int32 Index : *Indices)
	{
		OutValues.Add(Entries[Index].Value);
	}
	return Indices->Num();
}

int32 FConfigSection::MultiFind(FName Key, TArray<FString>& OutValues) const
{
	const FEntryIndices* Indices = FindEntries(Key);
	if (!Indices)
	{
		return 0;
	}
	for (const int32 Index : *Indices)
	{
		OutValues.Add(Entries[Index].Value.GetValue());
	}
	return Indices->Num();
}

void FConfigSection::Add(FName Key, FString Value)
{
	// The index is taken before the entry is appended, when Num() is still the place the entry
	// will get. Appending moves no other entry, so no rebuild is needed.
	KeyEntries.FindOrAdd(Key).Add(Entries.Num());
	Entries.Add(FEntry{Key, FConfigValue(MoveTemp(Value))});
}

bool FConfigSection::AddUnique(FName Key, FString Value)
{
	if (const FEntryIndices* Indices = FindEntries(Key))
	{
		for (const int32 Index : *Indices)
		{
			if (Entries[Index].Value.GetValue() == Value)
			{
				return false;
			}
		}
	}
	Add(Key, MoveTemp(Value));
	return true;
}

void FConfigSection::Set(FName Key, FString Value)
{
	// One value for a key of one entry, the usual case, is changed where it stands.
	const FEntryIndices* Indices = FindEntries(Key);
	if (Indices && Indices->Num() == 1)
	{
		Entries[(*Indices)[0]].Value = FConfigValue(MoveTemp(Value));
		return;
	}
	// A key with no entry or with several goes through SetArray, which adds it at the end or
	// shrinks it to one value at its first position.
	TArray<FString> Values;
	Values.Add(MoveTemp(Value));
	SetArray(Key, Values);
}

// Replaces all values of the key; an empty array removes it.
void FConfigSection::SetArray(FName Key, const TArray<FString>& Values)
{
	const FEntryIndices* Indices = FindEntries(Key);
	if (!Indices)
	{
		for (const FString& Value : Values)
		{
			Add(Key, Value);
		}
		return;
	}
	// The new values take the place of the key's first entry, so that the key keeps its position.
	int32 InsertAt = (*Indices)[0];
	// No entry before the first one is removed, so InsertAt stays right. With entries C, A, B, A
	// and new values x, y for A, InsertAt is 1, the removal leaves C, B, and the inserts at 1 and
	// 2 give C, x, y, B.
	Entries.RemoveAll([Key](const FEntry& Entry) { return Entry.Key == Key; });
	for (const FString& Value : Values)
	{
		Entries.Insert(FEntry{Key, FConfigValue(Value)}, InsertAt++);
	}
	// Removing and inserting shifted the entries behind, so the stored indices no longer fit.
	RebuildKeyEntries();
}

int32 FConfigSection::Remove(FName Key)
{
	if (!FindEntries(Key))
	{
		return 0;
	}
	const int32 Removed = Entries.RemoveAll([Key](const FEntry& Entry) { return Entry.Key == Key; });
	RebuildKeyEntries();
	return Removed;
}

int32 FConfigSection::RemoveValue(FName Key, const FString& Value)
{
	// Looks for the value first, so that a call that removes nothing skips the rebuild. Otherwise
	// all equal values of the key go, not just the first.
	const FEntryIndices* Indices = FindEntries(Key);
	bool bHasValue = false;
	for (int32 Each = 0; Indices && Each < Indices->Num() && !bHasValue; ++Each)
	{
		bHasValue = Entries[(*Indices)[Each]].Value.GetValue() == Value;
	}
	if (!bHasValue)
	{
		return 0;
	}
	const int32 Removed = Entries.RemoveAll([Key, &Value](const FEntry& Entry) { return Entry.Key == Key && Entry.Value.GetValue() == Value; });
	RebuildKeyEntries();
	return Removed;
}

TArray<FName> FConfigSection::GetKeys() const
{
	TArray<FName> Keys;
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		// An entry counts only if it is its key's first, which lists each key once, in order of
		// first appearance.
		if ((*FindEntries(Entries[Index].Key))[0] == Index)
		{
			Keys.Add(Entries[Index].Key);
		}
	}
	return Keys;
}

// Must follow each change that moves entries. Walking upwards keeps each key's indices ascending,
// which Find relies on for the first value.
void FConfigSection::RebuildKeyEntries()
{
	KeyEntries.Reset();
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		KeyEntries.FindOrAdd(Entries[Index].Key).Add(Index);
	}
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace
{
	using EKind = FConfigFileLine::EKind;
	using EOperation = FConfigFileLine::EOperation;

	// Applies one entry line to a section, as reading a file does.
	void ApplyOperation(FConfigSection& Section, EOperation Operation, FName Key, const FString& Value)
	{
		// GenerateText and ApplyChangesTo replay lines through here as well and compare the
		// outcome with the current values, so reading and saving must share this one meaning of
		// each operation.
		switch (Operation)
		{
		// For example, K=a, +K=b, K=c leaves the values c and b.
		case EOperation::Set:
			// A plain line replaces the key's (first) value, so a key repeated further down wins.
			if (FConfigValue* Existing = Section.Find(Key))
			{
				*Existing = FConfigValue(Value);
			}
			else
			{
				Section.Add(Key, Value);
			}
			break;
		case EOperation::AddUnique:
			Section.AddUnique(Key, Value);
			break;
		case EOperation::Add:
			Section.Add(Key, Value);
			break;
		case EOperation::RemoveValue:
			Section.RemoveValue(Key, Value);
			break;
		case EOperation::Clear:
			Section.Remove(Key);
			break;
		}
	}

	// Splits at the first '=', so a value may hold more of them. The line +Paths="a b" gives
	// AddUnique, the key Paths and the value a b. Fails without '=' or when no key remains, as in
	// "+=x".
	bool ParseEntryLine(const FString& Trimmed, EOperation& OutOperation, FString& OutKey, FString& OutValue)
	{
		int32 EqualsIndex = INDEX_NONE;
		if (!Trimmed.FindChar(TEXT('='), EqualsIndex))
		{
			return false;
		}
		FString KeyPart = Trimmed.Left(EqualsIndex);
		OutOperation = EOperation::Set;
		if (!KeyPart.IsEmpty())
		{
			switch (KeyPart[0])
			{
			case TEXT('+'): OutOperation = EOperation::AddUnique; break;
			case TEXT('.'): OutOperation = EOperation::Add; break;
			case TEXT('-'): OutOperation = EOperation::RemoveValue; break;
			case TEXT('!'): OutOperation = EOperation::Clear; break;
			default: break;
			}
			if (OutOperation != EOperation::Set)
			{
				KeyPart = KeyPart.RightChop(1);
			}
		}
		OutKey = KeyPart.TrimStartAndEnd();
		// Trimming comes before unquoting, so that spaces inside the quotes survive.
		OutValue = FConfigFile::UnquoteValue(Trimmed.RightChop(EqualsIndex + 1).TrimStartAndEnd());
		return !OutKey.IsEmpty();
	}

	// The text of a configuration file. UTF-8 is decoded keeping every byte that is not part of a
	// character as a code unit of its own (U+DC80 to U+DCFF, which UTF-8 text cannot hold), so that
	// EncodeFileText gives those bytes back. False for UTF-16 (with its byte order mark), which the
	// file helper reads.
	bool DecodeFileBytes(const TArray<uint8>& Bytes, FString& OutText, bool& bOutByteOrderMark)
	{
		const uint8* Data = Bytes.GetData();
		const int32 Size = Bytes.Num();
		bOutByteOrderMark = false;
		if (Size >= 2 && ((Data[0] == 0xFF && Data[1] == 0xFE) || (Data[0] == 0xFE && Data[1] == 0xFF)))
		{
			return false;
		}
		int32 Index = 0;
		if (Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF)
		{
			bOutByteOrderMark = true;
			Index = 3;
		}
		std::u16string Text;
		Text.reserve(static_cast<size_t>(Size));
		while (Index < Size)
		{
			const uint8 Lead = Data[Index];
			// Bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot begin a character and get length 0, which
			// marks a byte to be kept as it is.
			int32 Length = Lead < 0x80 ? 1 : Lead >= 0xC2 && Lead <= 0xDF ? 2 : Lead >= 0xE0 && Lead <= 0xEF ? 3 : Lead >= 0xF0 && Lead <= 0xF4 ? 4 : 0;
			uint32 CodePoint = Length == 1 ? Lead : Length == 2 ? (Lead & 0x1F) : Length == 3 ? (Lead & 0x0F) : (Lead & 0x07);
			for (int32 Next = 1; Length > 1 && Next < Length; ++Next)
			{
				if (Index + Next >= Size || (Data[Index + Next] & 0xC0) != 0x80)
				{
					Length = 0;
					break;
				}
				// Each following byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and
				// then 0x20AC, the euro sign.
				CodePoint = (CodePoint << 6) | (Data[Index + Next] & 0x3F);
			}
			// Overlong forms, encoded surrogates and code points past the last are no characters.
			if ((Length == 3 && (CodePoint < 0x800 || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)))
				|| (Length == 4 && (CodePoint < 0x10000 || CodePoint > 0x10FFFF)))
			{
				Length = 0;
			}
			if (Length == 0)
			{
				// Only bytes from 0x80 up get here, so the unit falls within U+DC80 to U+DCFF:
				// 0xE9 becomes 0xDCE9. Just this one byte is consumed, and the next may begin a
				// valid character.
				Text.push_back(static_cast<char16_t>(0xDC00 | Lead));
				++Index;
				continue;
			}
			if (CodePoint >= 0x10000)
			{
				// Code points past 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, whose
				// upper bits give 0xD83D and lower ten bits 0xDE00.
				Text.push_back(static_cast<char16_t>(0xD800 + ((CodePoint - 0x10000) >> 10)));
				Text.push_back(static_cast<char16_t>(0xDC00 + ((CodePoint - 0x10000) & 0x3FF)));
			}
			else
			{
				Text.push_back(static_cast<char16_t>(CodePoint));
			}
			Index += Length;
		}
		OutText = FString(MoveTemp(Text));
		return true;
	}

	// The bytes of a text that DecodeFileBytes gave: UTF-8, with the kept bytes as they were.
	TArray<uint8> EncodeFileText(const FString& Text, bool bByteOrderMark)
	{
		TArray<uint8> Bytes;
		Bytes.Reserve(Text.Len() + 3);
		if (bByteOrderMark)
		{
			Bytes.Append(reinterpret_cast<const uint8*>("\xEF\xBB\xBF"), 3);
		}
		const int32 Length = Text.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			uint32 CodePoint = Text[Index];
			// Pairs have to be tested first, since the second half of a pair can lie in the same
			// range as a kept byte.
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 1 < Length && Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF)
			{
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[++Index] - 0xDC00);
			}
			else if (CodePoint >= 0xDC80 && CodePoint <= 0xDCFF)
			{
				Bytes.Add(static_cast<uint8>(CodePoint & 0xFF));
				continue;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				// Half a pair on its own has no UTF-8 form. DecodeFileBytes does not produce one,
				// but a value set by a caller may hold it.
				CodePoint = '?';
			}
			if (CodePoint < 0x80)
			{
				Bytes.Add(static_cast<uint8>(CodePoint));
			}
			else if (CodePoint < 0x800)
			{
				// U+00E9, for example, becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are
				// 0x29.
				Bytes.Add(static_cast<uint8>(0xC0 | (CodePoint >> 6)));
				Bytes.Add(static_cast<uint8>(0x80 | (CodePoint & 0x3F)));
			}
			else if (CodePoint < 0x10000)
			{
				Bytes.Add(static_cast<uint8>(0xE0 | (CodePoint >> 12)));
				Bytes.Add(static_cast<uint8>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Bytes.Add(static_cast<uint8>(0x80 | (CodePoint & 0x3F)));
			}
			else
			{
				Bytes.Add(static_cast<uint8>(0xF0 | (CodePoint >> 18)));
				Bytes.Add(static_cast<uint8>(0x80 | ((CodePoint >> 12) & 0x3F)));
				Bytes.Add(static_cast<uint8>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Bytes.Add(static_cast<uint8>(0x80 | (CodePoint & 0x3F)));
			}
		}
		return Bytes;
	}

	// std::hash promises equal results only within one run of the program, so the value may be
	// compared in memory but not stored.
	uint64 HashBytes(const TArray<uint8>& Bytes)
	{
		return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<size_t>(Bytes.Num())));
	}

	std::u16string LowerKey(const FString& Text)
	{
		return Text.ToLower().GetStdString();
	}

	// The key "Path" in section "Core" gives "core", a line break and "path". A section name read
	// from a line cannot hold a line break, so GenerateText can cut the section part off again.
	std::u16string GroupKey(const FString& SectionName, FName Key)
	{
		return LowerKey(SectionName) + u'\n' + LowerKey(Key.ToString());
	}
}

bool FConfigFile::Read(const FString& Filename)
{
	FString Contents;
	TArray<uint8> Bytes;
	// A file that cannot be loaded is treated like one that does not exist.
	const bool bPresent = FFileHelper::LoadFileToArray(Bytes, *Filename);
	const bool bRead = bPresent
		&& (DecodeFileBytes(Bytes, Contents, bHasByteOrderMark) || FFileHelper::LoadFileToString(Contents, *Filename));
	// Done before parsing and on failure too, with the raw bytes, because Write compares these
	// with the raw bytes it finds later.
	RememberDiskContents(bPresent, Bytes);
	if (!bRead)
	{
		// Clears what an earlier read left, so a failed read does not leave old values behind.
		ProcessInputFileContents(FString());
		return false;
	}
	// A NUL cannot be part of a value: its line is left out with a warning, and the lines after it
	// still count.
	if (FFileHelper::FindLineOfNulCharacter(Contents) != 0)
	{
		TArray<FString> FileLines;
		// Blank lines are kept, so that Index + 1 is the line number in the file.
		Contents.ParseIntoArray(FileLines, TEXT("\n"), /*bCullEmpty=*/false);
		FString Cleaned;
		for (int32 Index = 0; Index < FileLines.Num(); ++Index)
		{
			if (FFileHelper::FindLineOfNulCharacter(FileLines[Index]) != 0)
			{
				UE_LOG(LogConfig, Warning, TEXT("%s:%d: the line holds a NUL character and is ignored"), *Filename, Index + 1);
				// The line is emptied, not removed, which leaves the others at their numbers.
				FileLines[Index].Reset();
			}
			Cleaned += FileLines[Index];
			if (Index + 1 < FileLines.Num())
			{
				Cleaned.AppendChar(TEXT('\n'));
			}
		}
		Contents = MoveTemp(Cleaned);
	}
	ProcessInputFileContents(Contents);
	return true;
}

// Rebuilds Lines and Sections from the text and clears Dirty; what is remembered of the disk is
// left alone. A line without '=' or before the first section header changes no value but still
// enters Lines with its text.
void FConfigFile::ProcessInputFileContents(const FString& Contents)
{
	Sections.Empty();
	SectionIndices.Empty();
	Lines.Empty();
	Dirty = false;
	// A single CRLF is enough for GenerateText to end all lines that way.
	bUsesCarriageReturns = Contents.Contains(TEXT("\r\n"), ESearchCase::CaseSensitive);

	TArray<FString> RawLines;
	Contents.ParseIntoArrayLines(RawLines, /*bCullEmpty=*/false);
	// A final line end does not open one more (empty) line.
	if (!RawLines.IsEmpty() && RawLines.Last().IsEmpty() && (Contents.EndsWith(TEXT("\n")) || Contents.EndsWith(TEXT("\r"))))
	{
		// "a\n" splits into "a" and an empty string. GenerateText ends every line with a line end,
		// so keeping the empty one would add a blank line with each save.
		RawLines.Pop();
	}

	FString CurrentSectionName;
	bool bInSection = false;
	for (FString& RawLine : RawLines)
	{
		FConfigFileLine Line;
		Line.Text = MoveTemp(RawLine);
		const FString Trimmed = Line.Text.TrimStartAndEnd();

		if (Trimmed.StartsWith(TEXT(";")) || Trimmed.StartsWith(TEXT("#")) || Trimmed.IsEmpty())
		{
			Line.Kind = EKind::Other;
		}
		else if (Trimmed.StartsWith(TEXT("[")) && Trimmed.EndsWith(TEXT("]")))
		{
			Line.Kind = EKind::Section;
			CurrentSectionName = Trimmed.Mid(1, Trimmed.Len() - 2).TrimStartAndEnd();
			Line.SectionName = CurrentSectionName;
			bInSection = true;
			// The header alone creates the section, so one without entries exists too. A header
			// that comes again leads to the same section, and its entries add to those already
			// there.
			FindOrAddSection(CurrentSectionName);
		}
		else
		{
			FString Key;
			EOperation Operation;
			if (bInSection && ParseEntryLine(Trimmed, Operation, Key, Line.Value))
			{
				Line.Kind = EKind::Entry;
				Line.Operation = Operation;
				Line.Key = FName(*Key);
				Line.SectionName = CurrentSectionName;
				ApplyOperation(FindOrAddSection(CurrentSectionName), Operation, Line.Key, Line.Value);
			}
		}
		Lines.Add(MoveTemp(Line));
	}
}

// Strips quotes only when they stand at both ends; other text, such as C:\dir, comes back
// unchanged with its backslashes. Inside quotes \n is a line break and a backslash before another
// character yields that character, so "a\"b" gives a"b.
FString FConfigFile::UnquoteValue(const FString& Text)
{
	if (Text.Len() < 2 || Text[0] != TEXT('"') || Text[Text.Len() - 1] != TEXT('"'))
	{
		return Text;
	}
	FString Result;
	for (int32 Index = 1; Index < Text.Len() - 1; ++Index)
	{
		TCHAR Char = Text[Index];
		if (Char == TEXT('\\') && Index + 1 < Text.Len() - 1)
		{
			const TCHAR Next = Text[++Index];
			Char = Next == TEXT('n') ? TEXT('\n') : Next;
		}
		Result.AppendChar(Char);
	}
	return Result;
}

// Counterpart of UnquoteValue. Quotes are added only where reading would otherwise alter the
// value: spaces at its ends would be trimmed, its own outer quotes stripped, and a line break
// would split the entry. Carriage returns are dropped when quoting, so CRLF comes back as a plain
// line feed.
FString FConfigFile::QuoteValueIfNeeded(const FString& Value)
{
	const bool bEdgeSpace = !Value.IsEmpty()
		&& (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]));
	const bool bLooksQuoted = Value.Len() >= 2 && Value[0] == TEXT('"') && Value[Value.Len() - 1] == TEXT('"');
	const bool bLineBreak = Value.Contains(TEXT("\n"), ESearchCase::CaseSensitive) || Value.Contains(TEXT("\r"), ESearchCase::CaseSensitive);
	if (!bEdgeSpace && !bLooksQuoted && !bLineBreak)
	{
		return Value;
	}
	FString Result(TEXT("\""));
	for (const TCHAR Char : Value)
	{
		if (Char == TEXT('"') || Char == TEXT('\\'))
		{
			Result.AppendChar(TEXT('\\'));
			Result.AppendChar(Char);
		}
		else if (Char == TEXT('\n'))
		{
			Result += TEXT("\\n");
		}
		else if (Char != TEXT('\r'))
		{
			Result.AppendChar(Char);
		}
	}
	Result.AppendChar(TEXT('"'));
	return Result;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace
{
	// The lines that give a key exactly these values when read into an empty key.
	void AppendKeyLines(TArray<FString>& OutLines, FName Key, const TArray<FString>& Values)
	{
		const FString KeyText = Key.ToString();
		// A single value becomes a plain K=a line. Without values the loop below adds no line,
		// which is how a removed key disappears from the text.
		if (Values.Num() == 1)
		{
			OutLines.Add(KeyText + TEXT("=") + FConfigFile::QuoteValueIfNeeded(Values[0]));
			return;
		}
		for (int32 Index = 0; Index < Values.Num(); ++Index)
		{
			bool bSeenBefore = false;
			for (int32 Earlier = 0; Earlier < Index && !bSeenBefore; ++Earlier)
			{
				bSeenBefore = Values[Earlier] == Values[Index];
			}
			// Reading '+' skips a value already present, so a repeat needs '.'. The values a, b, a
			// become +K=a, +K=b, .K=a.
			OutLines.Add(FString(bSeenBefore ? TEXT(".") : TEXT("+")) + KeyText + TEXT("=")
				+ FConfigFile::QuoteValueIfNeeded(Values[Index]));
		}
	}

	// What the file's lines say about one key of one section.
	struct FKeyGroup
	{
		FName Key;
		FConfigSection OriginalValues; // the key's values as the lines alone give them
		bool bVerbatim = false;        // the current values equal those: keep the lines as they are
		// Set once the new lines are out, at the key's first line; its other old lines are then
		// left out.
		bool bWritten = false;
	};
}

// Works in two passes over Lines. The first replays them to learn which keys still have the values
// their lines give; the second copies the lines and replaces those of changed keys. Lines and
// Sections themselves are not altered.
FString FConfigFile::GenerateText() const
{
	// Pass 1: what the lines read from disk give for each key, and where each section's entries end.
	std::unordered_map<std::u16string, FKeyGroup> Groups;
	std::unordered_map<std::u16string, int32> LastEntryLineOfSection; // first occurrence of each section
	std::unordered_map<std::u16string, int32> SectionOccurrences;
	{
		std::u16string CurrentSection;
		int32 Occurrence = 0;
		for (int32 Index = 0; Index < Lines.Num(); ++Index)
		{
			const FConfigFileLine& Line = Lines[Index];
			if (Line.Kind == EKind::Section)
			{
				CurrentSection = LowerKey(Line.SectionName);
				Occurrence = ++SectionOccurrences[CurrentSection];
				if (Occurrence == 1)
				{
					// Starts at the header, so that a section without entries gets its new keys
					// directly below it.
					LastEntryLineOfSection[CurrentSection] = Index;
				}
			}
			else if (Line.Kind == EKind::Entry)
			{
				FKeyGroup& Group = Groups[GroupKey(Line.SectionName, Line.Key)];
				Group.Key = Line.Key;
				ApplyOperation(Group.OriginalValues, Line.Operation, Line.Key, Line.Value);
				if (Occurrence == 1)
				{
					LastEntryLineOfSection[CurrentSection] = Index;
				}
			}
		}
	}
	for (auto& [GroupName, Group] : Groups)
	{
		const FString SectionName(GroupName.substr(0, GroupName.find(u'\n')));
		const FConfigSection* Current = FindSection(SectionName);
		TArray<FString> CurrentValues, OriginalValues;
		if (Current)
		{
			Current->MultiFind(Group.Key, CurrentValues);
		}
		Group.OriginalValues.MultiFind(Group.Key, OriginalValues);
		// Compares results, not lines: K=a followed by K=b gives only b, and while the value is b
		// both lines stay. A removed section yields no current values.
		Group.bVerbatim = CurrentValues == OriginalValues;
	}
	// Keys that the lines never mention are written after the last entry of their section; the
	// others are written where their first line stood.
	auto IsNewKey = [&Groups](const FString& SectionName, FName Key)
	{
		return Groups.find(GroupKey(SectionName, Key)) == Groups.end();
	};
	auto AppendSectionKeys = [](TArray<FString>& OutLines, const FConfigSection& Section, auto&& ShouldWrite)
	{
		for (const FName Key : Section.GetKeys())
		{
			if (ShouldWrite(Key))
			{
				TArray<FString> Values;
				Section.MultiFind(Key, Values);
				AppendKeyLines(OutLines, Key, Values);
			}
		}
	};

	// Pass 2: the lines, rewritten.
	TArray<FString> OutLines;
	std::u16string CurrentSection;
	const FConfigSection* CurrentLiveSection = nullptr;
	bool bInDroppedSection = false;
	bool bFirstOccurrence = false;
	std::unordered_map<std::u16string, int32> SeenOccurrences;
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		const FConfigFileLine& Line = Lines[Index];
		if (Line.Kind == EKind::Section)
		{
			CurrentSection = LowerKey(Line.SectionName);
			CurrentLiveSection = FindSection(Line.SectionName);
			// Once a section is gone, its header and everything below it, comments included, is
			// skipped up to the next header.
			bInDroppedSection = CurrentLiveSection == nullptr;
			bFirstOccurrence = ++SeenOccurrences[CurrentSection] == 1;
		}
		if (bInDroppedSection)
		{
			continue;
		}
		if (Line.Kind == EKind::Entry)
		{
			FKeyGroup& Group = Groups[GroupKey(Line.SectionName, Line.Key)];
			if (Group.bVerbatim)
			{
				OutLines.Add(Line.Text);
			}
			else if (!Group.bWritten)
			{
				// With the lines K=a, a comment and +K=b, setting K to c writes K=c here, then the
				// comment, and skips the last line.
				Group.bWritten = true;
				TArray<FString> Values;
				CurrentLiveSection->MultiFind(Line.Key, Values);
				AppendKeyLines(OutLines, Line.Key, Values);
			}
		}
		else
		{
			OutLines.Add(Line.Text);
		}
		// New keys go in once, in the section's first occurrence. Comments and blank lines after
		// its last entry therefore end up below them.
		if (CurrentLiveSection && bFirstOccurrence && LastEntryLineOfSection[CurrentSection] == Index)
		{
			const FString SectionName = Line.SectionName;
			AppendSectionKeys(OutLines, *CurrentLiveSection, [&](FName Key) { return IsNewKey(SectionName, Key); });
		}
	}

	// Sections the lines never had go at the end.
	for (const FSectionEntry& Section : Sections)
	{
		if (SectionOccurrences.count(LowerKey(Section.Key)) != 0)
		{
			continue;
		}
		// Sets the new section apart with a blank line, unless the text is still empty or already
		// ends in one.
		if (!OutLines.IsEmpty() && !OutLines.Last().TrimStartAndEnd().IsEmpty())
		{
			OutLines.Add(FString());
		}
		OutLines.Add(TEXT("[") + Section.Key + TEXT("]"));
		AppendSectionKeys(OutLines, Section.Value, [](FName) { return true; });
	}

	FString Text;
	const TCHAR* LineEnd = bUsesCarriageReturns ? TEXT("\r\n") : TEXT("\n");
	for (const FString& OutLine : OutLines)
	{
		Text += OutLine;
		Text += LineEnd;
	}
	return Text;
}

// Pointers to sections taken before this call must not be used after it, since a file changed on
// disk replaces the whole object.
bool FConfigFile::Write(const FString& Filename)
{
	// An object that was neither read nor written has nothing to compare with and writes without
	// this check.
	if (DiskState != EDiskState::Unknown)
	{
		TArray<uint8> OnDisk;
		const bool bPresent = FFileHelper::LoadFileToArray(OnDisk, *Filename);
		// Changed means that the file appeared, vanished or holds other bytes. The size is
		// compared first, which often spares the hash.
		const bool bChanged = bPresent != (DiskState == EDiskState::Present)
			|| (bPresent && (OnDisk.Num() != DiskSize || HashBytes(OnDisk) != DiskHash));
		if (bChanged)
		{
			UE_LOG(LogConfig, Warning,
				TEXT("%s changed on disk since it was read: it is read again, and this save's changes are applied to what it holds now"),
				*Filename);
			FConfigFile Current;
			Current.Name = Name;
			Current.NoSave = NoSave;
			Current.Read(Filename);
			// Must run before the assignment below, as it needs the old Lines and Sections. If K
			// went from a to b here while J=2 was added on disk, the outcome holds K=b and J=2.
			ApplyChangesTo(Current);
			*this = MoveTemp(Current);
		}
	}
	const FString Text = GenerateText();
	const TArray<uint8> Bytes = EncodeFileText(Text, bHasByteOrderMark);
	if (!FFileHelper::SaveArrayToFile(Bytes, *Filename))
	{
		// Dirty is not cleared on this path, so a later Flush can try again.
		return false;
	}
	// Without this the next Write would take this save for a change made by someone else.
	RememberDiskContents(true, Bytes);
	// What is on disk now is what a fresh read would give; keep the layout in step with it.
	FConfigFile Reread;
	Reread.ProcessInputFileContents(Text);
	// Only the layout is taken over; Sections already holds the current values.
	Lines = MoveTemp(Reread.Lines);
	Dirty = false;
	return true;
}

void FConfigFile::RememberDiskContents(bool bPresent, const TArray<uint8>& Bytes)
{
	DiskState = bPresent ? EDiskState::Present : EDiskState::Absent;
	DiskSize = bPresent ? Bytes.Num() : 0;
	DiskHash = bPresent ? HashBytes(Bytes) : 0;
}

// Carries over only the differences between what was read and what is held now, so keys untouched
// here keep the values Target has. Removals go first, then additions and changes.
void FConfigFile::ApplyChangesTo(FConfigFile& Target) const
{
	// The file as its lines alone give it: what was read.
	FConfigFile Original;
	for (const FConfigFileLine& Line : Lines)
	{
		if (Line.Kind == EKind::Section)
		{
			Original.FindOrAddSection(Line.SectionName);
		}
		else if (Line.Kind == EKind::Entry)
		{
			ApplyOperation(Original.FindOrAddSection(Line.SectionName), Line.Operation, Line.Key, Line.Value);
		}
	}
	for (const FSectionEntry& Section : Original.Sections)
	{
		const FConfigSection* Now = FindSection(Section.Key);
		if (!Now)
		{
			// The whole section goes, even if Target has gained keys in it since.
			Target.RemoveSection(Section.Key);
			continue;
		}
		for (const FName Key : Section.Value.GetKeys())
		{
			if (!Now->Contains(Key))
			{
				Target.RemoveKey(*Section.Key, *Key.ToString());
			}
		}
	}
	for (const FSectionEntry& Section : Sections)
	{
		const FConfigSection* Before = Original.FindSection(Section.Key);
		if (!Before)
		{
			// Creates the section even when it has no keys, which the loop below would not do.
			Target.FindOrAddSection(Section.Key);
		}
		for (const FName Key : Section.Value.GetKeys())
		{
			TArray<FString> Values, OriginalValues;
			Section.Value.MultiFind(Key, Values);
			// For a new section OriginalValues stays empty, so each of its keys counts as changed.
			if (Before)
			{
				Before->MultiFind(Key, OriginalValues);
			}
			if (!(Values == OriginalValues))
			{
				// A changed key is replaced as a whole, not merged value by value: if a became a,
				// b here and a, c on disk, the outcome is a, b.
				Target.SetArray(*Section.Key, *Key.ToString(), Values);
			}
		}
	}
}

// ---------------------------------------------------------------------------------------------
// Sections and values

const FConfigSection* FConfigFile::FindSection(const FString& SectionName) const
{
	const int32* Index = SectionIndices.Find(SectionName);
	return Index ? &Sections[*Index].Value : nullptr;
}

FConfigSection* FConfigFile::FindSection(const FString& SectionName)
{
	return const_cast<FConfigSection*>(static_cast<const FConfigFile*>(this)->FindSection(SectionName));
}

// The reference points into Sections and holds only until a section is added or removed. Dirty is
// not set here; that is left to the caller.
FConfigSection& FConfigFile::FindOrAddSection(const FString& SectionName)
{
	if (FConfigSection* Existing = FindSection(SectionName))
	{
		return *Existing;
	}
	// Num() is the new section's place only as long as it has not been added.
	SectionIndices.Add(SectionName, Sections.Num());
	Sections.Add(FSectionEntry{SectionName, FConfigSection()});
	return Sections.Last().Value;
}

bool FConfigFile::RemoveSection(const FString& SectionName)
{
	const int32 Removed = Sections.RemoveAll([&SectionName](const FSectionEntry& Section)
	{
		return Section.Key.Equals(SectionName, ESearchCase::IgnoreCase);
	});
	if (Removed > 0)
	{
		// The sections after the removed one moved up, so their indices have to be built anew.
		RebuildSectionIndices();
	}
	Dirty |= Removed > 0;
	return Removed > 0;
}

void FConfigFile::RebuildSectionIndices()
{
	SectionIndices.Reset();
	for (int32 Index = 0; Index < Sections.Num(); ++Index)
	{
		SectionIndices.Add(Sections[Index].Key, Index);
	}
}

TArray<FString> FConfigFile::GetSectionNames() const
{
	TArray<FString> Names;
	for (const FSectionEntry& Section : Sections)
	{
		Names.Add(Section.Key);
	}
	return Names;
}

// Gives the first value when the key has several, and leaves OutValue alone when it has none.
bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const
{
	const FConfigSection* Found = FindSection(Section);
	const FConfigValue* Value = Found ? Found->Find(FName(Key)) : nullptr;
	if (!Value)
	{
		return false;
	}
	OutValue = Value->GetValue();
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutValues) const
{
	OutValues.Reset();
	const FConfigSection* Found = FindSection(Section);
	return Found ? Found->MultiFind(FName(Key), OutValues) : 0;
}

// Passes through SetArray, so a key with several values ends up with just this one.
void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	TArray<FString> Values;
	Values.Add(FString(Value));
	SetArray(Section, Key, Values);
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values)
{
	FConfigSection& Target = FindOrAddSection(Section);
	TArray<FString> Existing;
	Target.MultiFind(FName(Key), Existing);
	// Setting what is already there does not mark the file dirty, which spares Flush a needless
	// write.
	if (Existing == Values && (Target.Contains(FName(Key)) || Values.IsEmpty()))
	{
		return;
	}
	Target.SetArray(FName(Key), Values);
	Dirty = true;
}

bool FConfigFile::RemoveKey(const TCHAR* Section, const TCHAR* Key)
{
	FConfigSection* Found = FindSection(Section);
	if (Found && Found->Remove(FName(Key)) > 0)
	{
		Dirty = true;
		return true;
	}
	return false;
}

// The section itself stays, so a save keeps its header and comments and drops only the entry
// lines.
bool FConfigFile::EmptySection(const TCHAR* Section)
{
	FConfigSection* Found = FindSection(Section);
	if (Found && !Found->IsEmpty())
	{
		Found->Empty();
		Dirty = true;
		return true;
	}
	return false;
}
