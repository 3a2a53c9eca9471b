// The declarative syntax widgets are built with:
//
//   SNew(SBox).WidthOverride(100.0f).Visibility(EVisibility::Hidden)
//   [
//       SAssignNew(MyButton, SButton).OnClicked(this, &SMine::HandleClicked)
//   ]
//
// A widget declares its arguments between SLATE_BEGIN_ARGS(WidgetType) and SLATE_END_ARGS() with
// SLATE_ARGUMENT (a value), SLATE_ATTRIBUTE (a TAttribute: a value or a getter), SLATE_EVENT (a
// delegate), SLATE_NAMED_SLOT / SLATE_DEFAULT_SLOT (child widgets) and SLATE_SUPPORTS_SLOT (panel
// slots added with `+ SPanel::Slot()`). SNew makes the widget shared, applies the arguments every
// widget has (visibility, clipping, cursor, ...), then calls the widget's
// Construct(const FArguments& InArgs, RequiredArgs...), where the arguments are InArgs._Name.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "GenericPlatform/ICursor.h"
#include "Internationalization/Text.h"
#include "Layout/Clipping.h"
#include "Layout/Visibility.h"
#include "Math/Vector2D.h"
#include "Misc/Attribute.h"
#include "Misc/Optional.h"
#include "Rendering/SlateRenderTransform.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <type_traits>
#include <utility>

// The arguments every widget takes.
struct FSlateBaseNamedArgs
{
	FSlateBaseNamedArgs()
		: _Visibility(EVisibility::Visible), _IsEnabled(true), _ToolTipText(), _Cursor(), _RenderTransform(),
		  _RenderTransformPivot(FVector2D(0.0f, 0.0f)), _Clipping(EWidgetClipping::Inherit), _Tag(), _ForceVolatile(false)
	{
	}

	TAttribute<EVisibility> _Visibility;
	TAttribute<bool> _IsEnabled;
	TAttribute<FText> _ToolTipText;
	TAttribute<TOptional<EMouseCursor::Type>> _Cursor;
	TAttribute<TOptional<FSlateRenderTransform>> _RenderTransform;
	TAttribute<FVector2D> _RenderTransformPivot;
	EWidgetClipping _Clipping;
	FName _Tag;
	bool _ForceVolatile;
};

// The setters of the common arguments, returning the widget's own argument type so that chains
// continue with its arguments.
template <typename ArgumentsType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using WidgetArgsType = ArgumentsType;

	WidgetArgsType& Me() { return *static_cast<WidgetArgsType*>(this); }

	WidgetArgsType& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		_Visibility = InVisibility;
		return Me();
	}
	template <typename FunctorType>
	WidgetArgsType& Visibility_Lambda(FunctorType&& InFunctor)
	{
		_Visibility = TAttribute<EVisibility>::Create(std::forward<FunctorType>(InFunctor));
		return Me();
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	WidgetArgsType& Visibility(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		_Visibility = TAttribute<EVisibility>::Create(TAttribute<EVisibility>::FGetter::CreateSP(InUserObject, InFunc, Vars...));
		return Me();
	}
	WidgetArgsType& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		_IsEnabled = InIsEnabled;
		return Me();
	}
	WidgetArgsType& ToolTipText(const TAttribute<FText>& InToolTipText)
	{
		_ToolTipText = InToolTipText;
		return Me();
	}
	WidgetArgsType& Cursor(const TAttribute<TOptional<EMouseCursor::Type>>& InCursor)
	{
		_Cursor = InCursor;
		return Me();
	}
	WidgetArgsType& Cursor(EMouseCursor::Type InCursor)
	{
		_Cursor = TOptional<EMouseCursor::Type>(InCursor);
		return Me();
	}
	WidgetArgsType& RenderTransform(const TAttribute<TOptional<FSlateRenderTransform>>& InTransform)
	{
		_RenderTransform = InTransform;
		return Me();
	}
	WidgetArgsType& RenderTransformPivot(const TAttribute<FVector2D>& InPivot)
	{
		_RenderTransformPivot = InPivot;
		return Me();
	}
	WidgetArgsType& Clipping(EWidgetClipping InClipping)
	{
		_Clipping = InClipping;
		return Me();
	}
	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
	WidgetArgsType& ForceVolatile(bool bInForceVolatile)
	{
		_ForceVolatile = bInForceVolatile;
		return Me();
	}
};

// A slot argument's content: the null widget until something is put there.
struct TAlwaysValidWidget
{
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}
	TSharedRef<SWidget> Widget;
};

// What `Args.SlotName()[ Content ]` goes through.
template <class DeclarationType>
struct NamedSlotProperty
{
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& InSlotContent)
		: OwnerDeclaration(InOwnerDeclaration), SlotContent(InSlotContent)
	{
	}

	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

#define SLATE_BEGIN_ARGS(WidgetType) \
public: \
	struct FArguments : public TSlateBaseNamedArgs<FArguments> \
	{ \
		using WidgetArgsType = FArguments; \
		FORCENOINLINE FArguments()

#define SLATE_END_ARGS() \
	};

// A plain value: InArgs._ArgName.
#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName{}; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = InArg; \
		return static_cast<WidgetArgsType&>(*this); \
	}

// A TAttribute: a value, or a getter bound as a shared-pointer method (ArgName(this, &Class::Get)),
// a raw method (ArgName_Raw), a lambda (ArgName_Lambda) or a free function (ArgName_Static).
#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	WidgetArgsType& AttrName(const TAttribute<AttrType>& InAttribute) \
	{ \
		_##AttrName = InAttribute; \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& AttrName(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Vars...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& AttrName(const TSharedRef<UserClass>& InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Vars...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& AttrName##_Raw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateRaw(InUserObject, InFunc, Vars...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename FunctorType> \
	WidgetArgsType& AttrName##_Lambda(FunctorType&& InFunctor) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateLambda(std::forward<FunctorType>(InFunctor))); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename FunctionType, typename... VarTypes> \
	WidgetArgsType& AttrName##_Static(FunctionType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateStatic(InFunc, Vars...)); \
		return static_cast<WidgetArgsType&>(*this); \
	}

// A delegate: given whole, or bound as a shared-pointer method (EventName(this, &Class::Handle)),
// a raw method (EventName_Raw), a lambda (EventName_Lambda) or a free function (EventName_Static).
#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& EventName(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& EventName(const TSharedRef<UserClass>& InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& EventName##_Raw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateRaw(InUserObject, InFunc, Vars...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename FunctorType> \
	WidgetArgsType& EventName##_Lambda(FunctorType&& InFunctor) \
	{ \
		_##EventName = DelegateName::CreateLambda(std::forward<FunctorType>(InFunctor)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename FunctionType, typename... VarTypes> \
	WidgetArgsType& EventName##_Static(FunctionType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateStatic(InFunc, Vars...); \
		return static_cast<WidgetArgsType&>(*this); \
	}

// A child widget: Args.SlotName(Widget) or Args.SlotName()[ Widget ]; InArgs._SlotName.Widget.
#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	NamedSlotProperty<DeclarationType> SlotName() { return NamedSlotProperty<DeclarationType>(*this, _##SlotName); } \
	TAlwaysValidWidget _##SlotName; \
	DeclarationType& SlotName(const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

// The slot that `SNew(W)[ Child ]` fills.
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

// Panel slots: `SNew(SOverlay) + SOverlay::Slot()[ ... ]`. Construct takes ownership of InArgs.Slots.
#define SLATE_SUPPORTS_SLOT(SlotType) \
	TArray<SlotType*> Slots; \
	WidgetArgsType& operator+(SlotType& SlotToAdd) \
	{ \
		Slots.Add(&SlotToAdd); \
		return static_cast<WidgetArgsType&>(*this); \
	}

namespace RequiredArgs
{
	// The extra arguments of SNew(Widget, Arg1, Arg2), passed on to Construct after FArguments.
	template <typename... ArgTypes>
	struct TRequiredArgs
	{
		template <typename WidgetType>
		void CallConstruct(const TSharedRef<WidgetType>& OnWidget, const typename WidgetType::FArguments& WithNamedArgs) const
		{
			std::apply([&](const auto&... Args) { OnWidget->Construct(WithNamedArgs, Args...); }, Payload);
		}

		std::tuple<ArgTypes...> Payload;
	};

	template <typename... ArgTypes>
	TRequiredArgs<std::decay_t<ArgTypes>...> MakeRequiredArgs(ArgTypes&&... Args)
	{
		return TRequiredArgs<std::decay_t<ArgTypes>...>{std::tuple<std::decay_t<ArgTypes>...>(std::forward<ArgTypes>(Args)...)};
	}
}

// A widget being declared: made and shared at once; constructed when its arguments arrive.
template <typename WidgetType, typename RequiredArgsPayloadType>
struct TDecl
{
	TDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
		: Widget(MakeShareable(new WidgetType())), RequiredArgs(std::move(InRequiredArgs))
	{
		Widget->SetDebugInfo(InType, InFile, OnLine);
	}

	// Hands the widget out before it is constructed (SAssignNew).
	template <class ExposeAsWidgetType>
	TDecl& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return *this;
	}
	template <class ExposeAsWidgetType>
	TDecl& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return *this;
	}
	template <class ExposeAsWidgetType>
	TDecl& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return *this;
	}

	// Constructs the widget with its arguments.
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) const
	{
		Widget->SWidgetConstruct(InArgs);
		RequiredArgs.CallConstruct(Widget, InArgs);
		return Widget;
	}

	const TSharedRef<WidgetType> Widget;
	RequiredArgsPayloadType RequiredArgs;
};

template <typename WidgetType, typename RequiredArgsPayloadType>
TDecl<WidgetType, RequiredArgsPayloadType> MakeTDecl(
	const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
{
	return TDecl<WidgetType, RequiredArgsPayloadType>(InType, InFile, OnLine, std::forward<RequiredArgsPayloadType>(InRequiredArgs));
}

#define SNew(WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= typename WidgetType::FArguments()

#define SAssignNew(ExposeAs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)).Expose(ExposeAs) <<= typename WidgetType::FArguments()

// A widget made from arguments that were filled elsewhere.
#define SArgumentNew(InArgs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= InArgs
