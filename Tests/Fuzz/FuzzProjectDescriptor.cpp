// Arbitrary bytes as the project descriptor: every input is read or refused with a message (no
// exception, no crash); what is read names every module and plugin.
#include "ProjectDescriptor.h"

#include "Containers/StringConv.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// As the file helper decodes a file: UTF-8, a NUL kept as a character.
	const FString Text(StringConv::UTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Data), static_cast<int32>(Size)));
	FProjectDescriptor Project;
	FString Error;
	if (!Project.Read(Text, TEXT("Fuzz.uproject"), Error))
	{
		if (!Error.StartsWith(TEXT("Fuzz.uproject")))
		{
			std::abort();
		}
		return 0;
	}
	for (const FModuleDescriptor& Module : Project.GetProjectModules())
	{
		if (Module.Name.IsEmpty())
		{
			std::abort();
		}
	}
	for (const FPluginReferenceDescriptor& Plugin : Project.GetPlugins())
	{
		if (Plugin.Name.IsEmpty())
		{
			std::abort();
		}
	}
	return 0;
}
