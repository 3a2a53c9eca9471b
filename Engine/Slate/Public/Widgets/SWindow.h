// SWindow: a top-level window. It has a place and a size on the screen (desktop space), a title
// and one content widget that fills it.
//
// Input geometry is in screen space (the window's position is part of it); paint geometry is in
// window space, with the window's origin at (0, 0).
//
// Popups (menus, drop-down lists) are shown in the window itself, over its content: each at its
// own place, at its desired size, the last shown on top. While any is shown, a press outside
// all of them closes them all and goes no further, and Escape closes them too.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Layout/Geometry.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow)
		: _Title()
		, _ScreenPosition(FVector2D::ZeroVector)
		, _ClientSize(FVector2D(1280.0f, 720.0f))
	{
	}
		SLATE_ATTRIBUTE(FText, Title)
		SLATE_ARGUMENT(FVector2D, ScreenPosition)
		SLATE_ARGUMENT(FVector2D, ClientSize)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SWindow();
	void Construct(const FArguments& InArgs);

	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const FText& InTitle) { Title = InTitle; }

	void SetContent(TSharedRef<SWidget> InContent);
	TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }

	FVector2D GetPositionInScreen() const { return ScreenPosition; }
	FVector2D GetSizeInScreen() const { return Size; }
	FVector2D GetClientSizeInScreen() const { return Size; }
	void MoveWindowTo(const FVector2D& NewPosition) { ScreenPosition = NewPosition; }
	void Resize(const FVector2D& NewClientSize) { Size = NewClientSize; }
	FSlateRect GetRectInScreen() const { return FSlateRect::FromPointAndExtent(ScreenPosition, Size); }
	// The scale of the display the window is on: its content is laid out in units that many pixels
	// large (the window's size stays in pixels).
	float GetDPIScaleFactor() const { return DPIScaleFactor; }
	void SetDPIScaleFactor(float Factor);
	// Whether the platform has this window in front (FSlateApplication::GetActiveTopLevelWindow).
	bool IsActive() const;

	// The window's root geometry for input: its place on the screen.
	FGeometry GetWindowGeometryInScreen() const;
	// The window's root geometry for painting: its own pixels from (0, 0).
	FGeometry GetWindowGeometryInWindow() const;

	// --- Popups --------------------------------------------------------------------------------

	// Shows Content with its top-left corner at a window-space point, moved in where it would
	// stick out of the window.
	void AddPopup(const TSharedRef<SWidget>& InContent, const FVector2D& InWindowPosition);
	// Closes one popup, and every popup shown after it.
	void RemovePopup(const TSharedRef<SWidget>& InContent);
	void DismissAllPopups();
	bool HasPopups() const { return Popups.Num() > 0; }
	int32 NumPopups() const { return Popups.Num(); }

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	FChildren* GetChildren() override { return &AllChildren; }
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;
	FReply OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

private:
	struct FPopupSlot : public TSlotBase<FPopupSlot>
	{
		FVector2D WindowPosition = FVector2D::ZeroVector;
	};

	// The content first, then the popups in the order they were shown.
	class FWindowChildren : public FChildren
	{
	public:
		explicit FWindowChildren(SWindow* InOwner) : FChildren(InOwner), Window(*InOwner) {}
		int32 Num() const override { return 1 + Window.Popups.Num(); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override;
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
		const FSlotBase& GetSlotAt(int32 ChildIndex) const override;

	private:
		SWindow& Window;
	};

	// Where a popup goes: its point, moved in so that its desired size fits the window.
	FVector2D GetPopupOffset(const FPopupSlot& Popup, const FVector2D& WindowSize) const;

	TPanelChildren<FPopupSlot> Popups;
	FWindowChildren AllChildren;
	TAttribute<FText> Title;
	FVector2D ScreenPosition;
	FVector2D Size;
	float DPIScaleFactor = 1.0f;
};
