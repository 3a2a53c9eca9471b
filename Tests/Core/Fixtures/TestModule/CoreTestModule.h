// The interface of the test module library (libCoreTestModule.so). Its counters are statics of the
// library, so every loaded copy of the library counts for itself.
#pragma once

#include "Modules/ModuleInterface.h"

// How often module objects of one library copy went through each step of their life.
struct FCoreTestModuleCounters
{
	int32 Startups = 0;
	int32 Shutdowns = 0;
	int32 PreUnloads = 0;
	int32 PostLoads = 0;
	int32 Destructions = 0;
};

class ICoreTestModule : public IModuleInterface
{
public:
	// The counters of the library copy this module object comes from.
	virtual FCoreTestModuleCounters* GetCounters() const = 0;
};

// The library also exports its counters under an unmangled name, so that a test can read a copy's
// statics after its module object is gone.
using FGetCoreTestModuleCounters = FCoreTestModuleCounters* (*)();
#define CORE_TEST_MODULE_COUNTERS_SYMBOL "CoreTestModule_GetCounters"
