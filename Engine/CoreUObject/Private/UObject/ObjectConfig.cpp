// Configuration of objects. The config system (Misc/ConfigCacheIni) takes these over; until it
// lands a config class's default object keeps its constructor values.
#include "UObject/Object.h"

#include "UObject/Class.h"

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
}

void UObject::SaveConfig(uint64 Flags, const TCHAR* Filename)
{
}

void UObject::UpdateDefaultConfigFile(const FString& SpecificFileLocation)
{
}

FString UObject::GetDefaultConfigFilename() const
{
	return FString();
}
