/*
 * Implements the objects that describe C++ types at run time: structures with their properties,
 * classes with their default objects, enumerations with their entries, and the metadata on them.
 * The functions at the end build these objects. A class takes two calls, AllocateClass and later
 * FinishClass, which links it to its super class and puts it in its package; structures and
 * enumerations are placed in one call. Placing an object first renames an older one of the same
 * name out of the way.
 */
#include "UObject/Class.h"

#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObjectArray.h"

DEFINE_CLASS(UField, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UField).Flags(CLASS_Abstract);
}

DEFINE_CLASS(UStruct, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UStruct);
}

DEFINE_CLASS(UScriptStruct, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UScriptStruct);
}

DEFINE_CLASS(UClass, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UClass);
}

DEFINE_CLASS(UEnum, "CoreUObject")
{
	Class.CastFlags(CASTCLASS_UEnum);
}

// Metadata --------------------------------------------------------------------------------------

const FString& FFieldMetaData::Get(const FName& Key) const
{
	// Handed out by reference for a missing key, so it has to outlive the call.
	static const FString Empty;
	const FString* Value = Find(Key);
	return Value ? *Value : Empty;
}

const FString* FFieldMetaData::Find(const FName& Key) const
{
	for (const auto& Entry : Entries)
	{
		if (Entry.first == Key)
		{
			return &Entry.second;
		}
	}
	return nullptr;
}

// Overwrites the value of a key already present, which keeps keys unique; Remove relies on that
// and stops at its first match.
void FFieldMetaData::Set(const FName& Key, const FString& Value)
{
	for (auto& Entry : Entries)
	{
		if (Entry.first == Key)
		{
			Entry.second = Value;
			return;
		}
	}
	Entries.emplace_back(Key, Value);
}

void FFieldMetaData::Remove(const FName& Key)
{
	for (auto It = Entries.begin(); It != Entries.end(); ++It)
	{
		if (It->first == Key)
		{
			Entries.erase(It);
			return;
		}
	}
}

// UField / UStruct ------------------------------------------------------------------------------

FString UField::GetDisplayNameString() const
{
	const FString* DisplayName = MetaData.Find(TEXT("DisplayName"));
	return DisplayName ? *DisplayName : GetName();
}

// A structure owns the properties given to AddProperty; inherited ones belong to the super
// structure that declared them.
UStruct::~UStruct()
{
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

// A structure counts as a child of itself. A null SomeBase gives false, as the walk ends before
// comparing a null pointer.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		for (FProperty* Property : Struct->OwnProperties)
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

void UStruct::AddProperty(FProperty* Property)
{
	// The lookup also walks the super structures, so a name used by a super already linked is
	// refused as well.
	checkf(FindPropertyByName(Property->GetFName()) == nullptr, TEXT("%s declares property %s twice"), *GetName(), *Property->GetName());
	OwnProperties.push_back(Property);
}

// UScriptStruct ---------------------------------------------------------------------------------

void UScriptStruct::SetCppStructOps(const FCppStructOps& InOps)
{
	CppStructOps = InOps;
	SetStructureSize(InOps.Size, InOps.Alignment);
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	// The C++ type's own comparison takes precedence; without one, the structures are equal when
	// no reflected property differs.
	if (CppStructOps.Identical)
	{
		return CppStructOps.Identical(A, B);
	}
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!It->Identical_InContainer(A, B, PortFlags))
		{
			return false;
		}
	}
	return true;
}

// UClass ----------------------------------------------------------------------------------------

FName UClass::GetDefaultObjectName() const
{
	return FName(*(FString(TEXT("Default__")) + GetName()));
}

// Returns null when there is no default object yet and either bCreateIfNeeded is false or the
// class has no constructor function.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor)
	{
		// A default object is made after those of its super classes, as it may read them.
		if (UClass* SuperClass = GetSuperClass())
		{
			SuperClass->GetDefaultObject(true);
		}
		// Making the super class's default object can run code that asks for this one, so it may
		// exist by now.
		if (!ClassDefaultObject)
		{
			// The result needs no storing here: UObject::RegisterWith sets ClassDefaultObject
			// while the object is being constructed, because of RF_ClassDefaultObject.
			StaticConstructObject_Internal(this, GetOuter(), GetDefaultObjectName(), RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
		}
	}
	return ClassDefaultObject;
}

// UEnum -----------------------------------------------------------------------------------------

FString UEnum::MakeFullName(const FString& ShortName) const
{
	// In an enumeration EColor the entry Red is stored as EColor::Red, or as plain Red in the
	// Regular form.
	return CppForm == ECppForm::Regular ? ShortName : CppTypeName + TEXT("::") + ShortName;
}

// Has to run before the first AddEnum, which builds the stored names from these two fields.
void UEnum::SetEnums(const FString& InCppType, ECppForm InCppForm)
{
	CppTypeName = InCppType;
	CppForm = InCppForm;
}

int32 UEnum::AddEnum(const FString& ShortName, int64 Value)
{
	FEntry Entry;
	Entry.Name = FName(*MakeFullName(ShortName));
	Entry.Value = Value;
	Names.push_back(std::move(Entry));
	return static_cast<int32>(Names.size()) - 1;
}

// Adds a closing entry one above the largest value, once the real entries are in: values 0, 1 and
// 4 give it 5, and an empty enumeration gives it 0. An enumeration that already has an entry
// called MAX, or its own name with _MAX, is left alone.
void UEnum::FinishEnums()
{
	const FString MaxName = CppTypeName + TEXT("_MAX");
	if (GetIndexByNameString(MaxName) == INDEX_NONE && GetIndexByNameString(TEXT("MAX")) == INDEX_NONE)
	{
		AddEnum(MaxName, Names.empty() ? 0 : GetMaxEnumValue() + 1);
	}
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Index >= 0 && Index < NumEnums() ? Names[Index].Name : FName();
}

// An index out of range gives INDEX_NONE, which an entry may also hold as its value; callers that
// must tell the two apart check the index first.
int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Index >= 0 && Index < NumEnums() ? Names[Index].Value : static_cast<int64>(INDEX_NONE);
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (Index < 0 || Index >= NumEnums())
	{
		return FString();
	}
	FString Full = Names[Index].Name.ToString();
	if (CppForm != ECppForm::Regular)
	{
		// Searching from the end finds the separator before the short name, so EColor::Red gives
		// Red; the 2 skips both colons.
		const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		if (Separator != INDEX_NONE)
		{
			return Full.RightChop(Separator + 2);
		}
	}
	return Full;
}

// When several entries share a value, the earliest added wins, and the lookups by value built on
// this follow it.
int32 UEnum::GetIndexByValue(int64 Value) const
{
	for (int32 Index = 0; Index < NumEnums(); ++Index)
	{
		if (Names[Index].Value == Value)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	// An unknown value passes INDEX_NONE on, which GetNameByIndex turns into an empty FName.
	return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	return GetNameStringByIndex(GetIndexByValue(Value));
}

int32 UEnum::GetIndexByName(const FName& Name) const
{
	return GetIndexByNameString(Name.ToString());
}

// Accepts the full or the short name in either case: EColor::Red and red find the same entry.
// Strings are built for the entries tried, so the cost grows with their number.
int32 UEnum::GetIndexByNameString(const FString& Name) const
{
	for (int32 Index = 0; Index < NumEnums(); ++Index)
	{
		if (Names[Index].Name.ToString().Equals(Name, ESearchCase::IgnoreCase) || GetNameStringByIndex(Index).Equals(Name, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetValueByName(const FName& Name) const
{
	return GetValueByIndex(GetIndexByName(Name));
}

int64 UEnum::GetValueByNameString(const FString& Name) const
{
	const int32 Index = GetIndexByNameString(Name);
	return Index == INDEX_NONE ? static_cast<int64>(INDEX_NONE) : Names[Index].Value;
}

int64 UEnum::GetMaxEnumValue() const
{
	// Starting from 0 means that an enumeration with negative values alone reports 0, and
	// FinishEnums then adds 1.
	int64 Max = 0;
	for (const FEntry& Entry : Names)
	{
		Max = Entry.Value > Max ? Entry.Value : Max;
	}
	return Max;
}

FString UEnum::GetDisplayNameStringByIndex(int32 Index) const
{
	const FString& DisplayName = GetMetaData(TEXT("DisplayName"), Index);
	return DisplayName.IsEmpty() ? GetNameStringByIndex(Index) : DisplayName;
}

// INDEX_NONE addresses the enumeration itself, other indices its entries. An index out of range
// reads as empty here, while SetMetaData stops on it.
const FString& UEnum::GetMetaData(const FName& Key, int32 Index) const
{
	if (Index == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	static const FString Empty;
	return Index >= 0 && Index < NumEnums() ? Names[Index].MetaData.Get(Key) : Empty;
}

bool UEnum::HasMetaData(const FName& Key, int32 Index) const
{
	if (Index == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	return Index >= 0 && Index < NumEnums() && Names[Index].MetaData.Has(Key);
}

void UEnum::SetMetaData(const FName& Key, const FString& Value, int32 Index)
{
	if (Index == INDEX_NONE)
	{
		UField::SetMetaData(Key, Value);
		return;
	}
	checkf(Index >= 0 && Index < NumEnums(), TEXT("Enum %s has no entry %d"), *GetName(), Index);
	Names[Index].MetaData.Set(Key, Value);
}

// Making reflection objects ---------------------------------------------------------------------

namespace
{
	// Makes a reflection object of the given C++ type without class or outer yet: those come from
	// the caller once its static slot holds the object (see GetStaticClass).
	template <typename T> T* AllocateReflectionObject(FName Name)
	{
		FObjectInitializer Initializer(nullptr, nullptr, nullptr, Name, RF_Public | RF_Standalone | RF_MarkAsNative | RF_MarkAsRootSet);
		// The default constructor of UObject takes its name and flags from the top of this stack,
		// so the initializer must be there before the new and gone right after it.
		ObjectInitializerStack::Push(Initializer);
		T* Object = new T();
		ObjectInitializerStack::Pop();
		return Object;
	}

	// Renames the object of that name in the package, if any, to a free "HOTRELOADED_" name.
	void RetireName(UPackage* Package, FName Name)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		if (UObject* Existing = Array.FindInOuter(Package, Name))
		{
			// Numbers are tried from 0 upwards: if HOTRELOADED_Foo_0 is still present from an
			// earlier reload, the next Foo becomes HOTRELOADED_Foo_1.
			for (int32 Number = 0;; ++Number)
			{
				const FName Retired(*FString::Printf(TEXT("HOTRELOADED_%s_%d"), *Name.ToString(), Number));
				if (!Array.FindInOuter(Package, Retired))
				{
					Array.Rename(Existing, Retired);
					return;
				}
			}
		}
	}

	// A library loaded again (a hot reload) declares its types again: the old ones step aside, and
	// an old class takes its default object with it, so the new class can make its own.
	void RetireExisting(UPackage* Package, FName Name)
	{
		if (FUObjectArray::Get().FindInOuter(Package, Name) == nullptr)
		{
			return;
		}
		RetireName(Package, Name);
		RetireName(Package, FName(*(FString(TEXT("Default__")) + Name.ToString())));
	}

	// The name without the C++ prefix letter (U, A, F).
	FString WithoutPrefix(const TCHAR* CppName)
	{
		// Drops the first character whatever it is, so the name passed must carry a prefix;
		// AllocateEnum keeps its name whole and does not come through here.
		return FString(CppName).RightChop(1);
	}

	void PlaceInPackage(UObject* Object, UClass* Class, const TCHAR* PackageName)
	{
		UPackage* Package = CreatePackage(PackageName);
		// The old holder of the name must be renamed before SetIdentity gives that name to the new
		// object. The new one is not found by this search, as it has no outer yet.
		RetireExisting(Package, Object->GetFName());
		FUObjectArray::Get().SetIdentity(Object, Class, Package, Object->GetFName());
	}
}

namespace ReflectionInternals
{
	UClass* AllocateClass(const TCHAR* PackageName, const TCHAR* CppName)
	{
		UClass* Class = AllocateReflectionObject<UClass>(FName(*WithoutPrefix(CppName)));
		// A plain assignment, so flags from the class's own definition have to be set after this
		// call and before FinishClass.
		Class->ClassFlags = CLASS_Native;
		return Class;
	}

	void FinishClass(UClass* Class, UClass* SuperClass, const TCHAR* PackageName)
	{
		Class->SetSuperStruct(SuperClass);
		if (SuperClass)
		{
			// Class flags pass down only where CLASS_Inherit allows it, but cast flags pass down
			// whole, so a test for a base type's cast flag also holds for derived classes.
			Class->ClassFlags |= SuperClass->ClassFlags & CLASS_Inherit;
			Class->ClassCastFlags = Class->ClassCastFlags | SuperClass->ClassCastFlags;
			if (Class->ClassConfigName.IsNone())
			{
				Class->ClassConfigName = SuperClass->ClassConfigName;
			}
		}
		// The config name is the class's own, else the super class's, and Engine only when both
		// are missing.
		if (Class->HasAnyClassFlags(CLASS_Config) && Class->ClassConfigName.IsNone())
		{
			Class->ClassConfigName = FName(TEXT("Engine"));
		}
		Class->ClassFlags |= CLASS_Constructed;
		PlaceInPackage(Class, UClass::StaticClass(), PackageName);
	}

	UScriptStruct* AllocateStruct(const TCHAR* PackageName, const TCHAR* CppName, const FCppStructOps& Ops)
	{
		UScriptStruct* Struct = AllocateReflectionObject<UScriptStruct>(FName(*WithoutPrefix(CppName)));
		Struct->SetCppStructOps(Ops);
		PlaceInPackage(Struct, UScriptStruct::StaticClass(), PackageName);
		return Struct;
	}

	UEnum* AllocateEnum(const TCHAR* PackageName, const TCHAR* CppName, UEnum::ECppForm CppForm)
	{
		FString TypeName(CppName);
		// namespace EFoo { enum Type { ... }; } is the enumeration EFoo.
		if (TypeName.EndsWith(TEXT("::Type"), ESearchCase::CaseSensitive))
		{
			// Six is the length of ::Type, so EFoo::Type becomes EFoo; the form passed in is
			// overridden, and entries are then named EFoo::Bar.
			TypeName = TypeName.LeftChop(6);
			CppForm = UEnum::ECppForm::Namespaced;
		}
		UEnum* Enum = AllocateReflectionObject<UEnum>(FName(*TypeName));
		Enum->SetEnums(TypeName, CppForm);
		PlaceInPackage(Enum, UEnum::StaticClass(), PackageName);
		return Enum;
	}
}
