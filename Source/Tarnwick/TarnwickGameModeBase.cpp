#include "TarnwickGameModeBase.h"

#include "UObject/Reflection.h"

// Configuration ("Game") and the config and transient flags come from AGameModeBase. The metadata
// are those of the class declaration in this module's header: its include path, and the empty
// documentation comment above it.
DEFINE_CLASS(ATarnwickGameModeBase, "Tarnwick")
{
	Class.Flags(CLASS_NotPlaceable | CLASS_Native)
		.Meta("Comment", "/**\n * \n */")
		.Meta("HideCategories", "Info Rendering MovementReplication Replication Actor Input Movement Collision Rendering Utilities|Transformation")
		.Meta("IncludePath", "TarnwickGameModeBase.h")
		.Meta("ModuleRelativePath", "TarnwickGameModeBase.h")
		.Meta("ShowCategories", "Input|MouseInput Input|TouchInput");
}

// AGameModeBase takes the object initializer of the construction under way from the object
// system itself, so there is nothing to pass on.
ATarnwickGameModeBase::ATarnwickGameModeBase(const FObjectInitializer& ObjectInitializer)
	: Super()
{
}

ATarnwickGameModeBase::~ATarnwickGameModeBase() = default;
