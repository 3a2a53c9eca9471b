// UObject: the base of every object of the object system. An object has a name, an outer (the
// object it lives in; the outermost is a package), a class and flags. Objects are made with
// NewObject and freed by the garbage collector once nothing keeps them (see UObjectGlobals.h).
#pragma once

#include "CoreMinimal.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UPackage;
class UWorld;
class FProperty;
class FReferenceCollector;
struct FPropertyChangedEvent;

class COREUOBJECT_API UObject
{
public:
	using ThisClass = UObject;
	// UObject is the root: its Super is itself, which the registration reads as "no super class".
	using Super = UObject;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage();
	static EClassCastFlags StaticClassCastFlags();
	template <typename> friend struct TReflection;

	// The name, outer, class and flags come from the FObjectInitializer of the NewObject call
	// under way; objects cannot be made any other way.
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	explicit UObject(FVTableHelper& Helper);
	virtual ~UObject();

	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	// Identity.
	FString GetName() const { return NamePrivate.ToString(); }
	FName GetFName() const { return NamePrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	UClass* GetClass() const { return ClassPrivate; }
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	// "/Script/Engine.InputSettings"; objects below the first level are joined with ':'.
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	// "Class /Script/Engine.InputSettings"
	FString GetFullName() const;
	uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }
	int32 GetInternalIndex() const { return InternalIndex; }

	template <typename T> T* GetTypedOuter() const
	{
		for (UObject* Outer = OuterPrivate; Outer; Outer = Outer->OuterPrivate)
		{
			if (Outer->IsA(T::StaticClass()))
			{
				return static_cast<T*>(Outer);
			}
		}
		return nullptr;
	}

	bool IsA(const UClass* SomeBase) const;
	template <typename T> bool IsA() const { return IsA(T::StaticClass()); }
	bool IsIn(const UObject* SomeOuter) const;

	// Flags.
	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
	void ClearFlags(EObjectFlags FlagsToClear) { ObjectFlags &= ~FlagsToClear; }
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
	bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
	// A class default object or an archetype.
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;
	UObject* GetArchetype() const;

	// The root set: rooted objects (and what they reference) survive garbage collection.
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;

	// An object marked pending kill is treated as gone by weak pointers and IsValid.
	void MarkPendingKill();
	bool IsPendingKill() const;
	bool IsUnreachable() const;
	bool IsValidLowLevel() const;

	// Life cycle. Overrides call the base first.
	// After the constructor (and, for the default object of a config class, after LoadConfig).
	virtual void PostInitProperties();
	// Before the garbage collector frees the object; first of the two destruction steps.
	virtual void BeginDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	virtual void FinishDestroy();
	bool HasBegunDestroy() const { return HasAnyFlags(RF_BeginDestroyed); }

	// The world this object lives in, if any.
	virtual UWorld* GetWorld() const { return nullptr; }

#if WITH_EDITOR
	virtual void PreEditChange(FProperty* PropertyAboutToChange) {}
	// Called after an edit of a property; the base broadcasts FCoreUObjectDelegates::OnObjectPropertyChanged.
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
#endif

	// Objects that this one keeps alive beyond its reflected properties. Classes declare their own
	// static of this name; the garbage collector calls the most derived one.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector) {}

	// Configuration (implemented by the config system, Private/Misc).
	// Reads the object's config properties from its class's config file.
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0, FProperty* PropertyToLoad = nullptr);
	// Writes the config properties into the config cache (and its file).
	void SaveConfig(uint64 Flags = CPF_Config, const TCHAR* Filename = nullptr);
	// Writes the config properties into the class's default ini of the project.
	void UpdateDefaultConfigFile(const FString& SpecificFileLocation = FString());
	// The same, saying whether the file was written: false (logged with the file and the reason
	// when bWarnIfFail) leaves FPlatformMisc::GetLastError() telling why.
	bool TryUpdateDefaultConfigFile(const FString& SpecificFileLocation = FString(), bool bWarnIfFail = true);
	FString GetDefaultConfigFilename() const;

private:
	friend class FUObjectArray;
	friend class FObjectInitializer;
	friend struct FObjectRegistry;
	void RegisterWith(const FObjectInitializer& ObjectInitializer);

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};

// A pointer that is non-null and refers to an object not being destroyed.
COREUOBJECT_API bool IsValid(const UObject* Test);
