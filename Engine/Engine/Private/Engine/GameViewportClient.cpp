/*
 * Joins a game to the screen and to its input. Init enters the client in a world context and makes
 * the console; CreateGameViewport builds the widgets and the scene viewport, and CloseGameViewport
 * takes them down again. Keys go to the console first and then to the player controller whose
 * local player has the event's controller id. Widgets laid over the game live in one overlay,
 * which exists just between those two calls and is scaled by the project's UI settings.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/UserInterfaceSettings.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Slate/SceneViewport.h"
#include "UObject/GCObject.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/Layout/SDPIScaler.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

DEFINE_CLASS(UGameViewportClient, "Engine")
{
	Class.Flags(CLASS_Transient | CLASS_Config).Config("Engine").CastFlags(CASTCLASS_UGameViewportClient);
	Class.Property("ViewportConsole", &ThisClass::ViewportConsole, CPF_Transient);
	Class.Property("GameInstance", &ThisClass::GameInstance, CPF_Transient);
}

// Static, so shared by all clients; it is broadcast without arguments, and a listener has to find
// out by itself which viewport is new.
UGameViewportClient::FOnViewportCreated UGameViewportClient::CreatedDelegate;

UGameViewportClient::UGameViewportClient() = default;

UGameViewportClient::~UGameViewportClient() = default;

void UGameViewportClient::Init(FWorldContext& InWorldContext, UGameInstance* OwningGameInstance, bool bCreateNewAudioDevice)
{
	WorldContext = &InWorldContext;
	GameInstance = OwningGameInstance;
	InWorldContext.GameViewport = this;
	// A repeated Init moves the client to another context but keeps its console.
	if (!ViewportConsole)
	{
		ViewportConsole = NewObject<UConsole>(this);
	}
}

void UGameViewportClient::CreateGameViewport(FIntPoint InSize, const TSharedPtr<SWindow>& InWindow)
{
	checkf(!SceneViewport.IsValid(), TEXT("UGameViewportClient %s already has a viewport"), *GetName());
	// Made first, as it becomes the innermost part of the widget tree below. The scale there is
	// bound through a weak pointer, because widgets may outlive this client: the scale then reads
	// 1.0.
	ViewportOverlayWidget = SNew(SOverlay);
	// The widgets over the game are laid out under the project's UI scale, read at every layout
	// pass so that it follows the viewport's size.
	ViewportWidget = SNew(SViewport)
		[
			SNew(SDPIScaler)
			.Visibility(EVisibility::SelfHitTestInvisible)
			.DPIScale(TAttribute<float>::Create([WeakThis = TWeakObjectPtr<UGameViewportClient>(this)]()
				{ return WeakThis.IsValid() ? WeakThis->GetDPIScale() : 1.0f; }))
			[
				ViewportOverlayWidget.ToSharedRef()
			]
		];
	// Widget and scene viewport need each other, so the viewport is made with the finished widget
	// and handed to it afterwards.
	SceneViewport = MakeShared<FSceneViewport>(this, ViewportWidget, InSize);
	ViewportWidget->SetViewportInterface(SceneViewport.ToSharedRef());
	if (InWindow.IsValid())
	{
		InWindow->SetContent(ViewportWidget.ToSharedRef());
		Window = InWindow;
	}
	// Comes last, so that listeners can already add widgets and ask for the size.
	CreatedDelegate.Broadcast();
}

// May be called more than once, as each step accepts what is already gone; UGameEngine::PreExit
// and BeginDestroy both end up here. Afterwards CreateGameViewport may be called again.
void UGameViewportClient::CloseGameViewport()
{
	if (TSharedPtr<SWindow> PinnedWindow = Window.Pin())
	{
		// The window is held weakly and may live on, so it is emptied rather than left showing the
		// closed viewport.
		PinnedWindow->SetContent(SNullWidget::NullWidget);
	}
	Window.Reset();
	// Has to run before the overlay is released, since it clears the children through it.
	RemoveAllViewportWidgets();
	ViewportWidget.Reset();
	ViewportOverlayWidget.Reset();
	SceneViewport.Reset();
}

UWorld* UGameViewportClient::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

void UGameViewportClient::GetViewportSize(FVector2D& ViewportSize) const
{
	if (SceneViewport.IsValid())
	{
		const FIntPoint Size = SceneViewport->GetSizeXY();
		ViewportSize = FVector2D(static_cast<float>(Size.X), static_cast<float>(Size.Y));
	}
	else
	{
		ViewportSize = FVector2D::ZeroVector;
	}
}

// Without a viewport the scale is worked out for a size of 0 x 0.
float UGameViewportClient::GetDPIScale() const
{
	const FIntPoint Size = SceneViewport.IsValid() ? SceneViewport->GetSizeXY() : FIntPoint(0, 0);
	return GetDefault<UUserInterfaceSettings>()->GetDPIScaleBasedOnSize(Size);
}

// The client keeps ownership; the pointer is null before CreateGameViewport and after
// CloseGameViewport.
FViewport* UGameViewportClient::GetViewport() const
{
	return SceneViewport.Get();
}

TSharedPtr<SViewport> UGameViewportClient::GetGameViewportWidget() const
{
	return ViewportWidget;
}

void UGameViewportClient::AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder)
{
	// Adding needs the overlay, while the two removals below quietly do nothing without it, so
	// clean-up code may run after the viewport is closed.
	checkf(ViewportOverlayWidget.IsValid(), TEXT("UGameViewportClient %s: AddViewportWidgetContent before the viewport was made"), *GetName());
	ViewportOverlayWidget->AddSlot(ZOrder)
		[
			ViewportContent
		];
}

void UGameViewportClient::RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent)
{
	if (ViewportOverlayWidget.IsValid())
	{
		ViewportOverlayWidget->RemoveSlot(ViewportContent);
	}
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
	if (ViewportOverlayWidget.IsValid())
	{
		ViewportOverlayWidget->ClearChildren();
	}
}

bool UGameViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	// A key the console takes does not reach the player.
	bool bHandled = ViewportConsole && ViewportConsole->InputKey(EventArgs.ControllerId, EventArgs.Key, EventArgs.Event,
		EventArgs.AmountDepressed, EventArgs.IsGamepad());
	if (!bHandled && GameInstance)
	{
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			// A player without a controller is passed over; the first match ends the search,
			// whether or not it handles the key.
			if (Player && Player->GetControllerId() == EventArgs.ControllerId && Player->PlayerController)
			{
				bHandled = Player->PlayerController->InputKey(EventArgs.Key, EventArgs.Event, EventArgs.AmountDepressed, EventArgs.IsGamepad());
				break;
			}
		}
	}
	// Runs even when the console took the key, so that no player's pending Slate operations wait
	// for another event.
	ApplyLocalPlayerSlateOperations();
	return bHandled;
}

bool UGameViewportClient::InputChar(FViewport* InViewport, int32 ControllerId, TCHAR Character)
{
	// The second element ends the string. Characters go to the console alone; players get none.
	const TCHAR Text[2] = {Character, 0};
	return ViewportConsole && ViewportConsole->InputChar(ControllerId, FString(Text));
}

bool UGameViewportClient::InputAxis(FViewport* InViewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	// While the console is open, axis movement is held back from the game and reported as
	// unhandled.
	if (ViewportConsole && ViewportConsole->IsOpen())
	{
		return false;
	}
	bool bHandled = false;
	if (GameInstance)
	{
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			if (Player && Player->GetControllerId() == ControllerId && Player->PlayerController)
			{
				bHandled = Player->PlayerController->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
				break;
			}
		}
	}
	return bHandled;
}

bool UGameViewportClient::LockDuringCapture()
{
	return MouseLockMode == EMouseLockMode::LockOnCapture || MouseLockMode == EMouseLockMode::LockAlways;
}

// The first local player with a controller decides for the whole viewport, wherever the cursor is.
// Without one, as before the game starts, the default cursor shows.
EMouseCursor::Type UGameViewportClient::GetCursor(FViewport* InViewport, int32 X, int32 Y)
{
	if (GameInstance)
	{
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			if (Player && Player->PlayerController)
			{
				return Player->PlayerController->ShouldShowMouseCursor() ? EMouseCursor::Default : EMouseCursor::None;
			}
		}
	}
	return EMouseCursor::Default;
}

void UGameViewportClient::ApplyLocalPlayerSlateOperations()
{
	if (GameInstance)
	{
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			if (Player)
			{
				Player->ApplySlateOperations();
			}
		}
	}
}

void UGameViewportClient::BeginDestroy()
{
	// The scene viewport was made with a pointer to this client, so it is released before the
	// object goes.
	CloseGameViewport();
	Super::BeginDestroy();
}

// Nothing is added by hand: the console and the game instance are registered as properties, and
// the context's objects are reported by the engine and the game instance.
void UGameViewportClient::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}
