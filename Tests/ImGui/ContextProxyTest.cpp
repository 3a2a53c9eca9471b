// The context proxy: its frame cycle once per engine frame, the order of the debug delegates, the
// published cursor and input flags, DPI restyling, and the ini file that keeps window layouts.
#include "ImGuiContextProxy.h"

#include "ImGuiDelegateRegistry.h"
#include "ImGuiInputMapping.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "TemporaryProject.h"
#include "Utilities/WorldContext.h"

#include "CoreGlobals.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
	namespace fs = std::filesystem;

	constexpr int32 TestContextIndex = 3;

	// The ini file of a context of the project, by its UTF-8 name.
	fs::path IniFileOf(const FTemporaryProject& Project, const std::string& Name)
	{
		return Project.SavedDir() / "ImGui" / fs::path(std::u8string(Name.begin(), Name.end()));
	}

	std::string ReadFile(const fs::path& Path)
	{
		std::ifstream Stream(Path);
		return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	}

	class FContextProxyTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FontAtlas.AddFontDefault();
			unsigned char* Pixels = nullptr;
			int Width = 0, Height = 0;
			FontAtlas.GetTexDataAsRGBA32(&Pixels, &Width, &Height);
		}

		void TearDown() override
		{
			for (auto& [Delegate, Handle] : Bindings)
			{
				Delegate->Remove(Handle);
			}
			// Every open frame locks the shared atlas, and a context destroyed with its frame open
			// leaves it locked: its owner unlocks it before freeing it, as the context manager does.
			FontAtlas.Locked = false;
		}

		std::unique_ptr<FImGuiContextProxy> MakeProxy(const FString& Name = TEXT("Test"),
			int32 ContextIndex = TestContextIndex, float DPIScale = 1.0f)
		{
			return std::make_unique<FImGuiContextProxy>(Name, ContextIndex, &FontAtlas, DPIScale);
		}

		// A new engine frame, then the proxy's tick.
		static void TickNextFrame(FImGuiContextProxy& Proxy, float DeltaSeconds = 1.0f / 30.0f)
		{
			++GFrameNumber;
			Proxy.Tick(DeltaSeconds);
		}

		// Bindings to the process-wide delegates go when the test ends; a proxy's own draw event
		// takes its bindings along when the proxy goes.
		void Bind(FSimpleMulticastDelegate& Delegate, std::function<void()> Function, bool bOwnedByProxy = false)
		{
			const FDelegateHandle Handle = Delegate.AddLambda(std::move(Function));
			if (!bOwnedByProxy)
			{
				Bindings.emplace_back(&Delegate, Handle);
			}
		}

		// Records the group's name, and whether the proxy's context was current while it ran.
		void Record(FSimpleMulticastDelegate& Delegate, const char* Group, FImGuiContextProxy& Proxy)
		{
			Bind(Delegate, [this, Group, &Proxy]
			{
				Calls.push_back(Group);
				if (ImGui::GetCurrentContext() != Proxy.GetContext())
				{
					Calls.push_back("(another context was current)");
				}
			}, &Delegate == &Proxy.OnDraw());
		}

		// Every group that a proxy of ContextIndex broadcasts, plus the world groups of another index.
		void RecordAllGroups(FImGuiContextProxy& Proxy, int32 ContextIndex)
		{
			FImGuiDelegateRegistry& Delegates = FImGuiDelegateRegistry::Get();
			Record(Delegates.MultiContextEarlyDebug(), "MultiContextEarly", Proxy);
			Record(Delegates.WorldEarlyDebug(ContextIndex), "WorldEarly", Proxy);
			Record(Proxy.OnDraw(), "Draw", Proxy);
			Record(Delegates.WorldDebug(ContextIndex), "World", Proxy);
			Record(Delegates.MultiContextDebug(), "MultiContext", Proxy);
			Record(Delegates.WorldEarlyDebug(ContextIndex + 1), "OtherWorldEarly", Proxy);
			Record(Delegates.WorldDebug(ContextIndex + 1), "OtherWorld", Proxy);
		}

		ImFontAtlas FontAtlas;
		std::vector<std::string> Calls;
		std::vector<std::pair<FSimpleMulticastDelegate*, FDelegateHandle>> Bindings;
	};
}

TEST_F(FContextProxyTest, ConstructionLeavesTheContextCurrentWithAFrameOpen)
{
	FTemporaryProject Project;
	++GFrameNumber;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();

	ASSERT_NE(Proxy->GetContext(), nullptr);
	EXPECT_EQ(ImGui::GetCurrentContext(), Proxy->GetContext());
	EXPECT_EQ(ImGui::GetIO().Fonts, &FontAtlas);
	EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 3840.0f);
	EXPECT_EQ(ImGui::GetIO().DisplaySize.y, 2160.0f);
	EXPECT_FLOAT_EQ(ImGui::GetIO().DeltaTime, 1.0f / 60.0f);
	EXPECT_EQ(ImGui::GetFrameCount(), 1);
	EXPECT_EQ(Proxy->GetMouseCursor(), EMouseCursor::None);
	EXPECT_FALSE(Proxy->HasActiveItem());
	EXPECT_FALSE(Proxy->WantsMouseCapture());
	EXPECT_EQ(Proxy->GetDrawLists().Num(), 0);

	// The open frame takes ImGui calls before the first tick, and the delegates draw into it.
	RecordAllGroups(*Proxy, TestContextIndex);
	Proxy->DrawDebug();
	EXPECT_THAT(Calls, ElementsAre("MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"));

	// Opening the first frame was no tick: the first tick in the engine frame of the construction
	// still runs.
	const int FrameCount = ImGui::GetFrameCount();
	Proxy->Tick(0.1f);
	EXPECT_EQ(ImGui::GetFrameCount(), FrameCount + 1);
}

TEST_F(FContextProxyTest, NullFontAtlasIsFatal)
{
	FTemporaryProject Project;
	EXPECT_DEATH(FImGuiContextProxy(TEXT("NoFonts"), TestContextIndex, nullptr, 1.0f),
		"Null font atlas given to the ImGui context 'NoFonts'");
}

TEST_F(FContextProxyTest, TickWithoutWorldTickBroadcastsAllFiveGroupsInOrder)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	FImGuiContextProxy Other(TEXT("Other"), TestContextIndex + 1, &FontAtlas, 1.0f);
	RecordAllGroups(*Proxy, TestContextIndex);

	// Another context current before the tick: the proxy's own is current while its groups run.
	Other.SetAsCurrent();
	TickNextFrame(*Proxy);
	EXPECT_THAT(Calls, ElementsAre("MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"));
	EXPECT_EQ(ImGui::GetCurrentContext(), Proxy->GetContext());

	Calls.clear();
	TickNextFrame(*Proxy);
	EXPECT_THAT(Calls, ElementsAre("MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"));
}

TEST_F(FContextProxyTest, SecondTickInOneEngineFrameChangesNothing)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	RecordAllGroups(*Proxy, TestContextIndex);
	int WindowFrames = 0;
	Proxy->OnDraw().AddLambda([&WindowFrames]
	{
		// Sized, so that ImGui shows the window from its first frame on.
		ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(100.0f, 50.0f), ImGuiCond_Always);
		ImGui::Begin("Counted");
		ImGui::Text("frame");
		ImGui::End();
		++WindowFrames;
	});

	TickNextFrame(*Proxy);
	const int FrameCount = ImGui::GetFrameCount();
	const TArray<FImGuiDrawBuffers>& DrawLists = Proxy->GetDrawLists();
	ASSERT_EQ(DrawLists.Num(), 1);
	const ImDrawVert* Vertices = DrawLists[0].GetVertexBuffer().Data;

	Proxy->Tick(1.0f / 30.0f);
	Proxy->Tick(1.0f / 30.0f);

	EXPECT_THAT(Calls, ElementsAre("MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"));
	EXPECT_EQ(WindowFrames, 1);
	EXPECT_EQ(ImGui::GetFrameCount(), FrameCount);
	// The lists still hold the same frame's geometry, for every paint of this engine frame.
	ASSERT_EQ(DrawLists.Num(), 1);
	EXPECT_EQ(DrawLists[0].GetVertexBuffer().Data, Vertices);

	// The next engine frame is neither skipped nor doubled.
	TickNextFrame(*Proxy);
	EXPECT_EQ(ImGui::GetFrameCount(), FrameCount + 1);
	EXPECT_EQ(WindowFrames, 2);
	EXPECT_EQ(Calls.size(), 10u);
}

TEST_F(FContextProxyTest, EachGroupRunsAtMostOncePerFrame)
{
	struct FCase
	{
		const char* Description;
		std::vector<std::string> Steps;
		std::vector<std::string> Expected;
	};
	const std::vector<FCase> Cases = {
		{"early, then the rest", {"Early", "Debug"},
			{"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"}},
		{"early after normal broadcasts nothing", {"Debug", "Early"},
			{"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"}},
		{"early twice", {"Early", "Early"}, {"MultiContextEarly", "WorldEarly"}},
		{"normal twice", {"Debug", "Debug"}, {"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"}},
		{"tick after early broadcasts the rest", {"Early", "Tick"},
			{"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"}},
		{"tick after normal broadcasts nothing more", {"Debug", "Tick"},
			{"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext"}},
		{"a new frame broadcasts again", {"Debug", "Tick", "Early"},
			{"MultiContextEarly", "WorldEarly", "Draw", "World", "MultiContext", "MultiContextEarly", "WorldEarly"}},
	};

	FTemporaryProject Project;
	for (const FCase& Case : Cases)
	{
		std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
		RecordAllGroups(*Proxy, TestContextIndex);
		for (const std::string& Step : Case.Steps)
		{
			if (Step == "Early")
			{
				Proxy->DrawEarlyDebug();
			}
			else if (Step == "Debug")
			{
				Proxy->DrawDebug();
			}
			else
			{
				TickNextFrame(*Proxy);
			}
		}
		EXPECT_EQ(Calls, Case.Expected) << Case.Description;
		TearDown();
		Bindings.clear();
		Calls.clear();
	}
}

TEST_F(FContextProxyTest, InvalidContextIndexSkipsTheWorldGroups)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Other"), Utilities::INVALID_CONTEXT_INDEX);
	RecordAllGroups(*Proxy, Utilities::INVALID_CONTEXT_INDEX);

	TickNextFrame(*Proxy);
	EXPECT_THAT(Calls, ElementsAre("MultiContextEarly", "Draw", "MultiContext"));
}

TEST_F(FContextProxyTest, MouseCursorIsTheEngineCursorOfImGuisRequest)
{
	const std::pair<ImGuiMouseCursor, EMouseCursor::Type> Cases[] = {
		{ImGuiMouseCursor_None, EMouseCursor::None},
		{ImGuiMouseCursor_Arrow, EMouseCursor::Default},
		{ImGuiMouseCursor_TextInput, EMouseCursor::TextEditBeam},
		{ImGuiMouseCursor_ResizeAll, EMouseCursor::CardinalCross},
		{ImGuiMouseCursor_ResizeNS, EMouseCursor::ResizeUpDown},
		{ImGuiMouseCursor_ResizeEW, EMouseCursor::ResizeLeftRight},
		{ImGuiMouseCursor_ResizeNESW, EMouseCursor::ResizeSouthWest},
		{ImGuiMouseCursor_ResizeNWSE, EMouseCursor::ResizeSouthEast},
		// No engine cursor stands for these: the cursor is hidden.
		{ImGuiMouseCursor_Hand, EMouseCursor::None},
		{ImGuiMouseCursor_NotAllowed, EMouseCursor::None},
		{ImGuiMouseCursor_COUNT, EMouseCursor::None},
	};

	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	ImGuiMouseCursor Requested = ImGuiMouseCursor_Arrow;
	Proxy->OnDraw().AddLambda([&Requested] { ImGui::SetMouseCursor(Requested); });

	for (const auto& [ImGuiCursor, EngineCursor] : Cases)
	{
		Requested = ImGuiCursor;
		TickNextFrame(*Proxy);
		EXPECT_EQ(Proxy->GetMouseCursor(), EngineCursor) << "ImGui cursor " << ImGuiCursor;
		EXPECT_EQ(FImGuiContextProxy::MouseCursorFromImGui(ImGuiCursor), EngineCursor) << "ImGui cursor " << ImGuiCursor;
	}
}

TEST_F(FContextProxyTest, FrameWithoutDrawDataEmptiesTheDrawLists)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	bool bDrawWindows = true;
	Proxy->OnDraw().AddLambda([&bDrawWindows]
	{
		for (const char* Name : {"First", "Second"})
		{
			if (bDrawWindows)
			{
				ImGui::SetNextWindowSize(ImVec2(100.0f, 50.0f), ImGuiCond_Always);
				ImGui::Begin(Name);
				ImGui::Text("%s", Name);
				ImGui::End();
			}
		}
	});

	TickNextFrame(*Proxy);
	EXPECT_EQ(Proxy->GetDrawLists().Num(), 2);

	bDrawWindows = false;
	TickNextFrame(*Proxy);
	EXPECT_EQ(Proxy->GetDrawLists().Num(), 0);
	EXPECT_EQ(Proxy->GetDrawLists().Max(), 0);
}

TEST_F(FContextProxyTest, TickCopiesInputAndDisplaySizeIntoTheNewFrame)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	FImGuiInputState& Input = Proxy->GetInputState();
	Input.SetMousePosition(FVector2D(100.0f, 200.0f));
	Input.PushCharacter(TEXT('x'));
	Input.SetKeyState(65u, true);
	Proxy->SetDisplaySize(FVector2D(800.0f, 600.0f));

	TickNextFrame(*Proxy, 0.25f);

	const ImGuiIO& IO = ImGui::GetIO();
	EXPECT_EQ(IO.MousePos.x, 100.0f);
	EXPECT_EQ(IO.MousePos.y, 200.0f);
	EXPECT_TRUE(IO.KeysDown[65]);
	EXPECT_EQ(IO.DisplaySize.x, 800.0f);
	EXPECT_EQ(IO.DisplaySize.y, 600.0f);
	EXPECT_FLOAT_EQ(IO.DeltaTime, 0.25f);
	// The per-frame part was consumed by the frame start.
	EXPECT_EQ(Input.GetTypedCharacters().Num(), 0);
	EXPECT_TRUE(Input.GetChangedKeys().IsEmpty());
}

TEST_F(FContextProxyTest, NamedKeysReachImGuiThroughTheKeyMapOfEveryContext)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> First = MakeProxy(TEXT("First"));
	std::unique_ptr<FImGuiContextProxy> Second = MakeProxy(TEXT("Second"), TestContextIndex + 1);
	for (FImGuiContextProxy* Proxy : { First.get(), Second.get() })
	{
		Proxy->GetInputState().SetKeyState(ImGuiInputMapping::KeyIndexFromKey(EKeys::Enter), true);
		TickNextFrame(*Proxy);
		EXPECT_TRUE(ImGui::IsKeyDown(ImGui::GetKeyIndex(ImGuiKey_Enter))) << TCHAR_TO_UTF8(*Proxy->GetName());
		EXPECT_FALSE(ImGui::IsKeyDown(ImGui::GetKeyIndex(ImGuiKey_Escape))) << TCHAR_TO_UTF8(*Proxy->GetName());
	}
}

TEST_F(FContextProxyTest, WindowEdgeHoveredAsksForTheResizeCursorSinceTheWidgetShowsIt)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	EXPECT_STREQ(ImGui::GetIO().BackendPlatformName, "ImGuiModule_Slate");
	EXPECT_STREQ(ImGui::GetIO().BackendRendererName, "ImGuiModule_SlateDrawElements");
	Proxy->OnDraw().AddLambda([]
	{
		ImGui::SetNextWindowPos(ImVec2(100.0f, 100.0f), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f), ImGuiCond_Always);
		ImGui::Begin("Resizable");
		ImGui::End();
	});

	// On the right edge, halfway down, long enough for ImGui to show that the edge can be dragged.
	Proxy->GetInputState().SetMousePosition(FVector2D(400.0f, 200.0f));
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		TickNextFrame(*Proxy);
	}
	EXPECT_EQ(Proxy->GetMouseCursor(), EMouseCursor::ResizeLeftRight);
	EXPECT_TRUE(ImGui::GetIO().ConfigWindowsResizeFromEdges);
}

// Dear ImGui asserts on a frame of no time and a display of a negative size, and turns NaN and
// infinite sizes and positions into undefined integer conversions: a paused engine frame, a widget
// not yet arranged or input gone wild must open an ordinary frame.
TEST_F(FContextProxyTest, FrameStartKeepsTimesSizesAndInputThatImGuiCannotTakeOutOfIt)
{
	const float NaN = std::nanf("");
	const struct
	{
		float DeltaSeconds;
		FVector2D DisplaySize;
		FVector2D MousePosition;
		float WheelDelta;
		float ExpectedDelta;
		ImVec2 ExpectedDisplay;
	} Cases[] = {
		{0.0f, FVector2D(0.0f, 0.0f), FVector2D(NaN, NaN), NaN, 1.0e-6f, ImVec2(800.0f, 600.0f)},
		{-1.0f, FVector2D(-5.0f, 300.0f), FVector2D(INFINITY, 5.0f), INFINITY, 1.0e-6f, ImVec2(800.0f, 300.0f)},
		{NaN, FVector2D(NaN, INFINITY), FVector2D(-INFINITY, 1.0e30f), -INFINITY, 1.0e-6f, ImVec2(800.0f, 600.0f)},
		{INFINITY, FVector2D(1.0e30f, 0.5f), FVector2D(3.0e38f, -3.0e38f), 3.0e38f, 1.0e-6f, ImVec2(1048576.0f, 600.0f)},
		{0.5f, FVector2D(640.0f, 480.0f), FVector2D(10.0f, 10.0f), 1.0f, 0.5f, ImVec2(640.0f, 480.0f)},
	};
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	Proxy->OnDraw().AddLambda([]
	{
		ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f), ImGuiCond_Always);
		ImGui::Begin("Scrolled");
		for (int Line = 0; Line < 50; ++Line)
		{
			ImGui::Text("Line %d", Line);
		}
		ImGui::End();
	});
	for (const auto& Case : Cases)
	{
		Proxy->SetDisplaySize(FVector2D(800.0f, 600.0f));
		TickNextFrame(*Proxy);

		Proxy->SetDisplaySize(Case.DisplaySize);
		Proxy->GetInputState().SetMousePosition(Case.MousePosition);
		Proxy->GetInputState().AddWheelDelta(Case.WheelDelta);
		TickNextFrame(*Proxy, Case.DeltaSeconds);
		// Another frame with what the frame before got, so ImGui lays out and scrolls with it.
		TickNextFrame(*Proxy, Case.DeltaSeconds);

		const ImGuiIO& IO = ImGui::GetIO();
		const std::string What = "delta " + std::to_string(Case.DeltaSeconds);
		EXPECT_FLOAT_EQ(IO.DeltaTime, Case.ExpectedDelta) << What;
		EXPECT_EQ(IO.DisplaySize.x, Case.ExpectedDisplay.x) << What;
		EXPECT_EQ(IO.DisplaySize.y, Case.ExpectedDisplay.y) << What;
		EXPECT_TRUE(std::isfinite(IO.MousePos.x) && std::isfinite(IO.MousePos.y)) << What;
		EXPECT_TRUE(std::isfinite(IO.MouseWheel)) << What;
		EXPECT_TRUE(std::isfinite(ImGui::GetTime())) << What;
	}
}

TEST_F(FContextProxyTest, PublishesMouseCaptureAndActiveItem)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy();
	Proxy->OnDraw().AddLambda([]
	{
		ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f), ImGuiCond_Always);
		ImGui::Begin("Buttons");
		ImGui::SetCursorPos(ImVec2(50.0f, 50.0f));
		ImGui::Button("Hold", ImVec2(100.0f, 50.0f));
		ImGui::End();
	});
	FImGuiInputState& Input = Proxy->GetInputState();

	// Away from the window ImGui leaves the mouse to the game.
	Input.SetMousePosition(FVector2D(1000.0f, 1000.0f));
	TickNextFrame(*Proxy);
	TickNextFrame(*Proxy);
	EXPECT_FALSE(Proxy->WantsMouseCapture());
	EXPECT_FALSE(Proxy->HasActiveItem());

	Input.SetMousePosition(FVector2D(100.0f, 75.0f));
	TickNextFrame(*Proxy);
	EXPECT_TRUE(Proxy->WantsMouseCapture());

	// Pressed over the button: the frame that sees the press makes it the active item.
	Input.SetMouseButtonState(0u, true);
	TickNextFrame(*Proxy);
	TickNextFrame(*Proxy);
	EXPECT_TRUE(Proxy->HasActiveItem());

	Input.SetMouseButtonState(0u, false);
	TickNextFrame(*Proxy);
	TickNextFrame(*Proxy);
	EXPECT_FALSE(Proxy->HasActiveItem());
}

TEST_F(FContextProxyTest, SameDPIScaleKeepsTheStyleAnotherReplacesIt)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Test"), TestContextIndex, 2.0f);
	EXPECT_EQ(Proxy->GetDPIScale(), 2.0f);

	ImGuiStyle Doubled;
	Doubled.ScaleAllSizes(2.0f);
	EXPECT_EQ(ImGui::GetStyle().WindowPadding.x, Doubled.WindowPadding.x);
	EXPECT_EQ(ImGui::GetStyle().ScrollbarSize, Doubled.ScrollbarSize);

	// Changes made by other code survive the same scale...
	ImGui::GetStyle().FrameRounding = 7.0f;
	ImGui::GetStyle().Alpha = 0.5f;
	Proxy->SetDPIScale(2.0f);
	EXPECT_EQ(ImGui::GetStyle().FrameRounding, 7.0f);
	EXPECT_EQ(ImGui::GetStyle().Alpha, 0.5f);

	// ...and are lost with another: the whole style becomes the default one, scaled. The context
	// that was current stays current.
	FImGuiContextProxy Other(TEXT("Other"), TestContextIndex + 1, &FontAtlas, 1.0f);
	ASSERT_EQ(ImGui::GetCurrentContext(), Other.GetContext());
	Proxy->SetDPIScale(1.5f);
	EXPECT_EQ(ImGui::GetCurrentContext(), Other.GetContext());
	EXPECT_EQ(Proxy->GetDPIScale(), 1.5f);

	ImGuiStyle Expected;
	Expected.ScaleAllSizes(1.5f);
	Proxy->SetAsCurrent();
	const ImGuiStyle& Style = ImGui::GetStyle();
	EXPECT_EQ(Style.FrameRounding, Expected.FrameRounding);
	EXPECT_EQ(Style.Alpha, 1.0f);
	EXPECT_EQ(Style.WindowPadding.x, Expected.WindowPadding.x);
	EXPECT_EQ(Style.ItemSpacing.y, Expected.ItemSpacing.y);
	EXPECT_EQ(Style.ScrollbarSize, Expected.ScrollbarSize);
	EXPECT_EQ(Style.WindowMinSize.x, Expected.WindowMinSize.x);
	// The other context's style was not touched.
	Other.SetAsCurrent();
	EXPECT_EQ(ImGui::GetStyle().ScrollbarSize, ImGuiStyle().ScrollbarSize);
}

TEST_F(FContextProxyTest, WindowPositionSurvivesTheContext)
{
	FTemporaryProject Project;
	const fs::path IniFile = IniFileOf(Project, "Layout.ini");
	{
		std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
		EXPECT_EQ(std::string(ImGui::GetIO().IniFilename), IniFile.string());
		Proxy->OnDraw().AddLambda([]
		{
			ImGui::SetNextWindowPos(ImVec2(123.0f, 45.0f), ImGuiCond_Always);
			ImGui::Begin("Placed");
			ImGui::Text("here");
			ImGui::End();
		});
		TickNextFrame(*Proxy);
		TickNextFrame(*Proxy);
	}

	// Dear ImGui wrote the layout when the context went.
	ASSERT_TRUE(fs::exists(IniFile));
	const std::string Ini = ReadFile(IniFile);
	EXPECT_THAT(Ini, HasSubstr("[Window][Placed]\nPos=123,45\n"));

	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
	ImVec2 Position(-1.0f, -1.0f);
	Proxy->OnDraw().AddLambda([&Position]
	{
		ImGui::Begin("Placed");
		Position = ImGui::GetWindowPos();
		ImGui::End();
	});
	TickNextFrame(*Proxy);
	EXPECT_EQ(Position.x, 123.0f);
	EXPECT_EQ(Position.y, 45.0f);
}

TEST_F(FContextProxyTest, NameCharactersOutsideTheCodePageBecomeQuestionMarks)
{
	// The project's own folder has a character beyond ASCII: the file still lands in that folder.
	FTemporaryProject Project("Pr\xC3\xBC" "fung");
	{
		std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(FString(u"\u03A9-Kontext-\u00E9"));
		TickNextFrame(*Proxy);
	}
	EXPECT_TRUE(fs::exists(IniFileOf(Project, "?-Kontext-\xC3\xA9.ini")));
}

TEST_F(FContextProxyTest, UnwritableSavedFolderIsLoggedOnceAndNothingIsSaved)
{
	FTemporaryProject Project;
	// A file where the saved folder belongs: no folder can be made below it, whoever runs the test.
	std::ofstream(Project.SavedDir()) << "not a folder\n";

	FLogCapture Log;
	{
		std::unique_ptr<FImGuiContextProxy> First = MakeProxy(TEXT("First"));
		EXPECT_EQ(First->GetIniFilename(), nullptr);
		EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
		std::unique_ptr<FImGuiContextProxy> Second = MakeProxy(TEXT("Second"), TestContextIndex + 1);
		EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
		Second->OnDraw().AddLambda([]
		{
			ImGui::Begin("Window");
			ImGui::End();
		});
		TickNextFrame(*First);
		TickNextFrame(*Second);
	}

	EXPECT_EQ(Log.Count("LogImGuiInputHandler: Warning: Couldn't create or write the ImGui ini folder"), 1)
		<< testing::PrintToString(Log.Lines());
	EXPECT_TRUE(fs::is_regular_file(Project.SavedDir()));
}

TEST_F(FContextProxyTest, LayoutsSavedBeforeAreReadFromAFolderThatCannotBeWritten)
{
	FTemporaryProject Project;
	const fs::path IniFile = IniFileOf(Project, "Layout.ini");
	fs::create_directories(IniFile.parent_path());
	const std::string Saved = "[Window][Placed]\nPos=123,45\nSize=200,100\nCollapsed=0\n\n";
	std::ofstream(IniFile) << Saved;
	// Mode bits keep others out; a folder where the write probe goes keeps out root as well.
	fs::create_directory(IniFile.parent_path() / ".ImGuiWriteTest");
	fs::permissions(IniFile.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);

	FLogCapture Log;
	ImVec2 Position(-1.0f, -1.0f);
	{
		std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
		EXPECT_EQ(Proxy->GetIniFilename(), nullptr) << "nothing is saved";
		Proxy->OnDraw().AddLambda([&Position]
		{
			// Where the window starts, then a move that a writable folder would save.
			ImGui::Begin("Placed");
			if (Position.x < 0.0f)
			{
				Position = ImGui::GetWindowPos();
			}
			ImGui::SetWindowPos(ImVec2(300.0f, 200.0f));
			ImGui::End();
		});
		TickNextFrame(*Proxy);
		TickNextFrame(*Proxy);
	}
	fs::permissions(IniFile.parent_path(), fs::perms::owner_all);

	EXPECT_EQ(Position.x, 123.0f) << "the saved layout was read";
	EXPECT_EQ(Position.y, 45.0f);
	EXPECT_EQ(ReadFile(IniFile), Saved) << "and not written";
	EXPECT_EQ(Log.Count("LogImGuiInputHandler: Warning: Couldn't create or write the ImGui ini folder"), 1)
		<< testing::PrintToString(Log.Lines());
}

TEST_F(FContextProxyTest, DestructionKeepsAnotherCurrentContext)
{
	FTemporaryProject Project;
	std::unique_ptr<FImGuiContextProxy> Kept = MakeProxy(TEXT("Kept"));
	std::unique_ptr<FImGuiContextProxy> Destroyed = MakeProxy(TEXT("Destroyed"), TestContextIndex + 1);

	Kept->SetAsCurrent();
	Destroyed.reset();
	EXPECT_EQ(ImGui::GetCurrentContext(), Kept->GetContext());

	// Destroying the current context leaves none current.
	Kept.reset();
	EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
	// The shared atlas belongs to its owner and outlives every context.
	EXPECT_TRUE(FontAtlas.IsBuilt());
}

TEST_F(FContextProxyTest, LayoutSaveOntoAFullDiskKeepsTheOldFileAndIsLoggedOnceUntilASaveSucceeds)
{
	FTemporaryProject Project;
	const fs::path IniFile = IniFileOf(Project, "Layout.ini");
	fs::create_directories(IniFile.parent_path());
	const std::string Saved = "[Window][Placed]\nPos=123,45\nSize=200,100\nCollapsed=0\n\n";
	std::ofstream(IniFile) << Saved;

	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
	Proxy->OnDraw().AddLambda([]
	{
		ImGui::Begin("Placed");
		ImGui::SetWindowPos(ImVec2(300.0f, 200.0f));
		ImGui::End();
	});
	TickNextFrame(*Proxy);
	TickNextFrame(*Proxy);
	ASSERT_STREQ(ImGui::GetIO().IniFilename, IniFile.c_str()) << "game code still finds the file by its name";

	FLogCapture Log;
	const std::string NotSaved = "LogImGuiInputHandler: Error: ImGui layouts not saved to '" + IniFile.string()
		+ "': File too large. The file keeps the layouts saved before.";
	{
		FFileSizeLimit Full(16);
		ASSERT_TRUE(Full.IsActive());
		// Dear ImGui's own saves, as it makes them while layouts change and when the context goes.
		ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
		ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
	}
	EXPECT_EQ(ReadFile(IniFile), Saved);
	EXPECT_EQ(Log.Count(NotSaved), 1) << testing::PrintToString(Log.Lines());
	EXPECT_EQ(std::distance(fs::directory_iterator(IniFile.parent_path()), fs::directory_iterator()), 1) << "no temporary file is left";

	// A good save is a new file renamed over the old one, never the old one emptied and rewritten,
	// which a kill in the middle would leave cut: a reader of the old file still reads it whole.
	std::ifstream OldFile(IniFile);
	ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(OldFile), std::istreambuf_iterator<char>()), Saved);
	EXPECT_THAT(ReadFile(IniFile), HasSubstr("[Window][Placed]\nPos=300,200\n"));
	EXPECT_EQ(Log.Count("LogImGuiInputHandler: Warning: ImGui layouts saved to '" + IniFile.string() + "' again."), 1);
	// A failure after a good save is news again.
	{
		FFileSizeLimit Full(16);
		ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
	}
	EXPECT_EQ(Log.Count(NotSaved), 2);
	Proxy.reset();
	EXPECT_THAT(ReadFile(IniFile), HasSubstr("[Window][Placed]\nPos=300,200\n"));
}

TEST_F(FContextProxyTest, TemporaryFilesThatEndedHostsLeftInTheLayoutFolderAreDeletedAtStartUp)
{
	const pid_t Child = ::fork();
	if (Child == 0)
	{
		::_exit(0);
	}
	ASSERT_GT(Child, 0);
	::waitpid(Child, nullptr, 0);
	const std::string Dead = std::to_string(Child);

	FTemporaryProject Project;
	const fs::path Folder = IniFileOf(Project, "Layout.ini").parent_path();
	fs::create_directories(Folder);
	for (const std::string& Name : {".ImGuiWriteTest." + Dead + ".0.tmp", "Layout.ini." + Dead + ".2.tmp", std::string("Layout.ini")})
	{
		std::ofstream(Folder / Name) << "[Window][Placed]\n";
	}

	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
	std::vector<std::string> Left;
	for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
	{
		Left.push_back(Entry.path().filename().string());
	}
	EXPECT_THAT(Left, ElementsAre("Layout.ini"));
}

TEST_F(FContextProxyTest, HostKilledInTheMiddleOfALayoutSaveLeavesTheFileWhole)
{
	FTemporaryProject Project;
	const fs::path IniFile = IniFileOf(Project, "Layout.ini");
	std::unique_ptr<FImGuiContextProxy> Proxy = MakeProxy(TEXT("Layout"));
	// Enough windows for a layout file of some size (about 20 KiB).
	Proxy->OnDraw().AddLambda([]
	{
		for (int Index = 0; Index < 300; ++Index)
		{
			ImGui::SetNextWindowPos(ImVec2(float(Index), float(Index)), ImGuiCond_Always);
			ImGui::Begin(("Window " + std::to_string(Index)).c_str());
			ImGui::End();
		}
	});
	TickNextFrame(*Proxy);
	TickNextFrame(*Proxy);
	ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
	const std::string Whole = ReadFile(IniFile);
	ASSERT_GT(Whole.size(), 16000u);

	// A host saving again and again (as Dear ImGui does while layouts change), killed at a random
	// moment: what it leaves is the file as it was, whole, and temporary files the next start removes.
	std::mt19937 Random(27);
	for (int Round = 0; Round < 20; ++Round)
	{
		const pid_t Child = ::fork();
		if (Child == 0)
		{
			for (;;)
			{
				ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
			}
		}
		ASSERT_GT(Child, 0);
		::usleep(200 + Random() % 3000);
		::kill(Child, SIGKILL);
		::waitpid(Child, nullptr, 0);
		ASSERT_EQ(ReadFile(IniFile), Whole) << "round " << Round;
	}
	FFileHelper::DeleteStaleTemporaryFiles(FString(UTF8_TO_TCHAR(IniFile.parent_path().c_str())));
	EXPECT_EQ(std::distance(fs::directory_iterator(IniFile.parent_path()), fs::directory_iterator()), 1);
}
