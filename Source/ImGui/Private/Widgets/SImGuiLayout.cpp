/*
 * Builds the wrapper tree around the ImGui widget and keeps the Slate scale in a cached value. A
 * settings event writes that value through ApplyDPIScaleInfo, and the scaler reads it back through
 * a bound attribute. The module manager pointer also records whether the event binding still
 * exists: detaching removes the binding and clears the pointer, and the destructor unbinds only
 * when the pointer is still set.
 */
#include "Widgets/SImGuiLayout.h"

#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"
#include "Widgets/SImGuiWidget.h"

#include "Engine/GameViewportClient.h"
#include "Widgets/Layout/SConstraintCanvas.h"
#include "Widgets/Layout/SDPIScaler.h"
#include "Widgets/Layout/SScaleBox.h"

SImGuiLayout::SImGuiLayout() = default;

SImGuiLayout::~SImGuiLayout()
{
	if (ModuleManager)
	{
		ModuleManager->GetSettings().OnDPIScaleChanged.RemoveAll(this);
	}
}

void SImGuiLayout::Construct(const FArguments& InArgs)
{
	checkf(InArgs._GameViewport, TEXT("Null Game Viewport argument"));

	ModuleManager = InArgs._ModuleManager;
	GameViewport = InArgs._GameViewport;

	if (ModuleManager)
	{
		FImGuiModuleSettings& Settings = ModuleManager->GetSettings();
		// The event reports later changes only, so the current scale is taken over by hand first.
		ApplyDPIScaleInfo(Settings.GetDPIScaleInfo());
		if (!Settings.OnDPIScaleChanged.IsBoundToObject(this))
		{
			// A raw binding does not keep the layout alive, so it has to be removed before the
			// layout dies.
			Settings.OnDPIScaleChanged.AddRaw(this, &SImGuiLayout::ApplyDPIScaleInfo);
		}
	}

	// The scaler reads the scale at every layout pass, so a change of the setting needs no rebuild.
	ChildSlot
	[
		SNew(SScaleBox)
		.IgnoreInheritedScale(true)
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		.Visibility(EVisibility::SelfHitTestInvisible)
		[
			SNew(SDPIScaler)
			.DPIScale(TAttribute<float>(this, &SImGuiLayout::GetDPIScale))
			.Visibility(EVisibility::SelfHitTestInvisible)
			[
				SNew(SConstraintCanvas)
				+ SConstraintCanvas::Slot()
				.Anchors(FAnchors(0.0f, 0.0f, 1.0f, 1.0f))
				.AutoSize(true)
				.Offset(FMargin(1.0f, 1.0f, 0.0f, 1.0f))
				.Alignment(FVector2D::ZeroVector)
				[
					SAssignNew(ImGuiWidget, SImGuiWidget)
					.ModuleManager(InArgs._ModuleManager)
					.GameViewport(InArgs._GameViewport)
					.ContextIndex(InArgs._ContextIndex)
					.Clipping(EWidgetClipping::ClipToBounds)
				]
			]
		]
	];

	SetVisibility(EVisibility::SelfHitTestInvisible);
}

void SImGuiLayout::DetachFromModuleManager()
{
	if (ModuleManager)
	{
		ModuleManager->GetSettings().OnDPIScaleChanged.RemoveAll(this);
		ModuleManager = nullptr;
	}
	// The pointer is empty until Construct has built the tree.
	if (ImGuiWidget.IsValid())
	{
		ImGuiWidget->DetachFromModuleManager();
	}
}

void SImGuiLayout::ApplyDPIScaleInfo(const FImGuiDPIScaleInfo& ScaleInfo)
{
	DPIScale = ScaleInfo.GetSlateScale();
}
