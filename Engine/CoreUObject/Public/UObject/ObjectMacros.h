// The object system's flags and the macros that declare reflected classes, structures and enums.
//
// HOW TO DECLARE (there is no header tool: a class states its reflection in two short places)
//
// 1. Header: a body macro inside the class or structure, a DECLARE_ENUM after an enum.
//
//      class TARNWICK_API UTarnwickSettings : public UObject
//      {
//          DECLARE_CLASS_BODY(UTarnwickSettings, UObject)
//      public:
//          UTarnwickSettings();                       // or UTarnwickSettings(const FObjectInitializer&)
//      protected:
//          FSoftClassPath DefaultPawnClass;           // protected members may be reflected
//      };
//
//      struct TARNWICK_API FTarnwickKeyBinding
//      {
//          DECLARE_STRUCT_BODY(FTarnwickKeyBinding)
//          FKey Key;
//          ECheckBoxState Shift = ECheckBoxState::Undetermined;
//      };
//
//      enum class ETarnwickDifficulty : uint8 { Easy, Normal, Hard };
//      DECLARE_ENUM(ETarnwickDifficulty, TARNWICK_API)   // at namespace scope
//
// 2. Source file (#include "UObject/Reflection.h"): a DEFINE_ block per type, at global scope,
//    naming its module ("/Script/<Module>" is its package).
//    The block runs when the type is first needed (at the latest when ProcessNewlyLoadedUObjects
//    constructs the classes of a newly loaded library). Property types come from the members.
//
//      DEFINE_CLASS(UTarnwickSettings, "Tarnwick")
//      {
//          Class.Flags(CLASS_Config | CLASS_DefaultConfig).Config("Game")
//               .Meta("ToolTip", "Settings of the game.");
//          Class.Property("DefaultPawnClass", &ThisClass::DefaultPawnClass,
//                         CPF_Edit | CPF_Config | CPF_Protected)
//               .Meta("Category", "Classes")
//               .Meta("MetaClass", "Pawn");
//      }
//
//      DEFINE_STRUCT(FTarnwickKeyBinding, "Tarnwick")
//      {
//          Struct.Property("Key", &ThisStruct::Key, CPF_Edit);
//          Struct.Property("Shift", &ThisStruct::Shift, CPF_Edit).Meta("ToolTip", "...");
//      }
//
//      DEFINE_ENUM(ETarnwickDifficulty, "Tarnwick")
//      {
//          Enum.Meta("ToolTip", "...");
//          Enum.Value(ETarnwickDifficulty::Easy, "Easy").Meta("ToolTip", "...");
//          Enum.Value(ETarnwickDifficulty::Normal, "Normal");
//      }
//
//    Supported member types: bool, uint8, int32, uint32, int64, float, double, FString, FName,
//    enums (enum class, or TEnumAsByte<>) with DECLARE_ENUM, structures with DECLARE_STRUCT_BODY,
//    UObject-derived pointers, TSubclassOf<>, FSoftObjectPath/FSoftClassPath, TArray of any of these.
//    A structure may take over its own text form with the members
//      bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
//      bool ExportTextItem(FString& ValueStr, const FMyStruct& DefaultValue, UObject* Parent,
//                          int32 PortFlags, UObject* ExportRootScope) const;
//    and gets Identical from its operator== when it has one.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

class UObject;
class UClass;
class UScriptStruct;
class UEnum;
class FObjectInitializer;
struct FVTableHelper;

// Flags of an object instance.
enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_MarkAsNative = 1u << 2,
	RF_Transactional = 1u << 3,
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_Transient = 1u << 6,
	RF_MarkAsRootSet = 1u << 7,
	RF_BeginDestroyed = 1u << 15,
	RF_FinishDestroyed = 1u << 16,
	RF_NeedInitialization = 1u << 9,
	RF_NeedPostLoad = 1u << 12,
	RF_AllFlags = 0xffffffffu,
};
constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) | uint32(B)); }
constexpr EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) & uint32(B)); }
constexpr EObjectFlags operator~(EObjectFlags A) { return EObjectFlags(~uint32(A)); }
inline EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B) { return A = A | B; }
inline EObjectFlags& operator&=(EObjectFlags& A, EObjectFlags B) { return A = A & B; }

// Flags of a class.
enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_DefaultConfig = 1u << 1,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Native = 1u << 7,
	CLASS_NotPlaceable = 1u << 9,
	CLASS_PerObjectConfig = 1u << 10,
	CLASS_EditInlineNew = 1u << 12,
	CLASS_CollapseCategories = 1u << 13,
	CLASS_Interface = 1u << 14,
	CLASS_Const = 1u << 16,
	CLASS_CompiledFromBlueprint = 1u << 18,
	CLASS_MinimalAPI = 1u << 19,
	CLASS_RequiredAPI = 1u << 20,
	CLASS_Deprecated = 1u << 25,
	CLASS_GlobalUserConfig = 1u << 27,
	CLASS_Constructed = 1u << 29,
	CLASS_ProjectUserConfig = 1u << 31,
	// Flags a class passes on to its subclasses.
	CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig | CLASS_NotPlaceable
		| CLASS_Const | CLASS_Deprecated | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig,
};
constexpr EClassFlags operator|(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) | uint32(B)); }
constexpr EClassFlags operator&(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) & uint32(B)); }
constexpr EClassFlags operator~(EClassFlags A) { return EClassFlags(~uint32(A)); }
inline EClassFlags& operator|=(EClassFlags& A, EClassFlags B) { return A = A | B; }

// Fast IsA for the engine's most used classes; a class inherits its super class's cast flags.
enum EClassCastFlags : uint64
{
	CASTCLASS_None = 0,
	CASTCLASS_UField = 1ull << 0,
	CASTCLASS_UEnum = 1ull << 2,
	CASTCLASS_UStruct = 1ull << 3,
	CASTCLASS_UScriptStruct = 1ull << 4,
	CASTCLASS_UClass = 1ull << 5,
	CASTCLASS_UPackage = 1ull << 10,
	CASTCLASS_AActor = 1ull << 30,
	CASTCLASS_APlayerController = 1ull << 31,
	CASTCLASS_APawn = 1ull << 32,
	CASTCLASS_UWorld = 1ull << 43,
	CASTCLASS_ULocalPlayer = 1ull << 44,
	CASTCLASS_UGameViewportClient = 1ull << 45,
	CASTCLASS_UPlayerInput = 1ull << 46,
};
constexpr EClassCastFlags operator|(EClassCastFlags A, EClassCastFlags B) { return EClassCastFlags(uint64(A) | uint64(B)); }
constexpr EClassCastFlags operator&(EClassCastFlags A, EClassCastFlags B) { return EClassCastFlags(uint64(A) & uint64(B)); }

// Flags of a property.
enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 1ull << 0,
	CPF_ConstParm = 1ull << 1,
	CPF_BlueprintVisible = 1ull << 2,
	CPF_ExportObject = 1ull << 3,
	CPF_BlueprintReadOnly = 1ull << 4,
	CPF_Net = 1ull << 5,
	CPF_EditFixedSize = 1ull << 6,
	CPF_Parm = 1ull << 7,
	CPF_OutParm = 1ull << 8,
	CPF_ZeroConstructor = 1ull << 9,
	CPF_ReturnParm = 1ull << 10,
	CPF_DisableEditOnTemplate = 1ull << 11,
	CPF_Transient = 1ull << 13,
	CPF_Config = 1ull << 14,
	CPF_DisableEditOnInstance = 1ull << 16,
	CPF_EditConst = 1ull << 17,
	CPF_GlobalConfig = 1ull << 18,
	CPF_InstancedReference = 1ull << 19,
	CPF_DuplicateTransient = 1ull << 21,
	CPF_SaveGame = 1ull << 24,
	CPF_NoClear = 1ull << 25,
	CPF_BlueprintAssignable = 1ull << 28,
	CPF_Deprecated = 1ull << 29,
	CPF_IsPlainOldData = 1ull << 30,
	CPF_RepSkip = 1ull << 31,
	CPF_NativeAccessSpecifierPublic = 1ull << 52,
	CPF_NativeAccessSpecifierProtected = 1ull << 53,
	CPF_NativeAccessSpecifierPrivate = 1ull << 54,
	CPF_AdvancedDisplay = 1ull << 35,
	CPF_Protected = 1ull << 36,
	CPF_BlueprintCallable = 1ull << 37,
	CPF_BlueprintAuthorityOnly = 1ull << 38,
	CPF_TextExportTransient = 1ull << 39,
	CPF_NonPIEDuplicateTransient = 1ull << 40,
	CPF_ExposeOnSpawn = 1ull << 41,
	CPF_PersistentInstance = 1ull << 42,
	CPF_UObjectWrapper = 1ull << 43,
	CPF_HasGetValueTypeHash = 1ull << 44,
	CPF_NativeAccessSpecifiers = CPF_NativeAccessSpecifierPublic | CPF_NativeAccessSpecifierProtected | CPF_NativeAccessSpecifierPrivate,
};
constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) | uint64(B)); }
constexpr EPropertyFlags operator&(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) & uint64(B)); }
constexpr EPropertyFlags operator~(EPropertyFlags A) { return EPropertyFlags(~uint64(A)); }
inline EPropertyFlags& operator|=(EPropertyFlags& A, EPropertyFlags B) { return A = A | B; }

// Flags of text import and export.
enum EPropertyPortFlags : uint32
{
	PPF_None = 0,
	// The value sits inside a structure or array text: strings are quoted, values end at ',' or ')'.
	PPF_Delimited = 1u << 1,
	PPF_Copy = 1u << 2,
	PPF_ExternalEditor = 1u << 10,
};

// Reflection registration reaches protected members through this friend; DEFINE_CLASS,
// DEFINE_STRUCT and DEFINE_ENUM specialise it.
template <typename T> struct TReflection;

// Declares the reflection face of a class deriving from UObject. Opens a public section and leaves
// the class in a private one.
#define DECLARE_CLASS_BODY(TClass, TSuperClass) \
public: \
	using ThisClass = TClass; \
	using Super = TSuperClass; \
	static UClass* StaticClass(); \
	static const TCHAR* StaticPackage(); \
	static EClassCastFlags StaticClassCastFlags(); \
	explicit TClass(FVTableHelper& Helper) : Super(Helper) {} \
	template <typename> friend struct TReflection; \
private:

// Declares the reflection face of a structure; leaves it in a public section.
#define DECLARE_STRUCT_BODY(TStruct) \
public: \
	using ThisStruct = TStruct; \
	static UScriptStruct* StaticStruct(); \
	template <typename> friend struct TReflection; \
public:

// Every reflected enumeration answers StaticEnum<E>(); DECLARE_ENUM makes that known (and exported)
// where the enumeration is declared.
template <typename TEnum> UEnum* StaticEnum();
#define DECLARE_ENUM(TEnum, API) template <> API UEnum* StaticEnum<TEnum>();

// The object system's constructor tag for a hot reload's vtable helper objects.
struct FVTableHelper
{
};
