// FHostProjectSettings: the editor's project settings page, in a window of its own.
//
// It shows one section of the "Project" settings, named "Category/Section" (Plugins/ImGui): the
// section's name and description above a details panel of its settings object, in which a
// person edits the values (the settings module saves every edit). Below the panel the page says
// when an edit could not be saved, and why. A section that is not registered yet is looked for
// again every frame; the page says what it waits for meanwhile.
// The host lists the window among its viewports by the name "ProjectSettings", so scripted input
// and screenshots reach it like any viewport.
//
// Editor builds only: the page needs the "Settings" and "PropertyEditor" modules.
#pragma once

#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class IDetailsView;
class ISettingsSection;
class SBox;
class STextBlock;
class SWindow;

class FHostProjectSettings
{
public:
	static constexpr const TCHAR* ViewportName = TEXT("ProjectSettings");
	static constexpr int32 DefaultWidth = 720;
	static constexpr int32 DefaultHeight = 540;

	FHostProjectSettings();
	~FHostProjectSettings();

	// Adds the page's window to Slate. InCategoryAndSection is "Category/Section".
	void Open(const FString& InCategoryAndSection, const FIntPoint& InWindowSize = FIntPoint(DefaultWidth, DefaultHeight));
	// Looks for the section while it is missing (or was unregistered); nothing to do otherwise.
	void Tick();
	// Takes the window away; the page's widgets go before the modules that made them unload.
	void Close();

	bool IsOpen() const { return Window.IsValid(); }
	// Whether the section's object is shown (not the note about a missing section).
	bool IsShowingSection() const;
	const TSharedPtr<SWindow>& GetWindow() const { return Window; }
	const TSharedPtr<IDetailsView>& GetDetailsView() const { return DetailsView; }
	// The page's line about the last save: empty, or why the edit was not saved.
	FText GetSaveStatus() const;

private:
	TSharedPtr<ISettingsSection> FindSection() const;
	void ShowSection(const TSharedPtr<ISettingsSection>& Section);
	void ShowMissingSection();

	FName CategoryName;
	FName SectionName;
	TSharedPtr<SWindow> Window;
	TSharedPtr<SBox> Body;
	TSharedPtr<IDetailsView> DetailsView;
	TSharedPtr<STextBlock> SaveStatus;
	TWeakPtr<ISettingsSection> ShownSection;
	bool bMissingReported = false;
};
