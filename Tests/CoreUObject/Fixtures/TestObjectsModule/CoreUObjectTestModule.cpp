/*
 * Declares a class with one registered property and a module that, while starting up, records
 * whether that class and its default object already exist; a test reads the answer later through
 * the interface.
 */
#include "CoreUObjectTestModule.h"

#include "CoreUObject.h"
#include "Modules/ModuleManager.h"

class UFixtureObject : public UObject
{
	DECLARE_CLASS_BODY(UFixtureObject, UObject)
public:
	UFixtureObject() { Value = 17; }
	int32 Value = 0;
};

DEFINE_CLASS(UFixtureObject, "CoreUObjectTestModule")
{
	Class.Meta("ToolTip", "Declared by a module library.");
	Class.Property("Value", &ThisClass::Value, CPF_Edit);
}

class FCoreUObjectTestModule : public ICoreUObjectTestModule
{
public:
	void StartupModule() override
	{
		UClass* Class = FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTestModule.FixtureObject"));
		// The null check comes first because the default object is reached through the class.
		bSawItsClass = Class != nullptr && Class->GetDefaultObject(false) != nullptr;
	}
	bool SawItsClassAtStartup() const override { return bSawItsClass; }

private:
	bool bSawItsClass = false;
};

IMPLEMENT_MODULE(FCoreUObjectTestModule, CoreUObjectTestModule)
