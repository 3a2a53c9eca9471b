// Arbitrary text as Config/DefaultImGui.ini, loaded into the settings as the engine loads them,
// and as the text of every setting on its own. Beyond not crashing: whatever was taken is saved,
// read back from the file and must be the same value, and every setting's export imports back as
// the same value.
#include "ImGuiModuleSettings.h"

#include "Containers/StringConv.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceNull.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdErr.h"
#include "TemporaryProject.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}

	// A property's value outside any object.
	class FValue
	{
	public:
		explicit FValue(const FProperty* InProperty) : Property(InProperty)
		{
			Storage = ::operator new(static_cast<size_t>(Property->GetSize()), std::align_val_t(static_cast<size_t>(Property->GetMinAlignment())));
			Property->InitializeValue(Storage);
		}
		~FValue()
		{
			Property->DestroyValue(Storage);
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Property->GetMinAlignment())));
		}
		void* Get() const { return Storage; }

	private:
		const FProperty* Property;
		void* Storage;
	};

	void ResetToDefaults(UImGuiSettings* Settings)
	{
		for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
		{
			void* Value = It->ContainerPtrToValuePtr<void>(Settings);
			It->DestroyValue(Value);
			It->InitializeValue(Value);
		}
	}

	struct FFuzzSetup
	{
		FFuzzSetup()
		{
			EKeys::Initialize();
			// Warnings are what bad input gives; they would only slow the run down.
			GLog->RemoveOutputDevice(&FOutputDeviceStdErr::Get());
			Settings = GetMutableDefault<UImGuiSettings>();
			Saved = NewObject<UImGuiSettings>(GetTransientPackage());
			Saved->AddToRoot();
		}
		FTemporaryProject Project;
		UImGuiSettings* Settings = nullptr;
		UImGuiSettings* Saved = nullptr;
	};

	// Text as one value of the property, the way a settings page or the config reads it.
	void CheckTextOfEveryProperty(const FString& Text)
	{
		for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
		{
			FValue Value(*It);
			FOutputDeviceNull Errors;
			if (!It->ImportText(*Text, Value.Get(), PPF_None, nullptr, &Errors))
			{
				continue;
			}
			FString Exported;
			It->ExportTextItem(Exported, Value.Get());
			FValue Again(*It);
			const TCHAR* End = It->ImportText(*Exported, Again.Get(), PPF_None, nullptr, &Errors);
			Require(End != nullptr && *End == 0 && It->Identical(Value.Get(), Again.Get()));
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FFuzzSetup Setup;
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	Setup.Project.WriteConfig("DefaultImGui.ini", Bytes);

	GConfig->UnloadFile(TEXT("ImGui"));
	ResetToDefaults(Setup.Settings);
	Setup.Settings->LoadConfig();

	// What was taken is saved and read back from the file.
	for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
	{
		It->CopyCompleteValue(It->ContainerPtrToValuePtr<void>(Setup.Saved), It->ContainerPtrToValuePtr<void>(Setup.Settings));
	}
	Setup.Settings->SaveConfig();
	GConfig->UnloadFile(TEXT("ImGui"));
	ResetToDefaults(Setup.Settings);
	Setup.Settings->LoadConfig();
	for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Config))
		{
			Require(It->Identical(It->ContainerPtrToValuePtr<void>(Setup.Saved), It->ContainerPtrToValuePtr<void>(Setup.Settings)));
		}
	}

	CheckTextOfEveryProperty(FString(StringConv::UTF8ToTCHAR(Bytes.c_str())));
	return 0;
}
