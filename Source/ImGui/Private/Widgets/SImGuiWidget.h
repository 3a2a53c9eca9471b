// The ImGui widget: shows one ImGui context inside a game viewport and routes the viewport's input
// to it.
//
// The layout widget makes one per game viewport, below its DPI scaler; this widget owns the canvas
// control as its only child. It
//   - paints the draw lists of its context's last ImGui frame under the canvas transform that was
//     in force when that frame was made;
//   - follows input mode: outside it, and while the mouse passes through to the game, it is
//     invisible to hit tests; in input mode it takes the keyboard user's focus and gives it back
//     when input mode ends;
//   - forwards every input event to its input handler and returns the handler's reply, adding the
//     mouse lock while buttons are held;
//   - works out the canvas size from the settings, the viewport and the Slate DPI scale and gives
//     it to the context as its display size;
//   - shows ImGui's requested cursor, or none while ImGui draws a software cursor;
//   - engages the canvas control while Left Shift and Left Alt are held.
//
// The widget creates its input handler, keeps it in the root set while it uses it and lets it go
// on destruction or when the settings name another handler class.
#pragma once

#include "CoreMinimal.h"
#include "Math/TransformCalculus2D.h"
#include "Rendering/RenderingCommon.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FImGuiContextProxy;
class FImGuiModuleManager;
struct FSoftClassPath;
class SImGuiCanvasControl;
class UGameViewportClient;
class UImGuiInputHandler;
struct FImGuiCanvasSizeInfo;
struct FImGuiDPIScaleInfo;

class SImGuiWidget : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SImGuiWidget) {}
		SLATE_ARGUMENT(FImGuiModuleManager*, ModuleManager)
		SLATE_ARGUMENT(UGameViewportClient*, GameViewport)
		SLATE_ARGUMENT(int32, ContextIndex)
	SLATE_END_ARGS()

	SImGuiWidget();
	~SImGuiWidget() override;

	// Fatal without a module manager, without a game viewport, or when the context does not exist.
	void Construct(const FArguments& InArgs);

	int32 GetContextIndex() const { return ContextIndex; }

	// From the context's ImGui units to the desktop, as of the widget's last tick (canvas zoom,
	// offset and DPI scale included).
	const FTransform2D& GetCanvasToScreen() const { return CanvasToScreen; }
	FImGuiContextProxy* GetContextProxy() const;
	// The handler that receives this widget's input; null while none could be made.
	UImGuiInputHandler* GetInputHandler() const;

	// The module manager is going away before this widget: every binding to it and the input handler
	// are released now; afterwards the widget paints only its child and passes every event on.
	void DetachFromModuleManager();

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent) override;
	void OnFocusLost(const FFocusEvent& FocusEvent) override;

	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& CharacterEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) override;
	FReply OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& AnalogInputEvent) override;

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseLeave(const FPointerEvent& MouseEvent) override;
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

	FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;
	FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;
	FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	// Only in input mode, and never while the console is open.
	bool SupportsKeyboardFocus() const override;

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& WidgetStyle,
		bool bParentEnabled) const override;

private:

	void HandlePostImGuiUpdate();
	void HandleTransformUpdated(const FTransform2D& Transform);

	void BindSettingsEvents();
	void UnbindSettingsEvents();
	void RecreateInputHandler(const FSoftClassPath& HandlerClassPath);
	void ReleaseInputHandler();
	void SetSuppressCursor(bool bInSuppressCursor);
	void ApplyDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo);
	void ApplyCanvasSizeInfo(const FImGuiCanvasSizeInfo& CanvasSizeInfo);

	void RefreshInputMode();
	void ApplyVisibility();
	void ApplyMouseCursor();
	void GrabFocus();
	void RestoreFocus();
	void RefreshCanvasSize();
	void UpdateCanvasControlKeys(const FKeyEvent& KeyEvent);
	// Into ImGui coordinates, through the canvas transform of the input and the widget's geometry.
	FVector2D ScreenToCanvas(const FGeometry& MyGeometry, const FVector2D& ScreenPosition) const;
	bool IsConsoleOpen() const;

	FImGuiModuleManager* ModuleManager = nullptr;
	TWeakObjectPtr<UGameViewportClient> GameViewport;
	TWeakObjectPtr<UImGuiInputHandler> InputHandler;

	// The canvas control's transform as last reported, for input; and the one in force when the
	// last ImGui frame was made, for painting it.
	FTransform2D InputTransform;
	FTransform2D CanvasToScreen;
	FTransform2D PaintTransform;

	// Reused by every paint.
	mutable TArray<FSlateVertex> VertexScratch;
	mutable TArray<SlateIndex> IndexScratch;

	int32 ContextIndex = 0;

	FVector2D BaseCanvasSize = FVector2D(0.0f, 0.0f);
	FVector2D CanvasSize = FVector2D(0.0f, 0.0f);
	float DPIScale = 1.0f;

	bool bInputMode = false;
	bool bViewportInFront = false;
	bool bSuppressCursor = true;
	bool bMousePassThrough = false;
	bool bGrowToViewport = false;
	bool bCanvasSizeDirty = false;
	bool bCanvasControlAllowed = false;

	TSharedPtr<SImGuiCanvasControl> CanvasControl;
	TWeakPtr<SWidget> FocusToRestore;
};
