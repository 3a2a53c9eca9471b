/*
 * Stores references to objects as text paths and turns them back into objects. SetPath normalises
 * the text and splits it into an asset path and a sub path; ToString joins the two again, and
 * resolving looks the joined text up. Resolving searches the objects that exist at that moment and
 * loads nothing, so a well-formed path can still give null. Text import parses into a separate
 * path first, so value and read position change together and only on success.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/Class.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_STRUCT(FSoftObjectPath, "CoreUObject")
{
	Struct.Meta("ToolTip", "A reference to an object by its path.");
}

DEFINE_STRUCT(FSoftClassPath, "CoreUObject")
{
	Struct.Meta("ToolTip", "A reference to a class by its path.");
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object)
	{
		SetPath(Object->GetPathName());
	}
}

FSoftClassPath::FSoftClassPath(const UClass* Class) : FSoftObjectPath(Class)
{
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	FString Clean = Path.TrimStartAndEnd();
	// Class'/Script/Pkg.Name' is the typed export form.
	const int32 Quote = Clean.Find(TEXT("'"), ESearchCase::CaseSensitive);
	// For Class'/A.B' the quote is at 5 and the length is 11, so Mid(6, 4) leaves /A.B. The length
	// test keeps a lone ' from giving a negative count.
	if (Quote != INDEX_NONE && Clean.EndsWith(TEXT("'"), ESearchCase::CaseSensitive) && Clean.Len() > Quote + 1)
	{
		Clean = Clean.Mid(Quote + 1, Clean.Len() - Quote - 2);
	}
	if (Clean.IsEmpty() || Clean.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		Reset();
		return;
	}
	// "/Pkg.Asset:Sub.Object": the part after the first ':' following the asset name is the sub path.
	const int32 Dot = Clean.Find(TEXT("."), ESearchCase::CaseSensitive);
	// The search starts at the dot, so a colon before it stays in the asset path, and a path
	// without a dot has no sub path.
	const int32 Colon = Dot == INDEX_NONE ? INDEX_NONE : Clean.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Dot);
	if (Colon != INDEX_NONE)
	{
		AssetPathName = FName(*Clean.Left(Colon));
		SubPathString = Clean.RightChop(Colon + 1);
	}
	else
	{
		AssetPathName = FName(*Clean);
		SubPathString.Reset();
	}
}

FString FSoftObjectPath::ToString() const
{
	if (IsNull())
	{
		return FString();
	}
	FString Result = AssetPathName.ToString();
	if (!SubPathString.IsEmpty())
	{
		Result += TEXT(":") + SubPathString;
	}
	return Result;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	const FString Path = GetAssetPathString();
	const int32 Dot = Path.Find(TEXT("."), ESearchCase::CaseSensitive);
	// "/Script/Pkg.Name" gives "/Script/Pkg"; a path without a dot is taken as a package and
	// returned whole.
	return Dot == INDEX_NONE ? Path : Path.Left(Dot);
}

FString FSoftObjectPath::GetAssetName() const
{
	const FString Path = GetAssetPathString();
	const int32 Dot = Path.Find(TEXT("."), ESearchCase::CaseSensitive);
	return Dot == INDEX_NONE ? FString() : Path.RightChop(Dot + 1);
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *ToString());
}

UClass* FSoftClassPath::ResolveClassOf(UClass* BaseClass) const
{
	UObject* Object = ResolveObject();
	// IsA has to pass before the cast, because the path may name an object that is not a class.
	UClass* Class = Object && Object->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Object) : nullptr;
	return Class && Class->IsChildOf(BaseClass) ? Class : nullptr;
}

// On failure neither this path nor Buffer has moved, so the caller can still try another reading
// of the same text.
bool FSoftObjectPath::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	while (*Cursor && FChar::IsWhitespace(*Cursor))
	{
		++Cursor;
	}
	FString Path;
	if (*Cursor == TCHAR('"'))
	{
		++Cursor;
		while (*Cursor && *Cursor != TCHAR('"'))
		{
			Path.AppendChar(*Cursor++);
		}
		if (*Cursor != TCHAR('"'))
		{
			return false;
		}
		++Cursor;
	}
	else
	{
		const bool bDelimited = (PortFlags & PPF_Delimited) != 0;
		// Inside a list or structure a comma or ')' belongs to the surrounding text and must stay
		// unread for its parser.
		while (*Cursor && !FChar::IsWhitespace(*Cursor) && !(bDelimited && (*Cursor == TCHAR(',') || *Cursor == TCHAR(')'))))
		{
			Path.AppendChar(*Cursor++);
		}
	}
	// A path starts at a package ("/Script/..."), bare or in the typed form Class'/Script/...'; None
	// is the null path. What the typed form leaves must itself be a path: "/x'y'" is not one.
	FSoftObjectPath Parsed;
	Parsed.SetPath(Path);
	// This tests the raw text, not the parsed path: Class'' also parses to null, but is refused as
	// malformed.
	const bool bNull = Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase);
	if (!bNull && !Parsed.ToString().StartsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		if (ErrorText)
		{
			ErrorText->Logf(TEXT("'%s' is not an object path"), *Path);
		}
		return false;
	}
	*this = Parsed;
	Buffer = Cursor;
	return true;
}

bool FSoftObjectPath::ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (IsNull())
	{
		ValueStr += TEXT("None");
	}
	else if ((PortFlags & PPF_Delimited) || ToString().Contains(TEXT(" ")) || ToString().Contains(TEXT("\t")))
	{
		// A bare path ends at the first blank: one with blanks is read back only in quotes.
		ValueStr += TEXT("\"") + ToString() + TEXT("\"");
	}
	else
	{
		ValueStr += ToString();
	}
	return true;
}
