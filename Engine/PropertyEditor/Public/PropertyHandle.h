// IPropertyHandle: access to one reflected property of one or more edited objects, as the details
// panel and property customizations see it. A handle reads and writes the property's value in
// every edited object at once; a write goes through the objects' edit notifications
// (PreEditChange / PostEditChangeProperty, which raises FCoreUObjectDelegates::OnObjectPropertyChanged
// with the object's member property that contains the edited one).
//
// A handle of a structure property has child handles for the structure's editable fields:
//   TSharedPtr<IPropertyHandle> Width = CanvasHandle->GetChildHandle("Width");
//   Width->SetValue(1920);
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UnrealType.h"

class FProperty;
class SWidget;
class UObject;

namespace FPropertyAccess
{
	enum Result
	{
		// The edited objects hold different values; the value given back is the first object's.
		MultipleValues,
		// The value could not be read or written: wrong type, malformed text, or nothing to edit.
		Fail,
		Success,
	};
}

namespace EPropertyValueSetFlags
{
	using Type = uint32;
	inline constexpr Type DefaultFlags = 0;
	inline constexpr Type NotTransactable = 1 << 0;
	// A step of a change still in progress (a drag): announced as an interactive change.
	inline constexpr Type InteractiveChange = 1 << 1;
	inline constexpr Type InstanceObjects = 1 << 2;
	inline constexpr Type ResetToDefault = 1 << 3;
}

class IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() = default;

	// Whether the property and at least one edited object are there.
	virtual bool IsValidHandle() const = 0;
	virtual FProperty* GetProperty() const = 0;
	// "Canvas.Width": the property's place below the edited object.
	virtual FString GetPropertyPath() const = 0;
	virtual FText GetPropertyDisplayName() const = 0;
	virtual FText GetToolTipText() const = 0;
	virtual bool HasMetaData(const FName& Key) const = 0;
	virtual const FString& GetMetaData(const FName& Key) const = 0;
	virtual bool GetBoolMetaData(const FName& Key) const = 0;
	// The property (or one containing it) is shown read-only.
	virtual bool IsEditConst() const = 0;

	// Typed reads; Fail when the property is not of that type.
	virtual FPropertyAccess::Result GetValue(bool& OutValue) const = 0;
	// Byte properties and enumerations stored in a byte.
	virtual FPropertyAccess::Result GetValue(uint8& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(int32& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(float& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(double& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FString& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FName& OutValue) const = 0;

	// Typed writes into every edited object. Writing the value that every object already holds
	// changes nothing and announces nothing.
	virtual FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const double& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	// Keeps a string literal from turning into the bool overload.
	virtual FPropertyAccess::Result SetValue(const TCHAR* InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;

	// The value in its text form (what a config file holds); "Multiple Values" with
	// MultipleValues when the objects differ.
	virtual FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue, int32 PortFlags = PPF_None) const = 0;
	// Reads the value from its text form into every edited object; Fail (and nothing changed)
	// when the text is not a value of the property's type.
	virtual FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;

	// The editable field of that name of a structure property; with bRecurse, fields of nested
	// structures are searched too. Null when there is none.
	virtual TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const = 0;
	virtual TSharedPtr<IPropertyHandle> GetChildHandle(uint32 ChildIndex) const = 0;
	virtual FPropertyAccess::Result GetNumChildren(uint32& OutNumChildren) const = 0;
	// The handle this one was reached from, while that one lives.
	virtual TSharedPtr<IPropertyHandle> GetParentHandle() const = 0;

	// One pointer per edited object to the property's value in it (null for an object that is gone).
	virtual void AccessRawData(TArray<void*>& RawData) = 0;
	virtual void AccessRawData(TArray<const void*>& RawData) const = 0;
	virtual int32 GetNumOuterObjects() const = 0;
	virtual void GetOuterObjects(TArray<UObject*>& OuterObjects) const = 0;

	// For code that writes through AccessRawData: call around the write so the objects hear of it.
	virtual void NotifyPreChange() = 0;
	virtual void NotifyPostChange(EPropertyChangeType::Type ChangeType = EPropertyChangeType::ValueSet) = 0;

	// Called after a value was written through this handle, or through one of its children.
	virtual void SetOnPropertyValueChanged(const FSimpleDelegate& InOnPropertyValueChanged) = 0;
	virtual void SetOnChildPropertyValueChanged(const FSimpleDelegate& InOnChildPropertyValueChanged) = 0;

	// The property's standard name label.
	virtual TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride = FText::GetEmpty(), const FText& ToolTipOverride = FText::GetEmpty(),
		bool bDisplayResetToDefault = false, bool bDisplayText = true, bool bDisplayThumbnail = true) const = 0;
	// The property's standard value editor (a check box for a bool, the value's text otherwise),
	// bound to this handle.
	virtual TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons = true) const = 0;
};
