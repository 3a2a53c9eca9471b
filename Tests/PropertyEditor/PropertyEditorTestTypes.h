// Reflected types the property editor tests edit: a key binding and a canvas shaped as the
// plugin's settings structures are, a structure shown only through its fields, one whose field
// has an edit condition, and an object class that records its edit notifications.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UnrealType.h"

#include <string>
#include <vector>

enum class EEditorTestCheckState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};
DECLARE_ENUM(EEditorTestCheckState, )

enum class EEditorTestSizeType : uint8
{
	Custom,
	Desktop,
	Viewport,
};
DECLARE_ENUM(EEditorTestSizeType, )

struct FEditorTestKeyInfo
{
	DECLARE_STRUCT_BODY(FEditorTestKeyInfo)

	FKey Key;
	EEditorTestCheckState Shift = EEditorTestCheckState::Undetermined;
	EEditorTestCheckState Ctrl = EEditorTestCheckState::Undetermined;
};

struct FEditorTestCanvas
{
	DECLARE_STRUCT_BODY(FEditorTestCanvas)

	EEditorTestSizeType SizeType = EEditorTestSizeType::Desktop;
	int32 Width = 3840;
	int32 Height = 2160;
	bool bExtendToViewport = true;
	// Not editable: no handle, no row.
	int32 Hidden = 0;
};

struct FEditorTestScale
{
	DECLARE_STRUCT_BODY(FEditorTestScale)

	float Scale = 1.0f;
	// Editable only while bUseCurve is set.
	FEditorTestCanvas Curve;
	// Editable only while bUseCurve is not set.
	float FixedScale = 1.0f;
	bool bUseCurve = true;
};

class UEditorTestObject : public UObject
{
	DECLARE_CLASS_BODY(UEditorTestObject, UObject)
public:
	UEditorTestObject() = default;

	void PreEditChange(FProperty* PropertyAboutToChange) override
	{
		Super::PreEditChange(PropertyAboutToChange);
		PreEditChanges.push_back(PropertyAboutToChange ? TCHAR_TO_UTF8(*PropertyAboutToChange->GetName()) : "null");
	}

	bool bEnabled = false;
	int32 Count = 3;
	float Speed = 1.5f;
	FString Label = TEXT("default");
	FName Tag = TEXT("Tag");
	FEditorTestKeyInfo Toggle;
	FEditorTestCanvas Canvas;
	FEditorTestScale DPIScale;
	bool bAdvancedOption = false;
	int32 NotEditable = 0;
	int32 ReadOnly = 7;

	// The member properties PreEditChange was called with, in order.
	std::vector<std::string> PreEditChanges;
};
