// ECheckBoxState is a reflected enumeration: settings hold it as a property and read it from ini
// text by its entry names.
#include "Styling/SlateTypes.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

TEST(SlateTypesTest, CheckBoxStateIsReflectedWithItsNamesAndNumbers)
{
	UEnum* Enum = StaticEnum<ECheckBoxState>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->CppType(), FString(TEXT("ECheckBoxState")));

	struct FCase
	{
		const TCHAR* Name;
		ECheckBoxState Value;
		int64 Number;
	};
	const FCase Cases[] = {
		{TEXT("Unchecked"), ECheckBoxState::Unchecked, 0},
		{TEXT("Checked"), ECheckBoxState::Checked, 1},
		{TEXT("Undetermined"), ECheckBoxState::Undetermined, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		EXPECT_EQ(static_cast<int64>(Case.Value), Case.Number);
		EXPECT_EQ(Enum->GetValueByNameString(Case.Name), Case.Number);
		EXPECT_EQ(Enum->GetNameStringByValue(Case.Number), FString(Case.Name));
	}
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Maybe")), INDEX_NONE);
}
