#include "GenericPlatform/GenericPlatformMisc.h"

#include <string>

namespace
{
	std::u16string& UBTTargetName()
	{
		// A function-local static: game module libraries set it from their own static initialisation.
		static std::u16string Name;
		return Name;
	}
}

void FGenericPlatformMisc::SetUBTTargetName(const TCHAR* InTargetName)
{
	UBTTargetName() = InTargetName ? InTargetName : u"";
}

const TCHAR* FGenericPlatformMisc::GetUBTTargetName()
{
	return UBTTargetName().c_str();
}
