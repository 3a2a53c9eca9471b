/*
 * Shows one section of the project settings in a Slate window of its own, and keeps up with
 * sections that appear or go away while the window is open. Open builds the window with an empty
 * body, and Tick, called repeatedly, fills that body with either the section's details or a notice
 * that it is missing. The section is held weakly, so its owner can drop it at any time and the
 * next Tick notices. In builds without the settings page, the same methods do nothing.
 */
#include "HostProjectSettings.h"

#if TARNWICK_HOST_WITH_SETTINGS_PAGE

#include "Brushes/SlateColorBrush.h"
#include "EditorStyleSet.h"
#include "Framework/Application/SlateApplication.h"
#include "IDetailsView.h"
#include "ISettingsModule.h"
#include "ISettingsSection.h"
#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

DEFINE_LOG_CATEGORY_STATIC(LogHostSettings, Log, All);

namespace
{
	const FSlateBrush* GetPageBrush()
	{
		// Static because the border keeps a pointer to the brush, which must outlive the widget.
		static const FSlateColorBrush Brush(FLinearColor(0.012f, 0.012f, 0.012f, 1.0f));
		return &Brush;
	}

	const FLinearColor DescriptionColor(0.5f, 0.5f, 0.5f, 1.0f);
	const FLinearColor SaveErrorColor(0.9f, 0.25f, 0.2f, 1.0f);
	const FName ProjectContainer(TEXT("Project"));
}

FHostProjectSettings::FHostProjectSettings() = default;

FHostProjectSettings::~FHostProjectSettings()
{
	Close();
}

// Replaces any page already open. The name is expected as Category/Section, the form the command
// line parser enforces; the closing Tick fills the body at once if the section is already
// registered.
void FHostProjectSettings::Open(const FString& InCategoryAndSection, const FIntPoint& InWindowSize)
{
	Close();
	FString Category;
	FString Section;
	InCategoryAndSection.Split(TEXT("/"), &Category, &Section);
	CategoryName = FName(*Category);
	SectionName = FName(*Section);
	bMissingReported = false;

	Window = SNew(SWindow)
		.Title(NSLOCTEXT("HostProjectSettings", "Title", "Project Settings"))
		.ClientSize(FVector2D(float(InWindowSize.X), float(InWindowSize.Y)))
		[
			SNew(SBorder)
			.BorderImage(GetPageBrush())
			.Padding(FMargin(12.0f, 10.0f))
			[
				SAssignNew(Body, SBox)
			]
		];
	FSlateApplication::Get().AddWindow(Window.ToSharedRef());
	Tick();
}

// Returns early while the shown section and its settings object are alive. Otherwise it looks the
// section up again, so a section registered late, or registered anew, replaces the notice.
void FHostProjectSettings::Tick()
{
	if (!Window.IsValid())
	{
		return;
	}
	const TSharedPtr<ISettingsSection> Shown = ShownSection.Pin();
	if (Shown.IsValid() && Shown->GetSettingsObject().IsValid())
	{
		return;
	}
	if (const TSharedPtr<ISettingsSection> Section = FindSection())
	{
		ShowSection(Section);
	}
	else if (Shown.IsValid() || DetailsView.IsValid() || !bMissingReported)
	{
		// Reached when a page has to be taken down or nothing has been reported yet. After that
		// the condition is false, so the notice is not rebuilt on every Tick.
		ShowMissingSection();
	}
}

void FHostProjectSettings::Close()
{
	// Slate may already be shut down when the destructor gets here; then just the references are
	// released.
	if (Window.IsValid() && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
	}
	Window.Reset();
	Body.Reset();
	DetailsView.Reset();
	SaveStatus.Reset();
	ShownSection.Reset();
}

bool FHostProjectSettings::IsShowingSection() const
{
	const TSharedPtr<ISettingsSection> Shown = ShownSection.Pin();
	return Shown.IsValid() && DetailsView.IsValid();
}

// Each step of the lookup may come back null while modules are still loading, and a null is
// carried through to the result. A section whose settings object is gone counts as not found.
TSharedPtr<ISettingsSection> FHostProjectSettings::FindSection() const
{
	ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings"));
	const TSharedPtr<ISettingsContainer> Container = Settings ? Settings->GetContainer(ProjectContainer) : nullptr;
	const TSharedPtr<ISettingsCategory> Category = Container.IsValid() ? Container->GetCategory(CategoryName) : nullptr;
	const TSharedPtr<ISettingsSection> Section = Category.IsValid() ? Category->GetSection(SectionName) : nullptr;
	return Section.IsValid() && Section->GetSettingsObject().IsValid() ? Section : nullptr;
}

void FHostProjectSettings::ShowSection(const TSharedPtr<ISettingsSection>& Section)
{
	FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor"));
	// Returns before ShownSection is set, so a later Tick tries again. The flag limits the warning
	// to once per Open.
	if (!PropertyEditor)
	{
		if (!bMissingReported)
		{
			bMissingReported = true;
			UE_LOG(LogHostSettings, Warning, TEXT("The project settings page needs the PropertyEditor module, which is not loaded."));
		}
		return;
	}
	DetailsView = PropertyEditor->CreateDetailView(FDetailsViewArgs());
	DetailsView->SetObject(Section->GetSettingsObject().Get());
	ShownSection = Section;
	const FText Heading = FText::FromString(FString::Printf(TEXT("%s - %s"), *CategoryName.ToString(), *Section->GetDisplayName().ToString()));
	Body->SetContent(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 2.0f)
		[
			SNew(STextBlock).Text(Heading).Font(FSlateFontInfo(TEXT("Roboto"), 14, TEXT("Bold")))
		]
		+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 10.0f)
		[
			SNew(STextBlock).Text(Section->GetDescription()).Font(FEditorStyle::GetFontStyle(TEXT("NormalFont")))
			.ColorAndOpacity(DescriptionColor)
		]
		+ SVerticalBox::Slot().FillHeight(1.0f)
		[
			DetailsView.ToSharedRef()
		]
		// An edit that could not be saved stays on the page, which says so.
		+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 6.0f, 0.0f, 0.0f)
		[
			SAssignNew(SaveStatus, STextBlock)
			.Text_Lambda([WeakSection = TWeakPtr<ISettingsSection>(Section)]()
			{
				// Runs whenever the text is read, so a new save error appears without rebuilding
				// the page. The weak capture keeps the widget from prolonging the section's life.
				const TSharedPtr<ISettingsSection> Shown = WeakSection.Pin();
				return Shown.IsValid() ? Shown->GetSaveError() : FText::GetEmpty();
			})
			.Font(FEditorStyle::GetFontStyle(TEXT("NormalFont")))
			.ColorAndOpacity(SaveErrorColor)
		]);
	UE_LOG(LogHostSettings, Log, TEXT("Project settings page shows %s/%s"), *CategoryName.ToString(), *SectionName.ToString());
}

void FHostProjectSettings::ShowMissingSection()
{
	// Clearing both is what stops Tick from coming back here until a section is found.
	DetailsView.Reset();
	ShownSection.Reset();
	const FString Path = FString::Printf(TEXT("Project/%s/%s"), *CategoryName.ToString(), *SectionName.ToString());
	// The flag stays set after a section has been shown, so one that disappears later changes the
	// page but logs no second warning.
	if (!bMissingReported)
	{
		bMissingReported = true;
		UE_LOG(LogHostSettings, Warning, TEXT("No settings section %s is registered (yet); the page shows it once it is."), *Path);
	}
	Body->SetContent(SNew(STextBlock)
		.Text(FText::FromString(FString::Printf(TEXT("No settings section %s is registered."), *Path)))
		.Font(FEditorStyle::GetFontStyle(TEXT("NormalFont")))
		.ColorAndOpacity(DescriptionColor));
}

FText FHostProjectSettings::GetSaveStatus() const
{
	return SaveStatus.IsValid() ? SaveStatus->GetText() : FText::GetEmpty();
}

#else

// A game build has no editor modules: the page never opens (the host refuses -ProjectSettings).
FHostProjectSettings::FHostProjectSettings() = default;
FHostProjectSettings::~FHostProjectSettings() = default;
void FHostProjectSettings::Open(const FString&, const FIntPoint&) {}
void FHostProjectSettings::Tick() {}
void FHostProjectSettings::Close() {}
bool FHostProjectSettings::IsShowingSection() const { return false; }
FText FHostProjectSettings::GetSaveStatus() const { return FText::GetEmpty(); }

#endif
