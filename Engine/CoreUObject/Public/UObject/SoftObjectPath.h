// FSoftObjectPath / FSoftClassPath: a reference to an object by its path ("/Script/Engine.
// PlayerController"), resolved when asked. Empty and "None" are the null path. Their text form is
// the path itself (quoted inside structures and arrays), and "Class'/Script/Pkg.Name'" is read too.
#pragma once

#include "UObject/ObjectMacros.h"
#include "UObject/NameTypes.h"
#include "CoreMinimal.h"

class FOutputDevice;

struct COREUOBJECT_API FSoftObjectPath
{
	DECLARE_STRUCT_BODY(FSoftObjectPath)

	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(const UObject* Object);

	// "/Script/Pkg.Name" (with ":SubPath" when there is one); empty for the null path.
	FString ToString() const;
	FName GetAssetPathName() const { return AssetPathName; }
	FString GetAssetPathString() const { return AssetPathName.IsNone() ? FString() : AssetPathName.ToString(); }
	const FString& GetSubPathString() const { return SubPathString; }
	// "/Script/Pkg"
	FString GetLongPackageName() const;
	// "Name"
	FString GetAssetName() const;

	void SetPath(const FString& Path);
	void Reset()
	{
		AssetPathName = FName();
		SubPathString.Reset();
	}
	bool IsValid() const { return !AssetPathName.IsNone(); }
	bool IsNull() const { return AssetPathName.IsNone(); }

	// The live object of this path, or null.
	UObject* ResolveObject() const;
	// Finds the object (nothing is loaded from disk here).
	UObject* TryLoad() const { return ResolveObject(); }

	bool operator==(const FSoftObjectPath& Other) const { return AssetPathName == Other.AssetPathName && SubPathString == Other.SubPathString; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPath& Path) { return GetTypeHash(Path.AssetPathName); }

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	bool ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;

private:
	FName AssetPathName;
	FString SubPathString;
};

struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	DECLARE_STRUCT_BODY(FSoftClassPath)

	FSoftClassPath() = default;
	FSoftClassPath(const FString& Path) : FSoftObjectPath(Path) {}
	FSoftClassPath(const TCHAR* Path) : FSoftObjectPath(Path) {}
	FSoftClassPath(const UClass* Class);

	// The class of this path if it is loaded and derives from T.
	template <class T> UClass* ResolveClass() const { return ResolveClassOf(T::StaticClass()); }
	template <class T> UClass* TryLoadClass() const { return ResolveClassOf(T::StaticClass()); }

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
	{
		return FSoftObjectPath::ImportTextItem(Buffer, PortFlags, Parent, ErrorText);
	}
	bool ExportTextItem(FString& ValueStr, const FSoftClassPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
	{
		return FSoftObjectPath::ExportTextItem(ValueStr, DefaultValue, Parent, PortFlags, ExportRootScope);
	}

private:
	UClass* ResolveClassOf(UClass* BaseClass) const;
};

using FStringClassReference = FSoftClassPath;
using FStringAssetReference = FSoftObjectPath;
