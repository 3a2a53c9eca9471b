// Configuration of objects. A config class (CLASS_Config, config name N) keeps the values of its
// CPF_Config properties in the project's Config/DefaultN.ini, in the section named after the
// class's path ("[/Script/Engine.InputSettings]"), one key per property in the property's text form
// (arrays as one "+Key=" entry per element). The class default object reads them between its
// constructor and PostInitProperties.
//
// A value that cannot be applied (unknown key, malformed text, unknown enumeration name, a value of
// the wrong type) is reported in LogConfig with the file, section, key and value; the property then
// keeps the value it had, and the other keys still apply. A missing file or section is no error.
#include "UObject/Object.h"

#include "HAL/PlatformMisc.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Char.h"
#include "Misc/OutputDevice.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <cerrno>
#include <new>

namespace
{
	// Keeps the first reason an import gives: the innermost one, naming the field at fault.
	class FImportErrorRecorder final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Reason.IsEmpty() && V)
			{
				Reason = V;
			}
		}

		FString Reason;
	};

	// A value of a property's type outside any object, starting as a copy of Initial, so that an
	// import that fails half-way changes nothing.
	class FScratchValue
	{
	public:
		FScratchValue(const FProperty* InProperty, const void* Initial)
			: Property(InProperty)
			, Storage(::operator new(static_cast<size_t>(InProperty->GetSize()), std::align_val_t(static_cast<size_t>(InProperty->GetMinAlignment()))))
		{
			Property->InitializeValue(Storage);
			Property->CopyCompleteValue(Storage, Initial);
		}
		~FScratchValue()
		{
			Property->DestroyValue(Storage);
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Property->GetMinAlignment())));
		}
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;

		void* Get() const { return Storage; }

	private:
		const FProperty* Property;
		void* Storage;
	};

	// Where the values come from, for the warnings.
	struct FConfigSource
	{
		const FString& Filename;
		const FString& SectionName;
	};

	void WarnUnapplied(const FConfigSource& Source, FName Key, const FString& Value, const FString& Reason)
	{
		UE_LOG(LogConfig, Warning, TEXT("%s: [%s] %s=%s: %s; the property keeps its value"),
			*Source.Filename, *Source.SectionName, *Key.ToString(), *Value, *Reason);
	}

	// Reads Text as one whole value of Property into Data. On failure Data may be half-written
	// (callers import into scratch values) and OutReason says why.
	bool ImportWholeValue(const FProperty* Property, const FString& Text, void* Data, UObject* Owner, FString& OutReason)
	{
		FImportErrorRecorder Errors;
		const TCHAR* End = Property->ImportText(*Text, Data, PPF_None, Owner, &Errors);
		if (!End)
		{
			OutReason = Errors.Reason.IsEmpty()
				? FString::Printf(TEXT("not a valid %s"), *Property->GetCPPType())
				: Errors.Reason;
			return false;
		}
		while (*End && FChar::IsWhitespace(*End))
		{
			++End;
		}
		if (*End)
		{
			OutReason = FString::Printf(TEXT("unexpected '%s' after the %s value"), End, *Property->GetCPPType());
			return false;
		}
		return true;
	}

	// A bound of a ClampMin or ClampMax metadata entry; false when the property has none.
	bool ReadBound(const FProperty* Property, const TCHAR* Name, double& OutBound)
	{
		return Property->HasMetaData(Name) && LexTryParseString(OutBound, *Property->GetMetaData(Name));
	}

	// A number outside the ClampMin/ClampMax of its property, at any depth of structures and arrays,
	// is brought into that range with a warning, as the editor brings in what is typed there: code
	// reading the setting relies on the range.
	void ClampToMetadata(const FProperty* Property, void* Value, const FConfigSource& Source, FName Key, const FString& Path)
	{
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			double Minimum = 0.0;
			double Maximum = 0.0;
			const bool bHasMinimum = ReadBound(Property, TEXT("ClampMin"), Minimum);
			const bool bHasMaximum = ReadBound(Property, TEXT("ClampMax"), Maximum);
			if (Numeric->GetIntPropertyEnum() || (!bHasMinimum && !bHasMaximum))
			{
				return;
			}
			const double Current = Numeric->IsFloatingPoint() ? Numeric->GetFloatingPointPropertyValue(Value)
				: static_cast<double>(Numeric->GetSignedIntPropertyValue(Value));
			const bool bBelow = bHasMinimum && Current < Minimum;
			const bool bAbove = bHasMaximum && Current > Maximum;
			if (!bBelow && !bAbove)
			{
				return;
			}
			const FString Given = Numeric->GetNumericPropertyValueToString(Value);
			const TCHAR* BoundName = bBelow ? TEXT("ClampMin") : TEXT("ClampMax");
			const double Clamped = bBelow ? Minimum : Maximum;
			if (Numeric->IsFloatingPoint())
			{
				Numeric->SetFloatingPointPropertyValue(Value, Clamped);
			}
			else
			{
				Numeric->SetIntPropertyValue(Value, static_cast<int64>(Clamped));
			}
			UE_LOG(LogConfig, Warning, TEXT("%s: [%s] %s: %s=%s is %s its %s of %s; it is clamped to %s"), *Source.Filename,
				*Source.SectionName, *Key.ToString(), *Path, *Given, bBelow ? TEXT("below") : TEXT("above"), BoundName,
				*Property->GetMetaData(BoundName), *Numeric->GetNumericPropertyValueToString(Value));
		}
		else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
			{
				ClampToMetadata(*It, It->ContainerPtrToValuePtr<void>(Value), Source, Key, Path + TEXT(".") + It->GetName());
			}
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Elements(ArrayProperty, Value);
			for (int32 Index = 0; Index < Elements.Num(); ++Index)
			{
				ClampToMetadata(ArrayProperty->Inner, Elements.GetRawPtr(Index), Source, Key, FString::Printf(TEXT("%s[%d]"), *Path, Index));
			}
		}
	}

	void LoadProperty(UObject* Object, FProperty* Property, const TArray<FString>& Values, const FConfigSource& Source)
	{
		void* Destination = Property->ContainerPtrToValuePtr<void>(Object);
		FScratchValue Scratch(Property, Destination);
		FString Reason;
		if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			// The entries replace the default elements; one bad entry leaves the whole array as it was.
			FScriptArrayHelper Elements(ArrayProperty, Scratch.Get());
			Elements.EmptyValues();
			for (const FString& Value : Values)
			{
				const int32 Index = Elements.AddValue();
				if (!ImportWholeValue(ArrayProperty->Inner, Value, Elements.GetRawPtr(Index), Object, Reason))
				{
					WarnUnapplied(Source, Property->GetFName(), Value, Reason);
					return;
				}
			}
		}
		else if (!ImportWholeValue(Property, Values[0], Scratch.Get(), Object, Reason))
		{
			WarnUnapplied(Source, Property->GetFName(), Values[0], Reason);
			return;
		}
		ClampToMetadata(Property, Scratch.Get(), Source, Property->GetFName(), Property->GetName());
		Property->CopyCompleteValue(Destination, Scratch.Get());
	}

	FString ConfigFilenameFor(const UClass* Class, const TCHAR* Filename)
	{
		return FConfigCacheIni::GetConfigFilename(Filename && *Filename ? FString(Filename) : Class->GetConfigName().ToString());
	}
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	UClass* Class = ConfigClass ? ConfigClass : GetClass();
	if (!Class->HasAnyClassFlags(CLASS_Config))
	{
		return;
	}
	const FString ConfigFilename = ConfigFilenameFor(Class, Filename);
	const FConfigFile* File = GConfig->Find(ConfigFilename);
	const FString SectionName = Class->GetPathName();
	const FConfigSection* Section = File ? File->FindSection(SectionName) : nullptr;
	if (!Section)
	{
		return;
	}
	const FConfigSource Source{ConfigFilename, SectionName};

	if (!PropertyToLoad)
	{
		for (const FName Key : Section->GetKeys())
		{
			const FProperty* Property = Class->FindPropertyByName(Key);
			if (!Property)
			{
				WarnUnapplied(Source, Key, Section->Find(Key)->GetValue(),
					FString::Printf(TEXT("unknown key, class %s has no property of that name"), *Class->GetName()));
			}
			else if (!Property->HasAnyPropertyFlags(CPF_Config))
			{
				WarnUnapplied(Source, Key, Section->Find(Key)->GetValue(),
					FString::Printf(TEXT("%s is not a config property of class %s"), *Property->GetName(), *Class->GetName()));
			}
		}
	}

	for (TFieldIterator<FProperty> It(Class); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_Config) || (PropertyToLoad && Property != PropertyToLoad))
		{
			continue;
		}
		TArray<FString> Values;
		if (Section->MultiFind(Property->GetFName(), Values) > 0)
		{
			LoadProperty(this, Property, Values, Source);
		}
	}
}

namespace
{
	// The object's config properties into the config cache and its file; whether the file is written.
	bool SaveConfigProperties(UObject* Object, uint64 Flags, const TCHAR* Filename)
	{
		UClass* Class = Object->GetClass();
		if (!Class->HasAnyClassFlags(CLASS_Config))
		{
			return false;
		}
		const FString ConfigFilename = ConfigFilenameFor(Class, Filename);
		const FString SectionName = Class->GetPathName();
		FConfigFile* File = GConfig->Find(ConfigFilename, /*bCreateIfNotFound=*/true);
		TArray<TPair<FString, TArray<FString>>> Saved;

		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			const FProperty* Property = *It;
			if (!Property->HasAnyPropertyFlags(static_cast<EPropertyFlags>(Flags)))
			{
				continue;
			}
			const void* Value = Property->ContainerPtrToValuePtr<void>(Object);
			TArray<FString> Texts;
			if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
			{
				FScriptArrayHelper Elements(ArrayProperty, Value);
				for (int32 Index = 0; Index < Elements.Num(); ++Index)
				{
					ArrayProperty->Inner->ExportTextItem(Texts[Texts.Add(FString())], Elements.GetRawPtr(Index), nullptr, Object, PPF_None);
				}
			}
			else
			{
				Property->ExportTextItem(Texts[Texts.Add(FString())], Value, nullptr, Object, PPF_None);
			}
			File->SetArray(*SectionName, *Property->GetName(), Texts);
			Saved.Add(TPair<FString, TArray<FString>>{Property->GetName(), MoveTemp(Texts)});
		}
		if (!GConfig->Flush(false, ConfigFilename))
		{
			return false;
		}
		// Another process changed the file since it was read: the save took in its values for the
		// keys this object did not change, which the object now takes too, so that its next save
		// does not put back what it held before.
		for (const TPair<FString, TArray<FString>>& Entry : Saved)
		{
			TArray<FString> InFile;
			File->GetArray(*SectionName, *Entry.Key, InFile);
			if (!(InFile == Entry.Value))
			{
				Object->LoadConfig(nullptr, *ConfigFilename);
				break;
			}
		}
		return true;
	}
}

void UObject::SaveConfig(uint64 Flags, const TCHAR* Filename)
{
	SaveConfigProperties(this, Flags, Filename);
}

bool UObject::TryUpdateDefaultConfigFile(const FString& SpecificFileLocation, bool bWarnIfFail)
{
	const FString Filename = SpecificFileLocation.IsEmpty() ? GetDefaultConfigFilename() : SpecificFileLocation;
	if (Filename.IsEmpty())
	{
		return false;
	}
	if (SaveConfigProperties(this, CPF_Config, *Filename))
	{
		return true;
	}
	const uint32 Error = FPlatformMisc::GetLastError();
	if (bWarnIfFail)
	{
		TCHAR Reason[256];
		FPlatformMisc::GetSystemErrorMessage(Reason, UE_ARRAY_COUNT(Reason), static_cast<int32>(Error));
		UE_LOG(LogConfig, Warning, TEXT("The settings of %s were not saved to %s: %s"), *GetClass()->GetName(),
			*FConfigCacheIni::GetConfigFilename(Filename), Reason);
	}
	errno = static_cast<int>(Error);
	return false;
}

void UObject::UpdateDefaultConfigFile(const FString& SpecificFileLocation)
{
	const FString Filename = SpecificFileLocation.IsEmpty() ? GetDefaultConfigFilename() : SpecificFileLocation;
	if (!Filename.IsEmpty())
	{
		SaveConfig(CPF_Config, *Filename);
	}
}

FString UObject::GetDefaultConfigFilename() const
{
	const UClass* Class = GetClass();
	return Class->HasAnyClassFlags(CLASS_Config) ? FConfigCacheIni::GetDefaultConfigFilename(Class->GetConfigName().ToString()) : FString();
}
