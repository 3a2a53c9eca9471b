// The details view: rows per category, registered type customizations used for their structure
// (and no longer once unregistered), ShowOnlyInnerProperties, EditCondition, and the standard
// value widgets bound to their handles.
#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "IPropertyTypeCustomization.h"
#include "PropertyEditorTestHelpers.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
	// Builds a compact header for the key info and, when asked, rows for two of its fields.
	class FTestKeyInfoCustomization : public IPropertyTypeCustomization
	{
	public:
		// Counts the MakeInstance calls. It is static because the property editor creates the
		// instances and a test has no hold on them; TearDown sets it back to 0, so each test may
		// expect exact numbers.
		static inline int32 Instances = 0;
		// Read at the moment the rows are built, so a test has to set it before it makes its view.
		static inline bool bAddChildren = false;
		// The value widget of the latest CustomizeHeader call, kept so that a test can check that
		// the row holds this very widget and not merely one like it. The reference keeps the
		// widget alive until TearDown drops it.
		static inline TSharedPtr<SWidget> LastValueWidget;

		static TSharedRef<IPropertyTypeCustomization> MakeInstance()
		{
			++Instances;
			return MakeShared<FTestKeyInfoCustomization>();
		}

		void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& Utils) override
		{
			const TSharedRef<SWidget> Value = SNew(STextBlock).Text(FText::FromString(TEXT("compact key editor")));
			LastValueWidget = Value;
			// The width of 400 is read back from the row's MaxWidth by the header test; change
			// both together.
			HeaderRow.NameContent()[PropertyHandle->CreatePropertyNameWidget()].ValueContent().MaxDesiredWidth(400.0f)[Value];
		}

		// With bAddChildren false nothing is added and the structure shows its header alone. With
		// it true the rows are Ctrl, a custom row and Key: Shift is left out and the order differs
		// from the standard Key, Shift, Ctrl, so a test can tell these rows from the standard
		// ones.
		void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& Utils) override
		{
			if (bAddChildren)
			{
				ChildBuilder.AddProperty(PropertyHandle->GetChildHandle(TEXT("Ctrl")).ToSharedRef());
				// This row belongs to no property, so it has no path and RowPaths lists it as
				// "<custom>".
				ChildBuilder.AddCustomRow(FText::FromString(TEXT("Note"))).WholeRowContent()[SNew(STextBlock)];
				// Disables this one row; Ctrl, added without the call, stays enabled, and the test
				// checks both.
				ChildBuilder.AddProperty(PropertyHandle->GetChildHandle(TEXT("Key")).ToSharedRef()).IsEnabled(false);
			}
		}
	};

	// Accepts only the property named Toggle.
	class FToggleOnly : public IPropertyTypeIdentifier
	{
	public:
		// Decides by the property's name and not its type, so a handle to Canvas is refused even
		// when it is looked up under KeyInfoType.
		bool IsPropertyTypeCustomized(const IPropertyHandle& PropertyHandle) const override
		{
			return PropertyHandle.GetProperty()->GetFName() == FName(TEXT("Toggle"));
		}
	};

	FOnGetPropertyTypeCustomizationInstance KeyInfoFactory()
	{
		return FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FTestKeyInfoCustomization::MakeInstance);
	}

	// Registering, unregistering and looking up must all use this same name to meet the same
	// entry.
	const char* const KeyInfoType = "EditorTestKeyInfo";
}

class FDetailsViewTest : public FPropertyEditorTest
{
protected:
	void TearDown() override
	{
		// Also runs after tests that registered nothing or have already unregistered, so the call
		// has to cope with a type that has no entry.
		PropertyEditor->UnregisterCustomPropertyTypeLayout(KeyInfoType);
		FTestKeyInfoCustomization::Instances = 0;
		FTestKeyInfoCustomization::bAddChildren = false;
		FTestKeyInfoCustomization::LastValueWidget.Reset();
	}
};

TEST_F(FDetailsViewTest, RowsFollowCategoriesInDeclarationOrderWithAdvancedPropertiesLast)
{
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	TArray<FName> Categories;
	View->GetCategoryNames(Categories);
	// Plain strings let the matcher compare with literals and print readable names when it fails.
	std::vector<std::string> CategoryNames;
	for (const FName& Category : Categories)
	{
		CategoryNames.push_back(TCHAR_TO_UTF8(*Category.ToString()));
	}
	EXPECT_THAT(CategoryNames, ElementsAre("General", "Motion", "Keyboard Shortcuts", "Canvas Size", "DPI Scale"));
	// One flat list in display order, each structure followed by its fields. DPIScale has no row
	// of its own, yet its name stays in the paths of its fields; bAdvancedOption closes the first
	// category.
	EXPECT_THAT(RowPaths(View), ElementsAre(
		"bEnabled", "Count", "Label", "Tag", "bAdvancedOption",
		"Speed", "ReadOnly",
		"Toggle", "Toggle.Key", "Toggle.Shift", "Toggle.Ctrl",
		"Canvas", "Canvas.SizeType", "Canvas.Width", "Canvas.Height", "Canvas.bExtendToViewport",
		"DPIScale.Scale", "DPIScale.Curve", "DPIScale.Curve.SizeType", "DPIScale.Curve.Width", "DPIScale.Curve.Height",
		"DPIScale.Curve.bExtendToViewport", "DPIScale.FixedScale", "DPIScale.bUseCurve"));
	EXPECT_TRUE(View->FindRow(TEXT("bAdvancedOption"))->IsAdvanced());
	// Depth counts the rows above it: Canvas is at 0, so its field Width is at 1, and the field
	// takes the category of its structure.
	EXPECT_EQ(View->FindRow(TEXT("Canvas.Width"))->GetDepth(), 1);
	EXPECT_EQ(View->FindRow(TEXT("Canvas.Width"))->GetCategory(), FName(TEXT("Canvas Size")));
}

TEST_F(FDetailsViewTest, RegisteredCustomizationBuildsTheRowsOfItsStructure)
{
	// Comes before MakeView, because the view looks for customizations while it builds its rows.
	PropertyEditor->RegisterCustomPropertyTypeLayout(KeyInfoType, KeyInfoFactory());
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	const TSharedPtr<FDetailsViewRow> Toggle = View->FindRow(TEXT("Toggle"));
	ASSERT_TRUE(Toggle.IsValid());
	EXPECT_TRUE(Toggle->GetCustomization().IsValid());
	EXPECT_EQ(FTestKeyInfoCustomization::Instances, 1);
	EXPECT_EQ(Toggle->GetWidgetRow().ValueWidget.Widget, FTestKeyInfoCustomization::LastValueWidget.ToSharedRef());
	// The 0 is only the fallback for a width that was never set, so a lost MaxDesiredWidth would
	// show up here as 0 against 400.
	EXPECT_EQ(Toggle->GetWidgetRow().ValueWidget.MaxWidth.Get(0.0f), 400.0f);
	// The customization added no children, so the fields have no rows.
	EXPECT_FALSE(View->FindRow(TEXT("Toggle.Key")).IsValid());
	EXPECT_FALSE(View->FindRow(TEXT("Toggle.Shift")).IsValid());
	// Other structures keep the standard rows.
	EXPECT_FALSE(View->FindRow(TEXT("Canvas"))->GetCustomization().IsValid());
	EXPECT_TRUE(View->FindRow(TEXT("Canvas.Width")).IsValid());
}

TEST_F(FDetailsViewTest, UnregisteredCustomizationIsNoLongerUsed)
{
	PropertyEditor->RegisterCustomPropertyTypeLayout(KeyInfoType, KeyInfoFactory());
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});
	ASSERT_TRUE(View->FindRow(TEXT("Toggle"))->GetCustomization().IsValid());

	PropertyEditor->UnregisterCustomPropertyTypeLayout(KeyInfoType);
	// Makes the view that is already open build its rows again without the customization. The rows
	// are looked up afresh below, since a pointer taken earlier could still name an old row.
	PropertyEditor->NotifyCustomizationModuleChanged();

	EXPECT_FALSE(PropertyEditor->HasCustomPropertyTypeLayout(KeyInfoType));
	EXPECT_FALSE(View->FindRow(TEXT("Toggle"))->GetCustomization().IsValid());
	EXPECT_TRUE(View->FindRow(TEXT("Toggle.Key")).IsValid());
	// Still the one instance from the first build: the rebuild did not ask the factory again.
	EXPECT_EQ(FTestKeyInfoCustomization::Instances, 1);
}

TEST_F(FDetailsViewTest, CustomizationChildrenBecomeRowsBelowTheHeader)
{
	FTestKeyInfoCustomization::bAddChildren = true;
	PropertyEditor->RegisterCustomPropertyTypeLayout(KeyInfoType, KeyInfoFactory());
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	std::vector<std::string> Paths = RowPaths(View);
	const auto Toggle = std::find(Paths.begin(), Paths.end(), "Toggle");
	ASSERT_NE(Toggle, Paths.end());
	// Takes four paths starting at the header. The Canvas rows come after Toggle, so the range
	// stays inside the list.
	EXPECT_THAT(std::vector<std::string>(Toggle, Toggle + 4), ElementsAre("Toggle", "Toggle.Ctrl", "<custom>", "Toggle.Key"));
	EXPECT_EQ(View->FindRow(TEXT("Toggle.Ctrl"))->GetDepth(), 1);
	EXPECT_TRUE(View->FindRow(TEXT("Toggle.Ctrl"))->IsEnabled());
	EXPECT_FALSE(View->FindRow(TEXT("Toggle.Key"))->IsEnabled());
}

TEST_F(FDetailsViewTest, CustomizationWithAnIdentifierIsUsedOnlyWhereItAccepts)
{
	PropertyEditor->RegisterCustomPropertyTypeLayout(KeyInfoType, KeyInfoFactory(), MakeShared<FToggleOnly>());
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	EXPECT_TRUE(View->FindRow(TEXT("Toggle"))->GetCustomization().IsValid());
	// Canvas is asked for under KeyInfoType on purpose: the type name matches the entry, so only
	// the identifier can be the reason for the refusal.
	const TSharedPtr<IPropertyHandle> Handle = View->FindRow(TEXT("Canvas"))->GetPropertyHandle();
	EXPECT_FALSE(PropertyEditor->FindPropertyTypeLayoutCallback(KeyInfoType, *Handle).IsBound());
	// A null identifier means the entry registered without one. There is none here, so the entry
	// with FToggleOnly must survive.
	PropertyEditor->UnregisterCustomPropertyTypeLayout(KeyInfoType, nullptr);
	EXPECT_TRUE(PropertyEditor->HasCustomPropertyTypeLayout(KeyInfoType));
}

TEST_F(FDetailsViewTest, ShowOnlyInnerPropertiesListsTheFieldsInPlaceOfTheStructure)
{
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	EXPECT_FALSE(View->FindRow(TEXT("DPIScale")).IsValid());
	const TSharedPtr<FDetailsViewRow> Scale = View->FindRow(TEXT("DPIScale.Scale"));
	ASSERT_TRUE(Scale.IsValid());
	// Depth 0, where a field such as Canvas.Width has 1: the fields move up into the place of the
	// structure.
	EXPECT_EQ(Scale->GetDepth(), 0);
	EXPECT_EQ(Scale->GetCategory(), FName(TEXT("DPI Scale")));
}

TEST_F(FDetailsViewTest, EditConditionEnablesTheRowOnlyWhileItHolds)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedPtr<FDetailsViewRow> Curve = View->FindRow(TEXT("DPIScale.Curve"));
	const TSharedPtr<FDetailsViewRow> CurveWidth = View->FindRow(TEXT("DPIScale.Curve.Width"));
	const TSharedPtr<FDetailsViewRow> FixedScale = View->FindRow(TEXT("DPIScale.FixedScale"));
	ASSERT_TRUE(Curve.IsValid() && CurveWidth.IsValid() && FixedScale.IsValid());

	// A new object has bUseCurve true, which enables Curve and, through the opposite condition,
	// disables FixedScale.
	EXPECT_TRUE(Curve->IsEnabled());
	EXPECT_TRUE(CurveWidth->IsEnabled());
	EXPECT_FALSE(FixedScale->IsEnabled());

	// The row pointers from before the change are used again below, so the rows must report the
	// new state without being looked up again.
	ASSERT_EQ(HandleAt(View, "DPIScale.bUseCurve")->SetValue(false), FPropertyAccess::Success);

	// Rows below a disabled row are disabled with it.
	EXPECT_FALSE(Curve->IsEnabled());
	EXPECT_FALSE(CurveWidth->IsEnabled());
	EXPECT_TRUE(FixedScale->IsEnabled());
	EXPECT_TRUE(View->FindRow(TEXT("DPIScale.Scale"))->IsEnabled());
}

TEST_F(FDetailsViewTest, EditConditionNeedsTheConditionInEveryObject)
{
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	// First keeps true and Second gets false. Curve's condition then fails for Second and
	// FixedScale's for First, so neither row is enabled.
	Second->DPIScale.bUseCurve = false;
	const TSharedRef<IDetailsView> View = MakeView({First, Second});

	EXPECT_FALSE(View->FindRow(TEXT("DPIScale.Curve"))->IsEnabled());
	EXPECT_FALSE(View->FindRow(TEXT("DPIScale.FixedScale"))->IsEnabled());
}

TEST_F(FDetailsViewTest, EditConstPropertyIsShownDisabled)
{
	const TSharedRef<IDetailsView> View = MakeView({NewObject<UEditorTestObject>()});

	EXPECT_FALSE(View->FindRow(TEXT("ReadOnly"))->IsEnabled());
	// Speed shares the category with ReadOnly, which shows that the property is disabled and not
	// the whole category.
	EXPECT_TRUE(View->FindRow(TEXT("Speed"))->IsEnabled());
}

TEST_F(FDetailsViewTest, BoolValueWidgetIsACheckBoxBoundToTheHandle)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<SWidget> Widget = View->FindRow(TEXT("bEnabled"))->GetWidgetRow().ValueWidget.Widget;
	// The cast below is unchecked, so the test must stop here if the widget is of another type.
	ASSERT_EQ(Widget->GetType(), FName(TEXT("SCheckBox")));
	SCheckBox& CheckBox = static_cast<SCheckBox&>(*Widget);
	// Created after the view and just before the toggle, so the one change expected below is the
	// toggle's.
	FPropertyChangeRecorder Recorder;

	EXPECT_EQ(CheckBox.GetCheckedState(), ECheckBoxState::Unchecked);
	CheckBox.ToggleCheckedState();

	EXPECT_TRUE(Object->bEnabled);
	EXPECT_EQ(CheckBox.GetCheckedState(), ECheckBoxState::Checked);
	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "bEnabled");
}

TEST_F(FDetailsViewTest, ValueAndNameWidgetsShowTheHandlesText)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const FDetailWidgetRow& Row = View->FindRow(TEXT("Canvas.SizeType"))->GetWidgetRow();
	ASSERT_EQ(Row.NameWidget.Widget->GetType(), FName(TEXT("STextBlock")));
	// An enumeration's value widget is its drop-down, whose button shows the entry.
	const STextBlock* Value = FindFirstTextBlock(Row.ValueWidget.Widget);
	ASSERT_NE(Value, nullptr);

	EXPECT_EQ(static_cast<const STextBlock&>(*Row.NameWidget.Widget).GetText().ToString(), FString(TEXT("Size Type")));
	EXPECT_EQ(Value->GetText().ToString(), FString(TEXT("Desktop")));
	// Written straight to the object, with no handle and no notification: the text block has to
	// read the value anew whenever its text is asked for.
	Object->Canvas.SizeType = EEditorTestSizeType::Viewport;
	EXPECT_EQ(Value->GetText().ToString(), FString(TEXT("Viewport")));
}

TEST_F(FDetailsViewTest, RowWidgetsFollowTheRowsEnabledState)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	// The panel is a vertical box of category headers and rows; find the row holding FixedScale's value.
	const TSharedRef<SWidget> Value = View->FindRow(TEXT("DPIScale.FixedScale"))->GetWidgetRow().ValueWidget.Widget;
	// Climbs from the value widget to the nearest horizontal box, which is the row. Reaching the
	// top without finding one leaves the pointer null, and the assertion after the loop reports
	// it.
	TSharedPtr<SWidget> RowWidget = Value->GetParentWidget();
	while (RowWidget.IsValid() && RowWidget->GetType() != FName(TEXT("SHorizontalBox")))
	{
		RowWidget = RowWidget->GetParentWidget();
	}
	ASSERT_TRUE(RowWidget.IsValid());

	EXPECT_FALSE(RowWidget->IsEnabled());
	// Again a direct write. The row widget must work out its enabled state on request, as a stored
	// flag would still say disabled.
	Object->DPIScale.bUseCurve = false;
	EXPECT_TRUE(RowWidget->IsEnabled());
}

TEST_F(FDetailsViewTest, SettingTheSameObjectsAgainKeepsTheRows)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	// Holding the old row also keeps its address in use, so a rebuilt row cannot land there and
	// pass for the same one.
	const TSharedPtr<FDetailsViewRow> Before = View->FindRow(TEXT("Count"));

	View->SetObject(Object);
	EXPECT_EQ(View->FindRow(TEXT("Count")), Before);
	// The second argument forces a rebuild even though the object is the same, so the row is a new
	// one.
	View->SetObject(Object, true);
	EXPECT_NE(View->FindRow(TEXT("Count")), Before);
	// With no object the view is left without rows.
	View->SetObject(nullptr);
	EXPECT_EQ(View->GetRows().Num(), 0);
}
