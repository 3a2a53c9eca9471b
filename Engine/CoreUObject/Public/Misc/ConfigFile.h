// One configuration (.ini) file in memory: its sections with their key/value entries, and the
// lines it was read from, so that writing it back keeps its comments, order and spelling.
//
//   ; comment            kept on save
//   [/Script/Tarnwick.TarnwickSettings]
//   bShowIntro=True            sets (a repeated plain key adds another value)
//   +Paths=Extra               adds the value unless the key already has it
//   .Paths=Extra               adds the value even if it is there
//   -Paths=Extra               removes that value
//   !Paths=ClearArray          removes every value of the key
//
// Keys compare without regard to case (they are names); so do section names. Sections and keys are
// found by name through an index, so reading a file is linear in its lines, however many keys a
// section holds.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/Tuple.h"
#include "UObject/NameTypes.h"

// One value of a key, as the file spells it (quotes removed).
class COREUOBJECT_API FConfigValue
{
public:
	FConfigValue() = default;
	explicit FConfigValue(FString InValue) : SavedValue(MoveTemp(InValue)) {}

	const FString& GetValue() const { return SavedValue; }
	const FString& GetSavedValue() const { return SavedValue; }

	friend bool operator==(const FConfigValue& A, const FConfigValue& B) { return A.SavedValue == B.SavedValue; }
	friend bool operator!=(const FConfigValue& A, const FConfigValue& B) { return !(A == B); }

private:
	FString SavedValue;
};

// The entries of one section in file order. A key may hold several values (an array). Looking up,
// adding and setting a key costs the number of its own values; removing values that are there
// costs the size of the section.
class COREUOBJECT_API FConfigSection
{
public:
	using FEntry = TPair<FName, FConfigValue>;

	// The first value of the key, or null.
	const FConfigValue* Find(FName Key) const;
	FConfigValue* Find(FName Key);
	bool Contains(FName Key) const { return Find(Key) != nullptr; }
	// Every value of the key in order; appends to OutValues and returns how many were found.
	int32 MultiFind(FName Key, TArray<FConfigValue>& OutValues) const;
	int32 MultiFind(FName Key, TArray<FString>& OutValues) const;

	// Appends a value, keeping the key's other values.
	void Add(FName Key, FString Value);
	// Appends a value unless the key already has an equal one; true if added.
	bool AddUnique(FName Key, FString Value);
	// Replaces all values of the key with one, in the place of the key's first entry.
	void Set(FName Key, FString Value);
	// Replaces all values of the key with the given ones (none removes the key).
	void SetArray(FName Key, const TArray<FString>& Values);
	// Removes every value of the key; returns how many.
	int32 Remove(FName Key);
	// Removes the values of the key equal to Value; returns how many.
	int32 RemoveValue(FName Key, const FString& Value);
	void Empty()
	{
		Entries.Empty();
		KeyEntries.Empty();
	}

	int32 Num() const { return Entries.Num(); }
	bool IsEmpty() const { return Entries.IsEmpty(); }
	// The distinct keys in order of their first entry.
	TArray<FName> GetKeys() const;

	const FEntry* begin() const { return Entries.GetData(); }
	const FEntry* end() const { return Entries.GetData() + Entries.Num(); }

	friend bool operator==(const FConfigSection& A, const FConfigSection& B) { return A.Entries == B.Entries; }
	friend bool operator!=(const FConfigSection& A, const FConfigSection& B) { return !(A == B); }

private:
	// Where each key's entries stand in Entries, in file order; most keys have one.
	using FEntryIndices = TArray<int32, TInlineAllocator<1>>;

	const FEntryIndices* FindEntries(FName Key) const { return KeyEntries.Find(Key); }
	void RebuildKeyEntries();

	TArray<FEntry> Entries;
	TMap<FName, FEntryIndices> KeyEntries;
};

// One line of a file as read, remembered for writing the file back in the same shape.
struct FConfigFileLine
{
	enum class EKind : uint8
	{
		Other,   // blank, comment, or text outside any understood form: written back unchanged
		Section, // "[Name]"
		Entry,   // "<op>Key=Value"
	};

	// The operation an entry line stands for.
	enum class EOperation : uint8
	{
		Set,        // Key=Value
		AddUnique,  // +Key=Value
		Add,        // .Key=Value
		RemoveValue,// -Key=Value
		Clear,      // !Key=...
	};

	EKind Kind = EKind::Other;
	EOperation Operation = EOperation::Set;
	FString Text;        // the line as read, without its line end
	FString SectionName; // the section a Section line opens, or that an Entry line belongs to
	FName Key;
	FString Value;
};

class COREUOBJECT_API FConfigFile
{
public:
	using FSectionEntry = TPair<FString, FConfigSection>;

	// Set whenever a value changes after reading; FConfigCacheIni::Flush writes only dirty files.
	bool Dirty = false;
	// Never written back.
	bool NoSave = false;
	// The file's base name ("Input" for DefaultInput.ini), if the cache knows it.
	FName Name;

	// Replaces the contents with those of the file on disk. False if it cannot be read; the file
	// is then empty (a missing file is an empty configuration, not an error). Bytes that are not
	// UTF-8 (a Latin-1 comment, another tool's section) are kept as they are: a line the engine
	// does not change is written back byte for byte.
	bool Read(const FString& Filename);
	// Replaces the contents with the text of an ini file.
	void ProcessInputFileContents(const FString& Contents);
	// The text that Write stores: the lines read, with changed keys rewritten where they stood,
	// removed ones left out and new keys and sections added after their section's entries.
	FString GenerateText() const;
	// Writes GenerateText() atomically (a new file, then a rename over the old one), so that a
	// failed write leaves the old file whole. Clears Dirty on success; on failure
	// FPlatformMisc::GetLastError() says why.
	//
	// A file that changed on disk since it was read (another process saved it) is not overwritten
	// with what this process read: with a warning, it is read again and the keys that changed here
	// since the read (set, added or removed) are applied to its new contents, which are written.
	bool Write(const FString& Filename);

	const FConfigSection* FindSection(const FString& SectionName) const;
	FConfigSection* FindSection(const FString& SectionName);
	FConfigSection& FindOrAddSection(const FString& SectionName);
	bool RemoveSection(const FString& SectionName);
	TArray<FString> GetSectionNames() const;
	int32 Num() const { return Sections.Num(); }

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const;
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutValues) const;
	// The setters mark the file dirty when they change something.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key);
	bool EmptySection(const TCHAR* Section);

	const FSectionEntry* begin() const { return Sections.GetData(); }
	const FSectionEntry* end() const { return Sections.GetData() + Sections.Num(); }

	const TArray<FConfigFileLine>& GetLines() const { return Lines; }

	// How a value is spelled in a file: quoted (with \" \\ \n escapes) when reading it back
	// unquoted would change it.
	static FString QuoteValueIfNeeded(const FString& Value);
	// The inverse for a value as it stands after '='.
	static FString UnquoteValue(const FString& Text);

private:
	// What the file on disk held when it was read or last written, to tell whether another
	// process changed it since.
	enum class EDiskState : uint8
	{
		Unknown, // not read from a file
		Absent,
		Present,
	};

	// Sets in Target what this file changed since its lines were read.
	void ApplyChangesTo(FConfigFile& Target) const;
	void RememberDiskContents(bool bPresent, const TArray<uint8>& Bytes);

	void RebuildSectionIndices();

	TArray<FSectionEntry> Sections;
	// Section names ignore case (FString's hash does already, its == does not).
	struct FSectionNameKeyFuncs : TDefaultMapHashableKeyFuncs<FString, int32, false>
	{
		static bool Matches(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	};

	// Each section's place in Sections, by name.
	TMap<FString, int32, FDefaultSetAllocator, FSectionNameKeyFuncs> SectionIndices;
	TArray<FConfigFileLine> Lines;
	bool bUsesCarriageReturns = false;
	bool bHasByteOrderMark = false;
	EDiskState DiskState = EDiskState::Unknown;
	int64 DiskSize = 0;
	uint64 DiskHash = 0;
};
