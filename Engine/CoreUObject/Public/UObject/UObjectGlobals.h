// Making, finding and loading objects, garbage collection and the deferred registration of the
// classes a library declares.
#pragma once

#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/Class.h"

class UClass;

// The parameters of the object under construction. A constructor taking one passes it to Super.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetOuter() const { return Outer; }
	FName GetName() const { return Name; }
	EObjectFlags GetFlags() const { return Flags; }
	// The default object of the class's super class, or null when making a class default object
	// of UObject.
	UObject* GetArchetype() const;

	// The initializer of the construction under way on this thread (objects are made one at a
	// time; a constructor that makes other objects nests).
	static FObjectInitializer& Get();

private:
	friend class UObject;
	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
};

// Makes an object of Class (which must be InClass or derive from it) in Outer (the transient
// package when null). An unset name becomes "<Class>_<N>", unique in the outer; a name in use in
// that outer is fatal. Runs the constructor, copies config properties from the class default
// object, loads config for a config class's default object, then calls PostInitProperties.
COREUOBJECT_API UObject* StaticConstructObject_Internal(UClass* Class, UObject* Outer, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr);

template <typename T> T* NewObject(UObject* Outer = nullptr)
{
	return static_cast<T*>(StaticConstructObject_Internal(T::StaticClass(), Outer));
}
template <typename T> T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	checkf(Class != nullptr, TEXT("NewObject of a null class"));
	checkf(Class->IsChildOf(T::StaticClass()), TEXT("NewObject: class %s does not derive from %s"), *Class->GetName(), *T::StaticClass()->GetName());
	return static_cast<T*>(StaticConstructObject_Internal(Class, Outer, Name, Flags, Template));
}
template <typename T> T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
	return static_cast<T*>(StaticConstructObject_Internal(T::StaticClass(), Outer, Name, Flags));
}

// Searching with this outer looks in every package. An object pointer of its own: converting a
// marker address such as this one from a derived class is undefined (the sanitizer reports it).
#define ANY_PACKAGE (reinterpret_cast<UObject*>(-1))

// Finds an object by name in Outer, or by path ("/Script/Engine.InputSettings") when Outer is null
// or ANY_PACKAGE (then a plain name matches in any outer). Null when none is of Class.
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false);

template <typename T> T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

enum ELoadFlags : uint32
{
	LOAD_None = 0,
	LOAD_Quiet = 1u << 13,
	LOAD_NoWarn = 1u << 3,
};

// Native objects only (nothing is loaded from disk): finds the object of the path, accepting
// "/Script/Pkg.Name" and "Class'/Script/Pkg.Name'". Logs a warning and returns null when none is
// found.
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr, bool bAllowObjectReconciliation = true);
// The class of the path when it is BaseClass or derives from it; else logs why and returns null.
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr);

template <typename T> T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}
template <typename T> UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

// Destroys every object that is not reachable: roots are rooted objects, objects with any of
// KeepFlags, class default objects, reflection objects and packages, and what FGCObjects and
// TStrongObjectPtrs hold; an object keeps its outer, its class and whatever its reflected object
// properties and AddReferencedObjects name. Unreachable objects get BeginDestroy, then
// FinishDestroy, then are freed; weak pointers to them resolve to null from the start.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();
// Number of live objects.
COREUOBJECT_API int32 GetNumUObjects();

// Constructs the classes, structures and enumerations registered since the last call (by the
// libraries loaded since), then their class default objects. Runs for every library the module
// manager loads, before the module starts.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();
// Whether types are registered but not yet processed.
COREUOBJECT_API bool HasPendingCompiledInObjects();

// Deferred registration, called by the DEFINE_ blocks at library load.
COREUOBJECT_API void UObjectCompiledInDefer(UClass* (*InStaticClass)());
COREUOBJECT_API void UObjectCompiledInDeferStruct(UScriptStruct* (*InStaticStruct)());
COREUOBJECT_API void UObjectCompiledInDeferEnum(UEnum* (*InStaticEnum)());
