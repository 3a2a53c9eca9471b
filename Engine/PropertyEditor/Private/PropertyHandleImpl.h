// FPropertyHandleImpl: the property handle the details view makes. It knows the edited objects
// and the chain of properties from an object down to the edited value (the object's member
// property first), so it finds the value in each object by offsets alone.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "PropertyHandle.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FPropertyHandleImpl : public IPropertyHandle
{
public:
	FPropertyHandleImpl(const TArray<TWeakObjectPtr<UObject>>& InObjects, const TArray<FProperty*>& InPropertyChain,
		const TSharedPtr<FPropertyHandleImpl>& InParent);

	bool IsValidHandle() const override;
	FProperty* GetProperty() const override { return PropertyChain.Last(); }
	FString GetPropertyPath() const override;
	FText GetPropertyDisplayName() const override;
	FText GetToolTipText() const override;
	bool HasMetaData(const FName& Key) const override { return GetProperty()->HasMetaData(Key); }
	const FString& GetMetaData(const FName& Key) const override { return GetProperty()->GetMetaData(Key); }
	bool GetBoolMetaData(const FName& Key) const override { return GetProperty()->GetBoolMetaData(Key); }
	bool IsEditConst() const override;

	FPropertyAccess::Result GetValue(bool& OutValue) const override;
	FPropertyAccess::Result GetValue(uint8& OutValue) const override;
	FPropertyAccess::Result GetValue(int32& OutValue) const override;
	FPropertyAccess::Result GetValue(float& OutValue) const override;
	FPropertyAccess::Result GetValue(double& OutValue) const override;
	FPropertyAccess::Result GetValue(FString& OutValue) const override;
	FPropertyAccess::Result GetValue(FName& OutValue) const override;

	FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const double& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const TCHAR* InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;

	FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue, int32 PortFlags = PPF_None) const override;
	FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;

	TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const override;
	TSharedPtr<IPropertyHandle> GetChildHandle(uint32 ChildIndex) const override;
	FPropertyAccess::Result GetNumChildren(uint32& OutNumChildren) const override;
	TSharedPtr<IPropertyHandle> GetParentHandle() const override { return Parent; }

	void AccessRawData(TArray<void*>& RawData) override;
	void AccessRawData(TArray<const void*>& RawData) const override;
	int32 GetNumOuterObjects() const override { return Objects.Num(); }
	void GetOuterObjects(TArray<UObject*>& OuterObjects) const override;

	void NotifyPreChange() override;
	void NotifyPostChange(EPropertyChangeType::Type ChangeType = EPropertyChangeType::ValueSet) override;
	void SetOnPropertyValueChanged(const FSimpleDelegate& InOnPropertyValueChanged) override { OnPropertyValueChanged = InOnPropertyValueChanged; }
	void SetOnChildPropertyValueChanged(const FSimpleDelegate& InOnChildPropertyValueChanged) override { OnChildPropertyValueChanged = InOnChildPropertyValueChanged; }

	TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride = FText::GetEmpty(), const FText& ToolTipOverride = FText::GetEmpty(),
		bool bDisplayResetToDefault = false, bool bDisplayText = true, bool bDisplayThumbnail = true) const override;
	TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons = true) const override;

	// The editable fields of a structure property, in declaration order (empty for other kinds).
	TArray<TSharedRef<FPropertyHandleImpl>> GetChildHandles() const;
	// Whether the property has an EditCondition; if so, OutbConditionMet says whether it holds in
	// every edited object. A condition that names no bool beside the property counts as met.
	bool EvaluateEditCondition(bool& OutbConditionMet) const;

private:
	// The address of the value in one object (null when the object is gone).
	void* GetValueAddress(UObject* Object) const;
	// The address of the container (object or structure instance) holding the value.
	void* GetContainerAddress(UObject* Object) const;

	template <typename T> FPropertyAccess::Result ReadValue(T& OutValue, bool bTypeMatches) const;
	template <typename T> FPropertyAccess::Result WriteValue(const T& InValue, bool bTypeMatches, EPropertyValueSetFlags::Type Flags);
	// Announces a finished write: to the objects, then to this handle's and its parents' listeners.
	void FinishWrite(EPropertyValueSetFlags::Type Flags);
	void BroadcastValueChanged();

	TArray<TWeakObjectPtr<UObject>> Objects;
	TArray<FProperty*> PropertyChain;
	// A child keeps its parent (its listeners hear the child's writes); a parent only remembers
	// its children while someone holds them, so that the same field is reached through the same
	// handle without the two keeping each other alive.
	TSharedPtr<FPropertyHandleImpl> Parent;
	FSimpleDelegate OnPropertyValueChanged;
	FSimpleDelegate OnChildPropertyValueChanged;
	mutable TArray<FProperty*> ChildProperties;
	mutable TArray<TWeakPtr<FPropertyHandleImpl>> Children;
	mutable bool bChildPropertiesFound = false;
};
