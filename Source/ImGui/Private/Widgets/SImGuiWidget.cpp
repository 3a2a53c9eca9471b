/*
 * Hosts one ImGui context in a game viewport: passes Slate input to an input handler, sizes the
 * context's canvas and paints the draw lists the context produces. Tick drives the state: it first
 * settles input mode, mouse pass-through and focus from the module properties, then refreshes the
 * canvas size while that is marked dirty. Settings events and the child canvas control only store
 * values or set flags, which Tick, OnPaint and the pointer handlers read later. Two transforms are
 * kept apart: InputTransform follows the canvas control at once, while PaintTransform takes it
 * over only after an ImGui update. The module manager is held by raw pointer, so
 * DetachFromModuleManager must run before the manager goes; after that the widget paints no ImGui
 * output and its Tick does nothing.
 */
#include "Widgets/SImGuiWidget.h"

#include "ImGuiContextProxy.h"
#include "ImGuiInputHandler.h"
#include "ImGuiInputHandlerFactory.h"
#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"
#include "TextureManager.h"
#include "Widgets/SImGuiCanvasControl.h"

#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "Rendering/DrawElements.h"
#include "UnrealClient.h"
#include "Widgets/SViewport.h"

namespace
{
	// The smallest DPI scale the canvas is divided by: a scale of 0 from the settings must not
	// make the canvas infinite.
	constexpr float MinDPIScale = 0.01f;

	// Null once the viewport is gone; callers test the result before using it.
	TSharedPtr<SViewport> GetViewportWidget(const TWeakObjectPtr<UGameViewportClient>& GameViewport)
	{
		UGameViewportClient* Viewport = GameViewport.Get();
		return Viewport ? Viewport->GetGameViewportWidget() : TSharedPtr<SViewport>();
	}

	// Null when the viewport, its world or a local player is absent. GrabFocus and RestoreFocus
	// then talk to the Slate application directly instead of going through the player's pending
	// reply.
	ULocalPlayer* GetFirstLocalPlayer(const TWeakObjectPtr<UGameViewportClient>& GameViewport)
	{
		UGameViewportClient* Viewport = GameViewport.Get();
		UWorld* World = Viewport ? Viewport->GetWorld() : nullptr;
		return World ? World->GetFirstLocalPlayerFromController() : nullptr;
	}

	// Translation rounded to whole pixels, so ImGui's pixel-exact geometry stays sharp.
	FTransform2D RoundTranslation(const FTransform2D& Transform)
	{
		// Adding a half and flooring sends halves upwards for both signs: 10.5 becomes 11 and -2.5
		// becomes -2. The matrix is left as it is, so scale and rotation are not rounded.
		const FVector2D& Translation = Transform.GetTranslation();
		return FTransform2D(Transform.GetMatrix(),
			FVector2D(FMath::FloorToFloat(Translation.X + 0.5f), FMath::FloorToFloat(Translation.Y + 0.5f)));
	}
}

SImGuiWidget::SImGuiWidget() = default;

// The manager and settings events hold this widget as a raw pointer, which does not notice
// destruction, so the bindings must be removed here at the latest.
SImGuiWidget::~SImGuiWidget()
{
	DetachFromModuleManager();
}

void SImGuiWidget::DetachFromModuleManager()
{
	// A second call does nothing, since the first clears the pointer. The destructor relies on
	// this when the layout has already detached the widget.
	if (ModuleManager)
	{
		UnbindSettingsEvents();
		ReleaseInputHandler();
		ModuleManager->GetPostImGuiUpdateEvent().RemoveAll(this);
		// Cleared last, because unbinding the settings and the update event still goes through it.
		// From here on GetContextProxy returns null.
		ModuleManager = nullptr;
	}
}

void SImGuiWidget::Construct(const FArguments& InArgs)
{
	checkf(InArgs._ModuleManager, TEXT("Null Module Manager argument"));
	checkf(InArgs._GameViewport, TEXT("Null Game Viewport argument"));

	// These three come first: the context lookup, the event bindings and the input handler's
	// creation below all read them.
	ModuleManager = InArgs._ModuleManager;
	GameViewport = InArgs._GameViewport;
	ContextIndex = InArgs._ContextIndex;

	ModuleManager->GetPostImGuiUpdateEvent().AddRaw(this, &SImGuiWidget::HandlePostImGuiUpdate);

	FImGuiContextProxy* ContextProxy = GetContextProxy();
	// The context has to exist before its widget is constructed; the widget only looks it up by
	// index.
	checkf(ContextProxy, TEXT("Missing context during widget construction: ContextIndex = %d"), ContextIndex);

	BindSettingsEvents();

	const FImGuiModuleSettings& Settings = ModuleManager->GetSettings();
	// The events bound above report changes only, so the current values are applied once by hand.
	// ApplyCanvasSizeInfo always marks the size dirty, which makes the first Tick compute the
	// canvas.
	SetSuppressCursor(Settings.UseSoftwareCursor());
	RecreateInputHandler(Settings.GetImGuiInputHandlerClass());
	ApplyDPIScaleInfo(Settings.GetDPIScaleInfo());
	ApplyCanvasSizeInfo(Settings.GetCanvasSizeInfo());

	ApplyVisibility();
	ApplyMouseCursor();

	ChildSlot
	[
		SAssignNew(CanvasControl, SImGuiCanvasControl)
			.OnTransformUpdated(SImGuiCanvasControl::FOnTransformUpdated::CreateRaw(this, &SImGuiWidget::HandleTransformUpdated))
	];
	// The control reports its transform only when it applies a new one, so the starting value has
	// to be read here.
	InputTransform = CanvasControl->GetTransform();
}

UImGuiInputHandler* SImGuiWidget::GetInputHandler() const
{
	return InputHandler.Get();
}

FImGuiContextProxy* SImGuiWidget::GetContextProxy() const
{
	// Looked up anew on each call instead of being cached, so a context that has gone shows up as
	// null. Callers in the frame code must allow for that.
	return ModuleManager ? ModuleManager->GetContextManager().GetContextProxy(ContextIndex) : nullptr;
}

// Input --------------------------------------------------------------------------------------------

// Without a handler (its class could not be made) every event goes on to the game.
#define IMGUI_WIDGET_FORWARD(Call) \
	if (UImGuiInputHandler* Handler = InputHandler.Get()) \
	{ \
		return Handler->Call; \
	} \
	return FReply::Unhandled();

FReply SImGuiWidget::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent)
{
	SCompoundWidget::OnFocusReceived(MyGeometry, FocusEvent);

	UGameViewportClient* Viewport = GameViewport.Get();
	FViewport* SceneViewport = Viewport ? Viewport->GetViewport() : nullptr;
	// Remembered as the starting point for Tick, which notifies the handler only when the
	// foreground state differs from this value.
	bViewportInFront = SceneViewport && SceneViewport->IsForegroundWindow();

	if (UImGuiInputHandler* Handler = InputHandler.Get())
	{
		Handler->OnKeyboardInputEnabled();
		Handler->OnGamepadInputEnabled();
	}

	// Gives up mouse capture and cursor lock left over from the game, so the pointer can move
	// freely over ImGui.
	FSlateApplication::Get().ResetToDefaultPointerInputSettings();
	return FReply::Handled();
}

// Only keyboard and gamepad follow the focus. Mouse input is switched by the pointer entering and
// leaving.
void SImGuiWidget::OnFocusLost(const FFocusEvent& FocusEvent)
{
	SCompoundWidget::OnFocusLost(FocusEvent);

	if (UImGuiInputHandler* Handler = InputHandler.Get())
	{
		Handler->OnKeyboardInputDisabled();
		Handler->OnGamepadInputDisabled();
	}
}

FReply SImGuiWidget::OnKeyChar(const FGeometry&, const FCharacterEvent& CharacterEvent)
{
	IMGUI_WIDGET_FORWARD(OnKeyChar(CharacterEvent))
}

FReply SImGuiWidget::OnKeyDown(const FGeometry&, const FKeyEvent& KeyEvent)
{
	// Done before forwarding, because the forwarding macro returns. The canvas control thus sees
	// the modifier keys even without an input handler.
	UpdateCanvasControlKeys(KeyEvent);
	IMGUI_WIDGET_FORWARD(OnKeyDown(KeyEvent))
}

FReply SImGuiWidget::OnKeyUp(const FGeometry&, const FKeyEvent& KeyEvent)
{
	UpdateCanvasControlKeys(KeyEvent);
	IMGUI_WIDGET_FORWARD(OnKeyUp(KeyEvent))
}

FReply SImGuiWidget::OnAnalogValueChanged(const FGeometry&, const FAnalogInputEvent& AnalogInputEvent)
{
	IMGUI_WIDGET_FORWARD(OnAnalogValueChanged(AnalogInputEvent))
}

FReply SImGuiWidget::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	UImGuiInputHandler* Handler = InputHandler.Get();
	if (!Handler)
	{
		return FReply::Unhandled();
	}
	// Dragging out of the widget must not lose the button: the cursor stays inside until the last
	// button is up.
	return Handler->OnMouseButtonDown(MouseEvent).LockMouseToWidget(SharedThis(this));
}

FReply SImGuiWidget::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	UImGuiInputHandler* Handler = InputHandler.Get();
	if (!Handler)
	{
		return FReply::Unhandled();
	}
	FReply Reply = Handler->OnMouseButtonUp(MouseEvent);
	// The lock taken on button down is kept while another button is held: with left and right
	// pressed, releasing left keeps the cursor inside and releasing right then frees it.
	if (FSlateApplication::Get().GetPressedMouseButtons().Num() == 0)
	{
		Reply.ReleaseMouseLock();
	}
	return Reply;
}

FReply SImGuiWidget::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The handler gets the position in canvas units, while the event itself still carries the
	// screen position.
	IMGUI_WIDGET_FORWARD(OnMouseMove(ScreenToCanvas(MyGeometry, MouseEvent.GetScreenSpacePosition()), MouseEvent))
}

void SImGuiWidget::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseEnter(MyGeometry, MouseEvent);
	if (UImGuiInputHandler* Handler = InputHandler.Get())
	{
		Handler->OnMouseInputEnabled();
	}
}

void SImGuiWidget::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseLeave(MouseEvent);
	if (UImGuiInputHandler* Handler = InputHandler.Get())
	{
		Handler->OnMouseInputDisabled();
	}
}

FReply SImGuiWidget::OnMouseWheel(const FGeometry&, const FPointerEvent& MouseEvent)
{
	IMGUI_WIDGET_FORWARD(OnMouseWheel(MouseEvent))
}

FReply SImGuiWidget::OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent& MouseEvent)
{
	UImGuiInputHandler* Handler = InputHandler.Get();
	if (!Handler)
	{
		return FReply::Unhandled();
	}
	return Handler->OnMouseButtonDoubleClick(MouseEvent).LockMouseToWidget(SharedThis(this));
}

FReply SImGuiWidget::OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	IMGUI_WIDGET_FORWARD(OnTouchStarted(ScreenToCanvas(MyGeometry, TouchEvent.GetScreenSpacePosition()), TouchEvent))
}

FReply SImGuiWidget::OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	IMGUI_WIDGET_FORWARD(OnTouchMoved(ScreenToCanvas(MyGeometry, TouchEvent.GetScreenSpacePosition()), TouchEvent))
}

FReply SImGuiWidget::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	ApplyVisibility();
	IMGUI_WIDGET_FORWARD(OnTouchEnded(ScreenToCanvas(MyGeometry, TouchEvent.GetScreenSpacePosition()), TouchEvent))
}

#undef IMGUI_WIDGET_FORWARD

FVector2D SImGuiWidget::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return CanvasSize * LayoutScaleMultiplier;
}

bool SImGuiWidget::SupportsKeyboardFocus() const
{
	// Slate cannot focus the widget outside input mode, so bInputMode must already be set when
	// GrabFocus runs. An open console keeps the keyboard to itself.
	return bInputMode && !IsConsoleOpen();
}

// Frame --------------------------------------------------------------------------------------------

void SImGuiWidget::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	if (!ModuleManager)
	{
		return;
	}
	CanvasToScreen = Concatenate(InputTransform, AllottedGeometry.GetAccumulatedRenderTransform());

	// Must precede the code below, which depends on the bInputMode and bMousePassThrough values it
	// settles.
	RefreshInputMode();

	if (bInputMode)
	{
		UImGuiInputHandler* Handler = InputHandler.Get();
		// In pass-through the widget is invisible to hit tests, so OnMouseMove does not arrive and
		// the cursor position is polled instead.
		if (bMousePassThrough && Handler)
		{
			// The game has the mouse events, but ImGui keeps seeing where the cursor is, unless the
			// game holds the mouse.
			const TSharedPtr<SViewport> ViewportWidget = GetViewportWidget(GameViewport);
			if (!ViewportWidget.IsValid() || !ViewportWidget->HasMouseCapture())
			{
				Handler->OnMouseMove(ScreenToCanvas(AllottedGeometry, FSlateApplication::Get().GetCursorPos()));
			}
		}

		if (HasKeyboardFocus())
		{
			UGameViewportClient* Viewport = GameViewport.Get();
			FViewport* SceneViewport = Viewport ? Viewport->GetViewport() : nullptr;
			const bool bInFront = SceneViewport && SceneViewport->IsForegroundWindow();
			// The widget can keep Slate focus while its window goes to the background, with no
			// focus event to tell. Comparing with the last state gives the handler one call per
			// switch rather than one per tick.
			if (bInFront != bViewportInFront)
			{
				bViewportInFront = bInFront;
				if (Handler)
				{
					if (bInFront)
					{
						Handler->OnKeyboardInputEnabled();
						Handler->OnGamepadInputEnabled();
					}
					else
					{
						Handler->OnKeyboardInputDisabled();
						Handler->OnGamepadInputDisabled();
					}
				}
			}
		}
	}

	// Runs outside input mode too, since the canvas is painted whether or not it takes input.
	RefreshCanvasSize();
}

void SImGuiWidget::HandlePostImGuiUpdate()
{
	// The frame just made was laid out under the transform the input was gathered with.
	PaintTransform = InputTransform;
	ApplyMouseCursor();
}

// Only input switches to the new transform now. If the user zooms after a frame was built, that
// frame is still painted with the old PaintTransform, and the next update brings both together.
void SImGuiWidget::HandleTransformUpdated(const FTransform2D& Transform)
{
	InputTransform = Transform;
}

int32 SImGuiWidget::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& WidgetStyle, bool bParentEnabled) const
{
	if (FImGuiContextProxy* ContextProxy = GetContextProxy())
	{
		// Returns at once when the context ticked in this frame; otherwise the frame ends here, as
		// late as possible before it is drawn.
		ContextProxy->Tick(FSlateApplication::Get().GetDeltaTime());

		// Canvas units go through the canvas control's transform first and the widget's second;
		// swapping the arguments would apply the pan and zoom in screen space.
		const FTransform2D Transform =
			RoundTranslation(Concatenate(PaintTransform, AllottedGeometry.GetAccumulatedRenderTransform()));
		const FTextureManager& TextureManager = ModuleManager->GetTextureManager();

		for (const FImGuiDrawBuffers& DrawList : ContextProxy->GetDrawLists())
		{
			// Vertices are copied once per draw list and shared by its commands; only the indices
			// are copied per command. Both scratch buffers are reused between lists.
			DrawList.CopyVertices(VertexScratch, Transform);

			const int32 CommandCount = DrawList.CommandCount();
			// The commands' indices lie back to back in the list, so the offset is a running sum:
			// element counts of 6, 12 and 3 start at 0, 6 and 18.
			int32 IndexOffset = 0;
			for (int32 CommandIndex = 0; CommandIndex < CommandCount; ++CommandIndex)
			{
				const FImGuiPaintCommand Command = DrawList.GetPaintCommand(CommandIndex, Transform);
				DrawList.CopyIndices(IndexScratch, IndexOffset, Command.ElementCount);
				IndexOffset += Command.ElementCount;

				const FSlateResourceHandle& Handle = TextureManager.GetSlateHandle(Command.TextureIndex);

				// Where the command's clip and the widget's do not overlap, the rectangle comes out
				// empty and nothing of the command shows.
				bool bOverlapping = false;
				const FSlateRect ClipRect = Command.ClipRect.IntersectionWith(MyCullingRect, bOverlapping);

				// Pushed and popped around each element, so one command's clip does not carry over
				// to the next.
				OutDrawElements.PushClip(FSlateClippingZone(ClipRect));
				FSlateDrawElement::MakeCustomVerts(OutDrawElements, LayerId, Handle, VertexScratch, IndexScratch, nullptr, 0, 0,
					ESlateDrawEffect::None);
				OutDrawElements.PopClip();
			}
		}
	}

	// Paints the child canvas control after the ImGui commands, so its outlines and shading are
	// added on top of the canvas.
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, WidgetStyle,
		bParentEnabled);
}

// Input mode and focus -----------------------------------------------------------------------------

void SImGuiWidget::RefreshInputMode()
{
	FImGuiModuleProperties& Properties = ModuleManager->GetProperties();

	// A context that is gone counts as one that wants the mouse.
	const FImGuiContextProxy* ContextProxy = GetContextProxy();
	// The game gets the mouse only if sharing is on and ImGui has no use for it. The active item
	// is tested as well, so an item being held keeps the mouse even when capture is not reported.
	const bool bPassThrough = Properties.IsMouseInputShared() && ContextProxy && !ContextProxy->WantsMouseCapture()
		&& !ContextProxy->HasActiveItem();
	if (bPassThrough != bMousePassThrough)
	{
		bMousePassThrough = bPassThrough;
		// Outside input mode the visibility is the same for both values, so only the flag is
		// recorded; it is applied when input mode starts.
		if (bInputMode)
		{
			ApplyVisibility();
		}
	}

	const bool bEnabled = Properties.IsInputEnabled();
	if (bEnabled != bInputMode)
	{
		// Set before the calls below: ApplyVisibility and SupportsKeyboardFocus read it, and the
		// widget could not take focus with the old value.
		bInputMode = bEnabled;
		ApplyVisibility();
		ApplyMouseCursor();

		if (bInputMode)
		{
			// The pointer is already there: no enter event will say so.
			const TSharedPtr<SViewport> ViewportWidget = GetViewportWidget(GameViewport);
			UImGuiInputHandler* Handler = InputHandler.Get();
			if (ViewportWidget.IsValid() && ViewportWidget->IsHovered() && Handler)
			{
				Handler->OnMouseInputEnabled();
			}
			GrabFocus();
		}
		else
		{
			RestoreFocus();
		}
		// The focus request may still be waiting in the player's reply, so the checks on who holds
		// focus are left to the next tick.
		return;
	}

	if (!bInputMode)
	{
		return;
	}

	const TSharedPtr<SViewport> ViewportWidget = GetViewportWidget(GameViewport);
	if (!ViewportWidget.IsValid())
	{
		return;
	}
	if (!bMousePassThrough)
	{
		// Focus the game viewport took back during input mode is taken again, but the console keeps it.
		if (!HasKeyboardFocus() && !IsConsoleOpen()
			&& (ViewportWidget->HasKeyboardFocus() || ViewportWidget->HasFocusedDescendants()))
		{
			// This also records the focus anew, so FocusToRestore now names the widget that held
			// it just before.
			GrabFocus();
		}
	}
	else if (ViewportWidget->HasMouseCapture())
	{
		// The game took the mouse (a click beside every ImGui window): input mode ends.
		Properties.SetInputEnabled(false);
		// Leaves input mode in this tick instead of the next. The nested call finds input disabled
		// while bInputMode is still true, takes the change branch above and returns there, so it
		// does not recurse further.
		RefreshInputMode();
	}
}

void SImGuiWidget::ApplyVisibility()
{
	// HitTestInvisible rather than Hidden: the widget must go on ticking and painting while the
	// mouse events pass to the game, and its canvas control becomes unreachable for the mouse
	// along with it.
	SetVisibility(bInputMode && !bMousePassThrough ? EVisibility::Visible : EVisibility::HitTestInvisible);
}

void SImGuiWidget::ApplyMouseCursor()
{
	if (bSuppressCursor)
	{
		// With the software cursor setting on, the platform cursor is hidden so that two cursors
		// are not shown.
		SetCursor(TOptional<EMouseCursor::Type>(EMouseCursor::None));
		return;
	}
	const FImGuiContextProxy* ContextProxy = GetContextProxy();
	SetCursor(TOptional<EMouseCursor::Type>(ContextProxy ? ContextProxy->GetMouseCursor() : EMouseCursor::Default));
}

void SImGuiWidget::GrabFocus()
{
	FSlateApplication& Application = FSlateApplication::Get();
	// Has to be read before the focus moves, or the widget would record itself.
	FocusToRestore = Application.GetUserFocusedWidget(Application.GetUserIndexForKeyboard());

	// The player controller applies its pending reply after its input, so the game's own input
	// handling does not undo the focus.
	if (ULocalPlayer* Player = GetFirstLocalPlayer(GameViewport))
	{
		Player->GetSlateOperations().CaptureMouse(SharedThis(this)).SetUserFocus(SharedThis(this), EFocusCause::SetDirectly);
	}
	else
	{
		Application.SetKeyboardFocus(SharedThis(this), EFocusCause::SetDirectly);
	}
}

void SImGuiWidget::RestoreFocus()
{
	// If something else has taken the focus meanwhile, it is left there; only focus this widget
	// still holds is handed back.
	if (HasKeyboardFocus())
	{
		TSharedPtr<SWidget> Target = FocusToRestore.Pin();
		if (!Target.IsValid())
		{
			// The remembered widget may have been destroyed during input mode; the game viewport
			// is the fallback.
			Target = GetViewportWidget(GameViewport);
		}

		if (Target.IsValid())
		{
			if (ULocalPlayer* Player = GetFirstLocalPlayer(GameViewport))
			{
				Player->GetSlateOperations().CaptureMouse(Target.ToSharedRef()).SetUserFocus(Target.ToSharedRef(),
					EFocusCause::SetDirectly);
			}
			else
			{
				FSlateApplication& Application = FSlateApplication::Get();
				Application.ResetToDefaultPointerInputSettings();
				Application.SetUserFocus(Application.GetUserIndexForKeyboard(), Target, EFocusCause::SetDirectly);
			}
		}
	}
	// Dropped even when nothing was restored, so a later exit cannot return focus to an outdated
	// widget.
	FocusToRestore.Reset();
}

bool SImGuiWidget::IsConsoleOpen() const
{
	const UGameViewportClient* Viewport = GameViewport.Get();
	// The console's state is a name that is None while it is closed; any other state counts as
	// open.
	return Viewport && Viewport->ViewportConsole && !Viewport->ViewportConsole->GetConsoleState().IsNone();
}

// Input handler --------------------------------------------------------------------------------------

void SImGuiWidget::RecreateInputHandler(const FSoftClassPath& HandlerClassPath)
{
	// Runs at construction and whenever the handler class setting changes. The old handler is
	// released first, and creation may yield none, which is why each use of InputHandler tests it.
	ReleaseInputHandler();
	if (!InputHandler.IsValid())
	{
		InputHandler = FImGuiInputHandlerFactory::Create(HandlerClassPath, ModuleManager, GameViewport.Get(), ContextIndex);
	}
}

void SImGuiWidget::ReleaseInputHandler()
{
	if (UImGuiInputHandler* Handler = InputHandler.Get())
	{
		// The garbage collector may take it from now on.
		Handler->RemoveFromRoot();
	}
	InputHandler.Reset();
}

// Settings -------------------------------------------------------------------------------------------

void SImGuiWidget::BindSettingsEvents()
{
	FImGuiModuleSettings& Settings = ModuleManager->GetSettings();
	// The bound checks make repeated calls harmless; without them a second call would run each
	// handler twice per change.
	if (!Settings.OnInputHandlerClassChanged.IsBoundToObject(this))
	{
		Settings.OnInputHandlerClassChanged.AddRaw(this, &SImGuiWidget::RecreateInputHandler);
	}
	if (!Settings.OnUseSoftwareCursorChanged.IsBoundToObject(this))
	{
		Settings.OnUseSoftwareCursorChanged.AddRaw(this, &SImGuiWidget::SetSuppressCursor);
	}
	if (!Settings.OnDPIScaleChanged.IsBoundToObject(this))
	{
		Settings.OnDPIScaleChanged.AddRaw(this, &SImGuiWidget::ApplyDPIScaleInfo);
	}
	if (!Settings.OnCanvasSizeChanged.IsBoundToObject(this))
	{
		Settings.OnCanvasSizeChanged.AddRaw(this, &SImGuiWidget::ApplyCanvasSizeInfo);
	}
}

void SImGuiWidget::UnbindSettingsEvents()
{
	// Needs the module manager, so it must run before the pointer is cleared.
	FImGuiModuleSettings& Settings = ModuleManager->GetSettings();
	Settings.OnInputHandlerClassChanged.RemoveAll(this);
	Settings.OnUseSoftwareCursorChanged.RemoveAll(this);
	Settings.OnDPIScaleChanged.RemoveAll(this);
	Settings.OnCanvasSizeChanged.RemoveAll(this);
}

void SImGuiWidget::SetSuppressCursor(bool bInSuppressCursor)
{
	if (bSuppressCursor != bInSuppressCursor)
	{
		bSuppressCursor = bInSuppressCursor;
		ApplyMouseCursor();
	}
}

void SImGuiWidget::ApplyDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo)
{
	const float Scale = ScaleInfo.GetSlateScale();
	// Only marks the size dirty; the division by the scale happens in RefreshCanvasSize on a later
	// Tick.
	if (Scale != DPIScale)
	{
		DPIScale = Scale;
		bCanvasSizeDirty = true;
	}
}

void SImGuiWidget::ApplyCanvasSizeInfo(const FImGuiCanvasSizeInfo& CanvasSizeInfo)
{
	// Each case sets the same three values: the base size, whether it grows to the viewport and
	// whether the canvas control may be used. A case that left one out would keep the previous
	// mode's value.
	switch (CanvasSizeInfo.SizeType)
	{
	case EImGuiCanvasSizeType::Custom:
		BaseCanvasSize = FVector2D(static_cast<float>(CanvasSizeInfo.Width), static_cast<float>(CanvasSizeInfo.Height));
		bGrowToViewport = CanvasSizeInfo.bExtendToViewport;
		bCanvasControlAllowed = true;
		break;

	case EImGuiCanvasSizeType::Desktop:
	{
		const UGameUserSettings* GameUserSettings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
		// Without user settings the base is 0 x 0, and only growing to the viewport can then give
		// the canvas a size.
		const FIntPoint Resolution = GameUserSettings ? GameUserSettings->GetDesktopResolution() : FIntPoint(0, 0);
		BaseCanvasSize = FVector2D(static_cast<float>(Resolution.X), static_cast<float>(Resolution.Y));
		bGrowToViewport = CanvasSizeInfo.bExtendToViewport;
		bCanvasControlAllowed = true;
		break;
	}

	case EImGuiCanvasSizeType::Viewport:
	default:
		// With a zero base, taking the larger of base and viewport yields exactly the viewport
		// size.
		BaseCanvasSize = FVector2D(0.0f, 0.0f);
		bGrowToViewport = true;
		bCanvasControlAllowed = false;
		break;
	}

	// Construction applies the settings before the control exists.
	if (!bCanvasControlAllowed && CanvasControl.IsValid() && CanvasControl->IsActive())
	{
		// Once the control is disallowed, UpdateCanvasControlKeys no longer reaches it, so
		// releasing the keys could not disengage it; it has to be released here.
		CanvasControl->SetActive(false);
	}
	bCanvasSizeDirty = true;
}

void SImGuiWidget::RefreshCanvasSize()
{
	if (!bCanvasSizeDirty)
	{
		return;
	}
	FImGuiContextProxy* ContextProxy = GetContextProxy();
	if (!ContextProxy)
	{
		// The flag stays set, so the size is still applied once a context is available.
		return;
	}

	CanvasSize = BaseCanvasSize;
	UGameViewportClient* Viewport = GameViewport.Get();
	if (bGrowToViewport && Viewport)
	{
		// Followed at every tick: the viewport may be resized at any time.
		FVector2D ViewportSize(0.0f, 0.0f);
		Viewport->GetViewportSize(ViewportSize);
		// Each axis grows on its own and never shrinks below the base: a 1920 x 1080 base in a
		// 2560 x 900 viewport gives 2560 x 1080. At a DPI scale of 1.5 the lines below turn that
		// into 1707 x 720.
		CanvasSize = FVector2D(FMath::Max(CanvasSize.X, ViewportSize.X), FMath::Max(CanvasSize.Y, ViewportSize.Y));
	}
	else
	{
		bCanvasSizeDirty = false;
	}

	const float Scale = FMath::Max(DPIScale, MinDPIScale);
	const float InverseScale = 1.0f / Scale;
	CanvasSize = FVector2D(FMath::FloorToFloat(CanvasSize.X * InverseScale + 0.5f),
		FMath::FloorToFloat(CanvasSize.Y * InverseScale + 0.5f));

	ContextProxy->SetDisplaySize(CanvasSize);
}

void SImGuiWidget::UpdateCanvasControlKeys(const FKeyEvent& KeyEvent)
{
	if (bCanvasControlAllowed && CanvasControl.IsValid())
	{
		// Both keys must be down, so letting go of either one releases the control. Key repeats
		// are harmless because SetActive ignores an unchanged state.
		CanvasControl->SetActive(KeyEvent.IsLeftShiftDown() && KeyEvent.IsLeftAltDown());
	}
}

// Inverts the canvas-to-screen transform by hand. A point maps to x * M00 + y * M10 plus the
// translation, and likewise with M01 and M11 for y, so the translation is subtracted first and the
// 2 x 2 inverse applied after. With scale 2 and translation (100, 50), screen (300, 250) gives a
// delta of (200, 200), a determinant of 4 and canvas point (100, 100). The determinant must not be
// zero.
FVector2D SImGuiWidget::ScreenToCanvas(const FGeometry& MyGeometry, const FVector2D& ScreenPosition) const
{
	const FTransform2D Transform = Concatenate(InputTransform, MyGeometry.GetAccumulatedRenderTransform());
	const FMatrix2x2& M = Transform.GetMatrix();
	const float M00 = M.Get(0, 0);
	const float M01 = M.Get(0, 1);
	const float M10 = M.Get(1, 0);
	const float M11 = M.Get(1, 1);
	const float Determinant = M00 * M11 - M01 * M10;
	const FVector2D Delta = ScreenPosition - Transform.GetTranslation();
	return FVector2D((Delta.X * M11 - Delta.Y * M10) / Determinant, (Delta.Y * M00 - Delta.X * M01) / Determinant);
}
