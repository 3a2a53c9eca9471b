// UPackage: the outermost object. Native classes live in "/Script/<Module>" packages; objects made
// without an outer go to the transient package.
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS_BODY(UPackage, UObject)
public:
	UPackage() = default;
};

// The package of objects that are never saved; the default outer of NewObject.
COREUOBJECT_API UPackage* GetTransientPackage();
// The package of that path, made when missing ("/Script/Tarnwick").
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
