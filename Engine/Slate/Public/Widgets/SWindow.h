// SWindow: a top-level window. It has a place and a size on the screen (desktop space), a title
// and one content widget that fills it.
//
// Input geometry is in screen space (the window's position is part of it); paint geometry is in
// window space, with the window's origin at (0, 0).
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
	float GetDPIScaleFactor() const { return 1.0f; }
	// Whether the platform has this window in front (FSlateApplication::GetActiveTopLevelWindow).
	bool IsActive() const;

	// The window's root geometry for input: its place on the screen.
	FGeometry GetWindowGeometryInScreen() const;
	// The window's root geometry for painting: its own pixels from (0, 0).
	FGeometry GetWindowGeometryInWindow() const;

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	TAttribute<FText> Title;
	FVector2D ScreenPosition;
	FVector2D Size;
};
