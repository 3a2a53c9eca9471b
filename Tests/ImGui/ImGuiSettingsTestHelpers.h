// Shared pieces of the settings tests: field access through reflection (as the editor and the
// config system reach the protected settings), a running engine with a chosen desktop height, and
// a throwaway project folder for Config/DefaultImGui.ini (FTemporaryProject).
#pragma once

#include "Containers/StringConv.h"
#include "Engine/Engine.h"
#include "GenericPlatform/DisplayMetrics.h"
#include "TemporaryProject.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace ImGuiSettingsTest
{
	// The value of a reflected field of a structure or object; fails the test if it is missing.
	template <typename T> T& Field(UStruct* Type, void* Container, const TCHAR* Name)
	{
		FProperty* Property = Type->FindPropertyByName(FName(Name));
		EXPECT_NE(Property, nullptr) << "no property " << TCHAR_TO_UTF8(Name) << " in " << TCHAR_TO_UTF8(*Type->GetName());
		EXPECT_EQ(Property ? Property->GetSize() : 0, static_cast<int32>(sizeof(T))) << TCHAR_TO_UTF8(Name);
		return *Property->ContainerPtrToValuePtr<T>(Container);
	}

	template <typename TStruct, typename T> T& StructField(TStruct& Value, const TCHAR* Name)
	{
		return Field<T>(TStruct::StaticStruct(), &Value, Name);
	}

	template <typename TClass, typename T> T& ObjectField(TClass* Object, const TCHAR* Name)
	{
		return Field<T>(Object->GetClass(), Object, Name);
	}

	// An edit on the settings page: the value of a top-level setting (Member), or of the property
	// Inner inside it, changes, then the object announces the change with the member property and
	// the property edited.
	template <typename TSettings, typename T>
	void EditSetting(TSettings* Settings, const TCHAR* Member, const TCHAR* Inner, const T& Value)
	{
		FProperty* MemberProperty = TSettings::StaticClass()->FindPropertyByName(FName(Member));
		ASSERT_NE(MemberProperty, nullptr);
		void* MemberValue = MemberProperty->ContainerPtrToValuePtr<void>(Settings);
		FProperty* Property = MemberProperty;
		void* ValuePtr = MemberValue;
		if (Inner)
		{
			UStruct* Struct = CastField<FStructProperty>(MemberProperty)->Struct;
			Property = Struct->FindPropertyByName(FName(Inner));
			ASSERT_NE(Property, nullptr);
			ValuePtr = Property->ContainerPtrToValuePtr<void>(MemberValue);
		}
		ASSERT_EQ(Property->GetSize(), static_cast<int32>(sizeof(T)));
		*static_cast<T*>(ValuePtr) = Value;

		FPropertyChangedEvent Event(Property, MemberProperty, EPropertyChangeType::ValueSet);
#if WITH_EDITOR
		Settings->PostEditChangeProperty(Event);
#else
		FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Settings, Event);
#endif
	}

	// Every configured setting of the settings object back at its default, as before any ini file.
	template <typename TSettings> void ResetConfigProperties()
	{
		TSettings* Settings = GetMutableDefault<TSettings>();
		for (TFieldIterator<FProperty> It(TSettings::StaticClass()); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Config))
			{
				void* Value = It->ContainerPtrToValuePtr<void>(Settings);
				It->DestroyValue(Value);
				It->InitializeValue(Value);
			}
		}
	}
}

// An engine (GEngine) that reports the given desktop resolution while it lives.
class FImGuiTestEngine
{
public:
	explicit FImGuiTestEngine(FIntPoint DesktopResolution)
	{
		FDisplayMetrics::SetHostPrimaryDisplaySize(DesktopResolution);
		Engine = NewObject<UEngine>();
		Engine->Init();
	}
	~FImGuiTestEngine()
	{
		Engine->PreExit();
		Engine->RemoveFromRoot();
		FDisplayMetrics::ResetHostPrimaryDisplaySize();
		CollectGarbage();
	}
	FImGuiTestEngine(const FImGuiTestEngine&) = delete;
	FImGuiTestEngine& operator=(const FImGuiTestEngine&) = delete;

private:
	UEngine* Engine = nullptr;
};
