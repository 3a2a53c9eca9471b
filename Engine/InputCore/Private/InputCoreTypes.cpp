// The key table and the EKeys constants, both generated from KeyList.inl.
#include "InputCoreTypes.h"

#include "Containers/Array.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#define INPUT_KEY(Member, LongName, ShortName, Flags) const FKey EKeys::Member(TEXT(#Member));
#include "KeyList.inl"
#undef INPUT_KEY

const FKey EKeys::Invalid(NAME_None);

const FKey EKeys::TouchKeys[EKeys::NUM_TOUCH_KEYS] = {
	FKey(TEXT("Touch1")), FKey(TEXT("Touch2")), FKey(TEXT("Touch3")), FKey(TEXT("Touch4")), FKey(TEXT("Touch5")),
	FKey(TEXT("Touch6")), FKey(TEXT("Touch7")), FKey(TEXT("Touch8")), FKey(TEXT("Touch9")), FKey(TEXT("Touch10")),
};

DEFINE_LOG_CATEGORY_STATIC(LogInputKeys, Log, All);

namespace
{
	// Display names are localizable texts in the "InputKeys" namespace, keyed by the key's name
	// ("<Name>_Short" for the short form).
	FText MakeDisplayName(const TCHAR* Key, const TCHAR* Source)
	{
		return *Source ? FText::AsLocalizable(TEXT("InputKeys"), Key, Source) : FText();
	}

	struct FNameHasher
	{
		size_t operator()(const FName& Name) const { return GetTypeHash(Name); }
	};

	// Every registered key's details, found by name. Details are never removed, so the pointers
	// handed out stay valid for the life of the process.
	class FKeyTable
	{
	public:
		// Registers the built-in keys from their names, not from the EKeys constants, so the table
		// is complete even when its first query comes before those constants are constructed.
		FKeyTable()
		{
			using enum FKeyDetails::EKeyFlags;
#define INPUT_KEY(Member, LongName, ShortName, Flags) \
	Add(FKeyDetails(FKey(TEXT(#Member)), MakeDisplayName(TEXT(#Member), TEXT(LongName)), Flags, \
		MakeDisplayName(TEXT(#Member "_Short"), TEXT(ShortName))));
#include "KeyList.inl"
#undef INPUT_KEY
		}

		void Add(const FKeyDetails& Details)
		{
			const FName Name = Details.GetKey().GetFName();
			checkf(!Name.IsNone(), TEXT("A key needs a name to be registered (display name '%s')"),
				*Details.GetDisplayName().ToString());
			// A module that registers its keys again (after a reload) must not change keys in use.
			if (ByName.find(Name) != ByName.end())
			{
				UE_LOG(LogInputKeys, Warning, TEXT("Key '%s' is already registered; keeping its first details"),
					*Name.ToString());
				return;
			}
			Ordered.push_back(std::make_unique<FKeyDetails>(Details));
			ByName.emplace(Name, Ordered.back().get());
		}

		const FKeyDetails* Find(const FName Name) const
		{
			const auto Found = ByName.find(Name);
			return Found != ByName.end() ? Found->second : nullptr;
		}

		void GetAllKeys(TArray<FKey>& OutKeys) const
		{
			OutKeys.Reset();
			OutKeys.Reserve(static_cast<int32>(Ordered.size()));
			for (const std::unique_ptr<FKeyDetails>& Details : Ordered)
			{
				OutKeys.Add(Details->GetKey());
			}
		}

	private:
		std::vector<std::unique_ptr<FKeyDetails>> Ordered;
		std::unordered_map<FName, const FKeyDetails*, FNameHasher> ByName;
	};

	FKeyTable& GetKeyTable()
	{
		static FKeyTable Table;
		return Table;
	}
}

// ---------------------------------------------------------------------------------------------
// EKeys

void EKeys::Initialize()
{
	GetKeyTable();
}

void EKeys::AddKey(const FKeyDetails& KeyDetails)
{
	GetKeyTable().Add(KeyDetails);
}

const FKeyDetails* EKeys::GetKeyDetails(const FKey& Key)
{
	return GetKeyTable().Find(Key.GetFName());
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	GetKeyTable().GetAllKeys(OutKeys);
}

// ---------------------------------------------------------------------------------------------
// FKeyDetails

FKeyDetails::FKeyDetails(const FKey InKey, const FText& InLongDisplayName, uint32 InKeyFlags,
	const FText& InShortDisplayName)
	: Key(InKey)
	, KeyFlags(InKeyFlags)
	, LongDisplayName(InLongDisplayName)
	, ShortDisplayName(InShortDisplayName)
{
}

FText FKeyDetails::GetDisplayName(bool bLongDisplayName) const
{
	return (bLongDisplayName || ShortDisplayName.IsEmpty()) ? LongDisplayName : ShortDisplayName;
}

// ---------------------------------------------------------------------------------------------
// FKey

namespace
{
	template <typename TQuery>
	bool QueryDetails(const FKey& Key, TQuery Query)
	{
		const FKeyDetails* Details = EKeys::GetKeyDetails(Key);
		return Details && Query(*Details);
	}
}

bool FKey::IsValid() const
{
	return !KeyName.IsNone() && EKeys::GetKeyDetails(*this) != nullptr;
}

bool FKey::IsModifierKey() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsModifierKey(); }); }
bool FKey::IsGamepadKey() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsGamepadKey(); }); }
bool FKey::IsTouch() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsTouch(); }); }
bool FKey::IsMouseButton() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsMouseButton(); }); }
bool FKey::IsButtonAxis() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsButtonAxis(); }); }
bool FKey::IsAxis1D() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsAxis1D(); }); }
bool FKey::IsAxis2D() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsAxis2D(); }); }
bool FKey::IsAxis3D() const { return QueryDetails(*this, [](const FKeyDetails& D) { return D.IsAxis3D(); }); }

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	const FKeyDetails* Details = EKeys::GetKeyDetails(*this);
	return Details ? Details->GetDisplayName(bLongDisplayName) : FText::FromName(KeyName);
}

bool FKey::ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	// The import reads a bare name up to the first character that no key name of the engine holds:
	// any other name goes in quotes, so that what is written reads back as the same key.
	const FString Name = KeyName.ToString();
	bool bBare = !Name.IsEmpty();
	for (const TCHAR Char : Name)
	{
		bBare = bBare && ((Char >= TEXT('a') && Char <= TEXT('z')) || (Char >= TEXT('A') && Char <= TEXT('Z'))
			|| (Char >= TEXT('0') && Char <= TEXT('9')) || Char == TEXT('_'));
	}
	ValueStr += bBare ? Name : TEXT("\"") + Name + TEXT("\"");
	return true;
}

bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	while (*Cursor == TEXT(' ') || *Cursor == TEXT('\t'))
	{
		++Cursor;
	}

	FString Name;
	if (*Cursor == TEXT('"'))
	{
		++Cursor;
		while (*Cursor && *Cursor != TEXT('"'))
		{
			Name.AppendChar(*Cursor++);
		}
		if (*Cursor != TEXT('"'))
		{
			if (ErrorText)
			{
				ErrorText->Logf(TEXT("Missing closing quote after key name at '%s'"), Buffer);
			}
			return false;
		}
		++Cursor;
	}
	else
	{
		// Names hold letters, digits and underscores; anything else ends the token (a comma or a
		// closing parenthesis when the key sits inside a structure's text).
		while ((*Cursor >= TEXT('a') && *Cursor <= TEXT('z')) || (*Cursor >= TEXT('A') && *Cursor <= TEXT('Z'))
			|| (*Cursor >= TEXT('0') && *Cursor <= TEXT('9')) || *Cursor == TEXT('_'))
		{
			Name.AppendChar(*Cursor++);
		}
	}

	if (Name.IsEmpty())
	{
		if (ErrorText)
		{
			ErrorText->Logf(TEXT("Expected a key name at '%s'"), Buffer);
		}
		return false;
	}
	// A name the engine has no key of would be kept and bind nothing; it is refused, so the value
	// that held before stays.
	const FName NewName(*Name);
	if (!NewName.IsNone() && !EKeys::GetKeyDetails(FKey(NewName)))
	{
		if (ErrorText)
		{
			ErrorText->Logf(TEXT("Unknown key '%s'"), *Name);
		}
		return false;
	}
	KeyName = NewName;
	Buffer = Cursor;
	return true;
}
