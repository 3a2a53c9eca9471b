/*
 * Builds a view row that starts enabled and visible, and swaps a null widget row for an empty one
 * so WidgetRow is always valid.
 */
#include "IDetailsView.h"

FDetailsViewRow::FDetailsViewRow(FName InCategory, int32 InDepth, const TSharedPtr<IPropertyHandle>& InPropertyHandle,
	const TSharedPtr<FDetailWidgetRow>& InWidgetRow)
	: EnabledAttr(true)
	, VisibilityAttr(EVisibility::Visible)
	, Category(InCategory)
	, Depth(InDepth)
	, PropertyHandle(InPropertyHandle)
	, WidgetRow(InWidgetRow.IsValid() ? InWidgetRow.ToSharedRef() : MakeShared<FDetailWidgetRow>())
{
}
