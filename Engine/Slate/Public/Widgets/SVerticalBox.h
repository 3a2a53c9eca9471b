// SVerticalBox: a box panel that lays its children out along the vertical axis.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"

class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::FSlot
	{
	public:
		FSlot& AutoHeight()
		{
			SizeParam.SizeRule = FSizeParam::SizeRule_Auto;
			return *this;
		}
		FSlot& FillHeight(float StretchCoefficient)
		{
			SizeParam.SizeRule = FSizeParam::SizeRule_Stretch;
			SizeParam.Value = StretchCoefficient;
			return *this;
		}
		FSlot& MaxHeight(const TAttribute<float>& InMaxHeight)
		{
			MaxSize = InMaxHeight;
			return *this;
		}
		FSlot& HAlign(EHorizontalAlignment InHAlignment)
		{
			HAlignment = InHAlignment;
			return *this;
		}
		FSlot& VAlign(EVerticalAlignment InVAlignment)
		{
			VAlignment = InVAlignment;
			return *this;
		}
		FSlot& Padding(const TAttribute<FMargin>& InPadding)
		{
			SlotPadding = InPadding;
			return *this;
		}
		FSlot& Padding(float Uniform) { return Padding(TAttribute<FMargin>(FMargin(Uniform))); }
		FSlot& Padding(float Horizontal, float Vertical) { return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical))); }
		FSlot& Padding(float Left, float Top, float Right, float Bottom)
		{
			return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom)));
		}
		FSlot& operator[](const TSharedRef<SWidget>& InWidget)
		{
			AttachWidget(InWidget);
			return *this;
		}
		FSlot& Expose(FSlot*& OutVarToInit)
		{
			OutVarToInit = this;
			return *this;
		}
	};

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SUPPORTS_SLOT(SVerticalBox::FSlot)
	SLATE_END_ARGS()

	SVerticalBox();
	void Construct(const FArguments& InArgs);

	static FSlot& Slot() { return *(new FSlot()); }
	FSlot& AddSlot();
	FSlot& InsertSlot(int32 Index);
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(Children[SlotIndex]); }
};
