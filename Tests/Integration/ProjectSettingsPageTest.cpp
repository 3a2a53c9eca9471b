// -ProjectSettings in a whole run: the page's window beside the viewports, named
// "ProjectSettings" for scripted input and screenshots; the registered section's values shown in
// legible text, a section that is not there said so, and the page picked up once it registers.
#include "EngineLoop.h"

// The page is made of the editor's modules, which a game build leaves out.
#if TARNWICK_HOST_WITH_SETTINGS_PAGE

#include "Framework/Application/SlateApplication.h"
#include "HostProjectSettings.h"
#include "HostTestProject.h"
#include "IDetailsView.h"
#include "ISettingsModule.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"
#include "SlateSDLRenderer.h"
#include "UObject/Object.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"
#include "Widgets/SWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A settings object with one number and one switch, which the first test registers as a section
// and looks up by property name in the page's details view.
class UHostPageTestObject : public UObject
{
	DECLARE_CLASS_BODY(UHostPageTestObject, UObject)
public:
	UHostPageTestObject() = default;

	int32 Width = 1280;
	bool bExtend = true;
};

DEFINE_CLASS(UHostPageTestObject, "HostTests")
{
	// CPF_Edit marks a property as editable, which is what gives it a row in a details view; the
	// first test looks for the row of "Width".
	Class.Property("Width", &ThisClass::Width, CPF_Edit).Meta("Category", "Canvas");
	Class.Property("bExtend", &ThisClass::bExtend, CPF_Edit).Meta("Category", "Canvas");
}

namespace
{
	// Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand in a
	// function that returns one. After a failed parse the caller gets the options as Parse left
	// them.
	FHostOptions MakeOptions(std::initializer_list<std::string> Args)
	{
		TArray<FString> Line;
		for (const std::string& Arg : Args)
		{
			Line.Add(FHostTestProject::ToFString(Arg));
		}
		FHostOptions Options;
		FString Error;
		EXPECT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
		return Options;
	}

	// Lit pixels of the window's last frame inside a rectangle: text drawn there.
	int32 CountTextPixels(const FEngineLoop& Loop, const SWindow& Window, int32 Left, int32 Top, int32 Right, int32 Bottom)
	{
		const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(Window);
		int32 Lit = 0;
		// Without a render target the loop body never runs and the count is 0. Right and Bottom
		// are exclusive.
		for (int32 Y = Top; Target && Y < Bottom; ++Y)
		{
			for (int32 X = Left; X < Right; ++X)
			{
				FColor Color(ForceInit);
				// All three channels must exceed 150, so white or light grey text counts, while a
				// saturated colour such as (255, 128, 0) does not. A pixel that cannot be read
				// counts as unlit.
				Lit += Target->GetPixel(X, Y, Color) && Color.R > 150 && Color.G > 150 && Color.B > 150 ? 1 : 0;
			}
		}
		return Lit;
	}
}

TEST(ProjectSettingsPage, RegisteredSectionIsShownBesideTheViewportsAndWrittenAsProjectSettingsPng)
{
	FHostTestProject Project;
	// The move comes in frame 2 of the three the run is given, in the page window's own
	// coordinates.
	const std::string Script = Project.WriteFile("Input.txt", "2 ProjectSettings move 30 40\n");
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=1", "-Frames=3", "-ResX=320", "-ResY=200",
		"-ProjectSettings=Plugins/HostPageTest", "-Screenshot=" + Project.Path("Shots"), "-Input=" + Script})), 0);
	// Registered between PreInit, after which the Settings module must already be loaded, and
	// Init, after which the page is expected to show the section at once.
	ISettingsModule& Settings = FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings"));
	UHostPageTestObject* Object = NewObject<UHostPageTestObject>();
	// Rooted so that garbage collection keeps the object, which this test holds only by a plain
	// pointer. It is unrooted after Exit, when the page no longer needs it.
	Object->AddToRoot();
	Settings.RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("HostPageTest"), FText::FromString(TEXT("Host Page Test")),
		FText::FromString(TEXT("Settings of the host test.")), Object);
	ASSERT_EQ(Loop.Init(), 0);

	const FHostViewport* Page = Loop.FindViewport(TEXT("ProjectSettings"));
	const FHostViewport* Game = Loop.FindViewport(TEXT("PIEContext0"));
	ASSERT_NE(Page, nullptr);
	ASSERT_NE(Game, nullptr);
	// The page is listed among the viewports but has no game client, so code that walks them must
	// not reach for a world through it.
	EXPECT_EQ(Page->Client, nullptr);
	EXPECT_FLOAT_EQ(Page->Window->GetPositionInScreen().X, Game->Window->GetPositionInScreen().X + 320.0f) << "beside the viewport";
	ASSERT_TRUE(Loop.GetProjectSettings()->IsShowingSection());
	EXPECT_TRUE(Loop.GetProjectSettings()->GetDetailsView()->FindRow(TEXT("Width")).IsValid());

	while (!Loop.ShouldExit())
	{
		Loop.Tick();
	}
	// The script's 30 40 is relative to the page: with the game window at x = 0 the page starts at
	// 320 and the cursor ends at x = 350.
	EXPECT_EQ(FSlateApplication::Get().GetCursorPos(), Page->Window->GetPositionInScreen() + FVector2D(30.0f, 40.0f))
		<< "scripted input aimed at ProjectSettings lands in its window";
	// The pixel counts need the window's render target, so they come before Exit.
	const TSharedRef<SWindow> PageWindow = Page->Window.ToSharedRef();
	// The heading at the top, the rows below it: white text on the dark page.
	EXPECT_GT(CountTextPixels(Loop, *PageWindow, 0, 0, 400, 30), 30) << "heading";
	EXPECT_GT(CountTextPixels(Loop, *PageWindow, 0, 40, 720, 140), 30) << "rows";
	// An empty band well below the two rows shows that the lit pixels counted above are text and
	// not a light background.
	EXPECT_EQ(CountTextPixels(Loop, *PageWindow, 0, 400, 720, 540), 0) << "nothing below the rows";

	Loop.Exit();
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/ProjectSettings.png")));
	EXPECT_TRUE(FHostTestProject::IsPngFile(Project.Path("Shots/PIEContext0.png")));
	Object->RemoveFromRoot();
}

TEST(ProjectSettingsPage, MissingSectionIsSaidOnThePageAndShownOnceItRegisters)
{
	FHostTestProject Project;
	// Declared before the loop, so it captures from before PreInit until after the loop is
	// destroyed.
	FLogCapture Log(true);
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(MakeOptions({Project.ProjectFile(), "-PIE=1", "-Frames=4", "-ProjectSettings=Plugins/LateTest"})), 0);
	ASSERT_EQ(Loop.Init(), 0);
	EXPECT_FALSE(Loop.GetProjectSettings()->IsShowingSection());
	Loop.Tick();
	// Init and one tick have both passed without the section, and the warning must still have come
	// exactly once.
	EXPECT_EQ(Log.Count("LogHostSettings: Warning: No settings section Project/Plugins/LateTest is registered (yet); the page shows it once it is."), 1)
		<< "said once, not every frame";

	UHostPageTestObject* Object = NewObject<UHostPageTestObject>();
	Object->AddToRoot();
	// The names must match the option's Plugins/LateTest, under the Project container, for the
	// waiting page to find the section.
	FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings")).RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("LateTest"),
		FText::FromString(TEXT("Late")), FText::GetEmpty(), Object);
	// A single tick must be enough for the page to pick up the section, without a restart.
	Loop.Tick();

	EXPECT_TRUE(Loop.GetProjectSettings()->IsShowingSection());
	Loop.Exit();
	Object->RemoveFromRoot();
}

#endif
