/*
 * Creates, finds and registers objects on top of the global object array. Construction checks the
 * request, settles outer and name, runs the class constructor and then fills in template or config
 * values. Lookups clean the text, choose a search by outer and path form, and filter the result by
 * class and reachability; loading is such a lookup with a warning on a miss. Types register
 * themselves as function pointers, which ProcessNewlyLoadedUObjects later calls in batches.
 */
#include "UObject/UObjectGlobals.h"

#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UnrealType.h"
#include "UObjectArray.h"

#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

FCoreUObjectDelegates::FOnObjectPropertyChanged FCoreUObjectDelegates::OnObjectPropertyChanged;
FSimpleMulticastDelegate FCoreUObjectDelegates::CompiledInUObjectsRegisteredDelegate;

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPreGarbageCollectDelegate()
{
	// Built on first use, so code that binds during static initialization finds it ready.
	static FSimpleMulticastDelegate Delegate;
	return Delegate;
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPostGarbageCollect()
{
	static FSimpleMulticastDelegate Delegate;
	return Delegate;
}

// Construction ----------------------------------------------------------------------------------

namespace
{
	// Numbers run per class and are shared by all outers: the first unnamed objects of class Foo
	// become Foo_0 and Foo_1. The lookup skips numbers already taken in this outer by an
	// explicitly given name.
	FName MakeUniqueObjectName(UObject* Outer, UClass* Class)
	{
		static std::unordered_map<const UClass*, int32> NextNumbers;
		int32& Next = NextNumbers[Class];
		const FString BaseName = Class->GetName();
		for (;;)
		{
			const FName Candidate(*FString::Printf(TEXT("%s_%d"), *BaseName, Next++));
			if (!FUObjectArray::Get().FindInOuter(Outer, Candidate))
			{
				return Candidate;
			}
		}
	}

	// New objects of a config class start with the config values its default object holds.
	void CopyConfigPropertiesFrom(UObject* Object, const UObject* Source)
	{
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Config))
			{
				It->CopyCompleteValue_InContainer(Object, Source);
			}
		}
	}

	void CopyAllPropertiesFrom(UObject* Object, const UObject* Source)
	{
		// The fields walked are those of Source's class, so Object must be of that class or derive
		// from it for the offsets to fit.
		for (TFieldIterator<FProperty> It(Source->GetClass()); It; ++It)
		{
			It->CopyCompleteValue_InContainer(Object, Source);
		}
	}
}

// The order matters: PostInitProperties comes last so that it sees the template or config values,
// not just what the constructor set. Broken preconditions stop in a checkf; they are not reported
// by a null return.
UObject* StaticConstructObject_Internal(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, UObject* Template)
{
	checkf(Class != nullptr, TEXT("StaticConstructObject: no class given for object %s"), *Name.ToString());
	const bool bIsDefaultObject = (Flags & RF_ClassDefaultObject) != 0;
	checkf(Class->CanConstruct(), TEXT("Class %s has no constructor the object system can call"), *Class->GetName());
	checkf(bIsDefaultObject || !Class->HasAnyClassFlags(CLASS_Abstract), TEXT("Cannot make an object of abstract class %s"), *Class->GetName());

	// Only packages may stand without an outer. Path lookup starts at objects with no outer, so
	// anything else is placed in the transient package.
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		Outer = GetTransientPackage();
	}
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}
	else
	{
		// A second object under the same outer and name would make FindInOuter ambiguous.
		UObject* Existing = FUObjectArray::Get().FindInOuter(Outer, Name);
		checkf(Existing == nullptr, TEXT("An object named %s already exists in %s"), *Name.ToString(), Outer ? *Outer->GetPathName() : TEXT("no outer"));
	}

	FObjectInitializer Initializer(nullptr, Class, Outer, Name, Flags);
	// The initializer is on the stack just while the constructor runs; Push and Pop must stay
	// paired around that call.
	ObjectInitializerStack::Push(Initializer);
	UObject* Object = Class->ClassConstructor(Initializer);
	ObjectInitializerStack::Pop();
	checkf(Object != nullptr && Initializer.GetObj() == Object, TEXT("The constructor of class %s did not make object %s"), *Class->GetName(), *Name.ToString());

	// A template takes precedence over the class defaults: all its properties are copied, config
	// ones included.
	if (Template)
	{
		CopyAllPropertiesFrom(Object, Template);
	}
	else if (!bIsDefaultObject && Class->HasAnyClassFlags(CLASS_Config))
	{
		if (UObject* DefaultObject = Class->GetDefaultObject())
		{
			CopyConfigPropertiesFrom(Object, DefaultObject);
		}
	}
	// The default object reads the config itself; later objects of the class copy those values
	// from it.
	if (bIsDefaultObject && Class->HasAnyClassFlags(CLASS_Config))
	{
		Object->LoadConfig();
	}
	Object->PostInitProperties();
	return Object;
}

// Finding and loading ---------------------------------------------------------------------------

namespace
{
	bool IsOfClass(const UObject* Object, const UClass* Class, bool bExactClass)
	{
		return !Class || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class));
	}

	// "/Script/Pkg.Name:Sub" -> the object, walking from the package down.
	UObject* ResolvePath(const FString& Path)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		UObject* Current = nullptr;
		int32 Start = 0;
		bool bFirst = true;
		// The loop runs one step past the last character so that the end of the text closes the
		// final segment. "/Script/Pkg.Name:Sub" is looked up as "/Script/Pkg" without an outer,
		// then "Name" in it, then "Sub" in that.
		for (int32 Index = 0; Index <= Path.Len(); ++Index)
		{
			const bool bEnd = Index == Path.Len();
			if (bEnd || Path[Index] == TCHAR('.') || Path[Index] == TCHAR(':'))
			{
				const FString Segment = Path.Mid(Start, Index - Start);
				// Empty segments, as in "/A..B" or after a trailing dot, make the whole path
				// invalid.
				if (Segment.IsEmpty())
				{
					return nullptr;
				}
				Current = Array.FindInOuter(bFirst ? nullptr : Current, FName(*Segment, FNAME_Find));
				if (!Current)
				{
					return nullptr;
				}
				bFirst = false;
				Start = Index + 1;
			}
		}
		return Current;
	}

	// Class'/Script/Pkg.Name' -> /Script/Pkg.Name; trims spaces and quotes.
	FString CleanObjectPath(const TCHAR* Name)
	{
		FString Path = FString(Name ? Name : TEXT("")).TrimStartAndEnd();
		const int32 Quote = Path.Find(TEXT("'"), ESearchCase::CaseSensitive);
		if (Quote != INDEX_NONE && Path.EndsWith(TEXT("'"), ESearchCase::CaseSensitive) && Path.Len() > Quote + 1)
		{
			Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
		}
		// This runs after the typed form is opened, so Class'"/A.B"' also ends up as /A.B.
		if (Path.Len() >= 2 && Path[0] == TCHAR('"') && Path[Path.Len() - 1] == TCHAR('"'))
		{
			Path = Path.Mid(1, Path.Len() - 2);
		}
		return Path;
	}
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
	UObject* Found = FUObjectArray::Get().FindInOuter(InOuter, InName);
	return Found && !Found->IsUnreachable() && IsOfClass(Found, Class, bExactClass) ? Found : nullptr;
}

// There are three searches: directly inside a given outer, by walking a full path, or by bare name
// across all packages. A bare name with neither an outer nor ANY_PACKAGE finds nothing.
UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	const FString Path = CleanObjectPath(Name);
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		return nullptr;
	}
	UObject* Found = nullptr;
	const bool bAnyPackage = InOuter == ANY_PACKAGE;
	if (InOuter && !bAnyPackage)
	{
		// With a real outer the whole text is one name; dots in it are not walked.
		Found = StaticFindObjectFast(nullptr, InOuter, FName(*Path, FNAME_Find));
	}
	else if (Path.Contains(TEXT("."), ESearchCase::CaseSensitive) || Path.StartsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		Found = ResolvePath(Path);
	}
	else if (bAnyPackage)
	{
		std::vector<UObject*> Candidates;
		FUObjectArray::Get().FindByName(FName(*Path, FNAME_Find), Candidates);
		// Several objects may share the name; the first suitable one in slot order wins. Slots are
		// reused, so that need not be the oldest.
		for (UObject* Candidate : Candidates)
		{
			if (IsOfClass(Candidate, Class, bExactClass) && !Candidate->IsUnreachable())
			{
				return Candidate;
			}
		}
	}
	return Found && !Found->IsUnreachable() && IsOfClass(Found, Class, bExactClass) ? Found : nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, void* Sandbox, bool bAllowObjectReconciliation)
{
	UObject* Found = StaticFindObject(Class, InOuter, Name);
	if (!Found && !(LoadFlags & (LOAD_Quiet | LOAD_NoWarn)))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), Class ? *Class->GetName() : TEXT("Object"), Name ? Name : TEXT(""));
	}
	return Found;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, void* Sandbox)
{
	checkf(BaseClass != nullptr, TEXT("StaticLoadClass of '%s' without a base class"), Name ? Name : TEXT(""));
	// The cast holds because the lookup was restricted to UClass objects.
	UClass* Class = static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
	if (Class && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("LoadClass: '%s' is not a child class of '%s'"), *Class->GetPathName(), *BaseClass->GetPathName());
		return nullptr;
	}
	return Class;
}

int32 GetNumUObjects()
{
	return FUObjectArray::Get().NumLive();
}

// Deferred registration -------------------------------------------------------------------------

namespace
{
	struct FPendingRegistrations
	{
		std::vector<UClass* (*)()> Classes;
		std::vector<UScriptStruct* (*)()> Structs;
		std::vector<UEnum* (*)()> Enums;
	};

	FPendingRegistrations& GetPending()
	{
		// A local static exists from the first call on, even when that call comes from a static
		// initializer in another source file.
		static FPendingRegistrations* Pending = new FPendingRegistrations();
		return *Pending;
	}
}

void UObjectCompiledInDefer(UClass* (*InStaticClass)())
{
	// Only the pointer is stored; the class is built when ProcessNewlyLoadedUObjects calls it.
	GetPending().Classes.push_back(InStaticClass);
}

void UObjectCompiledInDeferStruct(UScriptStruct* (*InStaticStruct)())
{
	GetPending().Structs.push_back(InStaticStruct);
}

void UObjectCompiledInDeferEnum(UEnum* (*InStaticEnum)())
{
	GetPending().Enums.push_back(InStaticEnum);
}

bool HasPendingCompiledInObjects()
{
	const FPendingRegistrations& Pending = GetPending();
	return !Pending.Classes.empty() || !Pending.Structs.empty() || !Pending.Enums.empty();
}

void ProcessNewlyLoadedUObjects()
{
	bool bAnyClasses = false;
	// Constructing types may load nothing more, but a default object's constructor could register
	// further types; loop until none are left.
	while (HasPendingCompiledInObjects())
	{
		FPendingRegistrations Batch;
		// Taking the lists away first lets functions in this batch register more types without
		// disturbing the loops below; the next round picks those up.
		std::swap(Batch, GetPending());
		for (UEnum* (*StaticEnumFunction)() : Batch.Enums)
		{
			StaticEnumFunction();
		}
		for (UScriptStruct* (*StaticStructFunction)() : Batch.Structs)
		{
			StaticStructFunction();
		}
		std::vector<UClass*> Classes;
		for (UClass* (*StaticClassFunction)() : Batch.Classes)
		{
			Classes.push_back(StaticClassFunction());
		}
		// Default objects run class constructors, so they wait until every enum, structure and
		// class of the batch has been built.
		for (UClass* Class : Classes)
		{
			Class->GetDefaultObject(true);
		}
		bAnyClasses = bAnyClasses || !Classes.empty();
	}
	// Sent once after all rounds, so listeners see the complete set; enums or structures alone do
	// not trigger it.
	if (bAnyClasses)
	{
		FCoreUObjectDelegates::CompiledInUObjectsRegisteredDelegate.Broadcast();
	}
}

namespace
{
	// Every library the module manager loads gets its types constructed before its module starts.
	struct FProcessNewlyLoadedObjectsBinding
	{
		FProcessNewlyLoadedObjectsBinding()
		{
			FModuleManager::Get().OnProcessLoadedObjectsCallback().AddLambda([](FName ModuleName, bool bCanProcessNewlyLoadedObjects)
			{
				if (bCanProcessNewlyLoadedObjects)
				{
					ProcessNewlyLoadedUObjects();
				}
			});
		}
	};
	FProcessNewlyLoadedObjectsBinding GProcessNewlyLoadedObjectsBinding;
}
