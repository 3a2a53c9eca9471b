/*
 * Fills the payload of a canvas drag and answers its type test; GetTypeId supplies the one name
 * that both the caller's request and IsOfTypeImpl compare.
 */
#include "Widgets/ImGuiDragDropOperation.h"

FImGuiDragDropOperation::FImGuiDragDropOperation(const FVector2D& InPosition, const FVector2D& InOffset, bool bInFrameDrag)
	: DragStart(InPosition)
	, OffsetAtStart(InOffset)
	, bFrameDrag(bInFrameDrag ? 1 : 0)
{
	bCreateNewWindow = false;
	MouseCursor = EMouseCursor::GrabHandClosed;
}

const FString& FImGuiDragDropOperation::GetTypeId()
{
	static const FString Type(TEXT("FImGuiDragDropOperation"));
	return Type;
}

bool FImGuiDragDropOperation::IsOfTypeImpl(const FString& Type) const
{
	return GetTypeId().Equals(Type, ESearchCase::IgnoreCase);
}
