/*
 * Implements the test module: every step of a module object's life bumps a counter owned by the
 * library and not by the object, so even the destructor's count can be read afterwards.
 */
#include "CoreTestModule.h"

#include "Modules/ModuleManager.h"

namespace
{
	FCoreTestModuleCounters Counters;
}

extern "C" DLLEXPORT FCoreTestModuleCounters* CoreTestModule_GetCounters()
{
	return &Counters;
}

class FCoreTestModule : public ICoreTestModule
{
public:
	~FCoreTestModule() override { ++Counters.Destructions; }

	void StartupModule() override { ++Counters.Startups; }
	void PreUnloadCallback() override { ++Counters.PreUnloads; }
	void PostLoadCallback() override { ++Counters.PostLoads; }
	void ShutdownModule() override { ++Counters.Shutdowns; }

	FCoreTestModuleCounters* GetCounters() const override { return &Counters; }
};

IMPLEMENT_MODULE(FCoreTestModule, CoreTestModule)
