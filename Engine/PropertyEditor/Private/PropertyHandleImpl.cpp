/*
 * Reads and writes one property, possibly nested in structures, on several objects at once. The
 * property chain is walked from each object to reach the value's address, and typed or text access
 * then works on all those addresses together. A write checks everything first, does nothing if no
 * value would change, and otherwise runs in a fixed order: pre-change notice, assignment,
 * post-change notice, delegates of this handle and its ancestors. Child handles for structure
 * fields are made on demand, and the widgets built at the end go through the same reads and
 * writes.
 */
#include "PropertyHandleImpl.h"

#include "EditorStyleSet.h"
#include "HAL/UnrealMemory.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "SPropertyEditorEnum.h"
#include "SPropertyEditorNumeric.h"
#include "SPropertyEditorText.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Text/STextBlock.h"

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogPropertyHandle, Log, All);

namespace
{
	const FText& GetMultipleValuesText()
	{
		return NSLOCTEXT("PropertyEditor", "MultipleValues", "Multiple Values");
	}

	// Lets the uint8 overloads serve enum properties too, provided the underlying type takes one
	// byte. An enum stored in four bytes gives false, so it is never accessed through a uint8
	// pointer.
	bool IsByteSized(const FProperty* Property)
	{
		if (CastField<FByteProperty>(Property))
		{
			return true;
		}
		const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
		return EnumProperty && EnumProperty->GetUnderlyingProperty()->GetSize() == 1;
	}

	// A value of a property's type in memory of its own, e.g. the result of a text import that
	// is not yet known to be good.
	class FScratchValue
	{
	public:
		FScratchValue(const FProperty* InProperty, const void* InitialValue)
			: Property(InProperty), Memory(FMemory::Malloc(InProperty->GetSize(), InProperty->GetMinAlignment()))
		{
			// Malloc gives raw memory, and copying assigns to an existing value, so a type such as
			// FString has to be initialized first.
			Property->InitializeValue(Memory);
			Property->CopySingleValue(Memory, InitialValue);
		}
		~FScratchValue()
		{
			// The value may own memory of its own, so it is destroyed before its storage is
			// released.
			Property->DestroyValue(Memory);
			FMemory::Free(Memory);
		}
		// A copy would share Memory, and both destructors would then destroy and free it.
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;

		void* Get() const { return Memory; }

	private:
		const FProperty* Property;
		void* Memory;
	};
}

// The chain runs from the property on the object itself to the one this handle stands for.
// PropertyChain[0] and GetProperty() are used without further tests, which is why an empty chain
// is refused here.
FPropertyHandleImpl::FPropertyHandleImpl(const TArray<TWeakObjectPtr<UObject>>& InObjects, const TArray<FProperty*>& InPropertyChain,
	const TSharedPtr<FPropertyHandleImpl>& InParent)
	: Objects(InObjects), PropertyChain(InPropertyChain), Parent(InParent)
{
	checkf(PropertyChain.Num() > 0, TEXT("A property handle needs a property (chain of %d properties given)"), PropertyChain.Num());
}

// One living object is enough here, while reads and writes need all of them alive; a valid handle
// can therefore still return Fail.
bool FPropertyHandleImpl::IsValidHandle() const
{
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		if (Object.IsValid())
		{
			return true;
		}
	}
	return false;
}

// For the chain Transform, Location, X this gives "Transform.Location.X".
FString FPropertyHandleImpl::GetPropertyPath() const
{
	FString Path;
	for (const FProperty* Property : PropertyChain)
	{
		if (!Path.IsEmpty())
		{
			Path += TEXT(".");
		}
		Path += Property->GetName();
	}
	return Path;
}

FText FPropertyHandleImpl::GetPropertyDisplayName() const
{
	return FText::FromString(GetProperty()->GetDisplayNameString());
}

FText FPropertyHandleImpl::GetToolTipText() const
{
	return FText::FromString(GetProperty()->GetToolTipString());
}

// A read-only structure makes its fields read-only too, so the whole chain is checked and not just
// the last property.
bool FPropertyHandleImpl::IsEditConst() const
{
	for (const FProperty* Property : PropertyChain)
	{
		if (Property->HasAnyPropertyFlags(CPF_EditConst))
		{
			return true;
		}
	}
	return false;
}

// Finds the memory that directly holds the last property. For the chain A, B, C it steps from the
// object to A's value and on to B's value, which contains C. With a single property the loop does
// not run and the object itself is the container.
void* FPropertyHandleImpl::GetContainerAddress(UObject* Object) const
{
	if (!Object)
	{
		return nullptr;
	}
	void* Container = Object;
	for (int32 Index = 0; Index < PropertyChain.Num() - 1; ++Index)
	{
		Container = PropertyChain[Index]->ContainerPtrToValuePtr<void>(Container);
	}
	return Container;
}

void* FPropertyHandleImpl::GetValueAddress(UObject* Object) const
{
	void* Container = GetContainerAddress(Object);
	return Container ? GetProperty()->ContainerPtrToValuePtr<void>(Container) : nullptr;
}

// Gives one entry per object in the order of Objects, null where the object is gone. The other
// access methods rely on equal indices in the two arrays.
void FPropertyHandleImpl::AccessRawData(TArray<void*>& RawData)
{
	RawData.Reset();
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		RawData.Add(GetValueAddress(Object.Get()));
	}
}

void FPropertyHandleImpl::AccessRawData(TArray<const void*>& RawData) const
{
	RawData.Reset();
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		RawData.Add(GetValueAddress(Object.Get()));
	}
}

void FPropertyHandleImpl::GetOuterObjects(TArray<UObject*>& OuterObjects) const
{
	OuterObjects.Reset();
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		OuterObjects.Add(Object.Get());
	}
}

// T must be the type the property really stores, since the raw address is cast to it; callers
// settle that through bTypeMatches before any memory is touched. On Fail OutValue is left alone,
// and on MultipleValues it holds the first object's value.
template <typename T> FPropertyAccess::Result FPropertyHandleImpl::ReadValue(T& OutValue, bool bTypeMatches) const
{
	if (!bTypeMatches)
	{
		return FPropertyAccess::Fail;
	}
	TArray<const void*> RawData;
	AccessRawData(RawData);
	// One vanished object fails the whole read, so a result never describes just part of the
	// selection.
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		return FPropertyAccess::Fail;
	}
	OutValue = *static_cast<const T*>(RawData[0]);
	for (int32 Index = 1; Index < RawData.Num(); ++Index)
	{
		if (!(*static_cast<const T*>(RawData[Index]) == OutValue))
		{
			return FPropertyAccess::MultipleValues;
		}
	}
	return FPropertyAccess::Success;
}

template <typename T> FPropertyAccess::Result FPropertyHandleImpl::WriteValue(const T& InValue, bool bTypeMatches, EPropertyValueSetFlags::Type Flags)
{
	if (!bTypeMatches)
	{
		UE_LOG(LogPropertyHandle, Warning, TEXT("Cannot write %s: the value is not of its type %s."), *GetPropertyPath(), *GetProperty()->GetCPPType());
		return FPropertyAccess::Fail;
	}
	TArray<void*> RawData;
	AccessRawData(RawData);
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		return FPropertyAccess::Fail;
	}
	// Writing a value that all objects already hold succeeds without any notification. If they
	// hold 3 and 5 and 5 is written, one differs, so both are assigned and both are notified.
	const bool bAnyDifferent = RawData.ContainsByPredicate([&InValue](void* Data) { return !(*static_cast<T*>(Data) == InValue); });
	if (!bAnyDifferent)
	{
		return FPropertyAccess::Success;
	}
	NotifyPreChange();
	for (void* Data : RawData)
	{
		*static_cast<T*>(Data) = InValue;
	}
	FinishWrite(Flags);
	return FPropertyAccess::Success;
}

// No conversion takes place between types: each overload accepts its own kind of property, so
// reading a float property as int32 returns Fail.
FPropertyAccess::Result FPropertyHandleImpl::GetValue(bool& OutValue) const { return ReadValue(OutValue, CastField<FBoolProperty>(GetProperty()) != nullptr); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(uint8& OutValue) const { return ReadValue(OutValue, IsByteSized(GetProperty())); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(int32& OutValue) const { return ReadValue(OutValue, CastField<FIntProperty>(GetProperty()) != nullptr); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(float& OutValue) const { return ReadValue(OutValue, CastField<FFloatProperty>(GetProperty()) != nullptr); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(double& OutValue) const { return ReadValue(OutValue, CastField<FDoubleProperty>(GetProperty()) != nullptr); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(FString& OutValue) const { return ReadValue(OutValue, CastField<FStrProperty>(GetProperty()) != nullptr); }
FPropertyAccess::Result FPropertyHandleImpl::GetValue(FName& OutValue) const { return ReadValue(OutValue, CastField<FNameProperty>(GetProperty()) != nullptr); }

FPropertyAccess::Result FPropertyHandleImpl::SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FBoolProperty>(GetProperty()) != nullptr, Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, IsByteSized(GetProperty()), Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FIntProperty>(GetProperty()) != nullptr, Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FFloatProperty>(GetProperty()) != nullptr, Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const double& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FDoubleProperty>(GetProperty()) != nullptr, Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FStrProperty>(GetProperty()) != nullptr, Flags); }
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags) { return WriteValue(InValue, CastField<FNameProperty>(GetProperty()) != nullptr, Flags); }

// Raw text goes to the FName overload for name properties and to the FString overload for the
// rest, where anything but a string property is refused with a warning.
FPropertyAccess::Result FPropertyHandleImpl::SetValue(const TCHAR* InValue, EPropertyValueSetFlags::Type Flags)
{
	if (CastField<FNameProperty>(GetProperty()))
	{
		return SetValue(FName(InValue), Flags);
	}
	return SetValue(FString(InValue), Flags);
}

FPropertyAccess::Result FPropertyHandleImpl::GetValueAsFormattedString(FString& OutValue, int32 PortFlags) const
{
	TArray<const void*> RawData;
	AccessRawData(RawData);
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		return FPropertyAccess::Fail;
	}
	// Cleared only once all the objects have been resolved, so a failed call leaves the caller's
	// text as it was.
	OutValue.Reset();
	GetProperty()->ExportTextItem(OutValue, RawData[0], nullptr, Objects[0].Get(), PortFlags);
	for (int32 Index = 1; Index < RawData.Num(); ++Index)
	{
		// The property itself compares the values, which also works for structures and other types
		// that ReadValue has no overload for.
		if (!GetProperty()->Identical(RawData[0], RawData[Index]))
		{
			OutValue = GetMultipleValuesText().ToString();
			return FPropertyAccess::MultipleValues;
		}
	}
	return FPropertyAccess::Success;
}

FPropertyAccess::Result FPropertyHandleImpl::SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags)
{
	TArray<void*> RawData;
	AccessRawData(RawData);
	if (RawData.Num() == 0 || RawData.Contains(nullptr))
	{
		return FPropertyAccess::Fail;
	}
	// Every object's new value is read first, so a malformed text changes none of them. A
	// structure given in part keeps each object's other fields.
	const FProperty* Property = GetProperty();
	TArray<TUniquePtr<FScratchValue>> NewValues;
	bool bAnyDifferent = false;
	for (int32 Index = 0; Index < RawData.Num(); ++Index)
	{
		// Each scratch value starts as a copy of its object's current value. Importing "(X=5)"
		// over (X=1,Y=2) and (X=3,Y=4) therefore gives (X=5,Y=2) and (X=5,Y=4).
		TUniquePtr<FScratchValue>& NewValue = NewValues[NewValues.Add(MakeUnique<FScratchValue>(Property, RawData[Index]))];
		// ImportText returns the position after the text it used, or null if it could not read it.
		// For an integer, "12 " passes because trailing whitespace is skipped, but "12abc" is
		// refused for what is left over.
		const TCHAR* End = Property->ImportText(*InValue, NewValue->Get(), PPF_None, Objects[Index].Get());
		while (End && FChar::IsWhitespace(*End))
		{
			++End;
		}
		if (!End || *End != TEXT('\0'))
		{
			UE_LOG(LogPropertyHandle, Warning, TEXT("'%s' is not a value of %s (%s)."), *InValue, *GetPropertyPath(), *Property->GetCPPType());
			return FPropertyAccess::Fail;
		}
		bAnyDifferent |= !Property->Identical(NewValue->Get(), RawData[Index]);
	}
	if (!bAnyDifferent)
	{
		return FPropertyAccess::Success;
	}
	// Nothing after this point can return Fail, so each pre-change notice is followed by its
	// post-change notice.
	NotifyPreChange();
	for (int32 Index = 0; Index < RawData.Num(); ++Index)
	{
		Property->CopySingleValue(RawData[Index], NewValues[Index]->Get());
	}
	FinishWrite(Flags);
	return FPropertyAccess::Success;
}

// Returns handles for the editable fields of a structure, in field order, and an empty array for
// any other property. The field list is built once, but the handles are held weakly and made again
// when nobody keeps them.
TArray<TSharedRef<FPropertyHandleImpl>> FPropertyHandleImpl::GetChildHandles() const
{
	if (!bChildPropertiesFound)
	{
		// Set before the type test, so that non-structures are not examined again on every call
		// either.
		bChildPropertiesFound = true;
		if (const FStructProperty* StructProperty = CastField<FStructProperty>(GetProperty()))
		{
			for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
			{
				if (It->HasAnyPropertyFlags(CPF_Edit))
				{
					ChildProperties.Add(*It);
				}
			}
		}
		// Children runs parallel to ChildProperties; its slots start out empty and are filled
		// below.
		Children.SetNum(ChildProperties.Num());
	}
	TArray<TSharedRef<FPropertyHandleImpl>> Handles;
	for (int32 Index = 0; Index < ChildProperties.Num(); ++Index)
	{
		// A child holds its parent strongly, so a strong reference back would keep both alive
		// forever. While someone holds the child, the same handle is returned, and delegates bound
		// to it stay in effect.
		TSharedPtr<FPropertyHandleImpl> Child = Children[Index].Pin();
		if (!Child.IsValid())
		{
			TArray<FProperty*> ChildChain = PropertyChain;
			ChildChain.Add(ChildProperties[Index]);
			// AsShared needs this handle to be owned by a shared pointer already, so children
			// cannot be requested for a handle on the stack or from its constructor.
			Child = MakeShared<FPropertyHandleImpl>(Objects, ChildChain,
				StaticCastSharedRef<FPropertyHandleImpl>(ConstCastSharedRef<IPropertyHandle>(AsShared())));
			Children[Index] = Child;
		}
		Handles.Add(Child.ToSharedRef());
	}
	return Handles;
}

// All direct children are tried before any is searched deeper, so a field of this structure wins
// over one of the same name further down. The deeper search then finishes one child's subtree
// before starting the next.
TSharedPtr<IPropertyHandle> FPropertyHandleImpl::GetChildHandle(FName ChildName, bool bRecurse) const
{
	const TArray<TSharedRef<FPropertyHandleImpl>> ChildHandles = GetChildHandles();
	for (const TSharedRef<FPropertyHandleImpl>& Child : ChildHandles)
	{
		if (Child->GetProperty()->GetFName() == ChildName)
		{
			return Child;
		}
	}
	if (bRecurse)
	{
		for (const TSharedRef<FPropertyHandleImpl>& Child : ChildHandles)
		{
			if (TSharedPtr<IPropertyHandle> Found = Child->GetChildHandle(ChildName, true))
			{
				return Found;
			}
		}
	}
	return nullptr;
}

TSharedPtr<IPropertyHandle> FPropertyHandleImpl::GetChildHandle(uint32 ChildIndex) const
{
	const TArray<TSharedRef<FPropertyHandleImpl>> ChildHandles = GetChildHandles();
	// The comparison is unsigned, so a negative index converted by the caller becomes a huge
	// number and yields null too.
	if (ChildIndex < static_cast<uint32>(ChildHandles.Num()))
	{
		return ChildHandles[static_cast<int32>(ChildIndex)];
	}
	return nullptr;
}

// Succeeds for non-structures as well, with a count of 0.
FPropertyAccess::Result FPropertyHandleImpl::GetNumChildren(uint32& OutNumChildren) const
{
	OutNumChildren = static_cast<uint32>(GetChildHandles().Num());
	return FPropertyAccess::Success;
}

// Objects are told about the outermost property, the one they own directly, even when a nested
// field is being changed.
void FPropertyHandleImpl::NotifyPreChange()
{
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		if (UObject* Live = Object.Get())
		{
			Live->PreEditChange(PropertyChain[0]);
		}
	}
}

void FPropertyHandleImpl::NotifyPostChange(EPropertyChangeType::Type ChangeType)
{
	int32 ObjectIndex = 0;
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		if (UObject* Live = Object.Get())
		{
			// The event carries both ends of the chain: the property that changed and the
			// outermost one that contains it.
			FPropertyChangedEvent Event(GetProperty(), PropertyChain[0], ChangeType);
			Event.ObjectIteratorIndex = ObjectIndex;
			Live->PostEditChangeProperty(Event);
		}
		// Counted for vanished objects as well, so the index in the event matches the position in
		// Objects.
		++ObjectIndex;
	}
	// Delegates run once per change, after all living objects have been notified, however many
	// objects there are.
	BroadcastValueChanged();
}

void FPropertyHandleImpl::FinishWrite(EPropertyValueSetFlags::Type Flags)
{
	const bool bInteractive = (Flags & EPropertyValueSetFlags::InteractiveChange) != 0;
	NotifyPostChange(bInteractive ? EPropertyChangeType::Interactive : EPropertyChangeType::ValueSet);
}

// This handle's own delegate runs first, then the child-changed delegates from the nearest
// ancestor outward. A change to Transform.Location.X reaches Location first and then Transform.
void FPropertyHandleImpl::BroadcastValueChanged()
{
	OnPropertyValueChanged.ExecuteIfBound();
	for (TSharedPtr<FPropertyHandleImpl> Ancestor = Parent; Ancestor.IsValid(); Ancestor = Ancestor->Parent)
	{
		Ancestor->OnChildPropertyValueChanged.ExecuteIfBound();
	}
}

// The return value says whether the property has a condition at all, and OutbConditionMet whether
// it is fulfilled. Without a condition the latter is true, so callers can use it alone to decide
// on editing.
bool FPropertyHandleImpl::EvaluateEditCondition(bool& OutbConditionMet) const
{
	OutbConditionMet = true;
	const FProperty* Property = GetProperty();
	if (!Property->HasMetaData(TEXT("EditCondition")))
	{
		return false;
	}
	FString Condition = Property->GetMetaData(TEXT("EditCondition"));
	Condition.TrimStartAndEndInline();
	const bool bNegated = Condition.StartsWith(TEXT("!"));
	if (bNegated)
	{
		Condition = Condition.RightChop(1);
		Condition.TrimStartAndEndInline();
	}
	// The bool is looked up in the structure that declares this property, so both share the
	// container that GetContainerAddress returns.
	const UStruct* Owner = Property->GetOwnerStruct();
	const FBoolProperty* ConditionProperty = Owner ? CastField<FBoolProperty>(Owner->FindPropertyByName(FName(*Condition))) : nullptr;
	if (!ConditionProperty)
	{
		UE_LOG(LogPropertyHandle, Warning, TEXT("EditCondition '%s' of %s names no bool beside it; the property stays editable."),
			*Property->GetMetaData(TEXT("EditCondition")), *GetPropertyPath());
		return true;
	}
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		if (const void* Container = GetContainerAddress(Object.Get()))
		{
			// The condition fails when the bool equals bNegated. For "!bLocked" bNegated is true,
			// so bLocked = true fails it; for a plain "bLocked" it is false, so bLocked = false
			// does. One failing object is enough, and vanished objects are skipped.
			if (ConditionProperty->GetPropertyValue_InContainer(Container) == bNegated)
			{
				OutbConditionMet = false;
			}
		}
	}
	return true;
}

// Empty override texts fall back to the property's own name and tooltip. Both are taken when the
// widget is made and do not follow later changes.
TSharedRef<SWidget> FPropertyHandleImpl::CreatePropertyNameWidget(const FText& NameOverride, const FText& ToolTipOverride,
	bool bDisplayResetToDefault, bool bDisplayText, bool bDisplayThumbnail) const
{
	if (!bDisplayText)
	{
		return SNullWidget::NullWidget;
	}
	TSharedRef<STextBlock> Name = SNew(STextBlock)
		.Text(NameOverride.IsEmpty() ? GetPropertyDisplayName() : NameOverride)
		.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
	Name->SetToolTipText(ToolTipOverride.IsEmpty() ? GetToolTipText() : ToolTipOverride);
	return Name;
}

TSharedRef<SWidget> FPropertyHandleImpl::CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons) const
{
	// The widgets below keep this reference, so the handle and its ancestors live at least as long
	// as the widget showing them.
	const TSharedRef<FPropertyHandleImpl> Self = StaticCastSharedRef<FPropertyHandleImpl>(ConstCastSharedRef<IPropertyHandle>(AsShared()));
	if (CastField<FBoolProperty>(GetProperty()))
	{
		return SNew(SCheckBox)
			.IsChecked_Lambda([Self]()
			{
				bool bValue = false;
				// The state is read from the objects on each query, so changes made elsewhere show
				// up too. Objects that disagree show as undetermined, and a failed read shows as
				// unchecked.
				switch (Self->GetValue(bValue))
				{
				case FPropertyAccess::Success: return bValue ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
				case FPropertyAccess::MultipleValues: return ECheckBoxState::Undetermined;
				default: return ECheckBoxState::Unchecked;
				}
			})
			.OnCheckStateChanged_Lambda([Self](ECheckBoxState NewState) { Self->SetValue(NewState == ECheckBoxState::Checked); });
	}
	// Enums have to be tested before numbers: a byte property can carry an enum and is a numeric
	// property as well, so it would otherwise get the number editor.
	if (UEnum* Enum = SPropertyEditorEnum::GetPropertyEnum(GetProperty()))
	{
		return SNew(SPropertyEditorEnum, Self, Enum);
	}
	if (CastField<FNumericProperty>(GetProperty()))
	{
		return SNew(SPropertyEditorNumeric, Self);
	}
	if (CastField<FStrProperty>(GetProperty()) || CastField<FNameProperty>(GetProperty()))
	{
		return SNew(SPropertyEditorText, Self);
	}
	// Other kinds show their value as text, read afresh at every paint.
	return SNew(STextBlock)
		.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
		.Text_Lambda([Self]()
		{
			// If the read fails, the string stays empty and the row shows blank text.
			FString Value;
			Self->GetValueAsFormattedString(Value, PPF_None);
			return FText::FromString(Value);
		});
}
