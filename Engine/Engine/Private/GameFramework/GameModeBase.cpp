/*
 * Registers the game mode class with its editor metadata and spawns player controllers of a
 * configurable class. The constructor sets the default class, the reflected property lets the
 * editor replace it, and SpawnPlayerController reads it at each spawn.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(AGameModeBase, "Engine")
{
	Class.Flags(CLASS_Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_Native).Config("Game")
		.Meta("HideCategories", "Info Rendering MovementReplication Replication Actor Input Movement Collision Rendering Utilities|Transformation")
		.Meta("ShowCategories", "Input|MouseInput Input|TouchInput")
		.Meta("ShortTooltip", "Game Mode Base defines the game being played, its rules, scoring, and other facets of the game type.")
		.Meta("IncludePath", "GameFramework/GameModeBase.h")
		.Meta("ModuleRelativePath", "Public/GameFramework/GameModeBase.h")
		.Meta("BlueprintType", "true")
		.Meta("IsBlueprintBase", "true");
	Class.Property("PlayerControllerClass", &ThisClass::PlayerControllerClass, CPF_Edit)
		.Meta("Category", "Classes")
		.Meta("ToolTip", "The class of PlayerController to spawn for players logging in.");
}

AGameModeBase::AGameModeBase()
{
	PlayerControllerClass = APlayerController::StaticClass();
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
	// The property can be cleared after construction, so an empty value falls back to the base
	// controller class here as well.
	UClass* ControllerClass = PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	// Requires a game mode that already lives in a world, since the result of GetWorld is used
	// directly.
	return GetWorld()->SpawnActor<APlayerController>(ControllerClass);
}
