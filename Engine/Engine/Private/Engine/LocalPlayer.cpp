/*
 * Represents one player at this machine, linking a controller in the world to a viewport and to
 * Slate. SpawnPlayActor obtains the controller, and GetWorld follows it to its world. Requests for
 * Slate gather in SlateOperations until ApplySlateOperations passes them on in one go.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "Layout/WidgetPath.h"
#include "Widgets/SViewport.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GCObject.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(ULocalPlayer, "Engine")
{
	Class.Flags(CLASS_Transient).CastFlags(CASTCLASS_ULocalPlayer);
	Class.Property("PlayerController", &ThisClass::PlayerController, CPF_Transient);
	Class.Property("ViewportClient", &ThisClass::ViewportClient, CPF_Transient);
}

ULocalPlayer::ULocalPlayer() = default;

bool ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
	if (!InWorld)
	{
		OutError = TEXT("No world to spawn the player controller in");
		return false;
	}
	AGameModeBase* GameMode = InWorld->GetAuthGameMode();
	// A world without a game mode gets a plain APlayerController.
	APlayerController* Controller = GameMode ? GameMode->SpawnPlayerController() : InWorld->SpawnActor<APlayerController>();
	Controller->SetPlayer(this);
	return true;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	// Works because CreateLocalPlayer makes the player with the game instance as its outer.
	return GetTypedOuter<UGameInstance>();
}

UWorld* ULocalPlayer::GetWorld() const
{
	// The controller's world comes first; the instance's world serves until a controller exists.
	if (PlayerController)
	{
		return PlayerController->GetWorld();
	}
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}

void ULocalPlayer::ApplySlateOperations()
{
	// Before Slate is running the requests stay queued for a later call.
	if (!SlateOperations.HasRequests() || !FSlateApplication::IsInitialized())
	{
		return;
	}
	// The requests name their widgets; the path through the game viewport is where they are
	// looked for first.
	FSlateApplication& Application = FSlateApplication::Get();
	FWidgetPath ViewportPath;
	// Without a viewport widget the path stays empty and the requests are processed all the same.
	if (ViewportClient)
	{
		if (TSharedPtr<SViewport> ViewportWidget = ViewportClient->GetGameViewportWidget())
		{
			Application.FindPathToWidget(ViewportWidget.ToSharedRef(), ViewportPath);
		}
	}
	const FReply Operations = SlateOperations;
	// Cleared before processing, so requests made while ProcessReply runs are kept for the next
	// call and not wiped out afterwards.
	SlateOperations = FReply::Unhandled();
	Application.ProcessReply(ViewportPath, Operations, nullptr, nullptr, static_cast<uint32>(ControllerId));
}

void ULocalPlayer::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}
