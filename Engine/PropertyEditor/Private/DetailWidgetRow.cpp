/*
 * Holds the layout of one details row: three slots, for name, value and whole row, each with a
 * widget, alignment and optional width limits. Slot setters return the slot so that they can be
 * chained, and operator[] ends the chain by storing the widget and returning the owning row. A
 * slot counts as empty while it still holds the shared null widget, and the two queries at the end
 * rest on that.
 */
#include "DetailWidgetRow.h"

FDetailWidgetDecl::FDetailWidgetDecl(FDetailWidgetRow& InParentDecl, float InMinWidth, float InMaxWidth, EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign)
	: Widget(SNullWidget::NullWidget)
	, HorizontalAlignment(InHAlign)
	, VerticalAlignment(InVAlign)
	, MinWidth(InMinWidth)
	, MaxWidth(InMaxWidth)
	, ParentDecl(InParentDecl)
{
}

// Alignment and width calls have to come before the brackets, since what comes back is the row and
// no longer the slot.
FDetailWidgetRow& FDetailWidgetDecl::operator[](const TSharedRef<SWidget>& InWidget)
{
	Widget = InWidget;
	return ParentDecl;
}

FDetailWidgetDecl& FDetailWidgetDecl::VAlign(EVerticalAlignment InAlignment)
{
	VerticalAlignment = InAlignment;
	return *this;
}

FDetailWidgetDecl& FDetailWidgetDecl::HAlign(EHorizontalAlignment InAlignment)
{
	HorizontalAlignment = InAlignment;
	return *this;
}

FDetailWidgetDecl& FDetailWidgetDecl::MinDesiredWidth(TOptional<float> InMinWidth)
{
	MinWidth = InMinWidth;
	return *this;
}

FDetailWidgetDecl& FDetailWidgetDecl::MaxDesiredWidth(TOptional<float> InMaxWidth)
{
	MaxWidth = InMaxWidth;
	return *this;
}

// The panel's usual column widths: a value column of at least 125 and at most 125 units unless a
// row asks otherwise, as the engine's rows are laid out.
FDetailWidgetRow::FDetailWidgetRow()
	: NameWidget(*this, 0.0f, 0.0f, HAlign_Fill, VAlign_Center)
	, ValueWidget(*this, 125.0f, 125.0f, HAlign_Left, VAlign_Fill)
	, WholeRowWidget(*this, 0.0f, 0.0f, HAlign_Fill, VAlign_Fill)
	, VisibilityAttr(EVisibility::Visible)
	, IsEnabledAttr(true)
{
	// The slot constructor takes plain floats, so the zeros passed above count as set limits.
	// Resetting them leaves the name and whole-row slots without limits instead of with a maximum
	// of 0.
	NameWidget.MinWidth.Reset();
	NameWidget.MaxWidth.Reset();
	WholeRowWidget.MinWidth.Reset();
	WholeRowWidget.MaxWidth.Reset();
}

FDetailWidgetRow& FDetailWidgetRow::FilterString(const FText& InFilterString)
{
	FilterTextString = InFilterString;
	return *this;
}

FDetailWidgetRow& FDetailWidgetRow::Visibility(const TAttribute<EVisibility>& InVisibility)
{
	VisibilityAttr = InVisibility;
	return *this;
}

FDetailWidgetRow& FDetailWidgetRow::IsEnabled(const TAttribute<bool>& InIsEnabled)
{
	IsEnabledAttr = InIsEnabled;
	return *this;
}

bool FDetailWidgetRow::HasAnyContent() const
{
	return NameWidget.Widget != SNullWidget::NullWidget || ValueWidget.Widget != SNullWidget::NullWidget
		|| WholeRowWidget.Widget != SNullWidget::NullWidget;
}

// Whole-row content takes precedence: once it is set this is false even if name or value is filled
// too. A row with no content still reports columns.
bool FDetailWidgetRow::HasColumns() const
{
	return WholeRowWidget.Widget == SNullWidget::NullWidget;
}
