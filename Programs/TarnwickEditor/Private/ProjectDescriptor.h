// FProjectDescriptor: the project file (Tarnwick.uproject), a JSON document naming the project's
// own modules with their loading phases and the plugins it enables.
//
//   { "FileVersion": 3,
//     "Modules": [ { "Name": "Tarnwick", "Type": "Runtime", "LoadingPhase": "Default" } ],
//     "Plugins": [ { "Name": "ImGui", "Enabled": true } ] }
//
// A plugin's modules come from its own descriptor (<Name>.uplugin in Plugins/<Name>/ or
// Source/<Name>/ of the project) when it has one; otherwise the plugin is the one module of its
// name, loaded in the PreDefault phase so that the project's modules find it.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

// When a module is loaded during start-up, in this order.
enum class ELoadingPhase : uint8
{
	EarliestPossible,
	PostConfigInit,
	PreDefault,
	Default,
	PostDefault,
	PostEngineInit,
	// Never loaded at start-up.
	None,
};

struct FModuleDescriptor
{
	FString Name;
	FString Type = TEXT("Runtime");
	ELoadingPhase LoadingPhase = ELoadingPhase::Default;
	// The plugin the module belongs to; empty for the project's own modules.
	FString PluginName;
};

struct FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = true;
};

class FProjectDescriptor
{
public:
	// Reads the descriptor file; false with OutError saying why.
	bool Load(const FString& Filename, FString& OutError);
	// Reads descriptor text; SourceName names it in errors.
	bool Read(const FString& Text, const FString& SourceName, FString& OutError);

	// Fills in the modules of the enabled plugins from their descriptors, looked up under ProjectDir.
	void ResolvePluginModules(const FString& ProjectDir);

	// The modules to load in the phase: the plugins' first, then the project's, each in the order
	// the descriptors list them.
	TArray<FModuleDescriptor> GetModulesForPhase(ELoadingPhase Phase) const;

	const TArray<FModuleDescriptor>& GetProjectModules() const { return Modules; }
	const TArray<FModuleDescriptor>& GetPluginModules() const { return PluginModules; }
	const TArray<FPluginReferenceDescriptor>& GetPlugins() const { return Plugins; }

	static bool ParseLoadingPhase(const FString& Text, ELoadingPhase& OutPhase);
	static const TCHAR* LoadingPhaseToString(ELoadingPhase Phase);

private:
	TArray<FModuleDescriptor> Modules;
	TArray<FPluginReferenceDescriptor> Plugins;
	TArray<FModuleDescriptor> PluginModules;
};
