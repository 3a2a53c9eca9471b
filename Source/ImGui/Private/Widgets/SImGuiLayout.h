// The layout widget: what the module manager puts into every game viewport.
//
// It places one ImGui widget over the whole viewport and applies the Slate side of the DPI scale to
// it: a scale box undoes the scale inherited from the viewport, a DPI scaler applies the settings'
// Slate scale (1 unless Slate does the scaling), and a constraint canvas stretches the ImGui widget
// over the area. The layout and its wrappers never take pointer events themselves; the ImGui widget
// and its canvas control decide. The ImGui widget divides its canvas by the same scale, so the
// scaled canvas covers the screen area the canvas-size rule gives.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FImGuiModuleManager;
class SImGuiWidget;
class UGameViewportClient;
struct FImGuiDPIScaleInfo;

class SImGuiLayout : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SImGuiLayout) {}
		SLATE_ARGUMENT(FImGuiModuleManager*, ModuleManager)
		SLATE_ARGUMENT(UGameViewportClient*, GameViewport)
		SLATE_ARGUMENT(int32, ContextIndex)
	SLATE_END_ARGS()

	SImGuiLayout();
	~SImGuiLayout() override;

	// Fatal without a game viewport.
	void Construct(const FArguments& InArgs);

	// The viewport the layout was made for; empty once the viewport is gone.
	const TWeakObjectPtr<UGameViewportClient>& GetGameViewport() const { return GameViewport; }

	// The ImGui widget inside.
	const TSharedPtr<SImGuiWidget>& GetImGuiWidget() const { return ImGuiWidget; }

	// The module manager is going away while this layout may live on (Slate can hold the last
	// reference for a while after it left its viewport): every binding to the manager goes now, and
	// the layout and its ImGui widget never reach the manager again.
	void DetachFromModuleManager();

private:
	void ApplyDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo);
	float GetDPIScale() const { return DPIScale; }

	FImGuiModuleManager* ModuleManager = nullptr;
	TWeakObjectPtr<UGameViewportClient> GameViewport;
	float DPIScale = 1.0f;

	TSharedPtr<SImGuiWidget> ImGuiWidget;
};
