/*
 * Checks that TEXT yields char16_t literals whose size counts the terminator: "ab" takes three
 * units.
 */
#include "CoreTypes.h"

#include <gtest/gtest.h>
#include <type_traits>

TEST(CoreTypes, TextMacroMakesSixteenBitLiterals)
{
	static_assert(std::is_same_v<TCHAR, char16_t>);
	const TCHAR* Text = TEXT("Tarnwick");
	EXPECT_EQ(Text[0], u'T');
	EXPECT_EQ(sizeof(TEXT("ab")), 3 * sizeof(TCHAR));
}
