// Reflected types the object system tests declare, in the package "/Script/CoreUObjectTests".
#pragma once

#include "CoreUObject.h"

enum class ETestMode : uint8
{
	Off,
	Low,
	High,
};
DECLARE_ENUM(ETestMode, )

namespace ETestLegacy
{
	enum Type
	{
		First,
		Second,
	};
}
DECLARE_ENUM(ETestLegacy::Type, )

struct FTestPoint
{
	DECLARE_STRUCT_BODY(FTestPoint)

	int32 X = 1;
	float Y = 2.0f;
	FString Label = TEXT("origin");
	ETestMode Mode = ETestMode::Low;
};

// Reads and writes itself as its name only, as keys do.
struct FTestNamed
{
	DECLARE_STRUCT_BODY(FTestNamed)

	FName Name;

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	bool ExportTextItem(FString& ValueStr, const FTestNamed& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool operator==(const FTestNamed& Other) const { return Name == Other.Name; }
};

// Records its life-cycle calls in a log the tests read.
class UTestObject : public UObject
{
	DECLARE_CLASS_BODY(UTestObject, UObject)
public:
	UTestObject();

	void PostInitProperties() override;
	void BeginDestroy() override;
	void FinishDestroy() override;

	static TArray<FString>& Events();
	void Listener(int32 Value) { LastHeard = Value; }

	bool bFlag = false;
	uint8 Byte = 7;
	int32 Count = 3;
	uint32 Mask = 0;
	int64 Big = 0;
	float Scale = 1.5f;
	double Precise = 0.25;
	FString Text = TEXT("hello");
	FName Tag = TEXT("Tagged");
	ETestMode Mode = ETestMode::Off;
	FTestPoint Point;
	FTestNamed Named;
	TArray<int32> Numbers;
	TArray<FTestPoint> Points;
	UObject* Ref = nullptr;
	TArray<UObject*> Refs;
	TSubclassOf<UTestObject> SubClass;
	FSoftClassPath HandlerClass;

	int32 LastHeard = 0;
	// The value Count had when PostInitProperties ran.
	int32 CountAtPostInit = -1;

protected:
	int32 Hidden = 9;
};

class UTestDerived : public UTestObject
{
	DECLARE_CLASS_BODY(UTestDerived, UTestObject)
public:
	UTestDerived() { Count = 30; }
};

class UTestOther : public UObject
{
	DECLARE_CLASS_BODY(UTestOther, UObject)
public:
	UTestOther() = default;
};

// Keeps objects through its AddReferencedObjects only.
class UTestHolder : public UObject
{
	DECLARE_CLASS_BODY(UTestHolder, UObject)
public:
	UTestHolder() = default;
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
	UObject* Unreflected = nullptr;
};

class UTestConfigObject : public UObject
{
	DECLARE_CLASS_BODY(UTestConfigObject, UObject)
public:
	UTestConfigObject() = default;
	int32 Configured = 5;
	int32 NotConfigured = 6;
};
