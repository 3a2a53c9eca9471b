// Text import and export of every property kind, good and malformed.
#include "TestObjects.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// Holds one fresh UTestObject and reaches its properties by name, so that each case is a
	// property name and a piece of text. The object is not rooted, which means a test that
	// collects garbage would lose it.
	class PropertyTextTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			Object = NewObject<UTestObject>();
		}

		// Export and Import dereference the result unchecked, so Name must be a property that
		// UTestObject registers.
		FProperty* Property(const TCHAR* Name) const { return UTestObject::StaticClass()->FindPropertyByName(Name); }

		FString Export(const TCHAR* Name) const
		{
			FString Out;
			Property(Name)->ExportText_InContainer(0, Out, Object);
			return Out;
		}

		// Imports Text into the named property; true when the whole text was taken.
		bool Import(const TCHAR* Name, const TCHAR* Text) const
		{
			// A null end means the text was refused, and an end before the terminator means
			// something was left over. Both count as failure here, so for 12abc it does not matter
			// which of the two the importer reports.
			const TCHAR* End = Property(Name)->ImportText_InContainer(Text, Object);
			return End != nullptr && *End == 0;
		}

		UTestObject* Object = nullptr;
	};

	FString S(const TCHAR* Text) { return FString(Text); }

	// Serves both tables. For good values Exported is the normalized form of Text; for malformed
	// ones it is the value the property had before the import.
	struct FGoodCase
	{
		const TCHAR* Property;
		const TCHAR* Text;
		const TCHAR* Exported;
	};
}

TEST_F(PropertyTextTest, GoodValuesImportAndExportBack)
{
	// Exported text is normalized: 0x1F becomes 31, reals get six decimals and enumerators lose
	// their prefix. 4000000000 is above the int32 maximum of 2147483647, and -9000000000 needs 64
	// bits. Structure members may come in any order, and those left out keep their defaults: (
	// Mode = Off , X = 7 ) still has Y at 2 and the label origin. Array elements start from the
	// same defaults, so (Label=b) has X at 1.
	const FGoodCase Cases[] = {
		{TEXT("bFlag"), TEXT("True"), TEXT("True")},
		{TEXT("bFlag"), TEXT("false"), TEXT("False")},
		{TEXT("bFlag"), TEXT("TRUE"), TEXT("True")},
		{TEXT("bFlag"), TEXT("1"), TEXT("True")},
		{TEXT("Byte"), TEXT("255"), TEXT("255")},
		{TEXT("Count"), TEXT("-12"), TEXT("-12")},
		{TEXT("Count"), TEXT("0x1F"), TEXT("31")},
		{TEXT("Mask"), TEXT("4000000000"), TEXT("4000000000")},
		{TEXT("Big"), TEXT("-9000000000"), TEXT("-9000000000")},
		{TEXT("Scale"), TEXT("2.5"), TEXT("2.500000")},
		{TEXT("Scale"), TEXT("3.25f"), TEXT("3.250000")},
		{TEXT("Scale"), TEXT("-1"), TEXT("-1.000000")},
		{TEXT("Precise"), TEXT("1e-3"), TEXT("0.001000")},
		{TEXT("Text"), TEXT("Some words, with a comma"), TEXT("Some words, with a comma")},
		{TEXT("Text"), TEXT("\"Quoted \\\"inner\\\"\""), TEXT("Quoted \"inner\"")},
		{TEXT("Tag"), TEXT("NewTag"), TEXT("NewTag")},
		{TEXT("Mode"), TEXT("High"), TEXT("High")},
		{TEXT("Mode"), TEXT("ETestMode::Low"), TEXT("Low")},
		{TEXT("Mode"), TEXT("off"), TEXT("Off")},
		{TEXT("Point"), TEXT("(X=5,Y=0.5,Label=\"far away\",Mode=High)"), TEXT("(X=5,Y=0.500000,Label=\"far away\",Mode=High)")},
		{TEXT("Point"), TEXT("( Mode = Off , X = 7 )"), TEXT("(X=7,Y=2.000000,Label=\"origin\",Mode=Off)")},
		{TEXT("Point"), TEXT("()"), TEXT("(X=1,Y=2.000000,Label=\"origin\",Mode=Low)")},
		{TEXT("Named"), TEXT("SpaceBar"), TEXT("SpaceBar")},
		{TEXT("Named"), TEXT("(Name=Enter)"), TEXT("Enter")},
		{TEXT("Numbers"), TEXT("(1,2,3)"), TEXT("(1,2,3)")},
		{TEXT("Numbers"), TEXT("()"), TEXT("()")},
		{TEXT("Points"), TEXT("((X=2),(Label=b))"), TEXT("((X=2,Y=2.000000,Label=\"origin\",Mode=Low),(X=1,Y=2.000000,Label=\"b\",Mode=Low))")},
		{TEXT("SubClass"), TEXT("/Script/CoreUObjectTests.TestDerived"), TEXT("/Script/CoreUObjectTests.TestDerived")},
		{TEXT("SubClass"), TEXT("Class'/Script/CoreUObjectTests.TestObject'"), TEXT("/Script/CoreUObjectTests.TestObject")},
		{TEXT("SubClass"), TEXT("None"), TEXT("None")},
		{TEXT("Ref"), TEXT("/Script/CoreUObjectTests.TestOther"), TEXT("/Script/CoreUObjectTests.TestOther")},
		{TEXT("HandlerClass"), TEXT("/Script/CoreUObjectTests.TestDerived"), TEXT("/Script/CoreUObjectTests.TestDerived")},
		{TEXT("HandlerClass"), TEXT("None"), TEXT("None")},
		{TEXT("HandlerClass"), TEXT(""), TEXT("None")},
	};
	for (const FGoodCase& Case : Cases)
	{
		// Each case needs an untouched object. The empty structure text, for instance, expects X
		// to be 1, but the case before it sets X to 7.
		Object = NewObject<UTestObject>();
		EXPECT_TRUE(Import(Case.Property, Case.Text)) << TCHAR_TO_UTF8(Case.Property) << " = " << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(Export(Case.Property), S(Case.Exported)) << TCHAR_TO_UTF8(Case.Property) << " = " << TCHAR_TO_UTF8(Case.Text);
	}
}

TEST_F(PropertyTextTest, MalformedValuesAreRefusedAndLeaveTheValue)
{
	// Covers values just out of range, such as 256 and -1 for a byte, and text that goes wrong
	// late. In (X=5,Z=1) the first member is good and the second unknown, yet X must still be 1
	// afterwards, so a structure is taken whole or not at all. The same holds for the array text
	// (1,x,3), which leaves the array empty.
	const FGoodCase Cases[] = {
		{TEXT("bFlag"), TEXT("maybe"), TEXT("False")},
		{TEXT("Byte"), TEXT("256"), TEXT("7")},
		{TEXT("Byte"), TEXT("-1"), TEXT("7")},
		{TEXT("Count"), TEXT("12abc"), TEXT("3")},
		{TEXT("Count"), TEXT(""), TEXT("3")},
		{TEXT("Count"), TEXT("1.5"), TEXT("3")},
		{TEXT("Count"), TEXT("99999999999"), TEXT("3")},
		{TEXT("Mask"), TEXT("-1"), TEXT("0")},
		{TEXT("Scale"), TEXT("fast"), TEXT("1.500000")},
		{TEXT("Text"), TEXT("\"never closed"), TEXT("hello")},
		{TEXT("Mode"), TEXT("Medium"), TEXT("Off")},
		{TEXT("Mode"), TEXT("2"), TEXT("Off")},
		{TEXT("Point"), TEXT("X=5"), TEXT("(X=1,Y=2.000000,Label=\"origin\",Mode=Low)")},
		{TEXT("Point"), TEXT("(X=5,Z=1)"), TEXT("(X=1,Y=2.000000,Label=\"origin\",Mode=Low)")},
		{TEXT("Point"), TEXT("(X=5,Mode=Medium)"), TEXT("(X=1,Y=2.000000,Label=\"origin\",Mode=Low)")},
		{TEXT("Point"), TEXT("(X=5"), TEXT("(X=1,Y=2.000000,Label=\"origin\",Mode=Low)")},
		{TEXT("Named"), TEXT("!"), TEXT("None")},
		{TEXT("Numbers"), TEXT("(1,x,3)"), TEXT("()")},
		{TEXT("Numbers"), TEXT("1,2"), TEXT("()")},
		{TEXT("SubClass"), TEXT("/Script/CoreUObjectTests.TestOther"), TEXT("None")},
		{TEXT("SubClass"), TEXT("/Script/CoreUObjectTests.NoSuchClass"), TEXT("None")},
		{TEXT("Ref"), TEXT("/Script/Nowhere.Nothing"), TEXT("None")},
		{TEXT("HandlerClass"), TEXT("NotAPath"), TEXT("None")},
	};
	for (const FGoodCase& Case : Cases)
	{
		Object = NewObject<UTestObject>();
		// Taken before the import, so the last check compares with the real earlier value even if
		// a default in the table is out of date.
		const FString Before = Export(Case.Property);
		EXPECT_FALSE(Import(Case.Property, Case.Text)) << TCHAR_TO_UTF8(Case.Property) << " = " << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(Export(Case.Property), S(Case.Exported)) << TCHAR_TO_UTF8(Case.Property) << " = " << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(Export(Case.Property), Before);
	}
}

TEST_F(PropertyTextTest, ImportStopsAfterTheValueInsideDelimitedText)
{
	FProperty* Count = Property(TEXT("Count"));
	const TCHAR* Text = TEXT("42,Next=1");
	// PPF_Delimited makes the value end at the comma. The returned pointer lies within Text, so a
	// caller can go on with the next member from there.
	const TCHAR* End = Count->ImportText_InContainer(Text, Object, nullptr, PPF_Delimited);
	ASSERT_NE(End, nullptr);
	EXPECT_EQ(FString(End), S(TEXT(",Next=1")));
	EXPECT_EQ(Object->Count, 42);
}

TEST_F(PropertyTextTest, IdenticalAndCopyCompareWholeValues)
{
	UTestObject* Other = NewObject<UTestObject>();
	FProperty* Points = Property(TEXT("Points"));
	// Object now has one point and Other none, so the arrays differ in length.
	Object->Points.Add(FTestPoint());
	EXPECT_FALSE(Points->Identical_InContainer(Object, Other));
	// The destination comes first: Other receives the array of Object.
	Points->CopyCompleteValue_InContainer(Other, Object);
	EXPECT_TRUE(Points->Identical_InContainer(Object, Other));
	// Changing the copy must not reach the source. If the two arrays shared their elements, both
	// would change and still compare as identical.
	Other->Points[0].Label = TEXT("changed");
	EXPECT_FALSE(Points->Identical_InContainer(Object, Other));
	// The comparison looks at one property only, so Named is still equal although Points differs.
	EXPECT_TRUE(Property(TEXT("Named"))->Identical_InContainer(Object, Other));
}
