/*
 * Shows the first edited object's curve as rows of number boxes and applies each edit to the
 * curves of all edited objects. The boxes and the preview fetch the curve through GetCurve
 * whenever they are asked for a value, so changed numbers appear without new rows. Edits pass
 * through EditCurves, which wraps them in the handle's change notifications. Rows refer to keys by
 * index, and Tick makes them anew when the number of keys differs from the number they were made
 * for.
 */
#include "SCurveKeysEditor.h"

#include "SCurvePreview.h"

#include "Curves/CurveFloat.h"
#include "EditorStyleSet.h"
#include "Logging/LogMacros.h"
#include "PropertyHandle.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SNumericEntryBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

DEFINE_LOG_CATEGORY_STATIC(LogCurveKeysEditor, Log, All);

namespace
{
	constexpr float FieldWidth = 56.0f;

	TSharedRef<SWidget> MakeLabel(const TCHAR* Text)
	{
		return SNew(STextBlock).Text(FText::FromString(Text)).Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
	}
}

void SCurveKeysEditor::Construct(const FArguments&, const TSharedRef<IPropertyHandle>& InCurveHandle)
{
	const FStructProperty* StructProperty = CastField<FStructProperty>(InCurveHandle->GetProperty());
	// GetCurve and EditCurves cast the handle's raw addresses to FRuntimeFloatCurve without a
	// further test, so a property of another type has to be stopped here.
	checkf(StructProperty && StructProperty->Struct == FRuntimeFloatCurve::StaticStruct(),
		TEXT("SCurveKeysEditor of %s needs an FRuntimeFloatCurve property (Engine/PropertyEditor/Private/SCurveKeysEditor)"),
		*InCurveHandle->GetPropertyPath());
	CurveHandle = InCurveHandle;

	ChildSlot
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(KeyRowsBox, SVerticalBox)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 2.0f)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.AutoWidth()
				[
					SNew(SButton)
					.Text(FText::FromString(TEXT("Add Key")))
					.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
					.OnClicked_Lambda([this]() { AddKey(); return FReply::Handled(); })
				]
			]
		]
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.VAlign(VAlign_Top)
		.Padding(8.0f, 0.0f, 0.0f, 0.0f)
		[
			SNew(SCurvePreview)
			.Curve_Lambda([this]() { return GetCurve(); })
		]
	];
	RebuildKeyRows();
}

void SCurveKeysEditor::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	// Rebuilt here and not in a button's handler: the remove button of a row would go while its
	// own click is routed.
	const FRichCurve* Curve = GetCurve();
	// Only the count is compared: a key that moves or changes value needs no new rows, because
	// each box reads whatever key is now at its index. A curve that can't be reached counts as
	// having 0 keys, which clears the rows.
	if ((Curve ? Curve->GetNumKeys() : 0) != ShownKeys)
	{
		RebuildKeyRows();
	}
}

const FRichCurve* SCurveKeysEditor::GetCurve() const
{
	CurveHandle->AccessRawData(RawDataScratch);
	if (RawDataScratch.Num() == 0 || RawDataScratch[0] == nullptr)
	{
		return nullptr;
	}
	return static_cast<const FRuntimeFloatCurve*>(RawDataScratch[0])->GetRichCurveConst();
}

void SCurveKeysEditor::RebuildKeyRows()
{
	const FRichCurve* Curve = GetCurve();
	ShownKeys = Curve ? Curve->GetNumKeys() : 0;
	KeyRowsBox->ClearChildren();
	for (int32 KeyIndex = 0; KeyIndex < ShownKeys; ++KeyIndex)
	{
		KeyRowsBox->AddSlot()
		.AutoHeight()
		.Padding(0.0f, 1.0f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 4.0f, 0.0f)[MakeLabel(TEXT("Time"))]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SNumericEntryBox<float>)
				.MinDesiredValueWidth(FieldWidth)
				.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.Value_Lambda([this, KeyIndex]() { return GetKeyField(KeyIndex, true); })
				.OnValueCommitted_Lambda([this, KeyIndex](float NewTime, ETextCommit::Type) { SetKeyTime(KeyIndex, NewTime); })
			]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(8.0f, 0.0f, 4.0f, 0.0f)[MakeLabel(TEXT("Value"))]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SNumericEntryBox<float>)
				.MinDesiredValueWidth(FieldWidth)
				.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.Value_Lambda([this, KeyIndex]() { return GetKeyField(KeyIndex, false); })
				.OnValueCommitted_Lambda([this, KeyIndex](float NewValue, ETextCommit::Type) { SetKeyValue(KeyIndex, NewValue); })
			]
			+ SHorizontalBox::Slot().AutoWidth().Padding(4.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(SButton)
				.Text(FText::FromString(TEXT("Remove")))
				.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.OnClicked_Lambda([this, KeyIndex]() { RemoveKey(KeyIndex); return FReply::Handled(); })
			]
		];
	}
}

TOptional<float> SCurveKeysEditor::GetKeyField(int32 KeyIndex, bool bTime) const
{
	const FRichCurve* Curve = GetCurve();
	// A row can outlast its key, since rows are rebuilt only at the next tick. Until then its
	// boxes get an unset value instead of reading past the end of the array.
	if (!Curve || KeyIndex >= Curve->GetNumKeys())
	{
		return TOptional<float>();
	}
	const FRichCurveKey& Key = Curve->GetConstRefOfKeys()[KeyIndex];
	return bTime ? Key.Time : Key.Value;
}

template <typename EditType>
bool SCurveKeysEditor::EditCurves(EditType&& Edit)
{
	// An array of non-const pointers selects the AccessRawData overload that gives writable
	// addresses; RawDataScratch serves only the const one.
	TArray<void*> RawData;
	CurveHandle->AccessRawData(RawData);
	// Every address is tested before the first notification or write, so one lost object stops the
	// whole edit rather than leaving some curves changed and others not.
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		UE_LOG(LogCurveKeysEditor, Warning, TEXT("The curve %s cannot be edited: an edited object is gone."), *CurveHandle->GetPropertyPath());
		return false;
	}
	CurveHandle->NotifyPreChange();
	for (void* Data : RawData)
	{
		Edit(*static_cast<FRuntimeFloatCurve*>(Data)->GetRichCurve());
	}
	CurveHandle->NotifyPostChange(EPropertyChangeType::ValueSet);
	return true;
}

void SCurveKeysEditor::SetKeyTime(int32 KeyIndex, float NewTime)
{
	EditCurves([KeyIndex, NewTime](FRichCurve& Curve)
	{
		// The index comes from the first object's rows, and another object's curve may have fewer
		// keys; such a curve is left as it is.
		if (KeyIndex >= Curve.GetNumKeys())
		{
			return;
		}
		// Taken out and put back, so that it lands at its place in time order with all it had.
		const FKeyHandle Handle = Curve.GetKeyHandles()[KeyIndex];
		// Must be a copy, because DeleteKey takes the original out of the curve.
		const FRichCurveKey Kept = Curve.GetKey(Handle);
		Curve.DeleteKey(Handle);
		FRichCurveKey& Moved = Curve.GetKey(Curve.AddKey(NewTime, Kept.Value));
		// The assignment also brings back the old time, so the new time has to be set after it.
		// With keys at 0, 1 and 2, giving the first the time 1.5 yields 1, 1.5 and 2, and the
		// moved key is then shown by the second row.
		Moved = Kept;
		Moved.Time = NewTime;
	});
}

void SCurveKeysEditor::SetKeyValue(int32 KeyIndex, float NewValue)
{
	EditCurves([KeyIndex, NewValue](FRichCurve& Curve)
	{
		if (KeyIndex < Curve.GetNumKeys())
		{
			// Changed in place: the value plays no part in the time order, so the key keeps its
			// index and handle.
			Curve.GetKey(Curve.GetKeyHandles()[KeyIndex]).Value = NewValue;
		}
	});
}

void SCurveKeysEditor::AddKey()
{
	EditCurves([](FRichCurve& Curve)
	{
		const TArray<FRichCurveKey>& Keys = Curve.GetConstRefOfKeys();
		if (Keys.Num() == 0)
		{
			Curve.AddKey(0.0f, 0.0f);
			return;
		}
		const FRichCurveKey& Last = Keys.Last();
		// Worked out for each curve from its own keys, so edited objects may get their new keys at
		// different times. Keys at 0, 2 and 5 give a step of 3 and a new key at 8. If the last two
		// share a time, say 4 and 4, the step falls back to 1 and the key goes to 5 instead of on
		// top of them.
		const float Step = Keys.Num() > 1 && Last.Time > Keys[Keys.Num() - 2].Time ? Last.Time - Keys[Keys.Num() - 2].Time : 1.0f;
		Curve.AddKey(Last.Time + Step, Last.Value);
	});
}

void SCurveKeysEditor::RemoveKey(int32 KeyIndex)
{
	// Keys are matched across objects by position, not by time: removing index 2 from curves with
	// 3 and 2 keys changes only the first.
	EditCurves([KeyIndex](FRichCurve& Curve)
	{
		if (KeyIndex < Curve.GetNumKeys())
		{
			Curve.DeleteKey(Curve.GetKeyHandles()[KeyIndex]);
		}
	});
}
