/*
 * Gives objects their identity at construction and withdraws it at destruction. Class, outer, name
 * and flags travel in an FObjectInitializer, which reaches the UObject constructor as an argument
 * or through a per-thread stack; RegisterWith copies them and enters the object in the global
 * array. The rooted, pending kill and unreachable states live in the array's item, not in the
 * object. Paths, type tests and template tests are answered by walking the outer and class chains.
 */
#include "UObject/Object.h"

#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObjectArray.h"

#include <vector>

DEFINE_CLASS(UObject, "CoreUObject")
{
	Class.Meta("ToolTip", "The base class of all objects.");
}

DEFINE_CLASS(UPackage, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UPackage).Flags(CLASS_Transient);
}

namespace
{
	// The initializers of the constructions under way on this thread, innermost last.
	thread_local std::vector<FObjectInitializer*> GInitializerStack;
}

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags)
{
}

UObject* FObjectInitializer::GetArchetype() const
{
	UClass* SuperClass = Class ? Class->GetSuperClass() : nullptr;
	// Passing false keeps this query from creating a default object in the middle of a
	// construction; the result is null if the super class has none yet.
	return SuperClass ? SuperClass->GetDefaultObject(false) : nullptr;
}

FObjectInitializer& FObjectInitializer::Get()
{
	checkf(!GInitializerStack.empty(), TEXT("No object is being constructed: objects are made with NewObject"));
	return *GInitializerStack.back();
}

namespace ObjectInitializerStack
{
	// The stack keeps the address, so the initializer must outlive its Pop, and nested
	// constructions must pop in reverse order.
	void Push(FObjectInitializer& Initializer) { GInitializerStack.push_back(&Initializer); }
	void Pop() { GInitializerStack.pop_back(); }
}

UObject::UObject()
{
	RegisterWith(FObjectInitializer::Get());
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
	RegisterWith(ObjectInitializer);
}

UObject::UObject(FVTableHelper& Helper)
{
}

void UObject::RegisterWith(const FObjectInitializer& ObjectInitializer)
{
	// Constructors pass the initializer on as const, yet Obj must be written to it: that records
	// its one permitted use.
	FObjectInitializer& Initializer = const_cast<FObjectInitializer&>(ObjectInitializer);
	checkf(Initializer.Obj == nullptr, TEXT("The initializer of %s was used for a second object: objects are made with NewObject"), *Initializer.Name.ToString());
	Initializer.Obj = this;
	ClassPrivate = Initializer.Class;
	OuterPrivate = Initializer.Outer;
	NamePrivate = Initializer.Name;
	// RF_MarkAsRootSet is a request, not a lasting flag. It is carried out by AddToRoot below,
	// which needs the array item that Allocate provides.
	ObjectFlags = Initializer.Flags & ~RF_MarkAsRootSet;
	FUObjectArray::Get().Allocate(this);
	if (Initializer.Flags & RF_MarkAsRootSet)
	{
		AddToRoot();
	}
	// Known at once, so that a constructor asking for its own class's default object finds it.
	if ((Initializer.Flags & RF_ClassDefaultObject) && ClassPrivate)
	{
		ClassPrivate->ClassDefaultObject = this;
	}
}

UObject::~UObject()
{
	if (InternalIndex != INDEX_NONE)
	{
		// The class may point at a different default object by now, so the pointer is cleared only
		// if it is this one.
		if (HasAnyFlags(RF_ClassDefaultObject) && ClassPrivate && ClassPrivate->ClassDefaultObject == this)
		{
			ClassPrivate->ClassDefaultObject = nullptr;
		}
		FUObjectArray::Get().Free(this);
	}
}

UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->OuterPrivate)
	{
		Top = Top->OuterPrivate;
	}
	// The cast is unchecked and relies on the outer chain ending in a package; a package returns
	// itself.
	return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

// Builds the path from the outermost object inwards. Baz in Bar in Foo in package /Game/P gives
// /Game/P.Foo:Bar.Baz, as only Bar has an outer that sits directly in a package. With Foo as
// StopOuter the result is Bar.Baz.
FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString();
	}
	FString Result;
	if (OuterPrivate && OuterPrivate != StopOuter)
	{
		Result = OuterPrivate->GetPathName(StopOuter);
		// A subobject of an object directly inside a package is joined with ':'.
		const bool bOuterIsPackage = OuterPrivate->GetClass() == UPackage::StaticClass();
		const UObject* OuterOuter = OuterPrivate->OuterPrivate;
		const bool bSubobject = !bOuterIsPackage && OuterOuter && OuterOuter->GetClass() == UPackage::StaticClass();
		Result += bSubobject ? TEXT(":") : TEXT(".");
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName() const
{
	return (ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

// An object is not in itself: the walk starts at its outer. IsTemplate starts at the object, so
// there its own flags count too.
bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (const UObject* Outer = OuterPrivate; Outer; Outer = Outer->OuterPrivate)
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObject* Object = this; Object; Object = Object->OuterPrivate)
	{
		if (Object->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

UObject* UObject::GetArchetype() const
{
	// A default object takes its defaults from the super class's default object, other objects
	// from that of their own class.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		UClass* SuperClass = ClassPrivate ? ClassPrivate->GetSuperClass() : nullptr;
		return SuperClass ? SuperClass->GetDefaultObject() : nullptr;
	}
	return ClassPrivate ? ClassPrivate->GetDefaultObject() : nullptr;
}

void UObject::AddToRoot()
{
	if (FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this))
	{
		Item->bRooted = true;
	}
}

void UObject::RemoveFromRoot()
{
	if (FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this))
	{
		Item->bRooted = false;
	}
}

bool UObject::IsRooted() const
{
	const FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this);
	return Item && Item->bRooted;
}

void UObject::MarkPendingKill()
{
	// Rooting asks for the object to be kept, so RemoveFromRoot has to come first.
	checkf(!IsRooted(), TEXT("Rooted object %s cannot be marked pending kill"), *GetPathName());
	if (FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this))
	{
		Item->bPendingKill = true;
	}
}

bool UObject::IsPendingKill() const
{
	const FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this);
	return Item && Item->bPendingKill;
}

bool UObject::IsUnreachable() const
{
	const FUObjectArray::FItem* Item = FUObjectArray::Get().GetItem(this);
	return Item && Item->bUnreachable;
}

bool UObject::IsValidLowLevel() const
{
	// The array is asked before any member is read, as the pointer may be stale; the order of the
	// two tests matters.
	return FUObjectArray::Get().IsLive(this) && ClassPrivate != nullptr;
}

void UObject::PostInitProperties()
{
}

// Overrides must call this base version: the collector checks for RF_BeginDestroyed afterwards,
// and likewise for RF_FinishDestroyed after FinishDestroy.
void UObject::BeginDestroy()
{
	SetFlags(RF_BeginDestroyed);
}

void UObject::FinishDestroy()
{
	SetFlags(RF_FinishDestroyed);
}

#if WITH_EDITOR
void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(this, PropertyChangedEvent);
}
#endif

// False for an object that is still in memory but marked pending kill or found unreachable by the
// collector, not just for null.
bool IsValid(const UObject* Test)
{
	return Test && !Test->IsPendingKill() && !Test->IsUnreachable();
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	const FName Name(PackageName);
	if (UObject* Existing = FUObjectArray::Get().FindInOuter(nullptr, Name))
	{
		return static_cast<UPackage*>(Existing);
	}
	// Asking for the package class can make the package (the first package is CoreUObject's own,
	// and its class lives in it), so look again before making one.
	UClass* PackageClass = UPackage::StaticClass();
	if (UObject* Existing = FUObjectArray::Get().FindInOuter(nullptr, Name))
	{
		return static_cast<UPackage*>(Existing);
	}
	FObjectInitializer Initializer(nullptr, PackageClass, nullptr, Name, RF_Public | RF_Standalone | RF_MarkAsRootSet);
	// UPackage is made with its default constructor, which finds the initializer through the
	// stack.
	ObjectInitializerStack::Push(Initializer);
	UObject* Package = new UPackage();
	ObjectInitializerStack::Pop();
	return static_cast<UPackage*>(Package);
}

UPackage* GetTransientPackage()
{
	// Looked up once and then kept for the whole run; CreatePackage roots the packages it makes,
	// so the collector leaves them in place.
	static UPackage* TransientPackage = CreatePackage(TEXT("/Engine/Transient"));
	return TransientPackage;
}
