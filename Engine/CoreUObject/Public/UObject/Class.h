// Reflection objects: UField, UStruct (a type with properties), UScriptStruct (a reflected C++
// structure), UClass (a reflected UObject class, with its class default object) and UEnum.
// They are made by the DEFINE_CLASS / DEFINE_STRUCT / DEFINE_ENUM blocks (ObjectMacros.h).
#pragma once

#include "UObject/Object.h"
#include "UObject/FieldMetaData.h"

#include <memory>
#include <vector>

class FProperty;
class FOutputDevice;

class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS_BODY(UField, UObject)
public:
	UField() = default;

	const FString& GetMetaData(const FName& Key) const { return MetaData.Get(Key); }
	bool HasMetaData(const FName& Key) const { return MetaData.Has(Key); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Set(Key, Value); }
	void RemoveMetaData(const FName& Key) { MetaData.Remove(Key); }
	const FFieldMetaData& GetMetaDataMap() const { return MetaData; }
	// GetMetaData("DisplayName") or, when missing, the name itself.
	FString GetDisplayNameString() const;
	// The ToolTip metadata.
	FString GetToolTipString() const { return GetMetaData(TEXT("ToolTip")); }

protected:
	FFieldMetaData MetaData;
};

// A type with properties. Properties belong to the struct that declares them; iteration with
// TFieldIterator covers the super structs too.
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS_BODY(UStruct, UField)
public:
	UStruct() = default;
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* InSuperStruct) { SuperStruct = InSuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	// A property of this struct or one of its supers, or null.
	FProperty* FindPropertyByName(FName InName) const;
	// The properties this struct itself declares, in declaration order.
	const std::vector<FProperty*>& GetOwnProperties() const { return OwnProperties; }
	// Takes ownership.
	void AddProperty(FProperty* Property);

	// Size and alignment of an instance of the C++ type.
	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetStructureSize(int32 Size, int32 Alignment) { PropertiesSize = Size; MinAlignment = Alignment; }

private:
	UStruct* SuperStruct = nullptr;
	std::vector<FProperty*> OwnProperties;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
};

// What the object system can do with instances of a reflected C++ structure. Filled from the type
// by DEFINE_STRUCT.
struct COREUOBJECT_API FCppStructOps
{
	void (*Construct)(void* Dest) = nullptr;
	void (*Destruct)(void* Dest) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
	// Null when the structure has no operator==: then members are compared one by one.
	bool (*Identical)(const void* A, const void* B) = nullptr;
	// Null when the structure has no ImportTextItem / ExportTextItem of its own.
	bool (*ImportTextItem)(void* Data, const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) = nullptr;
	bool (*ExportTextItem)(const void* Data, FString& ValueStr, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) = nullptr;
	int32 Size = 0;
	int32 Alignment = 1;
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS_BODY(UScriptStruct, UStruct)
public:
	UScriptStruct() = default;

	const FCppStructOps& GetCppStructOps() const { return CppStructOps; }
	void SetCppStructOps(const FCppStructOps& InOps);

	// Instances in raw memory of GetStructureSize() bytes.
	void InitializeStruct(void* Dest) const { CppStructOps.Construct(Dest); }
	void DestroyStruct(void* Dest) const { CppStructOps.Destruct(Dest); }
	void CopyScriptStruct(void* Dest, const void* Src) const { CppStructOps.Copy(Dest, Src); }
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags = 0) const;
	// "StructName" for FKey is "Key"; this gives "FKey".
	FString GetStructCPPName() const { return TEXT("F") + GetName(); }

private:
	FCppStructOps CppStructOps;
};

// A reflected class of objects, with its class default object.
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS_BODY(UClass, UStruct)
public:
	using FClassConstructor = UObject* (*)(const FObjectInitializer&);
	using FAddReferencedObjects = void (*)(UObject*, FReferenceCollector&);

	UClass() = default;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }

	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool HasAnyCastFlag(EClassCastFlags FlagToCheck) const { return (ClassCastFlags & FlagToCheck) != 0; }

	// The config name ("Input" reads Config/DefaultInput.ini); NAME_None for a class without config.
	FName GetConfigName() const { return ClassConfigName; }

	// The class default object, made (with those of the super classes) when first needed.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T> T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject(true)); }
	FName GetDefaultObjectName() const;
	// Whether the class can make objects (it has a C++ constructor the registration could use).
	bool CanConstruct() const { return ClassConstructor != nullptr; }

	EClassFlags ClassFlags = CLASS_None;
	EClassCastFlags ClassCastFlags = CASTCLASS_None;
	FName ClassConfigName;
	UObject* ClassDefaultObject = nullptr;
	FClassConstructor ClassConstructor = nullptr;
	FAddReferencedObjects ClassAddReferencedObjects = nullptr;
};

// A reflected enumeration: entries with names, values and per-entry metadata.
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS_BODY(UEnum, UField)
public:
	// How the C++ enumeration is written, which decides the full names of its entries.
	enum class ECppForm : uint8
	{
		Regular,   // enum EFoo { A };            entry "A"
		Namespaced, // namespace EFoo { enum Type { A }; }  entry "EFoo::A"
		EnumClass, // enum class EFoo { A };      entry "EFoo::A"
	};

	UEnum() = default;

	ECppForm GetCppForm() const { return CppForm; }
	// The C++ type's name, "ECheckBoxState".
	const FString& CppType() const { return CppTypeName; }

	// Entries, including the trailing "<Enum>_MAX" entry the object system adds.
	int32 NumEnums() const { return static_cast<int32>(Names.size()); }
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	// The entry's name without the "EFoo::" part.
	FString GetNameStringByIndex(int32 Index) const;
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const;
	int32 GetIndexByValue(int64 Value) const;
	// Accepts full ("EFoo::A") and short ("A") names, ignoring case; INDEX_NONE when unknown.
	int32 GetIndexByName(const FName& Name) const;
	int32 GetIndexByNameString(const FString& Name) const;
	int64 GetValueByName(const FName& Name) const;
	// INDEX_NONE when unknown.
	int64 GetValueByNameString(const FString& Name) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	bool IsValidEnumName(const FName& Name) const { return GetIndexByName(Name) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	// DisplayName metadata of the entry, or its short name.
	FString GetDisplayNameStringByIndex(int32 Index) const;

	using UField::GetMetaData;
	using UField::HasMetaData;
	// Metadata of one entry; Index INDEX_NONE asks the enumeration itself.
	const FString& GetMetaData(const FName& Key, int32 Index) const;
	bool HasMetaData(const FName& Key, int32 Index) const;
	void SetMetaData(const FName& Key, const FString& Value, int32 Index);
	using UField::SetMetaData;

	// Used by DEFINE_ENUM.
	void SetEnums(const FString& InCppType, ECppForm InCppForm);
	int32 AddEnum(const FString& ShortName, int64 Value);
	// Adds "<Enum>_MAX" after the last entry unless the enumeration declares a MAX itself.
	void FinishEnums();

private:
	FString MakeFullName(const FString& ShortName) const;

	struct FEntry
	{
		FName Name;
		int64 Value = 0;
		FFieldMetaData MetaData;
	};
	std::vector<FEntry> Names;
	FString CppTypeName;
	ECppForm CppForm = ECppForm::Regular;
};

template <typename T> T* GetMutableDefault()
{
	return static_cast<T*>(T::StaticClass()->GetDefaultObject(true));
}
template <typename T> const T* GetDefault()
{
	return GetMutableDefault<T>();
}
// The default object of Class, seen as a T (Class must derive from T).
template <typename T> const T* GetDefault(UClass* Class)
{
	return static_cast<const T*>(Class->GetDefaultObject(true));
}
