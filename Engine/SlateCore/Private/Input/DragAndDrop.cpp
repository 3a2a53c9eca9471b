/*
 * Supplies the default behaviour of a drag-and-drop operation: the drop and drag notifications do
 * nothing, there is no decorator widget, and the type check compares names.
 */
#include "Input/DragAndDrop.h"

#include "Widgets/SWidget.h"

FDragDropOperation::FDragDropOperation() : bCreateNewWindow(true), bDecoratorVisible(true) {}

FDragDropOperation::~FDragDropOperation() = default;

const FString& FDragDropOperation::GetTypeId()
{
	static const FString Type(TEXT("FDragDropOperation"));
	return Type;
}

bool FDragDropOperation::IsOfTypeImpl(const FString& Type) const
{
	// Matches only this class's own name, ignoring case.
	return GetTypeId().Equals(Type, ESearchCase::IgnoreCase);
}

void FDragDropOperation::OnDrop(bool bDropWasHandled, const FPointerEvent& MouseEvent) {}

void FDragDropOperation::OnDragged(const FDragDropEvent& DragDropEvent) {}

FCursorReply FDragDropOperation::OnCursorQuery()
{
	// The override wins over the ordinary cursor; with neither set, the query is left unhandled so
	// that something else can choose.
	if (MouseCursorOverride.IsSet())
	{
		return FCursorReply::Cursor(MouseCursorOverride.GetValue());
	}
	if (MouseCursor.IsSet())
	{
		return FCursorReply::Cursor(MouseCursor.GetValue());
	}
	return FCursorReply::Unhandled();
}

TSharedPtr<SWidget> FDragDropOperation::GetDefaultDecorator() const
{
	return TSharedPtr<SWidget>();
}

FVector2D FDragDropOperation::GetDecoratorPosition() const
{
	return FVector2D(0.0f, 0.0f);
}

void FDragDropOperation::SetDecoratorVisibility(bool bVisible)
{
	bDecoratorVisible = bVisible;
}

void FDragDropOperation::Construct() {}
