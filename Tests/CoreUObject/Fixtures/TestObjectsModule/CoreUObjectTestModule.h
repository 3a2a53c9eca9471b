// The interface of the test module library libCoreUObjectTestModule.so, which declares the class
// UFixtureObject ("/Script/CoreUObjectTestModule.FixtureObject", its constructor sets Value to 17).
#pragma once

#include "Modules/ModuleInterface.h"

class ICoreUObjectTestModule : public IModuleInterface
{
public:
	// Whether the module's class and its default object existed when the module started.
	virtual bool SawItsClassAtStartup() const = 0;
};
