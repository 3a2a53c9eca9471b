// FFieldMetaData: the key/value strings a class, structure, enumeration value or property declares
// (ToolTip, Category, ClampMin, EditCondition, MetaClass, ...), in declaration order.
#pragma once

#include "CoreMinimal.h"
#include "UObject/NameTypes.h"

#include <utility>
#include <vector>

class COREUOBJECT_API FFieldMetaData
{
public:
	// The value of Key, or an empty string when it is not declared.
	const FString& Get(const FName& Key) const;
	const FString* Find(const FName& Key) const;
	bool Has(const FName& Key) const { return Find(Key) != nullptr; }
	void Set(const FName& Key, const FString& Value);
	void Remove(const FName& Key);
	int32 Num() const { return static_cast<int32>(Entries.size()); }
	const std::vector<std::pair<FName, FString>>& GetEntries() const { return Entries; }

private:
	std::vector<std::pair<FName, FString>> Entries;
};
