// The context manager: one context per editor, game and Play-In-Editor world, made on first use and
// ticked once per frame; the world-tick hooks drawing each world's debug delegates into its own
// context; PIE contexts resting while their instance is gone; the shared font atlas rebuilt when
// the DPI scale changes, with the old fonts freed only once no frame can use them.
#include "ImGuiContextManager.h"

#include "ImGuiContextProxy.h"
#include "ImGuiDelegateRegistry.h"
#include "ImGuiModuleCommands.h"
#include "ImGuiModuleProperties.h"
#include "ImGuiModuleSettings.h"
#include "Utilities/WorldContext.h"

#include "Containers/StringConv.h"
#include "Engine/WorldDelegates.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "Misc/Paths.h"

#include "ImGuiSettingsTestHelpers.h"
#include "ImGuiTestFrames.h"
#include "ImGuiWorldsTestHelpers.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
	using ImGuiSettingsTest::StructField;

	FImGuiDPIScaleInfo ScaleInfo(EImGuiDPIScaleMethod Method, float Scale)
	{
		FImGuiDPIScaleInfo Info;
		StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(Info, TEXT("ScalingMethod")) = Method;
		StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale")) = Scale;
		StructField<FImGuiDPIScaleInfo, bool>(Info, TEXT("bScaleWithCurve")) = false;
		return Info;
	}

	std::string ExpectedIniPath(const TCHAR* ContextName)
	{
		const FString FileName = FString(ContextName) + TEXT(".ini");
		return TCHAR_TO_UTF8(*FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("ImGui"), *FileName));
	}

	// The fonts of the settings object, announced as an edit of the settings page does.
	void SetFonts(const TArray<FImGuiFontInfo>& Fonts)
	{
		UImGuiSettings* Object = GetMutableDefault<UImGuiSettings>();
		ImGuiSettingsTest::ObjectField<UImGuiSettings, TArray<FImGuiFontInfo>>(Object, TEXT("Fonts")) = Fonts;
		FProperty* Property = UImGuiSettings::StaticClass()->FindPropertyByName(TEXT("Fonts"));
		FPropertyChangedEvent Event(Property, Property, EPropertyChangeType::ValueSet);
		FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Object, Event);
	}

	FImGuiFontInfo FontEntry(const TCHAR* Name, const TCHAR* File, float Size, const TCHAR* Ranges = TEXT("Default"), bool bMerge = false)
	{
		return FImGuiFontInfo{ Name, File, Size, Ranges, bMerge };
	}

	// The style a context has after it was scaled.
	ImVec2 WindowPaddingOf(FImGuiContextProxy& Proxy)
	{
		Proxy.SetAsCurrent();
		return ImGui::GetStyle().WindowPadding;
	}
}

class ImGuiContextManagerTest : public testing::Test
{
protected:
	ImGuiContextManagerTest()
		: Commands(Properties)
		, Settings(Properties, Commands)
	{
	}

	~ImGuiContextManagerTest() override
	{
		// Early and world delegates live in the process-wide container: leave it as found.
		for (int32 Index : { Utilities::EDITOR_CONTEXT_INDEX, Utilities::GAME_CONTEXT_INDEX, 0, 1 })
		{
			FImGuiDelegateRegistry::Get().WorldEarlyDebug(Index).Clear();
			FImGuiDelegateRegistry::Get().WorldDebug(Index).Clear();
		}
	}

	FImGuiContextManager& StartManager()
	{
		Manager = std::make_unique<FImGuiContextManager>(Settings);
		Manager->OnProxyCreated().AddLambda([this](int32 Index, FImGuiContextProxy& Proxy) {
			Created.push_back(Index);
			EXPECT_EQ(Proxy.GetContextIndex(), Index);
		});
		Manager->OnFontAtlasBuilt().AddLambda([this] { ++AtlasBuilds; });
		return *Manager;
	}

	// One engine frame: the worlds tick, then the manager (as the Slate tick does).
	void Frame(FImGuiTestWorlds& Worlds)
	{
		Worlds.TickWorlds();
		Manager->Tick(1.0f / 60.0f);
	}

	FTemporaryProject Project;
	FImGuiModuleProperties Properties;
	FImGuiConsoleCommands Commands;
	FImGuiModuleSettings Settings;
	std::unique_ptr<FImGuiContextManager> Manager;
	std::vector<int32> Created;
	int32 AtlasBuilds = 0;
};

TEST_F(ImGuiContextManagerTest, EditorWithTwoPIEInstancesHasANamedContextWithAnIniFileForEach)
{
	FImGuiTestWorlds Worlds(true);
	UWorld* PIE0 = Worlds.StartPIE(0);
	UWorld* PIE1 = Worlds.StartPIE(1);
	StartManager();

	// While a world ticks, its own context is current: what the world's delegates draw lands there.
	std::vector<std::pair<int32, ImGuiContext*>> Drawn;
	for (int32 Index : { Utilities::EDITOR_CONTEXT_INDEX, 0, 1 })
	{
		FImGuiDelegateRegistry::Get().WorldEarlyDebug(Index).AddLambda([&Drawn, Index] { Drawn.emplace_back(Index, ImGui::GetCurrentContext()); });
		FImGuiDelegateRegistry::Get().WorldDebug(Index).AddLambda([&Drawn, Index] { Drawn.emplace_back(Index, ImGui::GetCurrentContext()); });
	}

	Frame(Worlds);

	EXPECT_EQ(Created, (std::vector<int32>{ Utilities::EDITOR_CONTEXT_INDEX, 0, 1 }));
	const struct
	{
		int32 Index;
		const TCHAR* Name;
	} Expected[] = { { Utilities::EDITOR_CONTEXT_INDEX, TEXT("Editor") }, { 0, TEXT("PIEContext0") }, { 1, TEXT("PIEContext1") } };
	std::vector<std::pair<int32, ImGuiContext*>> ExpectedDrawn;
	for (const auto& Context : Expected)
	{
		FImGuiContextProxy* Proxy = Manager->GetContextProxy(Context.Index);
		ASSERT_NE(Proxy, nullptr) << Context.Index;
		EXPECT_EQ(Proxy->GetName(), FString(Context.Name));
		ASSERT_NE(Proxy->GetIniFilename(), nullptr);
		EXPECT_EQ(std::string(Proxy->GetIniFilename()), ExpectedIniPath(Context.Name));
		ExpectedDrawn.emplace_back(Context.Index, Proxy->GetContext());
		ExpectedDrawn.emplace_back(Context.Index, Proxy->GetContext());
	}
	EXPECT_EQ(Drawn, ExpectedDrawn) << "each world's early and late delegates, in world order, in its own context";
	EXPECT_EQ(Manager->GetContextProxy(Utilities::GAME_CONTEXT_INDEX), nullptr);

	// Asking again finds the same contexts.
	int32 Index = Utilities::INVALID_CONTEXT_INDEX;
	EXPECT_EQ(&Manager->GetWorldContextProxy(*PIE1, &Index), Manager->GetContextProxy(1));
	EXPECT_EQ(Index, 1);
	EXPECT_EQ(&Manager->GetWorldContextProxy(*PIE0), Manager->GetContextProxy(0));
	EXPECT_EQ(&Manager->GetWorldContextProxy(*Worlds.EditorWorld, &Index), &Manager->GetEditorContextProxy());
	EXPECT_EQ(Index, Utilities::EDITOR_CONTEXT_INDEX);
	EXPECT_EQ(Created.size(), 3u);

	// Destroying the manager destroys the contexts, and each saves its window layout.
	Manager.reset();
	for (const auto& Context : Expected)
	{
		EXPECT_TRUE(std::filesystem::exists(ExpectedIniPath(Context.Name))) << ExpectedIniPath(Context.Name);
	}
}

TEST_F(ImGuiContextManagerTest, StandaloneGameHasOnlyTheGameContext)
{
	FImGuiTestWorlds Worlds(false);
	UWorld* Game = Worlds.StartGame();
	StartManager();

	Frame(Worlds);
	Frame(Worlds);

	EXPECT_EQ(Created, (std::vector<int32>{ Utilities::GAME_CONTEXT_INDEX }));
	FImGuiContextProxy* Proxy = Manager->GetContextProxy(Utilities::GAME_CONTEXT_INDEX);
	ASSERT_NE(Proxy, nullptr);
	EXPECT_EQ(Proxy->GetName(), FString(TEXT("Game")));
	EXPECT_EQ(std::string(Proxy->GetIniFilename()), ExpectedIniPath(TEXT("Game")));
	int32 Index = Utilities::INVALID_CONTEXT_INDEX;
	EXPECT_EQ(&Manager->GetWorldContextProxy(*Game, &Index), Proxy);
	EXPECT_EQ(Index, Utilities::GAME_CONTEXT_INDEX);
	EXPECT_EQ(Manager->GetContextProxy(Utilities::EDITOR_CONTEXT_INDEX), nullptr);
}

TEST_F(ImGuiContextManagerTest, WorldsOtherThanGameEditorAndPIEAreIgnoredByTheTickHooks)
{
	FImGuiTestWorlds Worlds(true);
	StartManager();
	int32 EditorDelegateCalls = 0;
	FImGuiDelegateRegistry::Get().WorldEarlyDebug(Utilities::EDITOR_CONTEXT_INDEX).AddLambda([&] { ++EditorDelegateCalls; });

	for (EWorldType::Type Type : { EWorldType::EditorPreview, EWorldType::GamePreview, EWorldType::Inactive, EWorldType::None })
	{
		UWorld* World = UWorld::CreateWorld(Type, false);
		++GFrameNumber;
		World->Tick(LEVELTICK_All, 1.0f / 60.0f);
		EXPECT_TRUE(Created.empty()) << "world type " << static_cast<int32>(Type);
		World->DestroyWorld(false);
	}
	EXPECT_EQ(EditorDelegateCalls, 0);

	// A widget made for such a world shows the editor's context.
	UWorld* Preview = UWorld::CreateWorld(EWorldType::EditorPreview, false);
	int32 Index = Utilities::INVALID_CONTEXT_INDEX;
	FImGuiContextProxy& Proxy = Manager->GetWorldContextProxy(*Preview, &Index);
	EXPECT_EQ(Index, Utilities::EDITOR_CONTEXT_INDEX);
	EXPECT_EQ(&Proxy, Manager->GetContextProxy(Utilities::EDITOR_CONTEXT_INDEX));
	EXPECT_EQ(Proxy.GetName(), FString(TEXT("Editor")));
	Preview->DestroyWorld(false);
}

TEST_F(ImGuiContextManagerTest, PIEContextRestsWhileItsInstanceIsGoneAndResumesWhenItComesBack)
{
	FImGuiTestWorlds Worlds(true);
	Worlds.StartPIE(0);
	StartManager();
	int32 Early = 0, Late = 0, OwnDraws = 0, EditorDraws = 0;
	FImGuiDelegateRegistry::Get().WorldEarlyDebug(0).AddLambda([&] { ++Early; });
	FImGuiDelegateRegistry::Get().WorldDebug(0).AddLambda([&] { ++Late; });

	Frame(Worlds);
	FImGuiContextProxy* PIEProxy = Manager->GetContextProxy(0);
	ASSERT_NE(PIEProxy, nullptr);
	PIEProxy->OnDraw().AddLambda([&] { ++OwnDraws; });
	Manager->GetEditorContextProxy().OnDraw().AddLambda([&] { ++EditorDraws; });
	EXPECT_EQ(Early, 1);
	EXPECT_EQ(Late, 1);

	Worlds.EndPIE(0);
	for (int32 Gone = 0; Gone < 3; ++Gone)
	{
		// Whatever is bound to the absent instance's world delegate is dropped at every tick; the
		// early delegate keeps its binding.
		FImGuiDelegateRegistry::Get().WorldDebug(0).AddLambda([&] { ++Late; });
		Frame(Worlds);
		EXPECT_FALSE(FImGuiDelegateRegistry::Get().WorldDebug(0).IsBound()) << "tick " << Gone;
		EXPECT_TRUE(FImGuiDelegateRegistry::Get().WorldEarlyDebug(0).IsBound()) << "tick " << Gone;
	}
	EXPECT_EQ(OwnDraws, 0) << "not ticked while the instance is gone";
	EXPECT_EQ(EditorDraws, 3) << "the editor context goes on";
	EXPECT_EQ(Early, 1);
	EXPECT_EQ(Late, 1);

	Worlds.StartPIE(0);
	Frame(Worlds);
	EXPECT_EQ(Manager->GetContextProxy(0), PIEProxy) << "the same context resumes";
	EXPECT_EQ(Created, (std::vector<int32>{ Utilities::EDITOR_CONTEXT_INDEX, 0 }));
	EXPECT_EQ(Early, 2);
	EXPECT_EQ(OwnDraws, 1);
	FImGuiDelegateRegistry::Get().WorldDebug(0).AddLambda([&] { ++Late; });
	Frame(Worlds);
	EXPECT_TRUE(FImGuiDelegateRegistry::Get().WorldDebug(0).IsBound());
	EXPECT_EQ(Late, 2);
}

TEST_F(ImGuiContextManagerTest, DestroyedManagerIsNoLongerCalledBySettingsOrWorldTicks)
{
	FImGuiTestWorlds Worlds(true);
	StartManager();
	Frame(Worlds);
	const void* const Address = Manager.get();
	ASSERT_TRUE(Settings.OnDPIScaleChanged.IsBoundToObject(Address));
	ASSERT_TRUE(FWorldDelegates::OnWorldTickStart.IsBoundToObject(Address));
	ASSERT_TRUE(FWorldDelegates::OnWorldPostActorTick.IsBoundToObject(Address));
	int32 EarlyDraws = 0, LateDraws = 0;
	FImGuiDelegateRegistry::Get().WorldEarlyDebug(Utilities::EDITOR_CONTEXT_INDEX).AddLambda([&] { ++EarlyDraws; });
	FImGuiDelegateRegistry::Get().WorldDebug(Utilities::EDITOR_CONTEXT_INDEX).AddLambda([&] { ++LateDraws; });

	Manager.reset();
	// Only the address is compared: nothing reaches into the destroyed manager.
	ASSERT_FALSE(Settings.OnDPIScaleChanged.IsBoundToObject(Address));
	ASSERT_FALSE(FWorldDelegates::OnWorldTickStart.IsBoundToObject(Address));
	ASSERT_FALSE(FWorldDelegates::OnWorldPostActorTick.IsBoundToObject(Address));

	// The events go on for whoever else listens; the editor world's delegates have no context to
	// draw in any more.
	int32 ScaleChanges = 0;
	Settings.OnDPIScaleChanged.AddLambda([&](const FImGuiDPIScaleInfo&) { ++ScaleChanges; });
	Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, 2.0f));
	Worlds.TickWorlds();
	EXPECT_EQ(ScaleChanges, 1);
	EXPECT_EQ(EarlyDraws, 0);
	EXPECT_EQ(LateDraws, 0);
}

TEST_F(ImGuiContextManagerTest, ProxyCreatedListenerMayAskForMoreContexts)
{
	// More contexts than the table's first allocation holds, so that making them moves the entries
	// while the editor's is being announced. What still refers to the editor's entry at its old
	// place then reads freed memory, which the sanitizer build reports at once; elsewhere it reads
	// whatever the allocator left there.
	constexpr int32 PIECount = 8;
	FImGuiTestWorlds Worlds(true);
	std::vector<UWorld*> PIEWorlds;
	for (int32 Instance = 0; Instance < PIECount; ++Instance)
	{
		PIEWorlds.push_back(Worlds.StartPIE(Instance));
	}
	StartManager();

	// The editor context's creation brings every PIE context with it.
	std::vector<FImGuiContextProxy*> SeenByListener;
	Manager->OnProxyCreated().AddLambda([&](int32 Index, FImGuiContextProxy& Proxy) {
		if (Index == Utilities::EDITOR_CONTEXT_INDEX)
		{
			SeenByListener.push_back(&Proxy);
			for (UWorld* World : PIEWorlds)
			{
				Manager->GetWorldContextProxy(*World);
			}
		}
	});

	FImGuiContextProxy& Editor = Manager->GetEditorContextProxy();
	ASSERT_EQ(&Editor, Manager->GetContextProxy(Utilities::EDITOR_CONTEXT_INDEX));
	EXPECT_EQ(SeenByListener, std::vector<FImGuiContextProxy*>{ &Editor });
	EXPECT_EQ(Editor.GetName(), FString(TEXT("Editor")));
	ASSERT_EQ(Created.size(), size_t(PIECount + 1));
	EXPECT_EQ(Created.front(), Utilities::EDITOR_CONTEXT_INDEX);
	for (int32 Instance = 0; Instance < PIECount; ++Instance)
	{
		EXPECT_EQ(Created[Instance + 1], Instance);
		ASSERT_NE(Manager->GetContextProxy(Instance), nullptr) << Instance;
		EXPECT_EQ(Manager->GetContextProxy(Instance)->GetName(), FString::Printf(TEXT("PIEContext%d"), Instance));
	}

	// Every world, the editor's among them, ticks in its own context.
	std::vector<ImGuiContext*> Drawn;
	FImGuiDelegateRegistry::Get().MultiContextDebug().AddLambda([&] { Drawn.push_back(ImGui::GetCurrentContext()); });
	Frame(Worlds);
	FImGuiDelegateRegistry::Get().MultiContextDebug().Clear();
	EXPECT_EQ(Drawn.size(), size_t(PIECount + 1));
	EXPECT_EQ(Drawn.front(), Editor.GetContext());
}

TEST_F(ImGuiContextManagerTest, DPIScaleTwoRebuildsTheAtlasWithA26PixelFontAndFreesTheOldOneAtTheThirdTick)
{
	FImGuiAllocationTracker Allocations;
	FImGuiTestWorlds Worlds(true);
	StartManager();
	ImFontAtlas* const Atlas = &Manager->GetFontAtlas();
	ASSERT_TRUE(Atlas->IsBuilt());
	ASSERT_EQ(Atlas->Fonts.Size, 1);
	EXPECT_FLOAT_EQ(Atlas->Fonts[0]->FontSize, 13.0f);
	EXPECT_EQ(AtlasBuilds, 0) << "the first build happens before anyone could listen";
	Frame(Worlds);
	FImGuiContextProxy& Editor = Manager->GetEditorContextProxy();
	ImFont* const OldFont = Atlas->Fonts[0];
	const ImVec2 DefaultPadding = WindowPaddingOf(Editor);

	Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, 2.0f));

	EXPECT_EQ(AtlasBuilds, 1);
	EXPECT_EQ(&Manager->GetFontAtlas(), Atlas) << "the atlas keeps its address";
	ASSERT_TRUE(Atlas->IsBuilt());
	ASSERT_EQ(Atlas->Fonts.Size, 1);
	EXPECT_FLOAT_EQ(Atlas->Fonts[0]->FontSize, 26.0f);
	EXPECT_FLOAT_EQ(Manager->GetDPIScale(), 2.0f);
	EXPECT_FLOAT_EQ(Editor.GetDPIScale(), 2.0f);
	EXPECT_FLOAT_EQ(WindowPaddingOf(Editor).x, DefaultPadding.x * 2.0f);

	// The frame open at the change was laid out with the old font, and still draws with it.
	Editor.SetAsCurrent();
	EXPECT_EQ(ImGui::GetFont(), OldFont);
	ImGui::Text("drawn with the old font");
	EXPECT_TRUE(Allocations.IsAlive(OldFont));

	Frame(Worlds);
	Editor.SetAsCurrent();
	EXPECT_EQ(ImGui::GetFont(), Atlas->Fonts[0]) << "the next frame uses the new font";
	EXPECT_TRUE(Allocations.IsAlive(OldFont)) << "after the first tick";
	Frame(Worlds);
	EXPECT_TRUE(Allocations.IsAlive(OldFont)) << "after the second tick";
	Frame(Worlds);
	EXPECT_FALSE(Allocations.IsAlive(OldFont)) << "after the third tick";

	// Contexts made after the change start at the new scale.
	UWorld* PIE = Worlds.StartPIE(0);
	EXPECT_FLOAT_EQ(Manager->GetWorldContextProxy(*PIE).GetDPIScale(), 2.0f);
}

TEST_F(ImGuiContextManagerTest, FontsOfTheSettingsAreRebuiltAtEachScaleAndFoundByNameAfterEveryBuild)
{
	FImGuiTestWorlds Worlds(true);
	StartManager();
	Frame(Worlds);
	EXPECT_EQ(Manager->FindFont(TEXT("Text")), nullptr);

	SetFonts({ FontEntry(TEXT("Text"), TEXT("dejavu/DejaVuSans.ttf"), 16.0f),
		FontEntry(TEXT(""), TEXT("font-awesome/fontawesome-webfont.ttf"), 16.0f, TEXT("0xF013"), true),
		FontEntry(TEXT(""), TEXT("dejavu/DejaVuSansMono.ttf"), 12.0f) });
	EXPECT_EQ(AtlasBuilds, 1);
	ImFontAtlas& Atlas = Manager->GetFontAtlas();
	ASSERT_EQ(Atlas.Fonts.Size, 2);
	EXPECT_EQ(Manager->FindFont(TEXT("Text")), Atlas.Fonts[0]);
	EXPECT_EQ(Manager->FindFont(TEXT("DejaVuSansMono")), Atlas.Fonts[1]);
	EXPECT_FLOAT_EQ(Atlas.Fonts[0]->FontSize, 16.0f);
	Frame(Worlds);
	FImGuiContextProxy& Editor = Manager->GetEditorContextProxy();
	Editor.SetAsCurrent();
	EXPECT_EQ(ImGui::GetFont(), Atlas.Fonts[0]) << "the first font is the default one";

	// Twice the scale: every font twice as large, the icon still in the text font.
	Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, 2.0f));
	EXPECT_EQ(AtlasBuilds, 2);
	ASSERT_EQ(Atlas.Fonts.Size, 2);
	EXPECT_FLOAT_EQ(Manager->FindFont(TEXT("Text"))->FontSize, 32.0f);
	EXPECT_FLOAT_EQ(Manager->FindFont(TEXT("DejaVuSansMono"))->FontSize, 24.0f);
	const ImFontGlyph* Cog = Manager->FindFont(TEXT("Text"))->FindGlyphNoFallback(0xF013);
	ASSERT_NE(Cog, nullptr);
	EXPECT_GT(Cog->Y1 - Cog->Y0, 24.0f);

	// An atlas too large at the next scale is refused: the one in use stays, fonts and all.
	SetFonts({ FontEntry(TEXT("Text"), TEXT("dejavu/DejaVuSans.ttf"), 16.0f),
		FontEntry(TEXT("Chinese"), TEXT("wqy/wqy-microhei.ttc"), 100.0f, TEXT("ChineseFull")) });
	EXPECT_EQ(AtlasBuilds, 2);
	{
		FLogCapture Log;
		ImFont* const Before = Manager->FindFont(TEXT("Text"));
		Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, 4.0f));
		EXPECT_EQ(AtlasBuilds, 2);
		EXPECT_EQ(Manager->FindFont(TEXT("Text")), Before);
		EXPECT_FLOAT_EQ(Before->FontSize, 32.0f);
		EXPECT_TRUE(Log.Contains("more than a font atlas of 8192 x 8192 holds: the font atlas stays as it is."));
	}

	// No fonts: the built-in one at the scale.
	SetFonts({});
	EXPECT_EQ(AtlasBuilds, 3);
	ASSERT_EQ(Atlas.Fonts.Size, 1);
	EXPECT_FLOAT_EQ(Atlas.Fonts[0]->FontSize, 52.0f);
	EXPECT_EQ(Manager->FindFont(TEXT("Text")), nullptr);
}

// Text with letters the fonts' ranges leave out: after the frame that drew it, the atlas has exactly
// those glyphs more, they are saved for the next run, which has them from the start; letters no font
// has are asked for once; rebuilds come at most every quarter of a second; off, nothing is added.
TEST_F(ImGuiContextManagerTest, GlyphsThatTextAsksForAreAddedBetweenFramesAndKeptForTheNextRun)
{
	FImGuiTestWorlds Worlds(true);
	SetFonts({ FontEntry(TEXT("Text"), TEXT("dejavu/DejaVuSans.ttf"), 16.0f, TEXT("Default")) });
	StartManager();
	const std::string GlyphsFile = (Project.SavedDir() / "ImGui" / "Glyphs.txt").string();
	const char* Drawn = "Latin only";
	FImGuiDelegateRegistry::Get().WorldDebug(Utilities::EDITOR_CONTEXT_INDEX).AddLambda([&Drawn] { ImGui::TextUnformatted(Drawn); });
	Frame(Worlds);
	Frame(Worlds);
	ImFontAtlas& Atlas = Manager->GetFontAtlas();
	const int32 GlyphsBefore = Atlas.Fonts[0]->Glyphs.Size;
	EXPECT_EQ(AtlasBuilds, 0);
	EXPECT_FALSE(std::filesystem::exists(GlyphsFile));

	// "Жук Ω" and a Hiragana letter, which DejaVu has not.
	Drawn = "\xd0\x96\xd1\x83\xd0\xba \xce\xa9 \xe3\x81\x82";
	// One frame: the worlds draw the text, the manager's tick rebuilds before the next frames open.
	Frame(Worlds);
	EXPECT_EQ(AtlasBuilds, 1);
	EXPECT_EQ(Atlas.Fonts[0]->Glyphs.Size, GlyphsBefore + 4) << "exactly Ж, у, к and Ω";
	for (const ImWchar CodePoint : { 0x416, 0x443, 0x43A, 0x3A9 })
	{
		EXPECT_NE(Atlas.Fonts[0]->FindGlyphNoFallback(CodePoint), nullptr) << CodePoint;
	}
	EXPECT_EQ(Atlas.Fonts[0]->FindGlyphNoFallback(0x3042), nullptr);
	std::ifstream Saved(GlyphsFile);
	const std::string SavedText((std::istreambuf_iterator<char>(Saved)), std::istreambuf_iterator<char>());
	EXPECT_EQ(SavedText, "U+03A9\nU+0416\nU+043A\nU+0443\nU+3042\n");

	// The same text again, and the letter no font has: no rebuild.
	Frame(Worlds);
	Frame(Worlds);
	EXPECT_EQ(AtlasBuilds, 1);

	// A new letter right after a rebuild waits for its quarter of a second.
	Drawn = "\xce\xb2";
	Frame(Worlds);
	Frame(Worlds);
	EXPECT_EQ(AtlasBuilds, 1);
	EXPECT_EQ(Atlas.Fonts[0]->FindGlyphNoFallback(0x3B2), nullptr);

	// The next run starts with the glyphs found.
	Manager.reset();
	AtlasBuilds = 0;
	StartManager();
	EXPECT_EQ(Manager->GetFontAtlas().Fonts[0]->Glyphs.Size, GlyphsBefore + 4);
	EXPECT_NE(Manager->GetFontAtlas().Fonts[0]->FindGlyphNoFallback(0x3A9), nullptr);

	// Switched off: the atlas has the ranges only, and missing letters stay missing.
	UImGuiSettings* Object = GetMutableDefault<UImGuiSettings>();
	ImGuiSettingsTest::ObjectField<UImGuiSettings, bool>(Object, TEXT("bGlyphsOnDemand")) = false;
	FProperty* Property = UImGuiSettings::StaticClass()->FindPropertyByName(TEXT("bGlyphsOnDemand"));
	FPropertyChangedEvent Event(Property, Property, EPropertyChangeType::ValueSet);
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Object, Event);
	EXPECT_EQ(AtlasBuilds, 1);
	EXPECT_EQ(Manager->GetFontAtlas().Fonts[0]->Glyphs.Size, GlyphsBefore);
	Drawn = "\xce\xb3";
	Frame(Worlds);
	Frame(Worlds);
	EXPECT_EQ(AtlasBuilds, 1);

	ImGuiSettingsTest::ObjectField<UImGuiSettings, bool>(Object, TEXT("bGlyphsOnDemand")) = true;
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Object, Event);
	SetFonts({});
}

TEST_F(ImGuiContextManagerTest, OnlyAChangeOfTheEffectiveImGuiScaleRebuildsTheAtlas)
{
	const struct
	{
		const char* Name;
		FImGuiDPIScaleInfo Before;
		FImGuiDPIScaleInfo After;
		bool bRebuilt;
		float FontSize;
	} Cases[] = {
		{ "same ImGui scale", ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.0f), ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.0f), false, 13.0f },
		{ "Slate scaling from ImGui scale 1", ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.0f), ScaleInfo(EImGuiDPIScaleMethod::Slate, 2.0f), false, 13.0f },
		{ "other Slate scale", ScaleInfo(EImGuiDPIScaleMethod::Slate, 2.0f), ScaleInfo(EImGuiDPIScaleMethod::Slate, 3.0f), false, 13.0f },
		{ "Slate scaling from ImGui scale 2", ScaleInfo(EImGuiDPIScaleMethod::ImGui, 2.0f), ScaleInfo(EImGuiDPIScaleMethod::Slate, 2.0f), true, 13.0f },
		{ "ImGui scale 1.5", ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.0f), ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.5f), true, 20.0f },
		{ "ImGui scale 1.25", ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.0f), ScaleInfo(EImGuiDPIScaleMethod::ImGui, 1.25f), true, 17.0f },
	};
	FImGuiTestWorlds Worlds(true);
	for (const auto& Case : Cases)
	{
		StartManager();
		Settings.OnDPIScaleChanged.Broadcast(Case.Before);
		FImGuiContextProxy& Editor = Manager->GetEditorContextProxy();
		const int32 BuildsBefore = AtlasBuilds;
		ImFont* const FontBefore = Manager->GetFontAtlas().Fonts[0];
		const ImVec2 PaddingBefore = WindowPaddingOf(Editor);

		Settings.OnDPIScaleChanged.Broadcast(Case.After);

		EXPECT_EQ(AtlasBuilds - BuildsBefore, Case.bRebuilt ? 1 : 0) << Case.Name;
		EXPECT_EQ(Manager->GetFontAtlas().Fonts[0] != FontBefore, Case.bRebuilt) << Case.Name;
		EXPECT_FLOAT_EQ(Manager->GetFontAtlas().Fonts[0]->FontSize, Case.FontSize) << Case.Name;
		EXPECT_FLOAT_EQ(Editor.GetDPIScale(), Case.After.GetImGuiScale()) << Case.Name;
		if (!Case.bRebuilt)
		{
			EXPECT_EQ(WindowPaddingOf(Editor).x, PaddingBefore.x) << Case.Name << ": style untouched";
		}
		Manager.reset();
	}
}

// A NaN scale crashed Dear ImGui's style scaling, infinity was undefined behaviour there, and 100
// built a font atlas of gigabytes: a context only ever gets a finite scale within its limits.
TEST_F(ImGuiContextManagerTest, ScaleThatIsNoNumberOrOutsideTheLimitsBecomesOneTheContextsCanTake)
{
	const struct
	{
		float Scale;
		float Applied;
		const char* Warning;
	} Cases[] = {
		{ std::nanf(""), 1.0f, "is not a number of the range 0.25 to 10.00; 1 is used" },
		{ INFINITY, 1.0f, "is not a number of the range 0.25 to 10.00; 1 is used" },
		{ 100.0f, 10.0f, "DPI scale 100.000000 is outside the range 0.25 to 10.00; 10.00 is used" },
		{ 1.0e30f, 10.0f, "is outside the range 0.25 to 10.00; 10.00 is used" },
		{ 0.0f, 0.25f, "DPI scale 0.000000 is outside the range 0.25 to 10.00; 0.25 is used" },
		{ -3.0f, 0.25f, "DPI scale -3.000000 is outside the range 0.25 to 10.00; 0.25 is used" },
	};
	FImGuiTestWorlds Worlds(true);
	for (const auto& Case : Cases)
	{
		FLogCapture Log(true);
		StartManager();
		FImGuiContextProxy& Editor = Manager->GetEditorContextProxy();
		Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, Case.Scale));
		EXPECT_FLOAT_EQ(Manager->GetDPIScale(), Case.Applied) << Case.Scale;
		EXPECT_FLOAT_EQ(Editor.GetDPIScale(), Case.Applied) << Case.Scale;
		EXPECT_FLOAT_EQ(Manager->GetFontAtlas().Fonts[0]->FontSize, FMath::RoundFromZero(13.0f * Case.Applied)) << Case.Scale;
		EXPECT_TRUE(Log.Contains(Case.Warning)) << Case.Scale;
		// Frames run with the scaled style and fonts.
		Frame(Worlds);
		Frame(Worlds);
		Manager.reset();
	}
}

TEST_F(ImGuiContextManagerTest, EndedPIEInstanceHoldsNoRetiredFontsAndComesBackWithTheNewOnes)
{
	// Freed blocks are kept, so no later font can take a retired one's address.
	FImGuiAllocationTracker Allocations(FImGuiAllocationTracker::EFreedBlocks::Scribble);
	FImGuiTestWorlds Worlds(true);
	Worlds.StartPIE(0);
	StartManager();
	Frame(Worlds);
	Worlds.EndPIE(0);
	Frame(Worlds);

	// Each change retires the fonts in use; with the session over they still go three ticks later,
	// so however often the scale changes no more than one retired atlas is ever alive.
	std::vector<ImFont*> Retired;
	for (float Scale : { 2.0f, 1.5f, 1.0f, 2.0f })
	{
		Retired.push_back(Manager->GetFontAtlas().Fonts[0]);
		Settings.OnDPIScaleChanged.Broadcast(ScaleInfo(EImGuiDPIScaleMethod::ImGui, Scale));
		Frame(Worlds);
		Frame(Worlds);
		EXPECT_TRUE(Allocations.IsAlive(Retired.back())) << "scale " << Scale << ": two ticks after the change";
		Frame(Worlds);
		for (ImFont* Font : Retired)
		{
			EXPECT_FALSE(Allocations.IsAlive(Font)) << "scale " << Scale << ": three ticks after the change";
		}
	}

	// Back again: game code ticking in the world draws at once, before the context's next tick,
	// into a frame laid out with the fonts of now.
	ImFont* FontDrawnWith = nullptr;
	const FDelegateHandle GameCode = FWorldDelegates::OnWorldTickStart.AddLambda([&](UWorld* World, ELevelTick, float) {
		if (World->WorldType == EWorldType::PIE)
		{
			ImGui::Text("drawn while the world ticks");
			FontDrawnWith = ImGui::GetFont();
		}
	});
	Worlds.StartPIE(0);
	Worlds.TickWorlds();
	FWorldDelegates::OnWorldTickStart.Remove(GameCode);
	EXPECT_EQ(FontDrawnWith, Manager->GetFontAtlas().Fonts[0]);
	Manager->Tick(1.0f / 60.0f);
	EXPECT_FALSE(Manager->GetContextProxy(0)->GetDrawLists().IsEmpty()) << "the text was drawn and rendered";
}

using ImGuiContextManagerDeathTest = ImGuiContextManagerTest;

TEST_F(ImGuiContextManagerDeathTest, GameWorldWithoutAContextIndexIsFatal)
{
	FImGuiTestWorlds Worlds(false);
	StartManager();
	UWorld* Orphan = UWorld::CreateWorld(EWorldType::Game, false, TEXT("OrphanWorld"));
	EXPECT_DEATH(Manager->GetWorldContextProxy(*Orphan), "Couldn't find context index for world OrphanWorld: WorldType = 1");
	Orphan->DestroyWorld(false);
}

TEST_F(ImGuiContextManagerDeathTest, GameWorldOfAnEditorWorldContextIsFatalInTheEditor)
{
	FImGuiTestWorlds Worlds(true);
	UWorld* Game = Worlds.StartGame();
	Worlds.GetGameInstance(INDEX_NONE)->GetWorldContext()->WorldType = EWorldType::Editor;
	StartManager();
	EXPECT_DEATH(Manager->GetWorldContextProxy(*Game),
		"Context index -1 is reserved for editor and cannot be used for world .*: WorldType = 1, NetMode = 0");
}
