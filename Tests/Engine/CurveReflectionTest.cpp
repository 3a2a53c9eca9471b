// Curves are reflected structures: a curve held as a property reads its keys from text (as from
// an ini file) and writes them back, and the keys it read get handles of their own.
#include "Curves/CurveFloat.h"
#include "Curves/RichCurve.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Gives the curve an owner with reflection, so that it can be imported and exported as a
	// property.
	struct FCurveHolder
	{
		DECLARE_STRUCT_BODY(FCurveHolder)
		FRuntimeFloatCurve Curve;
	};
}

DEFINE_STRUCT(FCurveHolder, "EngineTests")
{
	Struct.Property("Curve", &ThisStruct::Curve);
}

TEST(CurveReflectionTest, ImportedCurveEvaluatesAndNamesEachKeyByAHandle)
{
	const FProperty* Property = FCurveHolder::StaticStruct()->FindPropertyByName(TEXT("Curve"));
	ASSERT_NE(Property, nullptr);

	FCurveHolder Holder;
	// This key must be gone after the import: the count below is 3, not 4, because the text
	// replaces the keys.
	Holder.Curve.GetRichCurve()->AddKey(0.0f, 7.0f);
	// The third key names InterpMode before Time, so fields are matched by name and not by
	// position.
	const TCHAR* Text = TEXT("(EditorCurveData=(Keys=((Time=0.0,Value=1.0),(Time=10.0,Value=3.0),(InterpMode=RCIM_Constant,Time=20.0,Value=5.0))))");
	ASSERT_NE(Property->ImportText_InContainer(Text, &Holder), nullptr);

	const FRichCurve& Curve = *Holder.Curve.GetRichCurveConst();
	ASSERT_EQ(Curve.GetNumKeys(), 3);
	// Halfway between (0, 1) and (10, 3) a linear curve gives 1 + 0.5 * 2 = 2. Behind the last key
	// the curve holds its value, 5.
	EXPECT_FLOAT_EQ(Curve.Eval(5.0f), 2.0f);
	EXPECT_FLOAT_EQ(Curve.Eval(25.0f), 5.0f);

	const TArray<FKeyHandle>& Handles = Curve.GetKeyHandles();
	ASSERT_EQ(Handles.Num(), 3);
	EXPECT_FLOAT_EQ(Curve.GetKeyTime(Handles[0]), 0.0f);
	EXPECT_FLOAT_EQ(Curve.GetKeyValue(Handles[2]), 5.0f);

	// Editing after the import keeps keys and handles together.
	FRichCurve& Editable = *Holder.Curve.GetRichCurve();
	// Handles refers to the array of this same curve, so it sees the new key too. The key at 15
	// sorts behind the first one, which Handles[0] therefore still names below.
	const FKeyHandle Added = Editable.AddKey(15.0f, 4.0f);
	EXPECT_EQ(Editable.GetKeyHandles().Num(), 4);
	EXPECT_FLOAT_EQ(Editable.GetKeyValue(Added), 4.0f);
	Editable.DeleteKey(Handles[0]);
	EXPECT_EQ(Editable.GetNumKeys(), 3);
	// With the key at 0 deleted, the first key is (10, 3), and times before it take its value.
	EXPECT_FLOAT_EQ(Editable.Eval(-1.0f), 3.0f);
}

TEST(CurveReflectionTest, ExportedCurveReadsBackToTheSameKeys)
{
	const FProperty* Property = FCurveHolder::StaticStruct()->FindPropertyByName(TEXT("Curve"));
	ASSERT_NE(Property, nullptr);

	FCurveHolder Source;
	Source.Curve.GetRichCurve()->AddKey(0.0f, 1.0f);
	// Times half a unit apart at this size show whether the text keeps enough digits.
	Source.Curve.GetRichCurve()->AddKey(2159.5f, 1.0f);
	Source.Curve.GetRichCurve()->AddKey(2160.0f, 2.0f);
	FString Text;
	ASSERT_TRUE(Property->ExportText_InContainer(0, Text, &Source));

	FCurveHolder Target;
	ASSERT_NE(Property->ImportText_InContainer(*Text, &Target), nullptr) << TCHAR_TO_UTF8(*Text);
	// Compares whole keys, not just times and values.
	EXPECT_EQ(Target.Curve.GetRichCurveConst()->GetConstRefOfKeys(), Source.Curve.GetRichCurveConst()->GetConstRefOfKeys());
}
