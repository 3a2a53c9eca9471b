/*
 * Turns a configured class path into a live handler in three steps, choosing the class,
 * constructing the object and binding it to its context, where only a failed construction yields
 * null.
 */
#include "ImGuiInputHandlerFactory.h"

#include "ImGuiInputHandler.h"

#include "Engine/GameViewportClient.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

UImGuiInputHandler* FImGuiInputHandlerFactory::Create(const FSoftClassPath& HandlerClassPath,
	FImGuiModuleManager* ModuleManager, UGameViewportClient* GameViewport, int32 ContextIndex)
{
	UClass* HandlerClass = UImGuiInputHandler::StaticClass();
	if (!HandlerClassPath.GetAssetPathName().IsNone())
	{
		// The base class argument makes a path to an unrelated class come back null too, so it
		// also falls to the default.
		UClass* ConfiguredClass =
			StaticLoadClass(UImGuiInputHandler::StaticClass(), nullptr, *HandlerClassPath.ToString(), nullptr, LOAD_None);
		if (ConfiguredClass)
		{
			HandlerClass = ConfiguredClass;
		}
		else
		{
			UE_LOG(LogImGuiInputHandler, Error, TEXT("Couldn't load ImGui Input Handler class '%s'."),
				*HandlerClassPath.ToString());
		}
	}

	UImGuiInputHandler* Handler = HandlerClass
		? NewObject<UImGuiInputHandler>(GameViewport, HandlerClass)
		: nullptr;
	if (!Handler)
	{
		UE_LOG(LogImGuiInputHandler, Error, TEXT("Failed attempt to create Input Handler: HandlerClass = %s."),
			HandlerClass ? *HandlerClass->GetName() : TEXT("None"));
		return nullptr;
	}

	// The context must already exist, since Initialize asserts on its proxy and takes from it the
	// input state pointer that the event functions use unchecked.
	Handler->Initialize(ModuleManager, GameViewport, ContextIndex);
	// Nothing but the widget's weak pointer refers to it: the root set keeps it alive meanwhile.
	Handler->AddToRoot();
	return Handler;
}
