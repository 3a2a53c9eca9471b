// Access to the file system that engine code reads and writes through.
#pragma once

#include "GenericPlatform/GenericPlatformFile.h"

class CORE_API FPlatformFileManager
{
public:
	static FPlatformFileManager& Get();

	// The file system in use: the physical one (no layers such as pak files exist here).
	IPlatformFile& GetPlatformFile();
};
