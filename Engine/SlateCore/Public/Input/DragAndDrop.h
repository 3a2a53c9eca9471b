// Drag and drop: the operation that travels with the pointer while dragging, and the event that
// carries it to the widgets under the cursor.
//
// Operation types form a hierarchy checked by name: each type declares itself with
// DRAG_DROP_OPERATOR_TYPE(Type, Base), and IsOfType<T>() is true for T and for every type T
// derives from. Type names compare without regard to case.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "GenericPlatform/ICursor.h"
#include "Input/CursorReply.h"
#include "Input/Events.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"

class SWidget;

// Declares an operation type: its name and its place in the type hierarchy.
#define DRAG_DROP_OPERATOR_TYPE(TYPE, BASE) \
	static const FString& GetTypeId() \
	{ \
		static const FString Type(TEXT(#TYPE)); \
		return Type; \
	} \
	virtual bool IsOfTypeImpl(const FString& Type) const override \
	{ \
		return GetTypeId().Equals(Type, ESearchCase::IgnoreCase) || BASE::IsOfTypeImpl(Type); \
	}

class SLATECORE_API FDragDropOperation : public TSharedFromThis<FDragDropOperation>
{
public:
	FDragDropOperation();
	virtual ~FDragDropOperation();

	static const FString& GetTypeId();

	// True for TType and its bases.
	template <class TType>
	bool IsOfType() const
	{
		return IsOfTypeImpl(TType::GetTypeId());
	}

	// The drop happened (bDropWasHandled: a widget accepted it) or the drag was cancelled.
	virtual void OnDrop(bool bDropWasHandled, const FPointerEvent& MouseEvent);
	// The pointer moved while dragging.
	virtual void OnDragged(const class FDragDropEvent& DragDropEvent);

	// The cursor while dragging: the override if set, else the operation's cursor, else none.
	virtual FCursorReply OnCursorQuery();
	void SetCursorOverride(TOptional<EMouseCursor::Type> CursorType) { MouseCursorOverride = CursorType; }

	// The widget drawn under the cursor in a decorator window; none by default.
	virtual TSharedPtr<SWidget> GetDefaultDecorator() const;
	virtual FVector2D GetDecoratorPosition() const;
	virtual void SetDecoratorVisibility(bool bVisible);

	// Whether the operation shows no decorator window of its own.
	virtual bool IsWindowlessOperation() const { return !bCreateNewWindow; }

	// Finishes setting up after the operation's members are filled in.
	virtual void Construct();

protected:
	virtual bool IsOfTypeImpl(const FString& Type) const;

	// The cursor the operation asks for while dragging.
	TOptional<EMouseCursor::Type> MouseCursor;
	TOptional<EMouseCursor::Type> MouseCursorOverride;
	// Whether the application shows a decorator window with GetDefaultDecorator under the cursor.
	bool bCreateNewWindow;
	bool bDecoratorVisible;
};

// A pointer event during a drag, with the operation being dragged.
class SLATECORE_API FDragDropEvent : public FPointerEvent
{
public:
	FDragDropEvent(const FPointerEvent& InMouseEvent, const TSharedPtr<FDragDropOperation>& InContent)
		: FPointerEvent(InMouseEvent), Content(InContent)
	{
	}

	const TSharedPtr<FDragDropOperation>& GetOperation() const { return Content; }

	// The operation as OperationType, or null if it is not of that type.
	template <typename OperationType>
	TSharedPtr<OperationType> GetOperationAs() const
	{
		if (Content.IsValid() && Content->IsOfType<OperationType>())
		{
			return StaticCastSharedPtr<OperationType>(Content);
		}
		return TSharedPtr<OperationType>();
	}

private:
	TSharedPtr<FDragDropOperation> Content;
};
