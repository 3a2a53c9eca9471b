// The process-wide name table behind FName.
//
// Entries live in fixed-size blocks that never move, so a reader can turn an index into its text
// without a lock; the lookup map and block allocation sit behind a shared mutex. The table is
// never destroyed: names held by other libraries' statics must stay readable during exit.
#include "UObject/NameTypes.h"

#include "Misc/AssertionMacros.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

namespace
{
	struct FCaseInsensitiveHash
	{
		SIZE_T operator()(std::u16string_view Text) const
		{
			SIZE_T Hash = 14695981039346656037ull;
			for (TCHAR Char : Text)
			{
				Hash = (Hash ^ static_cast<SIZE_T>(FChar::ToUpper(Char))) * 1099511628211ull;
			}
			return Hash;
		}
	};

	struct FCaseInsensitiveEqual
	{
		bool operator()(std::u16string_view A, std::u16string_view B) const
		{
			if (A.size() != B.size())
			{
				return false;
			}
			for (SIZE_T Index = 0; Index < A.size(); ++Index)
			{
				if (FChar::ToUpper(A[Index]) != FChar::ToUpper(B[Index]))
				{
					return false;
				}
			}
			return true;
		}
	};

	class FNameTable
	{
	public:
		static constexpr int32 BlockBits = 12;
		static constexpr int32 BlockSize = 1 << BlockBits;
		static constexpr int32 MaxBlocks = 1 << 12;

		static FNameTable& Get()
		{
			static FNameTable* Table = new FNameTable();
			return *Table;
		}

		// The entry for Text (any case), adding it when allowed; INDEX_NONE when not found.
		int32 FindOrAdd(std::u16string_view Text, bool bAdd)
		{
			{
				std::shared_lock Lock(Mutex);
				const auto Found = Lookup.find(Text);
				if (Found != Lookup.end())
				{
					return Found->second;
				}
			}
			if (!bAdd)
			{
				return INDEX_NONE;
			}

			std::unique_lock Lock(Mutex);
			// Another thread may have added it between the two locks.
			const auto Found = Lookup.find(Text);
			if (Found != Lookup.end())
			{
				return Found->second;
			}
			const int32 Index = NumEntries.load(std::memory_order_relaxed);
			const int32 BlockIndex = Index >> BlockBits;
			checkf(BlockIndex < MaxBlocks, TEXT("Name table is full (%d entries) adding \"%s\""), Index,
				std::u16string(Text).c_str());
			std::u16string* Block = Blocks[BlockIndex].load(std::memory_order_relaxed);
			if (!Block)
			{
				Block = new std::u16string[BlockSize];
				Blocks[BlockIndex].store(Block, std::memory_order_release);
			}
			std::u16string& Entry = Block[Index & (BlockSize - 1)];
			Entry.assign(Text);
			// The key views the stored text, which never moves.
			Lookup.emplace(std::u16string_view(Entry), Index);
			NumEntries.store(Index + 1, std::memory_order_release);
			return Index;
		}

		bool IsValidIndex(int32 Index) const
		{
			return Index >= 0 && Index < NumEntries.load(std::memory_order_acquire);
		}

		const std::u16string& GetEntry(int32 Index) const
		{
			checkf(IsValidIndex(Index), TEXT("Name index %d is not in the name table (%d entries)"), Index,
				NumEntries.load());
			return Blocks[Index >> BlockBits].load(std::memory_order_acquire)[Index & (BlockSize - 1)];
		}

	private:
		FNameTable()
		{
			for (std::atomic<std::u16string*>& Block : Blocks)
			{
				Block.store(nullptr, std::memory_order_relaxed);
			}
			FindOrAdd(u"None", true);
		}

		std::shared_mutex Mutex;
		std::unordered_map<std::u16string_view, int32, FCaseInsensitiveHash, FCaseInsensitiveEqual> Lookup;
		std::atomic<std::u16string*> Blocks[MaxBlocks];
		std::atomic<int32> NumEntries{0};
	};

	// Splits a trailing "_N" (N decimal, no leading zero unless N is "0", N + 1 fits in int32) off
	// Text. Returns the internal number, or NAME_NO_NUMBER_INTERNAL leaving Length whole.
	int32 SplitNumber(const TCHAR* Text, int32& Length)
	{
		int32 Digits = 0;
		while (Digits < Length && FChar::IsDigit(Text[Length - 1 - Digits]))
		{
			++Digits;
		}
		const int32 Underscore = Length - 1 - Digits;
		// Needs a non-empty plain part, an underscore, and 1 to 10 digits.
		if (Digits == 0 || Digits > 10 || Underscore < 1 || Text[Underscore] != u'_')
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		const TCHAR* DigitText = Text + Underscore + 1;
		if (Digits > 1 && DigitText[0] == u'0')
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		int64 Value = 0;
		for (int32 Index = 0; Index < Digits; ++Index)
		{
			Value = Value * 10 + (DigitText[Index] - u'0');
		}
		if (Value + 1 > 0x7fffffff)
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		Length = Underscore;
		return NAME_EXTERNAL_TO_INTERNAL(static_cast<int32>(Value));
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	Init(Name, FCString::Strlen(Name), NAME_NO_NUMBER_INTERNAL, true, FindType);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	const std::u16string Wide = StringConv::UTF8ToTCHAR(Name);
	Init(Wide.c_str(), static_cast<int32>(Wide.size()), NAME_NO_NUMBER_INTERNAL, true, FindType);
}

FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	Init(Name, FCString::Strlen(Name), InNumber, false, FindType);
}

void FName::Init(const TCHAR* Name, int32 Length, int32 InNumber, bool bSplitNumber, EFindName FindType)
{
	if (Length == 0)
	{
		ComparisonIndex = 0;
		Number = NAME_NO_NUMBER_INTERNAL;
		return;
	}
	if (bSplitNumber)
	{
		InNumber = SplitNumber(Name, Length);
	}
	const int32 Index = FNameTable::Get().FindOrAdd(std::u16string_view(Name, Length), FindType == FNAME_Add);
	if (Index == INDEX_NONE)
	{
		ComparisonIndex = 0;
		Number = NAME_NO_NUMBER_INTERNAL;
		return;
	}
	ComparisonIndex = Index;
	Number = InNumber;
}

bool FName::IsValid() const
{
	return FNameTable::Get().IsValidIndex(ComparisonIndex);
}

const TCHAR* FName::GetPlainNameChars() const
{
	return FNameTable::Get().GetEntry(ComparisonIndex).c_str();
}

FString FName::GetPlainNameString() const
{
	return FString(GetPlainNameChars());
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	Out += GetPlainNameChars();
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		// Written by hand: this runs for every name shown, and must not allocate a temporary.
		TCHAR Digits[12];
		int32 Count = 0;
		uint32 Value = static_cast<uint32>(NAME_INTERNAL_TO_EXTERNAL(Number));
		do
		{
			Digits[Count++] = static_cast<TCHAR>(u'0' + Value % 10);
			Value /= 10;
		} while (Value != 0);
		Out.AppendChar(u'_');
		while (Count > 0)
		{
			Out.AppendChar(Digits[--Count]);
		}
	}
}

bool FName::operator==(const TCHAR* Other) const
{
	int32 Length = FCString::Strlen(Other);
	if (Length == 0)
	{
		return IsNone();
	}
	const int32 OtherNumber = SplitNumber(Other, Length);
	// A string that was never registered cannot name any existing FName.
	const int32 OtherIndex = FNameTable::Get().FindOrAdd(std::u16string_view(Other, Length), false);
	return OtherIndex != INDEX_NONE && OtherIndex == ComparisonIndex && OtherNumber == Number;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const int32 TextOrder = FCString::Stricmp(GetPlainNameChars(), Other.GetPlainNameChars());
		if (TextOrder != 0)
		{
			return TextOrder;
		}
	}
	return Number < Other.Number ? -1 : (Number > Other.Number ? 1 : 0);
}
