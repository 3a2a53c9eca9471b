// The registration side of reflection: DEFINE_CLASS, DEFINE_STRUCT and DEFINE_ENUM (how to write
// them: ObjectMacros.h) and the builders their blocks talk to. A property's kind comes from the C++
// type of the member it names (TPropertyFactory below).
#pragma once

#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/SoftObjectPath.h"
#include "Templates/SubclassOf.h"

#include <type_traits>

namespace ReflectionInternals
{
	// A structure counts as reflected when its StaticStruct() yields something convertible to
	// UScriptStruct*. An inherited StaticStruct() matches too, so a derived structure needs its
	// own declaration, or its members are described as the base structure.
	template <typename T> concept CReflectedStruct = requires { { T::StaticStruct() } -> std::convertible_to<UScriptStruct*>; };
	// The pointee's const is stripped before the test, so const UFoo* is accepted like UFoo*. The
	// base test needs the complete class: the source that reflects such a member must include the
	// pointee's header, as a forward declaration is not enough.
	template <typename T> concept CObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<UObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

	template <typename T> struct TIsTArray : std::false_type {};
	template <typename E, typename A> struct TIsTArray<TArray<E, A>> : std::true_type { using ElementType = E; };
	template <typename T> struct TIsSubclassOf : std::false_type {};
	template <typename C> struct TIsSubclassOf<TSubclassOf<C>> : std::true_type { using ClassType = C; };

	// A static_assert on a plain false may fail as soon as the template is parsed. A condition
	// that depends on T is checked only when a member of an unsupported type reaches that branch.
	template <typename T> struct TDependentFalse : std::false_type {};

	// Builds the property for a member of type T.
	template <typename T> FProperty* CreateProperty(UStruct* Owner, FName Name, int32 Offset, EPropertyFlags Flags)
	{
		// Types are compared exactly, so a member that fits no branch stops the build instead of
		// taking a near match. Order matters further down: UClass* is tested before the general
		// object pointers, because a UClass is itself a UObject and would otherwise get a plain
		// object property.
		if constexpr (std::is_same_v<T, bool>) { return new FBoolProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, uint8>) { return new FByteProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, int8>) { return new FInt8Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, int16>) { return new FInt16Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, int32>) { return new FIntProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, int64>) { return new FInt64Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, uint16>) { return new FUInt16Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, uint32>) { return new FUInt32Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, uint64>) { return new FUInt64Property(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, float>) { return new FFloatProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, double>) { return new FDoubleProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, FString>) { return new FStrProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_same_v<T, FName>) { return new FNameProperty(Owner, Name, Offset, Flags); }
		else if constexpr (std::is_enum_v<T>)
		{
			using FUnderlying = std::underlying_type_t<T>;
			// The number behind the enum gets a property of its own, at offset 0 because it starts
			// where the enum value starts. For enum class EFoo : uint8 it is an FByteProperty. It
			// is handed to the FEnumProperty and not added to Owner here.
			FNumericProperty* Underlying = static_cast<FNumericProperty*>(CreateProperty<FUnderlying>(Owner, Name, 0, CPF_None));
			return new FEnumProperty(Owner, Name, Offset, Flags, GetPropertyValueOps<T>(), StaticEnum<T>(), Underlying);
		}
		else if constexpr (CReflectedStruct<T>) { return new FStructProperty(Owner, Name, Offset, Flags, GetPropertyValueOps<T>(), T::StaticStruct()); }
		else if constexpr (std::is_same_v<T, UClass*>) { return new FClassProperty(Owner, Name, Offset, Flags, GetPropertyValueOps<T>(), UObject::StaticClass(), false); }
		else if constexpr (TIsSubclassOf<T>::value)
		{
			// TSubclassOf<AFoo> passes AFoo's class as the base, where the raw UClass* above can
			// only pass UObject's. The wrapper flag and the final true tell the two forms apart.
			return new FClassProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, GetPropertyValueOps<T>(), TIsSubclassOf<T>::ClassType::StaticClass(), true);
		}
		else if constexpr (CObjectPointer<T>)
		{
			return new FObjectProperty(Owner, Name, Offset, Flags, GetPropertyValueOps<T>(), std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass());
		}
		else if constexpr (TIsTArray<T>::value)
		{
			// The element property has offset 0 because its place is relative to an element, not
			// to Owner. Of the array's flags it takes over only the three in the mask. The call
			// recurses: TArray<TArray<int32>> gives an array property whose inner is an array
			// property whose inner is an FIntProperty.
			FProperty* Inner = CreateProperty<typename TIsTArray<T>::ElementType>(Owner, Name, 0, Flags & (CPF_Edit | CPF_Config | CPF_EditConst));
			return new FArrayProperty(Owner, Name, Offset, Flags, GetPropertyValueOps<T>(), GetScriptArrayOps<T>(), Inner);
		}
		else
		{
			static_assert(TDependentFalse<T>::value, "This member type cannot be reflected");
			return nullptr;
		}
	}

	template <typename ContainerType, typename MemberType> int32 MemberOffset(MemberType ContainerType::*Member)
	{
		// The address of the member in an object placed at a made-up aligned address: no object is
		// touched, only the layout is read.
		alignas(ContainerType) static unsigned char Storage[sizeof(ContainerType)];
		const ContainerType* Container = reinterpret_cast<const ContainerType*>(Storage);
		// What remains is the distance in bytes from the start of the container: 8 for a float
		// that follows two int32 members in a plain structure.
		return static_cast<int32>(reinterpret_cast<const unsigned char*>(&(Container->*Member)) - Storage);
	}

	// Wraps T's operations in captureless lambdas on untyped pointers, so code that holds only the
	// UScriptStruct can handle values of T. An optional operation that T lacks is not assigned and
	// keeps the value FCppStructOps starts with.
	template <typename T> FCppStructOps MakeStructOps()
	{
		FCppStructOps Ops;
		// Construct expects raw memory with room for Size bytes at Alignment. Copy is an
		// assignment, so its Dest must already hold a constructed T. Destruct ends the value but
		// leaves the memory to the caller.
		Ops.Construct = [](void* Dest) { new (Dest) T(); };
		Ops.Destruct = [](void* Dest) { static_cast<T*>(Dest)->~T(); };
		Ops.Copy = [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); };
		if constexpr (requires(const T& A, const T& B) { { A == B } -> std::convertible_to<bool>; })
		{
			Ops.Identical = [](const void* A, const void* B) -> bool { return *static_cast<const T*>(A) == *static_cast<const T*>(B); };
		}
		// Buffer is probed as an lvalue because ImportTextItem may take it by reference and move
		// the caller's read position. A method whose signature does not accept these arguments
		// causes no error; the hook is simply left unassigned, so a changed signature drops custom
		// import silently.
		if constexpr (requires(T& Value, const TCHAR*& Buffer) { { Value.ImportTextItem(Buffer, 0, (UObject*)nullptr, (FOutputDevice*)nullptr) } -> std::convertible_to<bool>; })
		{
			Ops.ImportTextItem = [](void* Data, const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) -> bool
			{ return static_cast<T*>(Data)->ImportTextItem(Buffer, PortFlags, Parent, ErrorText); };
		}
		if constexpr (requires(const T& Value, FString& Out) { { Value.ExportTextItem(Out, Value, (UObject*)nullptr, 0, (UObject*)nullptr) } -> std::convertible_to<bool>; })
		{
			Ops.ExportTextItem = [](const void* Data, FString& ValueStr, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) -> bool
			{
				// Without a default the value is exported against a freshly made T(). The two arms
				// differ in kind, so the result is a temporary in both cases, a copy when
				// DefaultValue is given; the reference keeps it alive until the lambda returns.
				const T& Default = DefaultValue ? *static_cast<const T*>(DefaultValue) : T();
				return static_cast<const T*>(Data)->ExportTextItem(ValueStr, Default, Parent, PortFlags, ExportRootScope);
			};
		}
		Ops.Size = static_cast<int32>(sizeof(T));
		Ops.Alignment = static_cast<int32>(alignof(T));
		return Ops;
	}

	template <typename T> UObject* ConstructObject()
	{
		return new T();
	}
	// The one function type behind ClassConstructor, whatever constructors T has. The abstract
	// branch is needed although GetStaticClass clears the pointer for such classes: taking the
	// function's address still compiles its body, and new T would not compile there. A T without
	// an initializer constructor is default constructed, and ObjectInitializer is not passed on.
	template <typename T> UObject* ConstructObjectWithInitializer(const FObjectInitializer& ObjectInitializer)
	{
		if constexpr (std::is_abstract_v<T>)
		{
			return nullptr;
		}
		else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
		{
			return new T(ObjectInitializer);
		}
		else
		{
			return new T();
		}
	}

	// Made by the exported functions below, which also give the new reflection objects their
	// names, packages and places among the objects.
	COREUOBJECT_API UClass* AllocateClass(const TCHAR* PackageName, const TCHAR* CppName);
	COREUOBJECT_API void FinishClass(UClass* Class, UClass* SuperClass, const TCHAR* PackageName);
	COREUOBJECT_API UScriptStruct* AllocateStruct(const TCHAR* PackageName, const TCHAR* CppName, const FCppStructOps& Ops);
	COREUOBJECT_API UEnum* AllocateEnum(const TCHAR* PackageName, const TCHAR* CppName, UEnum::ECppForm CppForm);

	// Registers at library load for ProcessNewlyLoadedUObjects.
	struct FDeferredClassRegistrant { explicit FDeferredClassRegistrant(UClass* (*StaticClass)()) { UObjectCompiledInDefer(StaticClass); } };
	// The registrants are static objects, so they run while a library's statics are initialized,
	// in no fixed order between source files. They therefore only hand over the function's address
	// and build no type themselves.
	struct FDeferredStructRegistrant { explicit FDeferredStructRegistrant(UScriptStruct* (*StaticStruct)()) { UObjectCompiledInDeferStruct(StaticStruct); } };
	struct FDeferredEnumRegistrant { explicit FDeferredEnumRegistrant(UEnum* (*StaticEnum)()) { UObjectCompiledInDeferEnum(StaticEnum); } };
}

// Adds metadata to what it was made for; returned by the Property and Value calls of the builders.
class FMetaDataBuilder
{
public:
	explicit FMetaDataBuilder(FFieldMetaData& InMetaData) : MetaData(InMetaData) {}
	FMetaDataBuilder& Meta(const FName& Key, const FString& Value = FString())
	{
		MetaData.Set(Key, Value);
		return *this;
	}

private:
	// Kept by reference, so the metadata must outlive this builder.
	FFieldMetaData& MetaData;
};

// A handle to a property that was already added to its structure. Meta writes straight to the
// property, so dropping the builder at the end of the statement loses nothing.
class FPropertyBuilder
{
public:
	explicit FPropertyBuilder(FProperty* InProperty) : Property(InProperty) {}
	FPropertyBuilder& Meta(const FName& Key, const FString& Value = FString())
	{
		Property->SetMetaData(Key, Value);
		return *this;
	}
	FProperty* Get() const { return Property; }

private:
	FProperty* Property;
};

// Properties of a class or structure T.
template <typename T> class TStructBuilderBase
{
public:
	explicit TStructBuilderBase(UStruct* InStruct) : Struct(InStruct) {}

	template <typename ContainerType, typename MemberType>
	FPropertyBuilder Property(const FName& Name, MemberType ContainerType::*Member, EPropertyFlags Flags = CPF_None)
	{
		// ContainerType is deduced from the member pointer and can be a base: &UChild::Health has
		// the type of a UParent member when UParent declares Health. The test accepts T itself and
		// its bases.
		static_assert(std::is_base_of_v<ContainerType, T>, "The member must belong to the type being declared");
		// The member pointer is converted to one of T first, so the offset counts from the start
		// of T. If a base lies 8 bytes into T and the member 4 bytes into that base, the result is
		// 12, not 4.
		FProperty* NewProperty = ReflectionInternals::CreateProperty<MemberType>(Struct, Name, ReflectionInternals::MemberOffset<T>(static_cast<MemberType T::*>(Member)), Flags);
		Struct->AddProperty(NewProperty);
		return FPropertyBuilder(NewProperty);
	}

protected:
	UStruct* Struct;
};

// Class and the inherited Struct point to the same object; the typed copy is kept because the
// class flags and config name are not reachable through UStruct*. Property returns a property
// builder, so a Meta chained after it lands on the property, not on the class.
template <typename T> class TClassBuilder : public TStructBuilderBase<T>
{
public:
	explicit TClassBuilder(UClass* InClass) : TStructBuilderBase<T>(InClass), Class(InClass) {}
	TClassBuilder& Flags(EClassFlags InFlags)
	{
		// Flags are only added, so repeated calls accumulate and none can clear a flag set
		// earlier.
		Class->ClassFlags |= InFlags;
		return *this;
	}
	// The config name: CLASS_Config classes read Config/Default<Name>.ini.
	TClassBuilder& Config(const FName& ConfigName)
	{
		// Naming a config is enough; the block need not pass CLASS_Config to Flags as well.
		Class->ClassFlags |= CLASS_Config;
		Class->ClassConfigName = ConfigName;
		return *this;
	}
	TClassBuilder& CastFlags(EClassCastFlags InCastFlags)
	{
		Class->ClassCastFlags = Class->ClassCastFlags | InCastFlags;
		return *this;
	}
	TClassBuilder& Meta(const FName& Key, const FString& Value = FString())
	{
		Class->SetMetaData(Key, Value);
		return *this;
	}

private:
	UClass* Class;
};

template <typename T> class TScriptStructBuilder : public TStructBuilderBase<T>
{
public:
	explicit TScriptStructBuilder(UScriptStruct* InStruct) : TStructBuilderBase<T>(InStruct) {}
	TScriptStructBuilder& Meta(const FName& Key, const FString& Value = FString())
	{
		// The base depends on T, so its member is found only through this->.
		this->Struct->SetMetaData(Key, Value);
		return *this;
	}
};

template <typename E> class TEnumBuilder
{
public:
	// Remembers the index AddEnum returned, so Meta goes to that one entry, while Meta on the
	// outer builder passes no index and describes the enum as a whole.
	class FEnumValueBuilder
	{
	public:
		FEnumValueBuilder(UEnum* InEnum, int32 InIndex) : Enum(InEnum), Index(InIndex) {}
		FEnumValueBuilder& Meta(const FName& Key, const FString& Value = FString())
		{
			Enum->SetMetaData(Key, Value, Index);
			return *this;
		}

	private:
		UEnum* Enum;
		int32 Index;
	};

	explicit TEnumBuilder(UEnum* InEnum) : Enum(InEnum) {}
	TEnumBuilder& Meta(const FName& Key, const FString& Value = FString())
	{
		Enum->SetMetaData(Key, Value);
		return *this;
	}
	// An entry: its value and short name ("Viewport", not "EFoo::Viewport").
	FEnumValueBuilder Value(E InValue, const FString& ShortName)
	{
		// Values are held as int64 whatever the underlying type is, so a uint64 entry with its top
		// bit set is stored as a negative number.
		return FEnumValueBuilder(Enum, Enum->AddEnum(ShortName, static_cast<int64>(InValue)));
	}

private:
	UEnum* Enum;
};

namespace ReflectionInternals
{
	// Builds the class on the first call and returns the same pointer afterwards. Slot is a static
	// that starts as null and is filled here, not initialized by a call, because the function can
	// be re-entered for the same T while it runs. Such a nested caller gets a class that may still
	// lack its super class and properties, so it may keep the pointer but not rely on the
	// contents.
	template <typename T> UClass* GetStaticClass(UClass*& Slot, const TCHAR* PackageName, const TCHAR* CppName, void (*Describe)(TClassBuilder<T>&))
	{
		if (!Slot)
		{
			// The slot is set before anything else is asked for, so that the classes this one
			// leads to (UClass itself, the super class, classes of its properties) find it.
			Slot = AllocateClass(PackageName, CppName);
			Slot->ClassConstructor = &ConstructObjectWithInitializer<T>;
			Slot->ClassAddReferencedObjects = &T::AddReferencedObjects;
			Slot->SetStructureSize(static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T)));
			// A null constructor marks a class that cannot be instantiated.
			if constexpr (std::is_abstract_v<T>)
			{
				Slot->ClassConstructor = nullptr;
			}
			UClass* SuperClass = nullptr;
			// The root class names itself as Super. Asking for its StaticClass() would return this
			// very slot and make the class its own super class, so it is left null.
			if constexpr (!std::is_same_v<T, typename T::Super>)
			{
				SuperClass = T::Super::StaticClass();
			}
			TClassBuilder<T> Builder(Slot);
			// Runs the body of the DEFINE_CLASS block. FinishClass follows it, so it sees the
			// flags, config name and properties the block has set.
			Describe(Builder);
			FinishClass(Slot, SuperClass, PackageName);
		}
		return Slot;
	}

	// As with classes, the slot is filled before Describe runs. A structure FNode with a
	// TArray<FNode> member depends on it: the element property asks for FNode::StaticStruct() and
	// finds the slot set instead of recursing without end.
	template <typename T> UScriptStruct* GetStaticStruct(UScriptStruct*& Slot, const TCHAR* PackageName, const TCHAR* CppName, void (*Describe)(TScriptStructBuilder<T>&))
	{
		if (!Slot)
		{
			Slot = AllocateStruct(PackageName, CppName, MakeStructOps<T>());
			TScriptStructBuilder<T> Builder(Slot);
			Describe(Builder);
		}
		return Slot;
	}

	template <typename E> UEnum* GetStaticEnum(UEnum*& Slot, const TCHAR* PackageName, const TCHAR* CppName, void (*Describe)(TEnumBuilder<E>&))
	{
		if (!Slot)
		{
			// Only unscoped enums convert to integers implicitly. For enum class EFoo the
			// conversion test is false, so bScoped is true and the form is EnumClass; a plain enum
			// gives Regular.
			const bool bScoped = !std::is_convertible_v<E, int64>;
			Slot = AllocateEnum(PackageName, CppName, bScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular);
			TEnumBuilder<E> Builder(Slot);
			Describe(Builder);
			// Must come after Describe, which adds the entries.
			Slot->FinishEnums();
		}
		return Slot;
	}
}

#define TARNWICK_REFLECTION_CONCAT_INNER(A, B) A##B
#define TARNWICK_REFLECTION_CONCAT(A, B) TARNWICK_REFLECTION_CONCAT_INNER(A, B)

// DEFINE_CLASS(UMyClass, "MyModule") { Class.Flags(...).Meta(...); Class.Property(...); }
#define DEFINE_CLASS(TClass, ModuleName) \
	template <> struct TReflection<TClass> \
	{ \
		using ThisClass = TClass; \
		static void Describe(TClassBuilder<TClass>& Class); \
	}; \
	UClass* TClass::StaticClass() \
	{ \
		static UClass* Instance = nullptr; \
		return ReflectionInternals::GetStaticClass<TClass>(Instance, TEXT("/Script/" ModuleName), TEXT(#TClass), &TReflection<TClass>::Describe); \
	} \
	const TCHAR* TClass::StaticPackage() { return TEXT("/Script/" ModuleName); } \
	EClassCastFlags TClass::StaticClassCastFlags() { return TClass::StaticClass()->ClassCastFlags; } \
	static ReflectionInternals::FDeferredClassRegistrant TARNWICK_REFLECTION_CONCAT(GDeferredClassRegistrant, __LINE__)(&TClass::StaticClass); \
	void TReflection<TClass>::Describe([[maybe_unused]] TClassBuilder<TClass>& Class)

// DEFINE_STRUCT(FMyStruct, "MyModule") { Struct.Meta(...); Struct.Property(...); }
#define DEFINE_STRUCT(TStruct, ModuleName) \
	template <> struct TReflection<TStruct> \
	{ \
		using ThisStruct = TStruct; \
		static void Describe(TScriptStructBuilder<TStruct>& Struct); \
	}; \
	UScriptStruct* TStruct::StaticStruct() \
	{ \
		static UScriptStruct* Instance = nullptr; \
		return ReflectionInternals::GetStaticStruct<TStruct>(Instance, TEXT("/Script/" ModuleName), TEXT(#TStruct), &TReflection<TStruct>::Describe); \
	} \
	static ReflectionInternals::FDeferredStructRegistrant TARNWICK_REFLECTION_CONCAT(GDeferredStructRegistrant, __LINE__)(&TStruct::StaticStruct); \
	void TReflection<TStruct>::Describe([[maybe_unused]] TScriptStructBuilder<TStruct>& Struct)

// DEFINE_ENUM(EMyEnum, "MyModule") { Enum.Meta(...); Enum.Value(EMyEnum::A, "A").Meta(...); }
#define DEFINE_ENUM(TEnum, ModuleName) \
	template <> struct TReflection<TEnum> \
	{ \
		static void Describe(TEnumBuilder<TEnum>& Enum); \
	}; \
	template <> UEnum* StaticEnum<TEnum>() \
	{ \
		static UEnum* Instance = nullptr; \
		return ReflectionInternals::GetStaticEnum<TEnum>(Instance, TEXT("/Script/" ModuleName), TEXT(#TEnum), &TReflection<TEnum>::Describe); \
	} \
	static ReflectionInternals::FDeferredEnumRegistrant TARNWICK_REFLECTION_CONCAT(GDeferredEnumRegistrant, __LINE__)(&StaticEnum<TEnum>); \
	void TReflection<TEnum>::Describe([[maybe_unused]] TEnumBuilder<TEnum>& Enum)
