/*
 * Splits the parenthesised text form of structures and lists, such as (X=1,Y=(A,B)), into item
 * strings without interpreting their values. The readers take a cursor into null-terminated text
 * and return where reading stopped, or null when the text is malformed. ParseFields and ParseList
 * share one walker, which leaves it to ReadItem to find the comma or parenthesis that ends an
 * item.
 */
#include "Misc/StructuredValueText.h"

#include "Misc/Char.h"

const TCHAR* FStructuredValueText::SkipWhitespace(const TCHAR* Text)
{
	while (*Text && FChar::IsWhitespace(*Text))
	{
		++Text;
	}
	return Text;
}

bool FStructuredValueText::IsAtEnd(const TCHAR* Text)
{
	// A null Text, which is how the readers report failure, gives false, so their result can be
	// passed in unchecked.
	return Text && *SkipWhitespace(Text) == 0;
}

const TCHAR* FStructuredValueText::ReadQuotedString(const TCHAR* Text, FString& OutString)
{
	OutString.Reset();
	Text = SkipWhitespace(Text);
	if (*Text != TEXT('"'))
	{
		return nullptr;
	}
	for (++Text; *Text; ++Text)
	{
		if (*Text == TEXT('"'))
		{
			return Text + 1;
		}
		// An unlisted escape yields the character itself, which is how quotes and backslashes get
		// into a string; a backslash right before the terminator is no escape.
		if (*Text == TEXT('\\') && Text[1])
		{
			++Text;
			switch (*Text)
			{
			case TEXT('n'): OutString.AppendChar(TEXT('\n')); break;
			case TEXT('t'): OutString.AppendChar(TEXT('\t')); break;
			default: OutString.AppendChar(*Text); break;
			}
			continue;
		}
		OutString.AppendChar(*Text);
	}
	return nullptr;
}

// Returns the position of the delimiter without consuming it. In (1,2),B the first comma sits at
// depth 1, so the item is (1,2) and the result points at the second comma. OutItem is untouched on
// failure.
const TCHAR* FStructuredValueText::ReadItem(const TCHAR* Text, FString& OutItem)
{
	Text = SkipWhitespace(Text);
	const TCHAR* const Start = Text;
	int32 Depth = 0;
	bool bInQuotes = false;
	for (; *Text; ++Text)
	{
		const TCHAR Char = *Text;
		if (bInQuotes)
		{
			if (Char == TEXT('\\') && Text[1])
			{
				++Text;
			}
			else if (Char == TEXT('"'))
			{
				bInQuotes = false;
			}
			continue;
		}
		if (Char == TEXT('"'))
		{
			bInQuotes = true;
		}
		else if (Char == TEXT('('))
		{
			++Depth;
		}
		else if (Char == TEXT(')'))
		{
			if (Depth == 0)
			{
				break;
			}
			--Depth;
		}
		else if (Char == TEXT(',') && Depth == 0)
		{
			break;
		}
	}
	if (bInQuotes || Depth != 0)
	{
		return nullptr;
	}
	OutItem = FString(static_cast<int32>(Text - Start), Start).TrimEnd();
	return Text;
}

namespace
{
	// Walks "(Item,Item)" calling OnItem(ItemText) for each item; null when malformed.
	template<typename FunctorType>
	const TCHAR* ParseParenthesized(const TCHAR* Text, FunctorType&& OnItem)
	{
		Text = FStructuredValueText::SkipWhitespace(Text);
		if (*Text != TEXT('('))
		{
			return nullptr;
		}
		Text = FStructuredValueText::SkipWhitespace(Text + 1);
		// Empty parentheses succeed with no item at all, whereas (A,) reports a second, empty one.
		if (*Text == TEXT(')'))
		{
			return Text + 1;
		}
		for (;;)
		{
			FString Item;
			Text = FStructuredValueText::ReadItem(Text, Item);
			if (!Text || !OnItem(MoveTemp(Item)))
			{
				return nullptr;
			}
			if (*Text == TEXT(')'))
			{
				return Text + 1;
			}
			if (*Text != TEXT(','))
			{
				return nullptr; // the text ended before the closing parenthesis
			}
			++Text;
		}
	}
}

const TCHAR* FStructuredValueText::ParseFields(const TCHAR* Text, TArray<FField>& OutFields)
{
	OutFields.Reset();
	return ParseParenthesized(Text, [&OutFields](FString Item)
	{
		int32 EqualsIndex = INDEX_NONE;
		// The first equals sign splits the item, so A=B=C is the field A with the value B=C.
		if (!Item.FindChar(TEXT('='), EqualsIndex))
		{
			return false;
		}
		FField Field;
		Field.Name = Item.Left(EqualsIndex).TrimStartAndEnd();
		Field.Value = Item.RightChop(EqualsIndex + 1).TrimStartAndEnd();
		if (Field.Name.IsEmpty())
		{
			return false;
		}
		for (const TCHAR Char : Field.Name)
		{
			if (!FChar::IsAlnum(Char) && Char != TEXT('_'))
			{
				return false;
			}
		}
		OutFields.Add(MoveTemp(Field));
		return true;
	});
}

const TCHAR* FStructuredValueText::ParseList(const TCHAR* Text, TArray<FString>& OutItems)
{
	OutItems.Reset();
	return ParseParenthesized(Text, [&OutItems](FString Item)
	{
		OutItems.Add(MoveTemp(Item));
		return true;
	});
}
