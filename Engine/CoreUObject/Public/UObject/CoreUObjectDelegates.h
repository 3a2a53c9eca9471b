// Events of the object system that other modules listen to.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class UObject;
struct FPropertyChangedEvent;

struct COREUOBJECT_API FCoreUObjectDelegates
{
	// An object's property was edited (raised by UObject::PostEditChangeProperty).
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnObjectPropertyChanged, UObject*, FPropertyChangedEvent&);
	static FOnObjectPropertyChanged OnObjectPropertyChanged;

	// After ProcessNewlyLoadedUObjects constructed newly registered classes.
	static FSimpleMulticastDelegate CompiledInUObjectsRegisteredDelegate;

	// Around each garbage collection.
	static FSimpleMulticastDelegate& GetPreGarbageCollectDelegate();
	static FSimpleMulticastDelegate& GetPostGarbageCollect();
};
