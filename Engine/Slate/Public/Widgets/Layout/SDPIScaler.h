// SDPIScaler: scales its child's layout by a factor, read at every layout pass (bind the
// attribute to a getter and the scale follows without rebuilding anything).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SDPIScaler : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SDPIScaler) : _DPIScale(1.0f) {}
		SLATE_ATTRIBUTE(float, DPIScale)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SDPIScaler();
	void Construct(const FArguments& InArgs);

	void SetContent(TSharedRef<SWidget> InContent) { ChildSlot[InContent]; }
	void SetDPIScale(TAttribute<float> InDPIScale) { DPIScale = InDPIScale; }
	float GetDPIScale() const { return DPIScale.Get(); }

	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	float GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const override;

private:
	TAttribute<float> DPIScale;
};
