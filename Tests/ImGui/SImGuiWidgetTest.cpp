// The ImGui widget in the game viewport: the canvas size it gives its context by the settings and
// the Slate scale, what it paints, input mode and focus, the mouse lock of held buttons and the
// software cursor.
#include "Widgets/SImGuiWidget.h"
#include "ImGuiInputHandler.h"

#include "HeapCallCounter.h"
#include "ImGuiViewportTest.h"

#include "GenericPlatform/DisplayMetrics.h"

#include "Input/HittestGrid.h"
#include "Styling/WidgetStyle.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "Types/PaintArgs.h"
#include "UObject/Reflection.h"

#include <string>
#include <vector>

namespace
{
	// Each test here runs once per UI scale, taken from the test parameter. SetUp does not start
	// the plugin: a test calls StartPlugin itself, so it can first load settings, register a class
	// or change the player controller.
	class SImGuiWidgetTest : public FImGuiViewportTest, public ::testing::WithParamInterface<float>
	{
	protected:
		void SetUp() override
		{
			// Set ahead of the base fixture's SetUp, so that the scale is in place when that
			// builds the test's surroundings.
			UIScale = GetParam();
			FImGuiViewportTest::SetUp();
		}

		// Returns null when the tree under ViewportWidget holds no such widget, so callers check
		// the pointer before use. The cast is unchecked: the type string compared in FindByType is
		// what it rests on.
		TSharedPtr<SImGuiWidget> FindImGuiWidget() const
		{
			TSharedPtr<SWidget> Found;
			FindByType(ViewportWidget, TEXT("SImGuiWidget"), Found);
			return StaticCastSharedPtr<SImGuiWidget>(Found);
		}

		// Depth-first search, a widget before its children, so the first match in that order wins.
		// OutFound must be empty on entry, because a filled one ends the search at once.
		static void FindByType(const TSharedPtr<SWidget>& Widget, const TCHAR* Type, TSharedPtr<SWidget>& OutFound)
		{
			// A filled OutFound also ends the callers' loops cheaply: they go on to the remaining
			// siblings, but each of those calls returns here and cannot replace the match.
			if (!Widget.IsValid() || OutFound.IsValid())
			{
				return;
			}
			if (Widget->GetTypeAsString() == Type)
			{
				OutFound = Widget;
				return;
			}
			FChildren* Children = Widget->GetChildren();
			// The null check sits in the loop condition, so a widget without a children object
			// counts as one with no children.
			for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
			{
				FindByType(Children->GetChildAt(Index), Type, OutFound);
			}
		}

		// Width and Height matter for the Custom type. The Desktop and Viewport cases pass 10 x
		// 10, a size that would stand out in the result if it were used by mistake.
		static FImGuiCanvasSizeInfo CanvasInfo(EImGuiCanvasSizeType Type, int32 Width, int32 Height, bool bExtend)
		{
			FImGuiCanvasSizeInfo Info;
			Info.SizeType = Type;
			Info.Width = Width;
			Info.Height = Height;
			Info.bExtendToViewport = bExtend;
			return Info;
		}

		// Settings with a fixed Slate scale: the curve is off, so the given number is the scale.
		// With 2, a viewport of 800 x 600 gives a canvas of 400 x 300.
		static FImGuiDPIScaleInfo SlateScale(float Scale)
		{
			FImGuiDPIScaleInfo Info;
			ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(Info, TEXT("ScalingMethod")) =
				EImGuiDPIScaleMethod::Slate;
			ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale")) = Scale;
			ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, bool>(Info, TEXT("bScaleWithCurve")) = false;
			return Info;
		}
	};
}

TEST_P(SImGuiWidgetTest, CanvasSizeFollowsTheSizeTypeTheViewportAndTheSlateScale)
{
	// The desktop of these tests: a monitor of 1080 lines, larger than their viewports.
	FDisplayMetrics::SetHostPrimaryDisplaySize(FIntPoint(1920, 1080));
	// The viewport's size is divided by the Slate scale first. An extended custom canvas then
	// takes the larger value on each axis: 1920 x 1080 at 1.5 is 1280 x 720, just the custom size,
	// while 1000 x 200 in 800 x 600 becomes 1000 x 600. A scale of 0 works as 0.01, so 8 x 6
	// becomes 800 x 600.
	const struct
	{
		const char* Name;
		FImGuiCanvasSizeInfo Canvas;
		float SlateDPIScale;
		FVector2D ViewportSize;
		FVector2D Expected;
	} Cases[] = {
		{"custom, extended, viewport larger at Slate scale 1.5", CanvasInfo(EImGuiCanvasSizeType::Custom, 1280, 720, true), 1.5f,
			FVector2D(1920.0f, 1080.0f), FVector2D(1280.0f, 720.0f)},
		{"custom, not extended", CanvasInfo(EImGuiCanvasSizeType::Custom, 640, 360, false), 1.0f, FVector2D(800.0f, 600.0f),
			FVector2D(640.0f, 360.0f)},
		{"custom, extended per axis", CanvasInfo(EImGuiCanvasSizeType::Custom, 1000, 200, true), 1.0f,
			FVector2D(800.0f, 600.0f), FVector2D(1000.0f, 600.0f)},
		{"desktop", CanvasInfo(EImGuiCanvasSizeType::Desktop, 10, 10, false), 1.0f, FVector2D(800.0f, 600.0f),
			FVector2D(1920.0f, 1080.0f)},
		{"viewport at Slate scale 2", CanvasInfo(EImGuiCanvasSizeType::Viewport, 10, 10, false), 2.0f,
			FVector2D(800.0f, 600.0f), FVector2D(400.0f, 300.0f)},
		{"viewport at Slate scale 0", CanvasInfo(EImGuiCanvasSizeType::Viewport, 10, 10, false), 0.0f,
			FVector2D(8.0f, 6.0f), FVector2D(800.0f, 600.0f)},
	};
	// Started once for all the cases, so each one also checks that changed settings and a resized
	// window take effect while the plugin runs.
	StartPlugin();
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case writes both settings and the window size, so nothing carries over from the
		// case before.
		EditSetting(TEXT("CanvasSize"), Case.Canvas);
		EditSetting(TEXT("DPIScale"), SlateScale(Case.SlateDPIScale));
		Window->Resize(Case.ViewportSize);
		Frame(2);
		EXPECT_EQ(Context().GetDisplaySize(), Case.Expected);
		// ImGuiIO gets one frame more than the context to show the new size.
		Frame();
		EXPECT_EQ(IO().DisplaySize.x, Case.Expected.X) << "ImGui's display is the canvas";
	}
	// The display size is shared by the whole process and would stay for later tests. The checks
	// above are EXPECTs for that reason too: a failed ASSERT in this body would return before the
	// reset.
	FDisplayMetrics::ResetHostPrimaryDisplaySize();
}

TEST_P(SImGuiWidgetTest, SlateScaleDoublesTheWidgetOnScreenAndHalvesItsCanvas)
{
	StartPlugin();
	EditSetting(TEXT("CanvasSize"), CanvasInfo(EImGuiCanvasSizeType::Viewport, 10, 10, false));
	EditSetting(TEXT("DPIScale"), SlateScale(2.0f));
	Frame(2);
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_TRUE(Widget.IsValid());
	EXPECT_EQ(Context().GetDisplaySize(), FVector2D(400.0f, 300.0f));
	const FGeometry& Geometry = Widget->GetPaintSpaceGeometry();
	// Element (0, 0) of the matrix is the horizontal scale from the widget's units to screen
	// pixels: 400 units at 2 cover 800 pixels.
	EXPECT_FLOAT_EQ(Geometry.GetAccumulatedRenderTransform().GetMatrix().Get(0, 0), 2.0f);
	EXPECT_NEAR(Geometry.GetAbsoluteSize().X, ViewportWidth, 2.0f) << "the halved canvas covers the viewport";
}

// The layout undoes what its parents scale (here the window's DPI scale): ImGui covers the viewport
// pixel for pixel, as at scale 1, and only the settings' Slate scale changes that.
TEST_P(SImGuiWidgetTest, ScaleInheritedFromTheWindowChangesNeitherTheWidgetOnScreenNorImGuisDisplay)
{
	StartPlugin();
	EditSetting(TEXT("CanvasSize"), CanvasInfo(EImGuiCanvasSizeType::Viewport, 10, 10, false));
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_TRUE(Widget.IsValid());
	// The same widget goes through all three scales in turn, so a correction left over from the
	// scale before would show as a wrong size in the next round.
	for (const float WindowScale : {1.0f, 2.0f, 1.25f})
	{
		SCOPED_TRACE(WindowScale);
		Window->SetDPIScaleFactor(WindowScale);
		Frame(3);
		const FGeometry& Geometry = Widget->GetPaintSpaceGeometry();
		// If the window's scale were not cancelled, this would read 2 or 1.25 in the later rounds.
		EXPECT_FLOAT_EQ(Geometry.GetAccumulatedRenderTransform().GetMatrix().Get(0, 0), 1.0f);
		EXPECT_NEAR(Geometry.GetAbsoluteSize().X, ViewportWidth, 2.0f);
		EXPECT_NEAR(Geometry.GetAbsoluteSize().Y, ViewportHeight, 2.0f);
		EXPECT_EQ(Context().GetDisplaySize(), FVector2D(ViewportWidth, ViewportHeight));
		EXPECT_EQ(IO().DisplaySize.x, ViewportWidth);
		EXPECT_EQ(IO().DisplaySize.y, ViewportHeight);
	}
}

TEST_P(SImGuiWidgetTest, ImGuiWindowIsPaintedOverTheGameWhereImGuiPutIt)
{
	StartPlugin();
	Manager->GetProperties().SetShowDemo(true);
	Frame(3);
	// The demo controls' window at ImGui's default place (60, 60), the game beside it.
	const FColor Window = Pixel(200, 300);
	const FColor Game = Pixel(700, 550);
	EXPECT_NE(Window, Game);
	// This point lies left of the window's edge at x = 60, so it must have the same color as the
	// game far to the right.
	EXPECT_EQ(Pixel(30, 300), Game);

	Manager->GetProperties().SetShowDemo(false);
	Frame(3);
	EXPECT_EQ(Pixel(200, 300), Game) << "nothing of ImGui once nothing is drawn";
}

#if TARNWICK_COUNTS_HEAP_CALLS
// Paints the widget by hand into an element list of the test's own, so that the heap calls counted
// are those of one Paint and not of a whole frame.
TEST_P(SImGuiWidgetTest, WarmPaintAllocatesNothingAndPaintsEveryCommandOnce)
{
	StartPlugin();
	Manager->GetProperties().SetShowDemo(true);
	Frame(3);
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_TRUE(Widget.IsValid());
	const FGeometry Geometry = Widget->GetPaintSpaceGeometry();
	const FSlateRect Cull = Geometry.GetLayoutBoundingRect();
	FSlateWindowElementList Elements(Window);
	FHittestGrid Grid;
	const FPaintArgs Args(Window.Get(), &Grid, FVector2D(0.0f, 0.0f), 0.0, 0.0f);
	int32 Commands = 0;
	for (const FImGuiDrawBuffers& List : Context().GetDrawLists())
	{
		// The widget is expected to make one custom-vertices element per ImGui draw command, so
		// the commands of all lists are summed for the comparison at the end.
		Commands += List.CommandCount();
	}
	// With no commands the final comparison would hold at 0 without anything being painted.
	ASSERT_GT(Commands, 0);

	// Painted inside its window, whose clip is already pushed.
	Elements.PushClip(FSlateClippingZone(Cull));
	// Two paints go uncounted so that buffers can grow to the size this content needs. The third
	// paints the same content and must manage with the memory already there.
	Widget->Paint(Args, Geometry, Cull, Elements, 0, FWidgetStyle(), true);
	Elements.ResetElementList();
	Elements.PushClip(FSlateClippingZone(Cull));
	Widget->Paint(Args, Geometry, Cull, Elements, 0, FWidgetStyle(), true);
	Elements.ResetElementList();
	// The reset drops the clip along with the elements, so it is pushed again, and before the
	// counter starts so that its own allocations do not count.
	Elements.PushClip(FSlateClippingZone(Cull));

	FHeapCallCounter::Start();
	Widget->Paint(Args, Geometry, Cull, Elements, 0, FWidgetStyle(), true);
	// Counting stops before the loop below and before any failure text is built. On failure the
	// message lists where the heap calls came from.
	EXPECT_EQ(FHeapCallCounter::Stop(), 0) << FHeapCallCounter::Sites();
	int32 CustomVerts = 0;
	for (const FSlateDrawElement& Element : Elements.GetDrawElements())
	{
		CustomVerts += Element.GetElementType() == FSlateDrawElement::EElementType::ET_CustomVerts ? 1 : 0;
	}
	// The list was reset before the counted paint, so it holds that paint's elements alone. A
	// command skipped or painted twice makes the numbers differ.
	EXPECT_EQ(CustomVerts, Commands);
}
#endif

TEST_P(SImGuiWidgetTest, InputModeTakesTheFocusAndGivesItBackToTheGameViewport)
{
	StartPlugin();
	// The game viewport must hold the focus beforehand, or there would be nothing to show that it
	// gets it back.
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_TRUE(Widget.IsValid());
	// Outside input mode the widget refuses the focus, so it cannot take the keyboard from the
	// game.
	EXPECT_FALSE(Widget->SupportsKeyboardFocus());

	EnterInputMode();
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));

	Manager->GetProperties().SetInputEnabled(false);
	Frame(2);
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget));
}

TEST_P(SImGuiWidgetTest, OpenConsoleKeepsTheFocusThatInputModeWouldTakeBack)
{
	StartPlugin();
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));

	KeyDown(EKeys::Tilde);
	KeyUp(EKeys::Tilde);
	ASSERT_TRUE(IsConsoleOpen());
	// Puts the focus where input mode would normally take it from, which is the state the open
	// console has to protect.
	App().SetKeyboardFocus(ViewportWidget);
	// Three frames, one more than the two that are enough below for the widget to take the focus
	// back once the console is closed.
	Frame(3);
	EXPECT_FALSE(Widget->SupportsKeyboardFocus());
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget)) << "not pulled back";

	// Closed again, the viewport's focus is taken back.
	KeyDown(EKeys::Tilde);
	KeyUp(EKeys::Tilde);
	ASSERT_FALSE(IsConsoleOpen());
	Frame(2);
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));
}

TEST_P(SImGuiWidgetTest, HeldButtonsLockTheMouseToTheWidgetUntilTheLastIsUp)
{
	StartPlugin();
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	MoveMouse(300.0f, 300.0f);
	Press(EMouseButtons::Left);
	Press(EMouseButtons::Right);
	EXPECT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(Widget));
	// The button pressed first is released first, which shows that the lock does not belong to the
	// button that began it.
	Release(EMouseButtons::Left);
	EXPECT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(Widget)) << "one button still down";
	Release(EMouseButtons::Right);
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid());
}

TEST_P(SImGuiWidgetTest, SoftwareCursorHidesTheSlateCursorAndFollowsThePointerInAndOut)
{
	// Loaded before the plugin starts, so that it comes up with the software cursor already
	// chosen.
	LoadSettings("bUseSoftwareCursor=True\n");
	StartPlugin();
	// The pointer is in place before input mode begins and does not move afterwards, so the first
	// check cannot be met by a later mouse move.
	MoveMouse(300.0f, 300.0f);
	Frame();
	// Input mode starts under the pointer: ImGui draws its cursor at once.
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	// None is a set value that hides the cursor. An optional left unset, which makes no choice of
	// cursor, would not compare equal to it.
	EXPECT_EQ(Widget->GetCursor(), TOptional<EMouseCursor::Type>(EMouseCursor::None));
	EXPECT_TRUE(IO().MouseDrawCursor);

	// The pointer leaves the viewport: ImGui stops drawing its cursor; back in, it draws it again.
	MoveMouse(-50.0f, -50.0f);
	Frame();
	EXPECT_FALSE(IO().MouseDrawCursor);
	MoveMouse(300.0f, 300.0f);
	Frame();
	EXPECT_TRUE(IO().MouseDrawCursor);
}

// A handler of a game module's own, named in the settings: it writes down the order in which the
// widget turns its kinds of input on and off.
class UImGuiRecordingInputHandler : public UImGuiInputHandler
{
	DECLARE_CLASS_BODY(UImGuiRecordingInputHandler, UImGuiInputHandler)

public:
	UImGuiRecordingInputHandler() = default;

	void OnKeyboardInputEnabled() override
	{
		// Each override writes its entry before calling the base class, so anything the base call
		// sets off in turn is listed after it.
		Calls().push_back("keyboard on");
		Super::OnKeyboardInputEnabled();
	}
	void OnKeyboardInputDisabled() override
	{
		Calls().push_back("keyboard off");
		Super::OnKeyboardInputDisabled();
	}
	void OnGamepadInputEnabled() override
	{
		Calls().push_back("gamepad on");
		Super::OnGamepadInputEnabled();
	}
	void OnGamepadInputDisabled() override
	{
		Calls().push_back("gamepad off");
		Super::OnGamepadInputDisabled();
	}
	void OnMouseInputEnabled() override
	{
		Calls().push_back("mouse on");
		Super::OnMouseInputEnabled();
	}
	void OnMouseInputDisabled() override
	{
		Calls().push_back("mouse off");
		Super::OnMouseInputDisabled();
	}

	// One list shared by all instances of the handler. It outlives them and the test itself, so a
	// test that reads it clears it first.
	static std::vector<std::string>& Calls()
	{
		static std::vector<std::string> Recorded;
		return Recorded;
	}
};

// The package name given here and the class name without its U make the path
// /Script/ImGuiTests.ImGuiRecordingInputHandler, which the settings below use. Changing either
// means changing that string.
DEFINE_CLASS(UImGuiRecordingInputHandler, "ImGuiTests")
{
}

TEST_P(SImGuiWidgetTest, InputModeStartedUnderTheMouseGivesImGuiTheMouseBeforeTheFocus)
{
	// The class has to be registered before the plugin starts, as its path in the settings is
	// looked up by name.
	ProcessNewlyLoadedUObjects();
	LoadSettings("ImGuiInputHandlerClass=/Script/ImGuiTests.ImGuiRecordingInputHandler\n");
	StartPlugin();
	// Makes sure that the widget runs the recording handler. With another class the list would
	// stay empty for a reason unrelated to the order.
	ASSERT_EQ(FindImGuiWidget()->GetInputHandler()->GetClass(), UImGuiRecordingInputHandler::StaticClass());
	MoveMouse(300.0f, 300.0f);
	Frame();
	// Drops what was recorded while the plugin started, so that the first entry is the first call
	// made by entering input mode.
	UImGuiRecordingInputHandler::Calls().clear();

	EnterInputMode();
	const std::vector<std::string>& Calls = UImGuiRecordingInputHandler::Calls();
	// The next check takes three entries from the beginning, which would run past the end of a
	// shorter list. Calls after the third are not compared.
	ASSERT_GE(Calls.size(), 3u);
	EXPECT_EQ(std::vector<std::string>(Calls.begin(), Calls.begin() + 3),
		(std::vector<std::string>{"mouse on", "keyboard on", "gamepad on"}));
	UImGuiRecordingInputHandler::Calls().clear();
}

TEST_P(SImGuiWidgetTest, ClickIntoTheGameDuringPassThroughEndsInputModeAndReturnsTheFocus)
{
	StartPlugin();
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	Manager->GetProperties().SetMouseInputShared(true);
	MoveMouse(400.0f, 300.0f);
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));
	// No ImGui window under the cursor: the mouse is the game's, but ImGui still sees where it is.
	ASSERT_EQ(Widget->GetVisibility(), EVisibility::HitTestInvisible);
	// Nor does it hold the mouse, which would keep the game from seeing the click.
	ASSERT_FALSE(Widget->HasMouseCapture());
	MoveMouse(420.0f, 310.0f);
	Frame(2);
	// Copied before the click, while input mode is still on. The cursor went from x = 400 to 420,
	// so the bound of 410 at the end tells the new position from the old one.
	const ImVec2 Seen = IO().MousePos;

	Press();
	Frame();
	Release();
	Frame(2);
	EXPECT_FALSE(Manager->GetProperties().IsInputEnabled()) << "the game took the mouse: input mode ends";
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget));
	EXPECT_FALSE(IO().MouseDown[0]) << "the click was the game's";
	EXPECT_GT(Seen.x, 410.0f) << "ImGui followed the cursor while the mouse passed through";
}

// A text field being edited holds the mouse for ImGui: a click beside every ImGui window ends the
// edit in ImGui instead of reaching the game.
TEST_P(SImGuiWidgetTest, ClickOutsideEveryWindowWhileATextFieldIsEditedGoesToImGui)
{
	StartPlugin();
	char Text[32] = "";
	// Runs for every ImGui frame, since the field exists only while it is drawn. It holds Text by
	// reference, so it must be unbound before Text goes out of scope.
	Context().OnDraw().AddLambda([&Text]
	{
		// Position and size are set without a condition and so hold in every frame: the window
		// covers x 50 to 350 and y 50 to 150. (80, 85) is inside it, (400, 300) and (600, 450) are
		// outside.
		ImGui::SetNextWindowPos(ImVec2(50.0f, 50.0f));
		ImGui::SetNextWindowSize(ImVec2(300.0f, 100.0f));
		ImGui::Begin("Field window");
		ImGui::InputText("Field", Text, sizeof(Text));
		ImGui::End();
	});
	// The shared name ties the key to the counter: a left press that gets through to the game
	// raises GameClick.Runs.
	BindGameKey(EKeys::LeftMouseButton, TEXT("Test.GameClick"));
	FImGuiTestGameCommand GameClick(TEXT("Test.GameClick"));
	Manager->GetProperties().SetMouseInputShared(true);
	MoveMouse(400.0f, 300.0f);
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_EQ(Widget->GetVisibility(), EVisibility::HitTestInvisible) << "no window under the cursor: the mouse passes through";

	// Into the field: it is edited.
	const ImVec2 FieldAt(80.0f, 85.0f);
	MoveMouse(FieldAt.x, FieldAt.y);
	// The mouse still passes through at this point. ImGui has to see the cursor over its window,
	// and the widget has to become hittable, before the press can arrive there.
	Frame(2);
	Press();
	Frame();
	Release();
	Frame(2);
	ASSERT_TRUE(Context().HasActiveItem()) << "the click did not start editing the field";

	// Beside every window: ImGui gets the press, the game nothing, and input mode stays.
	MoveMouse(600.0f, 450.0f);
	Frame(2);
	EXPECT_EQ(Widget->GetVisibility(), EVisibility::Visible) << "the edited field holds the mouse";
	Press();
	Frame();
	// Read while the button is still held, since the release below clears it.
	EXPECT_TRUE(IO().MouseDown[0]) << "ImGui did not get the press";
	Release();
	Frame(2);
	// The count runs from the start of the test, so it covers the click into the field as well as
	// the one beside it.
	EXPECT_EQ(GameClick.Runs, 0) << "the game got the click";
	EXPECT_TRUE(Manager->GetProperties().IsInputEnabled());
	EXPECT_FALSE(Context().HasActiveItem()) << "the click beside the field ends its edit";
	Context().OnDraw().Clear();
}

TEST_P(SImGuiWidgetTest, ViewportWindowLeavingTheFrontSwitchesKeyboardAndGamepadOffUntilItReturns)
{
	StartPlugin();
	// Both the attached gamepad and gamepad navigation are set up before input mode, so that the
	// button below can reach NavInputs.
	App().GetPlatformApplication()->SetGamepadAttached(true);
	Manager->GetProperties().SetGamepadNavigationEnabled(true);
	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));

	// Twice: released when it leaves, so the second time only works if its return turned input on.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		SCOPED_TRACE(Round);
		KeyDown(EKeys::A);
		GamepadDown(EKeys::Gamepad_FaceButton_Bottom);
		Frame();
		ASSERT_TRUE(ImGuiKeyDown(EKeys::A));
		ASSERT_GT(IO().NavInputs[ImGuiNavInput_Activate], 0.0f);

		// The key and the gamepad button are still held here and no release event is sent, so
		// ImGui's copies must be cleared by the loss of the window's activation.
		Blur();
		Frame(2);
		EXPECT_FALSE(ImGuiKeyDown(EKeys::A));
		EXPECT_EQ(IO().NavInputs[ImGuiNavInput_Activate], 0.0f);
		EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget)) << "Slate focus stays";

		Focus();
		Frame();
		// The held inputs are let go only after the window is back, so the next round starts with
		// both up and its presses are new ones.
		KeyUp(EKeys::A);
		GamepadUp(EKeys::Gamepad_FaceButton_Bottom);
		Frame();
	}
}

TEST_P(SImGuiWidgetTest, InputModeGivesImGuiAMovingCursorAndLeavingItGivesTheGameBackItsHiddenLockedMouse)
{
	// The game hides its cursor: a click into it takes the mouse, locked, hidden and steered by
	// raw deltas.
	ASSERT_FALSE(Player->PlayerController->ShouldShowMouseCursor());
	StartPlugin();
	Click(400.0f, 300.0f);
	Frame();
	// These three states are what leaving input mode must bring back, so they have to hold before
	// it is entered.
	ASSERT_TRUE(ViewportWidget->HasMouseCapture());
	ASSERT_TRUE(App().IsUsingHighPrecisionMouseMovment());
	ASSERT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(ViewportWidget));

	EnterInputMode();
	TSharedPtr<SImGuiWidget> Widget = FindImGuiWidget();
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Widget));
	EXPECT_FALSE(App().IsUsingHighPrecisionMouseMovment());
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid());
	EXPECT_FALSE(ViewportWidget->HasMouseCapture());
	MoveMouse(300.0f, 200.0f);
	Frame();
	EXPECT_TRUE(App().IsCursorVisible()) << "ImGui's cursor is shown";
	// The layout places ImGui's canvas a pixel right of and below the viewport's corner.
	EXPECT_NEAR(IO().MousePos.x, 299.0f, 1e-3f) << "and it moves";
	EXPECT_NEAR(IO().MousePos.y, 199.0f, 1e-3f);
	// A second move shows that ImGui keeps following the pointer and did not just receive one
	// position on entry.
	MoveMouse(320.0f, 210.0f);
	Frame();
	EXPECT_NEAR(IO().MousePos.x, 319.0f, 1e-3f);

	Manager->GetProperties().SetInputEnabled(false);
	Frame(2);
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget));
	// No click comes between leaving input mode and these checks: the viewport must regain
	// capture, raw movement and lock by itself.
	EXPECT_TRUE(ViewportWidget->HasMouseCapture());
	EXPECT_TRUE(App().IsUsingHighPrecisionMouseMovment());
	EXPECT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(ViewportWidget));
	EXPECT_FALSE(App().IsCursorVisible());
}

TEST_P(SImGuiWidgetTest, GameThatShowsItsCursorGetsTheMouseBackWithTheButtonsAfterInputMode)
{
	// The opposite of the test before: with its cursor shown, the game must not be given a hidden,
	// raw-steered mouse on return.
	Player->PlayerController->bShowMouseCursor = true;
	StartPlugin();
	EnterInputMode();
	Manager->GetProperties().SetInputEnabled(false);
	Frame(2);
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget));
	EXPECT_FALSE(App().IsUsingHighPrecisionMouseMovment());
	EXPECT_TRUE(App().IsCursorVisible());

	// The rule that the capture ends with the last button holds for a shown cursor.
	Click(400.0f, 300.0f);
	EXPECT_FALSE(ViewportWidget->HasMouseCapture());
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid());
}

// The runs for different scales share one process, so statics such as the recorded calls and the
// display size pass from one run to the next unless a test resets them.
INSTANTIATE_TEST_SUITE_P(UIScales, SImGuiWidgetTest, ::testing::ValuesIn(ImGuiTestUIScales), ImGuiTestUIScaleName);
