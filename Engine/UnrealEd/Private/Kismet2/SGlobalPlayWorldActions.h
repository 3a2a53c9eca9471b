// SGlobalPlayWorldActions: wraps the viewport of a Play-In-Editor window so that a key no widget
// inside handled runs the global play-world commands (e.g. the stop chord ends the session).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SGlobalPlayWorldActions : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SGlobalPlayWorldActions) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
};
