// Properties: the reflected members of classes and structures, with their flags, metadata and
// text form. A property knows its value's offset in the containing object or structure;
// ContainerPtrToValuePtr finds the value, ImportText / ExportTextItem read and write it as text in
// the engine's formats:
//   bool       True / False (any case; also Yes/No, 1/0)
//   numbers    42, -7, 0x1F, 1.5, 2.5f
//   enums      a value name, short ("Checked") or full ("ECheckBoxState::Checked")
//   strings    Text, or "Quoted \"text\"" (inside structures and arrays always quoted)
//   names      Name or "Name"
//   structures (Field=Value,Field=Value), nested, fields in any order, missing ones keep theirs
//   arrays     (Value,Value,...)
//   objects    /Script/Pkg.Name, Class'/Script/Pkg.Name' or None
#pragma once

#include "UObject/Class.h"
#include "UObject/FieldMetaData.h"

#include <type_traits>

class FOutputDevice;
class FReferenceCollector;

// Base of the reflected members: name, owner and metadata.
class COREUOBJECT_API FField
{
public:
	FField(UStruct* InOwner, FName InName);
	virtual ~FField();
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// The struct or class that declares this field (the outer property for an array's element).
	UStruct* GetOwnerStruct() const { return Owner; }
	UClass* GetOwnerClass() const;
	// "/Script/Engine.InputSettings:DefaultViewportMouseCaptureMode"
	FString GetPathName() const;

	const FString& GetMetaData(const FName& Key) const { return MetaData.Get(Key); }
	bool HasMetaData(const FName& Key) const { return MetaData.Has(Key); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Set(Key, Value); }
	void RemoveMetaData(const FName& Key) { MetaData.Remove(Key); }
	const FFieldMetaData& GetMetaDataMap() const { return MetaData; }
	bool GetBoolMetaData(const FName& Key) const;
	int32 GetIntMetaData(const FName& Key) const;
	float GetFloatMetaData(const FName& Key) const;
	// The DisplayName metadata or the name spelled for people ("bShareKeyboardInput" gives
	// "Share Keyboard Input").
	FString GetDisplayNameString() const;
	FString GetToolTipString() const { return GetMetaData(TEXT("ToolTip")); }

private:
	UStruct* Owner;
	FName NamePrivate;
	FFieldMetaData MetaData;
};

// Constructs, destroys and copies values of one C++ type; every property has one.
struct FPropertyValueOps
{
	void (*Construct)(void* Dest);
	void (*Destruct)(void* Dest);
	void (*Copy)(void* Dest, const void* Src);
	int32 Size;
	int32 Alignment;
};

template <typename T> const FPropertyValueOps* GetPropertyValueOps()
{
	static const FPropertyValueOps Ops = {
		[](void* Dest) { new (Dest) T(); },
		[](void* Dest) { static_cast<T*>(Dest)->~T(); },
		[](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); },
		static_cast<int32>(sizeof(T)),
		static_cast<int32>(alignof(T)),
	};
	return &Ops;
}

class COREUOBJECT_API FProperty : public FField
{
public:
	FProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps);

	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	bool HasAnyPropertyFlags(EPropertyFlags FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
	void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }

	int32 GetOffset_ForInternal() const { return Offset; }
	int32 GetSize() const { return ValueOps->Size; }
	int32 GetElementSize() const { return ValueOps->Size; }
	int32 GetMinAlignment() const { return ValueOps->Alignment; }
	int32 ArrayDim = 1;

	// The value inside an object or structure instance.
	template <typename ValueType = void> ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset + ArrayIndex * GetElementSize());
	}
	template <typename ValueType = void> const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset + ArrayIndex * GetElementSize());
	}

	// The C++ type as declared ("bool", "FString", "TArray<FKey>", "UClass*", "TSubclassOf<UFoo>").
	virtual FString GetCPPType() const = 0;

	// Reads a value from Buffer into the value at Data. Returns the position after the value, or
	// null when the text is malformed (then Data is left as it was; the reason goes to ErrorText
	// when one is given).
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags = PPF_None, UObject* OwnerObject = nullptr, FOutputDevice* ErrorText = nullptr) const;
	// Appends the value at PropertyValue to ValueStr.
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const = 0;
	// The value inside Container (an object or structure instance) as text.
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Container, const void* DefaultContainer = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None) const;
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject = nullptr, int32 PortFlags = PPF_None, FOutputDevice* ErrorText = nullptr) const
	{
		return ImportText(Buffer, ContainerPtrToValuePtr<void>(Container), PortFlags, OwnerObject, ErrorText);
	}

	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, uint32 PortFlags = 0) const
	{
		return Identical(ContainerPtrToValuePtr<void>(A), ContainerPtrToValuePtr<void>(B), PortFlags);
	}
	// Value copies.
	void CopySingleValue(void* Dest, const void* Src) const { ValueOps->Copy(Dest, Src); }
	void CopyCompleteValue(void* Dest, const void* Src) const { ValueOps->Copy(Dest, Src); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
	}
	// Values in raw memory of GetSize() bytes, e.g. temporaries.
	void InitializeValue(void* Dest) const { ValueOps->Construct(Dest); }
	void DestroyValue(void* Dest) const { ValueOps->Destruct(Dest); }
	// Sets the value to that of a default-constructed one.
	void ClearValue(void* Data) const;

	// Reports the objects the value refers to (for the garbage collector).
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const {}
	// Whether values may refer to objects.
	virtual bool ContainsObjectReference() const { return false; }

protected:
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;
	// Reports a malformed value; always returns null so importers can 'return Fail(...)'.
	const TCHAR* ImportError(FOutputDevice* ErrorText, const TCHAR* Buffer, const TCHAR* Why) const;

	const FPropertyValueOps* ValueOps;

private:
	EPropertyFlags PropertyFlags;
	int32 Offset;
};

// Casts between property kinds; null when the property is not of that kind.
template <typename T> T* CastField(FField* Field) { return dynamic_cast<T*>(Field); }
template <typename T> const T* CastField(const FField* Field) { return dynamic_cast<const T*>(Field); }
template <typename T> T* CastFieldChecked(FField* Field)
{
	T* Result = dynamic_cast<T*>(Field);
	checkf(Result != nullptr, TEXT("Property %s is not of the asked kind"), Field ? *Field->GetName() : TEXT("null"));
	return Result;
}

class COREUOBJECT_API FBoolProperty : public FProperty
{
public:
	FBoolProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags);
	bool GetPropertyValue(const void* Data) const { return *static_cast<const bool*>(Data); }
	void SetPropertyValue(void* Data, bool bValue) const { *static_cast<bool*>(Data) = bValue; }
	bool GetPropertyValue_InContainer(const void* Container) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(Container)); }
	void SetPropertyValue_InContainer(void* Container, bool bValue) const { SetPropertyValue(ContainerPtrToValuePtr<void>(Container), bValue); }
	FString GetCPPType() const override { return TEXT("bool"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// Integers and floating point numbers.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
	using FProperty::FProperty;
	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const { return !IsFloatingPoint(); }
	// The enumeration of a byte property that holds one (TEnumAsByte), else null.
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	uint64 GetUnsignedIntPropertyValue(const void* Data) const { return static_cast<uint64>(GetSignedIntPropertyValue(Data)); }
	// Whether Value fits the property's type.
	virtual bool CanHoldValue(int64 Value) const = 0;
	FString GetNumericPropertyValueToString(const void* Data) const;
};

// One concrete numeric type per C++ type.
template <typename TCppType> class COREUOBJECT_API TProperty_Numeric : public FNumericProperty
{
public:
	TProperty_Numeric(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags)
		: FNumericProperty(InOwner, InName, InOffset, InFlags, GetPropertyValueOps<TCppType>())
	{
	}
	TCppType GetPropertyValue(const void* Data) const { return *static_cast<const TCppType*>(Data); }
	void SetPropertyValue(void* Data, TCppType Value) const { *static_cast<TCppType*>(Data) = Value; }
	TCppType GetPropertyValue_InContainer(const void* Container) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(Container)); }
	void SetPropertyValue_InContainer(void* Container, TCppType Value) const { SetPropertyValue(ContainerPtrToValuePtr<void>(Container), Value); }

	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	void SetIntPropertyValue(void* Data, int64 Value) const override { SetPropertyValue(Data, static_cast<TCppType>(Value)); }
	void SetFloatingPointPropertyValue(void* Data, double Value) const override { SetPropertyValue(Data, static_cast<TCppType>(Value)); }
	int64 GetSignedIntPropertyValue(const void* Data) const override { return static_cast<int64>(GetPropertyValue(Data)); }
	double GetFloatingPointPropertyValue(const void* Data) const override { return static_cast<double>(GetPropertyValue(Data)); }
	bool CanHoldValue(int64 Value) const override
	{
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			return true;
		}
		else
		{
			return static_cast<int64>(static_cast<TCppType>(Value)) == Value && ((Value < 0) == (static_cast<TCppType>(Value) < 0));
		}
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		return GetPropertyValue(A) == GetPropertyValue(B);
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override
	{
		ValueStr += GetNumericPropertyValueToString(PropertyValue);
	}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// Defined once, in CoreUObject.
extern template class TProperty_Numeric<int8>;
extern template class TProperty_Numeric<int16>;
extern template class TProperty_Numeric<int32>;
extern template class TProperty_Numeric<int64>;
extern template class TProperty_Numeric<uint8>;
extern template class TProperty_Numeric<uint16>;
extern template class TProperty_Numeric<uint32>;
extern template class TProperty_Numeric<uint64>;
extern template class TProperty_Numeric<float>;
extern template class TProperty_Numeric<double>;

class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
public:
	FByteProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum = nullptr);
	// Set for TEnumAsByte<> members: the value is then read and written by entry name.
	UEnum* Enum;
	UEnum* GetIntPropertyEnum() const override { return Enum; }
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

#define TARNWICK_NUMERIC_PROPERTY(Name, CppType, CppTypeText) \
	class COREUOBJECT_API Name : public TProperty_Numeric<CppType> \
	{ \
	public: \
		using TProperty_Numeric<CppType>::TProperty_Numeric; \
		FString GetCPPType() const override { return TEXT(CppTypeText); } \
	};
TARNWICK_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
TARNWICK_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
TARNWICK_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
TARNWICK_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
TARNWICK_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
TARNWICK_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
TARNWICK_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
TARNWICK_NUMERIC_PROPERTY(FFloatProperty, float, "float")
TARNWICK_NUMERIC_PROPERTY(FDoubleProperty, double, "double")
#undef TARNWICK_NUMERIC_PROPERTY

// An enum class member; values are stored in the underlying integer type.
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	FEnumProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UEnum* InEnum, FNumericProperty* InUnderlyingProp);
	~FEnumProperty() override;
	UEnum* GetEnum() const { return Enum; }
	// Reads and writes the integer at the same address.
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	UEnum* Enum;
	FNumericProperty* UnderlyingProp;
};

class COREUOBJECT_API FStrProperty : public FProperty
{
public:
	FStrProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags);
	const FString& GetPropertyValue(const void* Data) const { return *static_cast<const FString*>(Data); }
	void SetPropertyValue(void* Data, const FString& Value) const { *static_cast<FString*>(Data) = Value; }
	FString GetCPPType() const override { return TEXT("FString"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FNameProperty : public FProperty
{
public:
	FNameProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags);
	FName GetPropertyValue(const void* Data) const { return *static_cast<const FName*>(Data); }
	void SetPropertyValue(void* Data, FName Value) const { *static_cast<FName*>(Data) = Value; }
	FString GetCPPType() const override { return TEXT("FName"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// A member of a reflected structure type.
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UScriptStruct* InStruct);
	UScriptStruct* Struct;
	FString GetCPPType() const override { return Struct->GetStructCPPName(); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	bool ContainsObjectReference() const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// How an array property reaches the elements of its TArray without knowing the element type.
struct FScriptArrayOps
{
	int32 (*Num)(const void* Array);
	// Resizes, default-constructing new elements.
	void (*Resize)(void* Array, int32 NewNum);
	void* (*GetData)(void* Array);
};

template <typename TArrayType> const FScriptArrayOps* GetScriptArrayOps()
{
	static const FScriptArrayOps Ops = {
		[](const void* Array) { return static_cast<const TArrayType*>(Array)->Num(); },
		[](void* Array, int32 NewNum) { static_cast<TArrayType*>(Array)->SetNum(NewNum); },
		[](void* Array) -> void* { return static_cast<TArrayType*>(Array)->GetData(); },
	};
	return &Ops;
}

class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	// Owns Inner, whose offset is 0 (its values are the elements).
	FArrayProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, const FScriptArrayOps* InArrayOps, FProperty* InInner);
	~FArrayProperty() override;
	FProperty* Inner;
	const FScriptArrayOps* ArrayOps;
	FString GetCPPType() const override { return TEXT("TArray<") + Inner->GetCPPType() + TEXT(">"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// Access to the elements of an array property's value.
class COREUOBJECT_API FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty), Array(const_cast<void*>(InArray))
	{
	}
	int32 Num() const { return Property->ArrayOps->Num(Array); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetRawPtr(int32 Index = 0) const;
	void Resize(int32 NewNum) { Property->ArrayOps->Resize(Array, NewNum); }
	void EmptyValues() { Resize(0); }
	// Adds a default element and returns its index.
	int32 AddValue();

private:
	const FArrayProperty* Property;
	void* Array;
};

// A pointer to an object of PropertyClass (or a subclass).
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	FObjectPropertyBase(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UClass* InPropertyClass);
	UClass* PropertyClass;
	UObject* GetObjectPropertyValue(const void* Data) const { return *static_cast<UObject* const*>(Data); }
	void SetObjectPropertyValue(void* Data, UObject* Value) const { *static_cast<UObject**>(Data) = Value; }
	UObject* GetObjectPropertyValue_InContainer(const void* Container) const { return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container)); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr, UObject* Parent = nullptr, int32 PortFlags = PPF_None, UObject* ExportRootScope = nullptr) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	bool ContainsObjectReference() const override { return true; }

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	// Whether Object may be stored (of the right class).
	virtual bool AllowObject(UObject* Object) const;
};

class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	FString GetCPPType() const override;
};

// A UClass* or TSubclassOf<T> member: the class must be MetaClass or derive from it.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	FClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UClass* InMetaClass, bool bInSubclassOf);
	UClass* MetaClass;
	FString GetCPPType() const override;

protected:
	bool AllowObject(UObject* Object) const override;

private:
	bool bSubclassOf;
};

// What a property edit notification says changed.
namespace EPropertyChangeType
{
	enum Type : uint32
	{
		Unspecified = 1 << 0,
		ArrayAdd = 1 << 1,
		ArrayRemove = 1 << 2,
		ArrayClear = 1 << 3,
		ValueSet = 1 << 4,
		Duplicate = 1 << 5,
		Interactive = 1 << 6,
		Redirected = 1 << 7,
	};
}

// Sent after a property of an object was edited: Property is the changed property (perhaps a
// field inside a structure), MemberProperty the member of the object that contains it.
struct COREUOBJECT_API FPropertyChangedEvent
{
	explicit FPropertyChangedEvent(FProperty* InProperty, uint32 InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType)
	{
	}
	FPropertyChangedEvent(FProperty* InProperty, FProperty* InMemberProperty, uint32 InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty), MemberProperty(InMemberProperty), ChangeType(InChangeType)
	{
	}

	FName GetPropertyName() const { return Property ? Property->GetFName() : FName(); }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : FName(); }

	FProperty* Property;
	FProperty* MemberProperty;
	uint32 ChangeType;
	int32 ObjectIteratorIndex = 0;
};

// Iterates the properties of a struct: its own, then those of its super structs.
namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper,
	};
}

template <typename T> class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), bIncludeSuper(InSuperClassFlags == EFieldIteratorFlags::IncludeSuper)
	{
		SkipToMatch();
	}
	explicit operator bool() const { return Struct != nullptr; }
	bool operator!() const { return Struct == nullptr; }
	T* operator*() const { return static_cast<T*>(Struct->GetOwnProperties()[Index]); }
	T* operator->() const { return **this; }
	TFieldIterator& operator++()
	{
		++Index;
		SkipToMatch();
		return *this;
	}

private:
	void SkipToMatch()
	{
		while (Struct)
		{
			const std::vector<FProperty*>& Properties = Struct->GetOwnProperties();
			for (; Index < Properties.size(); ++Index)
			{
				if (CastField<T>(Properties[Index]))
				{
					return;
				}
			}
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			Index = 0;
		}
	}

	const UStruct* Struct;
	size_t Index = 0;
	bool bIncludeSuper;
};
