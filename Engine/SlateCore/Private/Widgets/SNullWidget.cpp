/*
 * Provides the one shared widget that stands for an empty slot, so slots need not handle a null
 * pointer.
 */
#include "Widgets/SNullWidget.h"

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

namespace
{
	// Hidden, sizeless and paints nothing; its visibility cannot change since every empty slot
	// shares it.
	class SNullWidgetContent : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SNullWidgetContent) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) {}

		void SetVisibility(TAttribute<EVisibility> InVisibility) override {}

		int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
			FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
			bool bParentEnabled) const override
		{
			// Returning LayerId unchanged means that painting it uses up no layer.
			return LayerId;
		}

		FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return FVector2D(0.0f, 0.0f); }
	};
}

// FSlotBase recognises an empty slot by comparing with this very instance, so it must stay a
// single object.
TSharedRef<SWidget> SNullWidget::NullWidget = SNew(SNullWidgetContent).Visibility(EVisibility::Hidden);
