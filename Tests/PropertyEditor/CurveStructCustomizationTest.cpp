// A float curve property on the details panel, used as a person uses it: a row per key with its
// time and value fields and a remove button, a button that adds a key, and the curve drawn small
// beside the rows. Each edit reaches the object through the property's handle, announced as a value
// set of the curve; the rows follow the keys.
#include "PropertyEditorTestHelpers.h"
#include "SlateTestHands.h"

#include "Curves/CurveFloat.h"
#include "Rendering/DrawElements.h"
#include "UObject/Reflection.h"
#include "Widgets/Input/SEditableTextBox.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

class UCurveEditTestObject : public UObject
{
	DECLARE_CLASS_BODY(UCurveEditTestObject, UObject)
public:
	UCurveEditTestObject()
	{
		Curve.GetRichCurve()->AddKey(0.0f, 1.0f);
		Curve.GetRichCurve()->AddKey(2160.0f, 2.0f);
	}

	FRuntimeFloatCurve Curve;
};

DEFINE_CLASS(UCurveEditTestObject, "PropertyEditorTests")
{
	Class.Property("Curve", &ThisClass::Curve, CPF_Edit).Meta("Category", "Scale");
}

namespace
{
	void FindAllOfType(const TSharedRef<SWidget>& Widget, const char* Type, std::vector<TSharedRef<SWidget>>& OutFound)
	{
		if (Widget->GetType() == FName(UTF8_TO_TCHAR(Type)))
		{
			OutFound.push_back(Widget);
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			FindAllOfType(Children->GetChildAt(Index), Type, OutFound);
		}
	}

	std::string TextOf(const TSharedRef<SWidget>& TextBox)
	{
		return TCHAR_TO_UTF8(*StaticCastSharedRef<SEditableTextBox>(TextBox)->GetText().ToString());
	}
}

class FCurveStructCustomizationTest : public FPropertyEditorTest
{
protected:
	void SetUp() override
	{
		FPropertyEditorTest::SetUp();
		Object = NewObject<UCurveEditTestObject>();
		View = MakeView({Object});
		Hands = std::make_unique<FSlateTestHands>(View.ToSharedRef());
	}

	void TearDown() override
	{
		Hands.reset();
		View.Reset();
	}

	// The widgets of the curve row as they are now, in the order a person reads them: per key its
	// time field, its value field and its remove button; then the add button.
	std::vector<TSharedRef<SWidget>> Fields() const { return Find("SEditableTextBox"); }
	std::vector<TSharedRef<SWidget>> Buttons() const { return Find("SButton"); }
	std::vector<TSharedRef<SWidget>> Find(const char* Type) const
	{
		std::vector<TSharedRef<SWidget>> Found;
		FindAllOfType(View->FindRow(TEXT("Curve"))->GetWidgetRow().ValueWidget.Widget, Type, Found);
		return Found;
	}

	std::vector<std::pair<float, float>> Keys() const
	{
		std::vector<std::pair<float, float>> Result;
		for (const FRichCurveKey& Key : Object->Curve.GetRichCurveConst()->GetConstRefOfKeys())
		{
			Result.emplace_back(Key.Time, Key.Value);
		}
		return Result;
	}

	std::vector<std::string> FieldTexts() const
	{
		std::vector<std::string> Texts;
		for (const TSharedRef<SWidget>& Field : Fields())
		{
			Texts.push_back(TextOf(Field));
		}
		return Texts;
	}

	void TypeInto(const TSharedRef<SWidget>& Field, const char* Text)
	{
		Hands->ClickOn(Field);
		Hands->TypeText(Text);
		Hands->PressKey(EKeys::Enter);
	}

	UCurveEditTestObject* Object = nullptr;
	TSharedPtr<IDetailsView> View;
	std::unique_ptr<FSlateTestHands> Hands;
};

TEST_F(FCurveStructCustomizationTest, CurveIsOneRowWithAFieldPairAndARemoveButtonPerKey)
{
	EXPECT_THAT(RowPaths(View.ToSharedRef()), ElementsAre("Curve")) << "the curve's inner properties have no rows";
	EXPECT_THAT(FieldTexts(), ElementsAre("0.0", "1.0", "2160.0", "2.0"));
	EXPECT_EQ(Buttons().size(), 3u) << "a remove button per key and the add button";
	EXPECT_EQ(Find("SCurvePreview").size(), 1u);
}

TEST_F(FCurveStructCustomizationTest, TypedTimeOrValueChangesTheKeyWhichKeepsItsPlaceInTimeOrder)
{
	const struct
	{
		const char* Name;
		int32 Field;
		const char* Typed;
		std::vector<std::pair<float, float>> Expected;
	} Cases[] = {
		{"second key's time", 2, "1080", {{0.0f, 1.0f}, {1080.0f, 2.0f}}},
		{"first key's value", 1, "1.5", {{0.0f, 1.5f}, {1080.0f, 2.0f}}},
		{"second key's time before the first", 2, "-5", {{-5.0f, 2.0f}, {0.0f, 1.5f}}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FPropertyChangeRecorder Recorder;
		TypeInto(Fields()[Case.Field], Case.Typed);
		EXPECT_EQ(Keys(), Case.Expected);
		ASSERT_EQ(Recorder.Changes.size(), 1u);
		EXPECT_EQ(Recorder.Changes[0].Object, Object);
		EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Curve");
		EXPECT_EQ(Recorder.Changes[0].ChangeType, uint32(EPropertyChangeType::ValueSet));
	}
	EXPECT_THAT(FieldTexts(), ElementsAre("-5.0", "2.0", "0.0", "1.5")) << "the rows read the keys in time order";
}

TEST_F(FCurveStructCustomizationTest, KeysAreAddedAfterTheLastAndRemovedByTheirRow)
{
	FPropertyChangeRecorder Recorder;
	Hands->ClickOn(Buttons().back());
	EXPECT_EQ(Keys(), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {2160.0f, 2.0f}, {4320.0f, 2.0f}}))
		<< "one step after the last, with its value";
	Hands->Tick();
	EXPECT_THAT(FieldTexts(), ElementsAre("0.0", "1.0", "2160.0", "2.0", "4320.0", "2.0"));

	// The first row's remove button.
	Hands->ClickOn(Buttons()[0]);
	EXPECT_EQ(Keys(), (std::vector<std::pair<float, float>>{{2160.0f, 2.0f}, {4320.0f, 2.0f}}));
	Hands->Tick();
	EXPECT_THAT(FieldTexts(), ElementsAre("2160.0", "2.0", "4320.0", "2.0"));
	EXPECT_EQ(Buttons().size(), 3u);
	EXPECT_EQ(Recorder.Changes.size(), 2u);
	for (const FRecordedPropertyChange& Change : Recorder.Changes)
	{
		EXPECT_EQ(Change.MemberProperty, "Curve");
	}

	// Down to none and up again: the first key of an empty curve.
	Hands->ClickOn(Buttons()[0]);
	Hands->Tick();
	Hands->ClickOn(Buttons()[0]);
	Hands->Tick();
	EXPECT_TRUE(Keys().empty());
	EXPECT_EQ(Buttons().size(), 1u);
	Hands->ClickOn(Buttons()[0]);
	Hands->Tick();
	EXPECT_EQ(Keys(), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
	EXPECT_THAT(FieldTexts(), ElementsAre("0.0", "0.0"));
}

// The preview is small and beside the rows, and what it paints runs through the keys: lit where
// the curve is, dark where it is not.
TEST_F(FCurveStructCustomizationTest, PreviewBesideTheRowsDrawsTheCurveThroughItsKeys)
{
	const TSharedRef<SWidget> Preview = Find("SCurvePreview")[0];
	const FGeometry& Geometry = Preview->GetTickSpaceGeometry();
	const FVector2D Size = Geometry.GetAbsoluteSize();
	EXPECT_LE(Size.X, 160.0f);
	EXPECT_LE(Size.Y, 64.0f);
	EXPECT_GE(Geometry.GetAbsolutePosition().X, Fields()[3]->GetTickSpaceGeometry().GetAbsolutePosition().X
		+ Fields()[3]->GetTickSpaceGeometry().GetAbsoluteSize().X) << "beside the fields, not over them";

	const FSlateWindowElementList* Elements = FSlateApplication::Get().FindWindowElementList(*Hands->Window);
	ASSERT_NE(Elements, nullptr);
	const FVector2D Origin = Geometry.GetAbsolutePosition();
	// Lit: inside a box of the preview other than its background (the box as large as the preview).
	const auto IsLit = [&](const FVector2D& Local)
	{
		const FVector2D Point = Origin + Local;
		for (const FSlateDrawElement& Element : Elements->GetDrawElements())
		{
			const FVector2D BoxSize = Element.GetLocalSize() * Element.GetScale();
			const FSlateRect Rect = FSlateRect::FromPointAndExtent(Element.GetPosition(), BoxSize);
			const bool bBackground = BoxSize.X >= Size.X - 0.5f && BoxSize.Y >= Size.Y - 0.5f;
			if (Element.GetElementType() == FSlateDrawElement::EElementType::ET_Box && !bBackground && Rect.ContainsPoint(Point)
				&& Element.GetTint().R + Element.GetTint().G > 1.0f)
			{
				return true;
			}
		}
		return false;
	};
	// The curve rises from (0, 1) at the bottom left to (2160, 2) at the top right, inside a margin.
	const float Margin = 4.0f;
	const FVector2D Inner = Size - FVector2D(2.0f * Margin, 2.0f * Margin);
	const FVector2D First(Margin, Margin + Inner.Y);
	const FVector2D Last(Margin + Inner.X, Margin);
	EXPECT_TRUE(IsLit(First)) << "the first key";
	EXPECT_TRUE(IsLit(Last)) << "the last key";
	EXPECT_TRUE(IsLit((First + Last) * 0.5f)) << "the line halfway";
	EXPECT_FALSE(IsLit(FVector2D(Margin + Inner.X * 0.25f, Margin + Inner.Y * 0.25f))) << "above the line";
	EXPECT_FALSE(IsLit(FVector2D(Margin + Inner.X * 0.75f, Margin + Inner.Y * 0.75f))) << "below the line";

	// A changed key shows at the next paint: the last key now at the bottom, the line flat.
	Object->Curve.GetRichCurve()->GetKey(Object->Curve.GetRichCurve()->GetKeyHandles()[1]).Value = 1.0f;
	Hands->Tick();
	EXPECT_TRUE(IsLit(FVector2D(Margin + Inner.X * 0.5f, Size.Y * 0.5f))) << "a flat curve across the middle";
	EXPECT_FALSE(IsLit(Last));
}
