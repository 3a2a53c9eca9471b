// What the editor integration's tests share: the editor modules loaded and unloaded by name as the
// editor does, and a details panel of settings objects in the window of the test kit's Slate layer
// (see FSlateTestSession), with the plugin's customizations registered, clicked at by the hands.
#pragma once

#include "Editor/ImGuiEditor.h"
#include "ImGuiModuleSettings.h"

#include "Framework/Application/SlateApplication.h"
#include "IDetailsView.h"
#include "Layout/WidgetPath.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SlateSDLRenderer.h"
#include "SlateTestSession.h"
#include "TemporaryProject.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace ImGuiEditorTest
{
	inline const FName SettingsModuleName(TEXT("Settings"));
	inline const FName PropertyEditorModuleName(TEXT("PropertyEditor"));

	// Takes an editor module away, as if the editor had not loaded it yet.
	inline void UnloadModule(const FName& Name)
	{
		if (FModuleManager::Get().IsModuleLoaded(Name))
		{
			FModuleManager::Get().UnloadModule(Name);
		}
	}

	// The widgets of a type below Root (Root included), in depth-first order.
	inline void FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FName& Type, std::vector<TSharedRef<SWidget>>& OutWidgets)
	{
		if (Root->GetType() == Type)
		{
			OutWidgets.push_back(Root);
		}
		FChildren* Children = Root->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			FindWidgetsOfType(Children->GetChildAt(Index), Type, OutWidgets);
		}
	}

	inline std::vector<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const char* Type)
	{
		std::vector<TSharedRef<SWidget>> Widgets;
		FindWidgetsOfType(Root, FName(Type), Widgets);
		return Widgets;
	}

	// Where the widget was arranged in the window at the last frame; unset when it is not shown
	// (hidden, collapsed or not in the window).
	inline TOptional<FSlateRect> Placement(const TSharedRef<SWidget>& Widget)
	{
		FWidgetPath Path;
		if (!FSlateApplication::Get().FindPathToWidget(Widget, Path))
		{
			return TOptional<FSlateRect>();
		}
		const FGeometry& Geometry = Path.GetLastArrangedWidget().Geometry;
		return FSlateRect::FromPointAndExtent(Geometry.GetAbsolutePosition(), Geometry.GetLocalSize());
	}
}

// Tests that choose which editor modules are loaded: none is at the start, none is left after.
// They run in an empty project, so that the settings' class default object holds the defaults.
class FImGuiEditorModulesTest : public ::testing::Test
{
protected:
	FTemporaryProject Project;

	void SetUp() override
	{
		// The settings object the section shows is the class default object.
		ProcessNewlyLoadedUObjects();
		ASSERT_NE(UImGuiSettings::Get(), nullptr);
		ImGuiEditorTest::UnloadModule(ImGuiEditorTest::SettingsModuleName);
		ImGuiEditorTest::UnloadModule(ImGuiEditorTest::PropertyEditorModuleName);
	}

	void TearDown() override
	{
		ImGuiEditorTest::UnloadModule(ImGuiEditorTest::SettingsModuleName);
		ImGuiEditorTest::UnloadModule(ImGuiEditorTest::PropertyEditorModuleName);
	}

	static void LoadModule(const FName& Name) { ASSERT_NE(FModuleManager::Get().LoadModule(Name), nullptr) << TCHAR_TO_UTF8(*Name.ToString()); }
};

// A details panel of settings objects, 800 x 600 at the screen's origin, drawn offscreen, with the
// customizations the editor integration registers.
class FImGuiDetailsPanelTest : public FImGuiEditorModulesTest, public FSlateTestSession
{
protected:
	void SetUp() override
	{
		FImGuiEditorModulesTest::SetUp();
		LoadModule(ImGuiEditorTest::PropertyEditorModuleName);
		Renderer = MakeShared<FSlateSDLRenderer>();
		StartSlate(Renderer);
		Editor = MakeUnique<FImGuiEditor>();
		ASSERT_TRUE(Editor->AreCustomPropertyTypeLayoutsRegistered());
	}

	void TearDown() override
	{
		View.Reset();
		Window.Reset();
		Editor.Reset();
		StopSlate();
		Renderer.Reset();
		FImGuiEditorModulesTest::TearDown();
	}

	// Shows the objects' settings in the window and lays them out.
	void ShowSettings(const TArray<UObject*>& Objects)
	{
		View = FModuleManager::GetModuleChecked<FPropertyEditorModule>(ImGuiEditorTest::PropertyEditorModuleName)
			.CreateDetailView(FDetailsViewArgs());
		View->SetObjects(Objects);
		NewWindow();
		Show(View.ToSharedRef());
	}

	// The widgets the customization built into the value column of a property's row.
	TSharedRef<SWidget> ValueWidgetOf(const char* PropertyPath) const
	{
		const TSharedPtr<FDetailsViewRow> Row = View->FindRow(FString(PropertyPath));
		if (!Row.IsValid())
		{
			ADD_FAILURE() << "no row " << PropertyPath;
			return SNullWidget::NullWidget;
		}
		return Row->GetWidgetRow().ValueWidget.Widget;
	}

	// A left click in the middle of the widget, then a frame.
	void Click(const TSharedRef<SWidget>& Widget)
	{
		const TOptional<FSlateRect> Rect = ImGuiEditorTest::Placement(Widget);
		ASSERT_TRUE(Rect.IsSet()) << "the widget to click is not shown";
		FTestHands::Click(Rect->GetCenter());
		Tick();
	}

	static UImGuiSettings* NewSettings() { return NewObject<UImGuiSettings>(); }

	TSharedPtr<FSlateSDLRenderer> Renderer;
	TUniquePtr<FImGuiEditor> Editor;
	TSharedPtr<IDetailsView> View;
};
