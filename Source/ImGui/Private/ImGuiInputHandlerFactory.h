// Makes the input handler of an ImGui widget: the class the settings name, or the default class when
// none is named or the named one cannot be loaded.
#pragma once

#include "CoreMinimal.h"

class FImGuiModuleManager;
struct FSoftClassPath;
class UGameViewportClient;
class UImGuiInputHandler;

class FImGuiInputHandlerFactory
{
public:
	// A new handler, outer the viewport, initialised for the context and added to the root set: the
	// caller takes it out of the root set when it is done with it. Null (and an error in the log) if
	// the object could not be made.
	static UImGuiInputHandler* Create(const FSoftClassPath& HandlerClassPath, FImGuiModuleManager* ModuleManager,
		UGameViewportClient* GameViewport, int32 ContextIndex);
};
