// FDetailWidgetRow: the widgets of one row of the details panel: a name column and a value
// column (or one widget over the whole row), with the value column's desired width limits.
//
//   HeaderRow.NameContent()[ Handle->CreatePropertyNameWidget() ]
//            .ValueContent().MaxDesiredWidth(400.0f)[ SNew(SHorizontalBox) ... ];
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Misc/Optional.h"
#include "Types/SlateEnums.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

class FDetailWidgetRow;

// One column's content and its layout.
class PROPERTYEDITOR_API FDetailWidgetDecl
{
public:
	FDetailWidgetDecl(FDetailWidgetRow& InParentDecl, float InMinWidth, float InMaxWidth, EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign);

	// Sets the content; returns the row so the next column can follow.
	FDetailWidgetRow& operator[](const TSharedRef<SWidget>& InWidget);
	FDetailWidgetDecl& VAlign(EVerticalAlignment InAlignment);
	FDetailWidgetDecl& HAlign(EHorizontalAlignment InAlignment);
	// Unset limits leave the column to its content.
	FDetailWidgetDecl& MinDesiredWidth(TOptional<float> InMinWidth);
	FDetailWidgetDecl& MaxDesiredWidth(TOptional<float> InMaxWidth);

	TSharedRef<SWidget> Widget;
	EHorizontalAlignment HorizontalAlignment;
	EVerticalAlignment VerticalAlignment;
	TOptional<float> MinWidth;
	TOptional<float> MaxWidth;

private:
	FDetailWidgetRow& ParentDecl;
};

class PROPERTYEDITOR_API FDetailWidgetRow
{
public:
	FDetailWidgetRow();
	// The columns refer back to their row.
	FDetailWidgetRow(const FDetailWidgetRow&) = delete;
	FDetailWidgetRow& operator=(const FDetailWidgetRow&) = delete;

	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }
	// Replaces both columns.
	FDetailWidgetDecl& WholeRowContent() { return WholeRowWidget; }

	// The text the panel's search matches against.
	FDetailWidgetRow& FilterString(const FText& InFilterString);
	FDetailWidgetRow& Visibility(const TAttribute<EVisibility>& InVisibility);
	FDetailWidgetRow& IsEnabled(const TAttribute<bool>& InIsEnabled);

	// Some column was given content.
	bool HasAnyContent() const;
	// Name and value columns rather than one whole-row widget.
	bool HasColumns() const;

	FDetailWidgetDecl NameWidget;
	FDetailWidgetDecl ValueWidget;
	FDetailWidgetDecl WholeRowWidget;
	FText FilterTextString;
	TAttribute<EVisibility> VisibilityAttr;
	TAttribute<bool> IsEnabledAttr;
};
