#include "Slate/SceneViewport.h"

#include "Framework/Application/SlateApplication.h"
#include "Layout/WidgetPath.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

FSceneViewport::FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget, FIntPoint InSize)
	: FViewport(InViewportClient), ViewportWidget(InViewportWidget), Size(InSize)
{
}

bool FSceneViewport::IsForegroundWindow() const
{
	TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	if (!Widget.IsValid() || !FSlateApplication::IsInitialized())
	{
		return true;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	FWidgetPath OwnPath;
	if (!Application.FindPathToWidget(Widget.ToSharedRef(), OwnPath))
	{
		return false;
	}
	if (TSharedPtr<SWidget> Focused = Application.GetKeyboardFocusedWidget())
	{
		FWidgetPath FocusPath;
		return Application.FindPathToWidget(Focused.ToSharedRef(), FocusPath) && FocusPath.GetWindow() == OwnPath.GetWindow();
	}
	const TArray<TSharedRef<SWindow>>& Windows = Application.GetInteractiveTopLevelWindows();
	return Windows.Num() > 0 && TSharedPtr<SWindow>(Windows[0]) == OwnPath.GetWindow();
}

void FSceneViewport::Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float DeltaTime)
{
	// The viewport renders at the size the layout gives it.
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize() * AllottedGeometry.Scale;
	if (LocalSize.X >= 1.0f && LocalSize.Y >= 1.0f)
	{
		Size = FIntPoint(FMath::RoundToInt(LocalSize.X), FMath::RoundToInt(LocalSize.Y));
	}
}

FReply FSceneViewport::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, InKeyEvent.GetUserIndex(), InKeyEvent.GetKey(),
		InKeyEvent.IsRepeat() ? IE_Repeat : IE_Pressed)));
}

FReply FSceneViewport::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, InKeyEvent.GetUserIndex(), InKeyEvent.GetKey(), IE_Released)));
}

FReply FSceneViewport::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputChar(this, InCharacterEvent.GetUserIndex(), InCharacterEvent.GetCharacter()));
}

FReply FSceneViewport::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), MouseEvent.GetEffectingButton(), IE_Pressed)));
}

FReply FSceneViewport::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), MouseEvent.GetEffectingButton(), IE_Released)));
}

FReply FSceneViewport::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), MouseEvent.GetEffectingButton(), IE_DoubleClick)));
}

FReply FSceneViewport::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FKey WheelKey = MouseEvent.GetWheelDelta() < 0.0f ? EKeys::MouseScrollDown : EKeys::MouseScrollUp;
	const bool bPressed = ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), WheelKey, IE_Pressed));
	const bool bReleased = ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), WheelKey, IE_Released));
	const bool bAxis = ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseWheelAxis, MouseEvent.GetWheelDelta(), 0.0f);
	return ReplyFor(bPressed || bReleased || bAxis);
}

FReply FSceneViewport::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition());
	ViewportClient->MouseMove(this, FMath::RoundToInt(Local.X), FMath::RoundToInt(Local.Y));
	const FVector2D Delta = MouseEvent.GetCursorDelta();
	bool bHandled = false;
	if (Delta.X != 0.0f)
	{
		bHandled |= ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseX, Delta.X, 0.0f);
	}
	if (Delta.Y != 0.0f)
	{
		bHandled |= ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseY, -Delta.Y, 0.0f);
	}
	return ReplyFor(bHandled);
}

FReply FSceneViewport::OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputAxis(this, InAnalogInputEvent.GetUserIndex(), InAnalogInputEvent.GetKey(),
		InAnalogInputEvent.GetAnalogValue(), 0.0f, 1, InAnalogInputEvent.GetKey().IsGamepadKey()));
}
