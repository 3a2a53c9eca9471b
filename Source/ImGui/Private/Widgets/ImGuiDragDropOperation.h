// The drag-and-drop payload of the canvas control: where the drag started and what the dragged
// offset was then, so every drag-over can rebuild the offset from the whole movement.
#pragma once

#include "CoreMinimal.h"
#include "Input/DragAndDrop.h"

class FImGuiDragDropOperation : public FDragDropOperation
{
public:
	// The operation shows no decorator window and the closed grab-hand cursor.
	FImGuiDragDropOperation(const FVector2D& InPosition, const FVector2D& InOffset, bool bInFrameDrag);

	// "FImGuiDragDropOperation", compared without regard to case.
	static const FString& GetTypeId();

	// Screen-space mouse position when the drag was detected.
	FVector2D DragStart;
	// The dragged offset (pan or zoom offset) at that moment.
	FVector2D OffsetAtStart;
	// 0 for a pan drag, 1 for a frame drag.
	int32 bFrameDrag;

protected:
	// Exactly this type: a drag of some other operation must not be taken for a canvas drag, so
	// the base type names that the engine's type test also accepts are refused here.
	bool IsOfTypeImpl(const FString& Type) const override;
};
