#include "SDetailsView.h"

#include "DetailChildrenBuilder.h"
#include "EditorStyleSet.h"
#include "IPropertyTypeCustomization.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyHandleImpl.h"
#include "SStructArrayEditor.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Each level of nesting moves a row's name this far right.
	constexpr float IndentPerDepth = 12.0f;

	// Keeps an unset width unset, so that the box gets no limit instead of a limit of 0.
	FOptionalSize ToOptionalSize(const TOptional<float>& Width)
	{
		return Width.IsSet() ? FOptionalSize(Width.GetValue()) : FOptionalSize();
	}

	// The class every object is an instance of.
	UClass* GetCommonClass(const TArray<UObject*>& Objects)
	{
		// Reads the first element, so the array must not be empty; BuildRows returns earlier in
		// that case.
		UClass* Common = Objects[0]->GetClass();
		for (const UObject* Object : Objects)
		{
			// Common only moves up the hierarchy, so objects already checked stay instances of it.
			// For objects of classes B and C that both derive directly from A, it starts at B,
			// fails on the second object and ends at A. Running out of super classes gives null.
			while (Common && !Object->GetClass()->IsChildOf(Common))
			{
				Common = Common->GetSuperClass();
			}
		}
		return Common;
	}
}

void SDetailsView::Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs)
{
	DetailsViewArgs = InDetailsViewArgs;
	ChildSlot[SNullWidget::NullWidget];
}

void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	TArray<UObject*> Objects;
	if (InObject)
	{
		Objects.Add(InObject);
	}
	// A null object becomes an empty list, which clears the panel.
	SetObjects(Objects, bForceRefresh);
}

void SDetailsView::SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh)
{
	TArray<TWeakObjectPtr<UObject>> NewObjects;
	for (UObject* Object : InObjects)
	{
		if (Object)
		{
			NewObjects.Add(Object);
		}
	}
	// The comparison includes order, so the same objects in another order rebuild the panel.
	// Returning early keeps the existing rows and widgets, and with them any pointers callers hold
	// to the rows.
	if (!bForceRefresh && NewObjects == SelectedObjects)
	{
		return;
	}
	SelectedObjects = NewObjects;
	ForceRefresh();
}

void SDetailsView::ForceRefresh()
{
	BuildRows();
	BuildWidgets();
}

TSharedPtr<FDetailsViewRow> SDetailsView::FindRow(const FString& PropertyPath) const
{
	for (const TSharedRef<FDetailsViewRow>& Row : Rows)
	{
		// Custom rows of a customization have no handle and cannot be found by path. If several
		// rows share a path, the first one added is returned.
		if (Row->GetPropertyHandle().IsValid() && Row->GetPropertyHandle()->GetPropertyPath() == PropertyPath)
		{
			return Row;
		}
	}
	return nullptr;
}

void SDetailsView::BuildRows()
{
	Rows.Reset();
	Categories.Reset();
	Customizations.Reset();

	TArray<UObject*> Objects;
	for (const TWeakObjectPtr<UObject>& Object : SelectedObjects)
	{
		// Objects may have been destroyed since they were selected. The live ones decide the class
		// here, while the handles below receive the whole weak list.
		if (UObject* Live = Object.Get())
		{
			Objects.Add(Live);
		}
	}
	if (Objects.Num() == 0)
	{
		return;
	}
	UClass* Class = GetCommonClass(Objects);
	if (!Class)
	{
		return;
	}

	// Categories in the order their first property comes; in each, the advanced properties last.
	TArray<TArray<FProperty*>> PropertiesPerCategory;
	for (TFieldIterator<FProperty> It(Class); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_Edit))
		{
			continue;
		}
		const FString& CategoryText = Property->GetMetaData(TEXT("Category"));
		// A property without a Category goes under the name of the class that declares it, which
		// may be a super class of the common class.
		const FName Category = CategoryText.IsEmpty() ? Property->GetOwnerStruct()->GetFName() : FName(*CategoryText);
		int32 CategoryIndex = Categories.Find(Category);
		if (CategoryIndex == INDEX_NONE)
		{
			CategoryIndex = Categories.Add(Category);
			// Categories and PropertiesPerCategory are parallel arrays: both grow together, so one
			// index serves both.
			PropertiesPerCategory.AddDefaulted();
		}
		PropertiesPerCategory[CategoryIndex].Add(Property);
	}

	for (int32 CategoryIndex = 0; CategoryIndex < Categories.Num(); ++CategoryIndex)
	{
		for (const bool bAdvancedPass : {false, true})
		{
			for (FProperty* Property : PropertiesPerCategory[CategoryIndex])
			{
				// The first pass takes the ordinary properties, the second the advanced ones. With
				// X advanced and Y not, declared in that order, the rows come out as Y, X.
				if (Property->HasAnyPropertyFlags(CPF_AdvancedDisplay) != bAdvancedPass)
				{
					continue;
				}
				TArray<FProperty*> Chain;
				Chain.Add(Property);
				FRowContext Context;
				Context.Category = Categories[CategoryIndex];
				Context.bAdvanced = bAdvancedPass;
				Context.ParentEnabled = true;
				// A top-level handle has a chain of one property and no parent; handles for nested
				// fields come from GetChildHandles.
				AddPropertyRows(MakeShared<FPropertyHandleImpl>(SelectedObjects, Chain, nullptr), Context);
			}
		}
	}
}

void SDetailsView::AddPropertyRows(const TSharedRef<FPropertyHandleImpl>& Handle, const FRowContext& Context, const FText& DisplayNameOverride)
{
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Handle->GetProperty()))
	{
		const FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor"));
		const FOnGetPropertyTypeCustomizationInstance Factory = PropertyEditor
			? PropertyEditor->FindPropertyTypeLayoutCallback(StructProperty->Struct->GetFName(), *Handle)
			: FOnGetPropertyTypeCustomizationInstance();
		if (Factory.IsBound())
		{
			AddCustomizedRows(Handle, Factory.Execute(), Context);
			return;
		}
		if (Handle->HasMetaData(TEXT("ShowOnlyInnerProperties")))
		{
			for (const TSharedRef<FPropertyHandleImpl>& Child : Handle->GetChildHandles())
			{
				AddPropertyRows(Child, Context);
			}
			return;
		}
	}

	if (SStructArrayEditor::IsArrayOfStructs(Handle->GetProperty()))
	{
		AddRow(Handle, Context)->GetWidgetRow()
			.NameContent()[Handle->CreatePropertyNameWidget(DisplayNameOverride)]
			.ValueContent()[SNew(SStructArrayEditor, Handle)];
		return;
	}

	const TSharedRef<FDetailsViewRow> Row = AddRow(Handle, Context);
	Row->GetWidgetRow()
		.NameContent()[Handle->CreatePropertyNameWidget(DisplayNameOverride)]
		.ValueContent()[Handle->CreatePropertyValueWidget()];

	FRowContext ChildContext = Context;
	ChildContext.Depth = Context.Depth + 1;
	ChildContext.ParentEnabled = Row->EnabledAttr;
	for (const TSharedRef<FPropertyHandleImpl>& Child : Handle->GetChildHandles())
	{
		AddPropertyRows(Child, ChildContext);
	}
}

void SDetailsView::AddCustomizedRows(const TSharedRef<FPropertyHandleImpl>& Handle, const TSharedRef<IPropertyTypeCustomization>& Customization, const FRowContext& Context)
{
	Customizations.Add(Customization);

	const TSharedRef<FDetailWidgetRow> HeaderWidgets = MakeShared<FDetailWidgetRow>();
	// The header is customized before the children, because whether it has content decides their
	// depth and whose enabled state they inherit.
	Customization->CustomizeHeader(Handle, *HeaderWidgets, CustomizationUtils);
	FRowContext ChildContext = Context;
	ChildContext.Depth = Context.Depth + 1;
	if (HeaderWidgets->HasAnyContent())
	{
		const TSharedRef<FDetailsViewRow> Header = AddRow(Handle, Context, HeaderWidgets);
		Header->Customization = Customization;
		ChildContext.ParentEnabled = Header->EnabledAttr;
	}
	else
	{
		// Without a header the children stand in its place.
		ChildContext.Depth = Context.Depth;
	}

	FDetailChildrenBuilder ChildrenBuilder;
	// The customization just records entries in the builder; the loop below turns them into rows
	// in the order they were added.
	Customization->CustomizeChildren(Handle, ChildrenBuilder, CustomizationUtils);
	for (const FDetailChildrenBuilder::FEntry& Entry : ChildrenBuilder.GetEntries())
	{
		if (Entry.CustomRow.IsValid())
		{
			// A custom row stands for no property, so no edit condition applies to it; it still
			// follows the enabled state of its parent.
			AddRow(nullptr, ChildContext, Entry.CustomRow);
			continue;
		}
		const FDetailPropertyRow& PropertyRow = *Entry.PropertyRow;
		// Handles given to a customization are the ones this view made.
		const TSharedRef<FPropertyHandleImpl> ChildHandle = StaticCastSharedRef<FPropertyHandleImpl>(PropertyRow.PropertyHandle);
		if (PropertyRow.CustomWidgetRow.IsValid())
		{
			// The customization supplied the widgets itself, so the property's fields get rows
			// only if it asked for them.
			const TSharedRef<FDetailsViewRow> Row = AddRow(ChildHandle, ChildContext, PropertyRow.CustomWidgetRow, PropertyRow.EnabledAttr, PropertyRow.VisibilityAttr);
			if (PropertyRow.bShowChildrenOfCustomWidget)
			{
				FRowContext GrandChildContext = ChildContext;
				GrandChildContext.Depth = ChildContext.Depth + 1;
				GrandChildContext.ParentEnabled = Row->EnabledAttr;
				for (const TSharedRef<FPropertyHandleImpl>& GrandChild : ChildHandle->GetChildHandles())
				{
					AddPropertyRows(GrandChild, GrandChildContext);
				}
			}
			continue;
		}
		FRowContext PropertyContext = ChildContext;
		const TAttribute<bool> ParentEnabled = ChildContext.ParentEnabled;
		const TAttribute<bool> OwnEnabled = PropertyRow.EnabledAttr;
		// AddPropertyRows takes no separate enabled state and may produce several rows, so the
		// entry's own state is folded into the parent's. Both attributes are captured by value
		// because the lambda outlives this loop.
		PropertyContext.ParentEnabled = TAttribute<bool>::Create([ParentEnabled, OwnEnabled]() { return ParentEnabled.Get(true) && OwnEnabled.Get(true); });
		AddPropertyRows(ChildHandle, PropertyContext, PropertyRow.DisplayNameOverride);
	}
}

TSharedRef<FDetailsViewRow> SDetailsView::AddRow(const TSharedPtr<FPropertyHandleImpl>& Handle, const FRowContext& Context,
	const TSharedPtr<FDetailWidgetRow>& WidgetRow, const TAttribute<bool>& OwnEnabled, const TAttribute<EVisibility>& OwnVisibility)
{
	const TSharedRef<FDetailsViewRow> Row = MakeShared<FDetailsViewRow>(Context.Category, Context.Depth, Handle, WidgetRow);
	Row->bAdvanced = Context.bAdvanced;

	// Read at every call: the edit condition follows the values as they are edited.
	const TAttribute<bool> ParentEnabled = Context.ParentEnabled;
	// The row owns the attributes created below; a shared pointer to it in their lambdas would
	// form a cycle and keep the row alive for good.
	const TWeakPtr<FDetailsViewRow> WeakRow = Row;
	Row->EnabledAttr = TAttribute<bool>::Create([ParentEnabled, OwnEnabled, Handle, WeakRow]()
	{
		const TSharedPtr<FDetailsViewRow> Pinned = WeakRow.Pin();
		// Everything must agree for the row to be enabled: the parent, the caller's own state and
		// the widget row, then the property's edit-const state and edit condition. An attribute
		// that is not set counts as true.
		if (!ParentEnabled.Get(true) || !OwnEnabled.Get(true) || (Pinned.IsValid() && !Pinned->GetWidgetRow().IsEnabledAttr.Get(true)))
		{
			return false;
		}
		if (Handle.IsValid())
		{
			bool bConditionMet = true;
			if (Handle->IsEditConst() || (Handle->EvaluateEditCondition(bConditionMet) && !bConditionMet))
			{
				return false;
			}
		}
		return true;
	});
	Row->VisibilityAttr = TAttribute<EVisibility>::Create([OwnVisibility, WeakRow]()
	{
		const TSharedPtr<FDetailsViewRow> Pinned = WeakRow.Pin();
		const EVisibility Own = OwnVisibility.Get(EVisibility::Visible);
		// The caller's visibility takes precedence; the widget row's is consulted when the
		// caller's is Visible.
		if (Own != EVisibility::Visible || !Pinned.IsValid())
		{
			return Own;
		}
		return Pinned->GetWidgetRow().VisibilityAttr.Get(EVisibility::Visible);
	});
	// Within a category, the order of adding is the order on screen, so a parent must be added
	// before its children.
	Rows.Add(Row);
	return Row;
}

void SDetailsView::BuildWidgets()
{
	const TSharedRef<SVerticalBox> Panel = SNew(SVerticalBox);
	for (const FName& Category : Categories)
	{
		Panel->AddSlot().AutoHeight().Padding(0.0f, Panel->NumSlots() > 0 ? 8.0f : 0.0f, 0.0f, 3.0f)
		[
			SNew(STextBlock).Text(FText::FromName(Category)).Font(FEditorStyle::GetFontStyle(TEXT("DetailsView.CategoryFontStyle")))
		];
		// Rows is one flat list, so it is scanned once per category and filtered by name. The
		// heading is added even when no row follows it.
		for (const TSharedRef<FDetailsViewRow>& Row : Rows)
		{
			if (Row->GetCategory() != Category)
			{
				continue;
			}
			const FDetailWidgetRow& Widgets = Row->GetWidgetRow();
			TSharedRef<SWidget> RowWidget = SNullWidget::NullWidget;
			// A row without name and value columns gives its single widget the full width. The
			// indent is 12 per level, so a row at depth 2 starts 24 to the right.
			if (!Widgets.HasColumns())
			{
				RowWidget = SNew(SBox)
					.HAlign(Widgets.WholeRowWidget.HorizontalAlignment)
					.VAlign(Widgets.WholeRowWidget.VerticalAlignment)
					.Padding(FMargin(IndentPerDepth * Row->GetDepth(), 0.0f, 0.0f, 0.0f))
					[
						Widgets.WholeRowWidget.Widget
					];
			}
			else
			{
				// ColumnWidth is the value column's share: at 0.6 the name column gets the
				// remaining 0.4.
				RowWidget = SNew(SHorizontalBox)
					+ SHorizontalBox::Slot()
					.FillWidth(1.0f - DetailsViewArgs.ColumnWidth)
					.HAlign(Widgets.NameWidget.HorizontalAlignment)
					.VAlign(Widgets.NameWidget.VerticalAlignment)
					.Padding(IndentPerDepth * Row->GetDepth(), 0.0f, 0.0f, 0.0f)
					[
						Widgets.NameWidget.Widget
					]
					+ SHorizontalBox::Slot()
					.FillWidth(DetailsViewArgs.ColumnWidth)
					.HAlign(Widgets.ValueWidget.HorizontalAlignment)
					.VAlign(Widgets.ValueWidget.VerticalAlignment)
					[
						SNew(SBox)
						.MinDesiredWidth(ToOptionalSize(Widgets.ValueWidget.MinWidth))
						.MaxDesiredWidth(ToOptionalSize(Widgets.ValueWidget.MaxWidth))
						[
							Widgets.ValueWidget.Widget
						]
					];
			}
			// The widget may outlast its row when the rows are rebuilt; it then turns disabled and
			// collapsed instead of keeping the old row alive.
			const TWeakPtr<FDetailsViewRow> WeakRow = Row;
			RowWidget->SetEnabled(TAttribute<bool>::Create([WeakRow]() { const TSharedPtr<FDetailsViewRow> Pinned = WeakRow.Pin(); return Pinned.IsValid() && Pinned->IsEnabled(); }));
			RowWidget->SetVisibility(TAttribute<EVisibility>::Create([WeakRow]()
			{
				const TSharedPtr<FDetailsViewRow> Pinned = WeakRow.Pin();
				return Pinned.IsValid() ? Pinned->GetVisibility() : EVisibility::Collapsed;
			}));
			// A little air between rows, so that fields do not touch.
			Panel->AddSlot().AutoHeight().Padding(0.0f, 1.0f)[RowWidget];
		}
	}
	// Replaces the previous panel as a whole; with no rows or categories an empty box takes its
	// place.
	ChildSlot[Panel];
}
