#include "Widgets/SWindow.h"

#include "Framework/Application/SlateApplication.h"
#include "Rendering/SlateLayoutTransform.h"

SWindow::SWindow() : ScreenPosition(FVector2D::ZeroVector), Size(FVector2D::ZeroVector) {}

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	ScreenPosition = InArgs._ScreenPosition;
	Size = InArgs._ClientSize;
	ChildSlot[InArgs._Content.Widget];
}

void SWindow::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot[InContent];
}

FGeometry SWindow::GetWindowGeometryInScreen() const
{
	return FGeometry::MakeRoot(Size, FSlateLayoutTransform(GetDPIScaleFactor(), ScreenPosition));
}

FGeometry SWindow::GetWindowGeometryInWindow() const
{
	return FGeometry::MakeRoot(Size, FSlateLayoutTransform(GetDPIScaleFactor(), FVector2D::ZeroVector));
}

FVector2D SWindow::ComputeDesiredSize(float) const
{
	// A window is as large as it was made, whatever its content would like.
	return Size;
}

bool SWindow::IsActive() const
{
	return FSlateApplication::IsInitialized() && FSlateApplication::Get().GetActiveTopLevelWindow().Get() == this;
}
