/*
 * Builds the details panel widgets of a canvas size property. CustomizeHeader fetches a handle per
 * field, makes two row conditions from the size type, and stacks the drop-down, the width and
 * height, and the extend option in the value column. The conditions are attributes that read the
 * property again whenever Slate evaluates them, so changing the drop-down shows or collapses rows
 * without rebuilding the widgets. Nothing is stored in the customization object.
 */
#include "ImGuiCanvasSizeInfoCustomization.h"

#include "ImGuiModuleSettings.h"

#include "DetailWidgetRow.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "PropertyHandle.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	constexpr float ValueMinDesiredWidth = 168.0f;
	constexpr float SizeColumnMaxWidth = 80.0f;
	constexpr float SizeColumnGap = 6.0f;
	constexpr float ExtendLabelGap = 4.0f;

	// A slot's maximum height of 0 sets no limit; this one is small enough to collapse the row.
	constexpr float NoLimitHeight = 0.0f;
	constexpr float CollapsedHeight = 1e-8f;

	// With checks enabled, stops with the field name and property path if the structure has no
	// such field, so a renamed field is noticed here rather than as a null handle later.
	TSharedRef<IPropertyHandle> GetChildHandleChecked(const TSharedRef<IPropertyHandle>& StructHandle, const TCHAR* Name)
	{
		const TSharedPtr<IPropertyHandle> Child = StructHandle->GetChildHandle(FName(Name));
		checkf(Child.IsValid(), TEXT("No field '%s' in the canvas size property '%s'."), Name, *StructHandle->GetPropertyPath());
		return Child.ToSharedRef();
	}

	// The size type as the edited objects hold it, read afresh at every layout; Custom (0) when it
	// cannot be read, so nothing the user might want to edit is hidden.
	EImGuiCanvasSizeType ReadSizeType(const TSharedRef<IPropertyHandle>& SizeTypeHandle)
	{
		uint8 Value = 0;
		SizeTypeHandle->GetValue(Value);
		return static_cast<EImGuiCanvasSizeType>(Value);
	}

	// Attributes of a row that applies to some size types only.
	struct FRowCondition
	{
		// The two go together: a Hidden widget still takes up its layout space in Slate, so
		// visibility alone would leave a gap, and the height limit removes it.
		TAttribute<EVisibility> Visibility;
		TAttribute<float> MaxHeight;
	};

	template <typename TPredicate>
	FRowCondition MakeRowCondition(const TSharedRef<IPropertyHandle>& SizeTypeHandle, TPredicate AppliesTo)
	{
		// Both lambdas capture the handle and the predicate by value, as they run after this call
		// has returned; the captured shared reference keeps the handle alive for them.
		return {
			TAttribute<EVisibility>::Create([SizeTypeHandle, AppliesTo]()
			{
				// SelfHitTestInvisible keeps the row box itself out of hit testing while the input
				// fields inside it still take the mouse.
				return AppliesTo(ReadSizeType(SizeTypeHandle)) ? EVisibility::SelfHitTestInvisible : EVisibility::Hidden;
			}),
			TAttribute<float>::Create([SizeTypeHandle, AppliesTo]()
			{
				return AppliesTo(ReadSizeType(SizeTypeHandle)) ? NoLimitHeight : CollapsedHeight;
			}),
		};
	}

	// A field's name above its value.
	TSharedRef<SWidget> MakeLabelledValue(const TSharedRef<IPropertyHandle>& Handle)
	{
		return SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				Handle->CreatePropertyNameWidget()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				Handle->CreatePropertyValueWidget()
			];
	}
}

TSharedRef<IPropertyTypeCustomization> FImGuiCanvasSizeInfoCustomization::MakeInstance()
{
	return MakeShared<FImGuiCanvasSizeInfoCustomization>();
}

void FImGuiCanvasSizeInfoCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> InStructPropertyHandle, FDetailWidgetRow& InHeaderRow,
	IPropertyTypeCustomizationUtils& InStructCustomizationUtils)
{
	const TSharedRef<IPropertyHandle> SizeTypeHandle = GetChildHandleChecked(InStructPropertyHandle, TEXT("SizeType"));
	const TSharedRef<IPropertyHandle> WidthHandle = GetChildHandleChecked(InStructPropertyHandle, TEXT("Width"));
	const TSharedRef<IPropertyHandle> HeightHandle = GetChildHandleChecked(InStructPropertyHandle, TEXT("Height"));
	const TSharedRef<IPropertyHandle> ExtendToViewportHandle = GetChildHandleChecked(InStructPropertyHandle, TEXT("bExtendToViewport"));

	// For Desktop, CustomOnly gives Hidden and a height of 1e-8, while CustomOrDesktop gives a
	// visible row and 0, which is no limit. For Custom both rows show.
	const FRowCondition CustomOnly = MakeRowCondition(SizeTypeHandle,
		[](EImGuiCanvasSizeType SizeType) { return SizeType == EImGuiCanvasSizeType::Custom; });
	const FRowCondition CustomOrDesktop = MakeRowCondition(SizeTypeHandle,
		[](EImGuiCanvasSizeType SizeType) { return SizeType == EImGuiCanvasSizeType::Custom || SizeType == EImGuiCanvasSizeType::Desktop; });

	InHeaderRow
		.NameContent()
		[
			InStructPropertyHandle->CreatePropertyNameWidget()
		]
		.ValueContent()
		.MinDesiredWidth(ValueMinDesiredWidth)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SizeTypeHandle->CreatePropertyValueWidget()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.MaxHeight(CustomOnly.MaxHeight)
			[
				SNew(SHorizontalBox)
				.Visibility(CustomOnly.Visibility)
				+ SHorizontalBox::Slot()
				.MaxWidth(SizeColumnMaxWidth)
				[
					MakeLabelledValue(WidthHandle)
				]
				+ SHorizontalBox::Slot()
				.MaxWidth(SizeColumnMaxWidth)
				.Padding(SizeColumnGap, 0.0f, 0.0f, 0.0f)
				[
					MakeLabelledValue(HeightHandle)
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.MaxHeight(CustomOrDesktop.MaxHeight)
			[
				SNew(SHorizontalBox)
				.Visibility(CustomOrDesktop.Visibility)
				+ SHorizontalBox::Slot()
				.AutoWidth()
				[
					ExtendToViewportHandle->CreatePropertyValueWidget()
				]
				+ SHorizontalBox::Slot()
				.AutoWidth()
				.Padding(ExtendLabelGap, 0.0f, 0.0f, 0.0f)
				[
					ExtendToViewportHandle->CreatePropertyNameWidget()
				]
			]
		];
}

// A field added to the structure stays out of the panel until CustomizeHeader gives it a widget.
void FImGuiCanvasSizeInfoCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> InStructPropertyHandle, IDetailChildrenBuilder& InChildBuilder,
	IPropertyTypeCustomizationUtils& InStructCustomizationUtils)
{
}
