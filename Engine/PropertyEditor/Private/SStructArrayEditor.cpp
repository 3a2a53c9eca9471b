#include "SStructArrayEditor.h"

#include "EditorStyleSet.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceNull.h"
#include "PropertyHandle.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogStructArrayEditor, Log, All);

namespace
{
	constexpr float LabelWidth = 110.0f;

	TSharedRef<SWidget> MakeLabel(const FString& Text)
	{
		return SNew(STextBlock).Text(FText::FromString(Text)).Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
	}

	FString DisplayNameOf(const FProperty* Field)
	{
		const FString& DisplayName = Field->GetMetaData(TEXT("DisplayName"));
		if (!DisplayName.IsEmpty())
		{
			return DisplayName;
		}
		const FString Name = Field->GetName();
		return CastField<FBoolProperty>(Field) && Name.Len() > 1 && Name[0] == TEXT('b') ? Name.RightChop(1) : Name;
	}

	// A value of a field outside any structure.
	class FScratchValue
	{
	public:
		explicit FScratchValue(const FProperty* InField) : Field(InField)
		{
			Storage = ::operator new(static_cast<size_t>(Field->GetSize()), std::align_val_t(static_cast<size_t>(Field->GetMinAlignment())));
			Field->InitializeValue(Storage);
		}
		~FScratchValue()
		{
			Field->DestroyValue(Storage);
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Field->GetMinAlignment())));
		}
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;
		void* Get() const { return Storage; }

	private:
		const FProperty* Field;
		void* Storage;
	};

	// Moves the elements after Index one place down and drops the last.
	void RemoveElement(const FArrayProperty* ArrayProperty, void* Array, int32 Index)
	{
		FScriptArrayHelper Elements(ArrayProperty, Array);
		if (!Elements.IsValidIndex(Index))
		{
			return;
		}
		for (int32 Next = Index + 1; Next < Elements.Num(); ++Next)
		{
			ArrayProperty->Inner->CopyCompleteValue(Elements.GetRawPtr(Next - 1), Elements.GetRawPtr(Next));
		}
		Elements.Resize(Elements.Num() - 1);
	}
}

bool SStructArrayEditor::IsArrayOfStructs(const FProperty* Property)
{
	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	return Array && CastField<FStructProperty>(Array->Inner);
}

void SStructArrayEditor::Construct(const FArguments&, const TSharedRef<IPropertyHandle>& InArrayHandle)
{
	checkf(IsArrayOfStructs(InArrayHandle->GetProperty()),
		TEXT("SStructArrayEditor of %s needs an array of structures (Engine/PropertyEditor/Private/SStructArrayEditor)"),
		*InArrayHandle->GetPropertyPath());
	ArrayHandle = InArrayHandle;
	ArrayProperty = CastField<FArrayProperty>(InArrayHandle->GetProperty());
	EntryProperty = CastField<FStructProperty>(ArrayProperty->Inner);

	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SAssignNew(EntryRowsBox, SVerticalBox)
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
				.Text(FText::FromString(TEXT("Add Entry")))
				.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.OnClicked_Lambda([this]() { AddEntry(); return FReply::Handled(); })
			]
		]
	];
	RebuildEntryRows();
}

void SStructArrayEditor::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	// Rebuilt here and not in a button's handler: the remove button of an entry would go while its
	// own click is routed.
	if (GetNumEntries() != ShownEntries)
	{
		RebuildEntryRows();
	}
}

const void* SStructArrayEditor::GetFirstArray() const
{
	ArrayHandle->AccessRawData(RawDataScratch);
	return RawDataScratch.Num() > 0 ? RawDataScratch[0] : nullptr;
}

int32 SStructArrayEditor::GetNumEntries() const
{
	const void* Array = GetFirstArray();
	return Array ? FScriptArrayHelper(ArrayProperty, Array).Num() : 0;
}

void SStructArrayEditor::RebuildEntryRows()
{
	ShownEntries = GetNumEntries();
	EntryRowsBox->ClearChildren();
	for (int32 Index = 0; Index < ShownEntries; ++Index)
	{
		EntryRowsBox->AddSlot()
		.AutoHeight()
		.Padding(0.0f, 2.0f, 0.0f, 1.0f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 8.0f, 0.0f)
			[
				MakeLabel(FString::Printf(TEXT("Entry %d"), Index))
			]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SButton)
				.Text(FText::FromString(TEXT("Remove")))
				.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.OnClicked_Lambda([this, Index]() { RemoveEntry(Index); return FReply::Handled(); })
			]
		];
		for (TFieldIterator<FProperty> It(EntryProperty->Struct); It; ++It)
		{
			const FProperty* Field = *It;
			if (!Field->HasAnyPropertyFlags(CPF_Edit))
			{
				continue;
			}
			TSharedRef<SWidget> Editor = SNullWidget::NullWidget;
			if (CastField<FBoolProperty>(Field))
			{
				Editor = SNew(SCheckBox)
					.IsChecked_Lambda([this, Index, Field]()
					{
						return GetFieldText(Index, Field) == TEXT("True") ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
					})
					.OnCheckStateChanged_Lambda([this, Index, Field](ECheckBoxState State)
					{
						SetFieldBool(Index, Field, State == ECheckBoxState::Checked);
					});
			}
			else
			{
				Editor = SNew(SEditableTextBox)
					.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
					.MinDesiredWidth(120.0f)
					.SelectAllTextWhenFocused(true)
					.Text_Lambda([this, Index, Field]() { return FText::FromString(GetFieldText(Index, Field)); })
					.OnTextCommitted_Lambda([this, Index, Field](const FText& Text, ETextCommit::Type) { SetFieldText(Index, Field, Text.ToString()); });
			}
			EntryRowsBox->AddSlot()
			.AutoHeight()
			.Padding(12.0f, 1.0f, 0.0f, 1.0f)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 4.0f, 0.0f)
				[
					SNew(SBox).WidthOverride(LabelWidth)[MakeLabel(DisplayNameOf(Field))]
				]
				+ SHorizontalBox::Slot().AutoWidth()[Editor]
			];
		}
	}
}

FString SStructArrayEditor::GetFieldText(int32 Index, const FProperty* Field) const
{
	const void* Array = GetFirstArray();
	if (!Array)
	{
		return FString();
	}
	FScriptArrayHelper Elements(ArrayProperty, Array);
	if (!Elements.IsValidIndex(Index))
	{
		return FString();
	}
	const void* Value = Field->ContainerPtrToValuePtr<void>(Elements.GetRawPtr(Index));
	if (CastField<FStrProperty>(Field))
	{
		return *static_cast<const FString*>(Value);
	}
	FString Text;
	Field->ExportTextItem(Text, Value);
	return Text;
}

template <typename EditType>
bool SStructArrayEditor::EditArrays(EditType&& Edit)
{
	TArray<void*> RawData;
	ArrayHandle->AccessRawData(RawData);
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		UE_LOG(LogStructArrayEditor, Warning, TEXT("The entries of %s cannot be edited: an edited object is gone."), *ArrayHandle->GetPropertyPath());
		return false;
	}
	ArrayHandle->NotifyPreChange();
	for (void* Data : RawData)
	{
		Edit(Data);
	}
	ArrayHandle->NotifyPostChange(EPropertyChangeType::ValueSet);
	return true;
}

bool SStructArrayEditor::SetFieldText(int32 Index, const FProperty* Field, const FString& Text)
{
	// Read into a scratch value first: text that is no value of the field changes nothing.
	const FScratchValue Scratch(Field);
	void* Aligned = Scratch.Get();
	bool bRead = false;
	if (CastField<FStrProperty>(Field))
	{
		*static_cast<FString*>(Aligned) = Text;
		bRead = true;
	}
	else
	{
		FOutputDeviceNull Errors;
		const TCHAR* End = Field->ImportText(*Text, Aligned, PPF_None, nullptr, &Errors);
		bRead = End && FString(End).TrimStartAndEnd().IsEmpty();
	}
	bool bSet = false;
	if (!bRead)
	{
		UE_LOG(LogStructArrayEditor, Warning, TEXT("%s[%d].%s: '%s' is no value of the field; it keeps its value."),
			*ArrayHandle->GetPropertyPath(), Index, *Field->GetName(), *Text);
	}
	else if (Index < GetNumEntries())
	{
		bSet = EditArrays([this, Index, Field, Aligned](void* Array)
		{
			FScriptArrayHelper Elements(ArrayProperty, Array);
			if (Elements.IsValidIndex(Index))
			{
				Field->CopyCompleteValue(Field->ContainerPtrToValuePtr<void>(Elements.GetRawPtr(Index)), Aligned);
			}
		});
	}
	return bSet;
}

void SStructArrayEditor::SetFieldBool(int32 Index, const FProperty* Field, bool bValue)
{
	SetFieldText(Index, Field, bValue ? TEXT("True") : TEXT("False"));
}

void SStructArrayEditor::AddEntry()
{
	EditArrays([this](void* Array) { FScriptArrayHelper(ArrayProperty, Array).AddValue(); });
}

void SStructArrayEditor::RemoveEntry(int32 Index)
{
	EditArrays([this, Index](void* Array) { RemoveElement(ArrayProperty, Array, Index); });
}
