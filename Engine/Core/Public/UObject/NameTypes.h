// FName: a cheap, case-insensitive identifier.
//
// Every distinct name string (ignoring case) is stored once in a process-wide table that lives in
// Core, so all modules share it; an FName is the index of its entry plus a number. Comparing two
// names compares those two integers. The entry keeps the spelling the string was first
// registered with, and that is what ToString shows ("Foo" then "FOO" both display as "Foo").
//
// Numbers: a name ending in "_N", N a decimal without leading zeros, is stored as the plain part
// with number N + 1, so "Actor_0", "Actor_1", ... share one table entry. Number 0 means "no
// suffix". "Foo_01" and "Foo_" keep their whole text and number 0.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// The names hard-wired into the table: NAME_None is entry 0, spelled "None".
enum EName
{
	NAME_None = 0,
};

// Whether constructing a name from a string may add it to the table.
enum EFindName
{
	FNAME_Find, // gives NAME_None when the string is not registered yet
	FNAME_Add,
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_NO_NUMBER (NAME_NO_NUMBER_INTERNAL - 1)
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)

class CORE_API FName
{
public:
	FName() = default;
	FName(EName Name) : ComparisonIndex(static_cast<int32>(Name)) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	// 8-bit names are read as UTF-8.
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	// Takes Name whole (no suffix is split off) with the given internal number.
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	// The same plain name with another number.
	FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), Number(InNumber) {}

	int32 GetComparisonIndex() const { return ComparisonIndex; }
	// Names keep one spelling per entry, so display and comparison share the index.
	int32 GetDisplayIndex() const { return ComparisonIndex; }
	int32 GetNumber() const { return Number; }
	void SetNumber(int32 InNumber) { Number = InNumber; }

	bool IsNone() const { return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
	// True when the index names an entry of the table.
	bool IsValid() const;

	// "Plain" or "Plain_N"; NAME_None gives "None".
	FString ToString() const;
	void ToString(FString& Out) const;
	// Appends ToString() to Out.
	void AppendString(FString& Out) const;
	FString GetPlainNameString() const;
	// The plain entry text, valid for the life of the process.
	const TCHAR* GetPlainNameChars() const;

	bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	// Case-insensitive comparison with a string, as if it were made a name (without adding it).
	bool operator==(const TCHAR* Other) const;
	bool operator==(EName Other) const { return *this == FName(Other); }

	// Alphabetical (ignoring case) by plain name, then by number.
	int32 Compare(const FName& Other) const;
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	// A stable order for containers that carries no meaning: by index, then number.
	bool FastLess(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number;
	}
	bool operator<(const FName& Other) const { return LexicalLess(Other); }

	friend uint32 GetTypeHash(FName Name)
	{
		return static_cast<uint32>(Name.ComparisonIndex) * 0x9E3779B1u + static_cast<uint32>(Name.Number);
	}

private:
	void Init(const TCHAR* Name, int32 Length, int32 InNumber, bool bSplitNumber, EFindName FindType);

	int32 ComparisonIndex = 0;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

inline FString LexToString(const FName& Name) { return Name.ToString(); }
inline void LexFromString(FName& OutName, const TCHAR* String) { OutName = FName(String); }
