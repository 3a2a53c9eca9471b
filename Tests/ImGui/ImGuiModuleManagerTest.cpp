// The module manager: its members built in order and torn down in reverse, the Slate tick (bound
// late when the module starts before Slate, left alone when Slate is gone first), the post-update
// event, the demo controls in every context, the textures made at the first viewport placement and
// the font texture made again after every atlas rebuild.
#include "ImGuiModuleManager.h"

#include "ImGuiContextProxy.h"
#include "TextureIndex.h"
#include "Utilities/WorldContext.h"

#include "Engine/GameViewportClient.h"
#include "Widgets/SImGuiLayout.h"
#include "Widgets/SImGuiWidget.h"
#include "Widgets/SViewport.h"
#include "HAL/IConsoleManager.h"
#include "RenderingThread.h"
#include "TextureResource.h"

#include "ImGuiSettingsTestHelpers.h"
#include "ImGuiTestFrames.h"
#include "ImGuiWorldsTestHelpers.h"
#include "TextureTestHelpers.h"

#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <thread>

namespace
{
	const FName FontAtlasTexture(TEXT("ImGuiModule_FontAtlas"));
	const FName PlainTexture(TEXT("ImGuiModule_Plain"));
	const FName LoadableModule(TEXT("CoreTestModule"));

	FImGuiDPIScaleInfo ImGuiScale(float Scale)
	{
		FImGuiDPIScaleInfo Info;
		ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale")) = Scale;
		ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, bool>(Info, TEXT("bScaleWithCurve")) = false;
		return Info;
	}

	// A running rendering thread that runs nothing until Release (or the end of the scope).
	class FHeldRenderingThread
	{
	public:
		FHeldRenderingThread()
		{
			StartRenderingThread();
			std::shared_future<void> GateOpened = Gate.get_future().share();
			ENQUEUE_RENDER_COMMAND(HoldRenderingThread)([GateOpened](FRHICommandListImmediate&) { GateOpened.wait(); });
		}

		~FHeldRenderingThread()
		{
			Release();
			StopRenderingThread();
		}

		// Lets the rendering thread go and waits for everything queued so far.
		void Release()
		{
			if (!bReleased)
			{
				bReleased = true;
				Gate.set_value();
				FlushRenderingCommands();
			}
		}

	private:
		std::promise<void> Gate;
		bool bReleased = false;
	};

	// A module load, as the engine reports one, and the unload before it.
	void UnloadAndLoadAModule()
	{
		FModuleManager::Get().UnloadModule(LoadableModule);
		ASSERT_NE(FModuleManager::Get().LoadModule(LoadableModule), nullptr);
	}
}

// Slate with a renderer (textures need its handles) and an editor engine, both optional per test.
class ImGuiModuleManagerTest : public FSlateTextureTest
{
protected:
	~ImGuiModuleManagerTest() override
	{
		Manager.reset();
		Worlds.reset();
		FModuleManager::Get().UnloadModule(LoadableModule);
	}

	FImGuiModuleManager& StartManager()
	{
		Manager = std::make_unique<FImGuiModuleManager>();
		Manager->GetPostImGuiUpdateEvent().AddLambda([this] { ++PostUpdates; });
		return *Manager;
	}

	// A PIE instance shown in a game viewport that becomes the engine's GameViewport.
	UGameViewportClient* StartPIEWithViewport(int32 PIEInstance)
	{
		UWorld* World = Worlds->StartPIE(PIEInstance);
		FWorldContext* Context = GEngine->GetWorldContextFromWorld(World);
		UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
		Viewport->Init(*Context, Worlds->GetGameInstance(PIEInstance));
		GEngine->GameViewport = Viewport;
		Viewport->CreateGameViewport(FIntPoint(640, 360));
		return Viewport;
	}

	// One engine frame: the worlds tick, then Slate.
	void Frame()
	{
		Worlds->TickWorlds();
		FSlateApplication::Get().Tick();
	}

	// The layout widget in the viewport's widget content, if any.
	static TSharedPtr<SImGuiLayout> FindLayout(UGameViewportClient* Viewport)
	{
		TSharedPtr<SImGuiLayout> Found;
		TSharedPtr<SViewport> ViewportWidget = Viewport->GetGameViewportWidget();
		if (ViewportWidget.IsValid())
		{
			FindIn(ViewportWidget->GetContent(), Found);
		}
		return Found;
	}

	static void FindIn(const TSharedRef<SWidget>& Widget, TSharedPtr<SImGuiLayout>& OutFound)
	{
		if (Widget->GetTypeAsString() == TEXT("SImGuiLayout"))
		{
			OutFound = StaticCastSharedRef<SImGuiLayout>(Widget);
			return;
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num() && !OutFound.IsValid(); ++Index)
		{
			FindIn(Children->GetChildAt(Index), OutFound);
		}
	}

	std::unique_ptr<FImGuiTestWorlds> Worlds = std::make_unique<FImGuiTestWorlds>(true);
	FTemporaryProject Project;
	std::unique_ptr<FImGuiModuleManager> Manager;
	int32 PostUpdates = 0;
};

TEST_F(ImGuiModuleManagerTest, SlateTickTicksEveryContextThenRaisesThePostUpdateEvent)
{
	FImGuiModuleManager& ModuleManager = StartManager();
	FImGuiContextProxy& Editor = ModuleManager.GetContextManager().GetEditorContextProxy();
	int32 EditorDraws = 0, DrawsAtPostUpdate = -1;
	Editor.OnDraw().AddLambda([&] { ++EditorDraws; });
	ModuleManager.GetPostImGuiUpdateEvent().AddLambda([&] { DrawsAtPostUpdate = EditorDraws; });

	++GFrameNumber;
	FSlateApplication::Get().Tick();
	EXPECT_EQ(PostUpdates, 1);
	EXPECT_EQ(DrawsAtPostUpdate, 1) << "the contexts were ticked before the event";

	// Off the game thread nothing happens.
	++GFrameNumber;
	std::thread([&] { ModuleManager.Tick(1.0f / 60.0f); }).join();
	EXPECT_EQ(PostUpdates, 1);
	EXPECT_EQ(EditorDraws, 1);
}

TEST_F(ImGuiModuleManagerTest, EveryContextDrawsTheDemoControlsWhileTheDemoIsShown)
{
	FImGuiModuleManager& ModuleManager = StartManager();
	StartPIEWithViewport(0);
	Frame();
	FImGuiContextProxy* PIE = ModuleManager.GetContextManager().GetContextProxy(0);
	FImGuiContextProxy* Editor = ModuleManager.GetContextManager().GetContextProxy(Utilities::EDITOR_CONTEXT_INDEX);
	ASSERT_NE(PIE, nullptr);
	ASSERT_NE(Editor, nullptr);
	Frame();
	EXPECT_EQ(PIE->GetDrawLists().Num(), 0) << "nothing drawn while the demo is off";

	ModuleManager.GetProperties().SetShowDemo(true);
	Frame();
	Frame();
	EXPECT_GT(PIE->GetDrawLists().Num(), 0);
	EXPECT_GT(Editor->GetDrawLists().Num(), 0);
}

TEST_F(ImGuiModuleManagerTest, DemoControlsOfEachContextAreBoundWithItsOwnIndex)
{
	FImGuiModuleManager& ModuleManager = StartManager();
	ModuleManager.GetProperties().SetShowDemo(true);
	StartPIEWithViewport(0);
	StartPIEWithViewport(1);
	Frame();
	FImGuiContextProxy* First = ModuleManager.GetContextManager().GetContextProxy(0);
	FImGuiContextProxy* Second = ModuleManager.GetContextManager().GetContextProxy(1);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);

	// The second instance's "Demo Window" button, pressed as keyboard navigation presses it.
	Second->SetAsCurrent();
	ImGui::ActivateItem(ImHashStr("Demo Window", 0, ImHashStr("Debug##Default")));
	for (int32 Frames = 0; Frames < 3; ++Frames)
	{
		Frame();
	}

	// Whether the frame rendered last drew the window (the open frame has drawn nothing yet).
	auto ShowsDemo = [](FImGuiContextProxy& Proxy) {
		Proxy.SetAsCurrent();
		const ImGuiWindow* Window = ImGui::FindWindowByName("Dear ImGui Demo");
		return Window && Window->WasActive;
	};
	EXPECT_TRUE(ShowsDemo(*Second));
	EXPECT_FALSE(ShowsDemo(*First)) << "the press belongs to the second instance alone";
}

TEST_F(ImGuiModuleManagerTest, ModuleStartedBeforeSlateBindsItsTickAtTheFirstModuleLoadAfterSlateIsUp)
{
	FSlateApplication::Shutdown();
	FImGuiModuleManager& ModuleManager = StartManager();
	EXPECT_TRUE(FModuleManager::Get().OnModulesChanged().IsBoundToObject(&ModuleManager));

	// Module loads while Slate is still down change nothing.
	UnloadAndLoadAModule();
	FSlateApplication::Create(Renderer);
	EXPECT_FALSE(FSlateApplication::Get().OnPreTick().IsBound());

	// An unload is not a load.
	FModuleManager::Get().UnloadModule(LoadableModule);
	EXPECT_FALSE(FSlateApplication::Get().OnPreTick().IsBound());

	ASSERT_NE(FModuleManager::Get().LoadModule(LoadableModule), nullptr);
	EXPECT_TRUE(FSlateApplication::Get().OnPreTick().IsBoundToObject(&ModuleManager));
	EXPECT_FALSE(FModuleManager::Get().OnModulesChanged().IsBoundToObject(&ModuleManager)) << "the retry removed itself";

	UnloadAndLoadAModule();
	++GFrameNumber;
	FSlateApplication::Get().Tick();
	EXPECT_EQ(PostUpdates, 1) << "bound once";

	Manager.reset();
	EXPECT_FALSE(FSlateApplication::Get().OnPreTick().IsBound());
}

TEST_F(ImGuiModuleManagerTest, ManagerDestroyedBeforeSlateCameUpTakesItsTickRetryWithIt)
{
	FSlateApplication::Shutdown();
	StartManager();
	const void* const Address = Manager.get();
	ASSERT_TRUE(FModuleManager::Get().OnModulesChanged().IsBoundToObject(Address)) << "waiting for Slate";

	Manager.reset();
	// Only the address is compared: nothing reaches into the destroyed manager.
	ASSERT_FALSE(FModuleManager::Get().OnModulesChanged().IsBoundToObject(Address));

	// The load that would have bound the tick finds nobody to bind.
	FSlateApplication::Create(Renderer);
	UnloadAndLoadAModule();
	EXPECT_FALSE(FSlateApplication::Get().OnPreTick().IsBound());
	++GFrameNumber;
	FSlateApplication::Get().Tick();
	EXPECT_EQ(PostUpdates, 0);
}

TEST_F(ImGuiModuleManagerTest, ShutdownAfterSlateIsGoneOnlyForgetsTheTickBinding)
{
	StartManager();
	EXPECT_FALSE(FModuleManager::Get().OnModulesChanged().IsBoundToObject(Manager.get())) << "Slate was up: no retry";
	FSlateApplication::Shutdown();

	// Reaching for the application that is gone would be fatal.
	Manager.reset();
}

TEST_F(ImGuiModuleManagerTest, TexturesComeWithTheFirstWidgetPlacementOnce)
{
	FImGuiModuleManager& ModuleManager = StartManager();
	FTextureManager& Textures = ModuleManager.GetTextureManager();
	EXPECT_EQ(Textures.FindTextureIndex(FontAtlasTexture), INDEX_NONE) << "no viewport yet, no textures";
	EXPECT_EQ(Textures.FindTextureIndex(PlainTexture), INDEX_NONE);
	const std::set<UTexture2D*> RootedBefore = RootedTextures();

	// A viewport made while the manager runs is placed at once: its context exists before any tick.
	StartPIEWithViewport(0);
	EXPECT_NE(ModuleManager.GetContextManager().GetContextProxy(0), nullptr);

	const TextureIndex Plain = Textures.FindTextureIndex(PlainTexture);
	const TextureIndex Font = Textures.FindTextureIndex(FontAtlasTexture);
	ASSERT_NE(Plain, INDEX_NONE);
	ASSERT_NE(Font, INDEX_NONE);
	EXPECT_EQ(FirstTexel(Textures.GetSlateHandle(Plain)), FColor::White);
	EXPECT_EQ(FirstTexel(Textures.GetSlateHandle(INDEX_NONE)), FColor::Magenta);
	EXPECT_EQ(ModuleManager.GetContextManager().GetFontAtlas().TexID, Utilities::TextureIdFromIndex(Font));
	EXPECT_EQ(RootedTextures().size(), RootedBefore.size() + 3) << "fallback, plain and font atlas";

	// The next placement makes no textures.
	StartPIEWithViewport(1);
	EXPECT_NE(ModuleManager.GetContextManager().GetContextProxy(1), nullptr);
	EXPECT_EQ(Textures.FindTextureIndex(PlainTexture), Plain);
	EXPECT_EQ(Textures.FindTextureIndex(FontAtlasTexture), Font);
	EXPECT_EQ(RootedTextures().size(), RootedBefore.size() + 3);
}

TEST_F(ImGuiModuleManagerTest, ViewportsThatExistAtStartAreFoundByTheWalk)
{
	StartPIEWithViewport(0);
	StartPIEWithViewport(1);
	FImGuiModuleManager& ModuleManager = StartManager();
	EXPECT_NE(ModuleManager.GetContextManager().GetContextProxy(0), nullptr);
	EXPECT_NE(ModuleManager.GetContextManager().GetContextProxy(1), nullptr);
	EXPECT_NE(ModuleManager.GetTextureManager().FindTextureIndex(FontAtlasTexture), INDEX_NONE);
	EXPECT_EQ(ModuleManager.GetContextManager().GetContextProxy(Utilities::EDITOR_CONTEXT_INDEX), nullptr)
		<< "no editor viewport";
}

TEST_F(ImGuiModuleManagerTest, FontAtlasTextureIsMadeAgainAfterEveryRebuild)
{
	FImGuiModuleManager& ModuleManager = StartManager();
	StartPIEWithViewport(0);
	FTextureManager& Textures = ModuleManager.GetTextureManager();
	ImFontAtlas& Atlas = ModuleManager.GetContextManager().GetFontAtlas();
	const TextureIndex Font = Textures.FindTextureIndex(FontAtlasTexture);

	for (float Scale : { 2.0f, 1.5f })
	{
		const std::set<UTexture2D*> Before = RootedTextures();
		ModuleManager.GetSettings().OnDPIScaleChanged.Broadcast(ImGuiScale(Scale));

		UTexture2D* NewFontTexture = NewlyRooted(Before);
		ASSERT_NE(NewFontTexture, nullptr) << "scale " << Scale;
		EXPECT_EQ(NewFontTexture->GetSizeX(), Atlas.TexWidth);
		EXPECT_EQ(NewFontTexture->GetSizeY(), Atlas.TexHeight);
		EXPECT_EQ(RootedTextures().size(), Before.size()) << "the old font texture left the root set";
		EXPECT_EQ(Textures.FindTextureIndex(FontAtlasTexture), Font) << "same slot";
		EXPECT_EQ(Atlas.TexID, Utilities::TextureIdFromIndex(Font)) << "the rebuilt atlas refers to its texture";
	}
}

TEST_F(ImGuiModuleManagerTest, FontTextureUploadedAfterTheAtlasFreedItsPixelsHoldsThem)
{
	// What the atlas frees is scribbled over and kept, so an upload reading it shows the scribble.
	FImGuiAllocationTracker Allocations(FImGuiAllocationTracker::EFreedBlocks::Scribble);
	FHeldRenderingThread RenderingThread;

	const std::set<UTexture2D*> Before = RootedTextures();
	FImGuiModuleManager& ModuleManager = StartManager();
	StartPIEWithViewport(0);
	unsigned char* AtlasPixels = nullptr;
	int Width = 0, Height = 0;
	ModuleManager.GetContextManager().GetFontAtlas().GetTexDataAsRGBA32(&AtlasPixels, &Width, &Height);
	const std::vector<uint8> Expected(AtlasPixels, AtlasPixels + size_t(Width) * size_t(Height) * 4);
	UTexture2D* FontTexture = nullptr;
	for (UTexture2D* Texture : RootedTextures())
	{
		if (!Before.count(Texture) && Texture->GetSizeX() == Width && Texture->GetSizeY() == Height)
		{
			FontTexture = Texture;
		}
	}
	ASSERT_NE(FontTexture, nullptr);

	// The atlas's pixels go (as at a shutdown, a reload or the end of a retired atlas) while the
	// rendering thread has yet to read them. Nothing draws meanwhile, so the lock may be lifted.
	ImFontAtlas& Atlas = ModuleManager.GetContextManager().GetFontAtlas();
	const bool bWasLocked = Atlas.Locked;
	Atlas.Locked = false;
	Atlas.ClearTexData();
	Atlas.Locked = bWasLocked;
	RenderingThread.Release();

	std::vector<uint8> Uploaded;
	FontTexture->Resource->ReadPixels([&](const uint8* Pixels, uint32 Pitch) {
		for (int Row = 0; Row < Height; ++Row)
		{
			Uploaded.insert(Uploaded.end(), Pixels + Row * Pitch, Pixels + Row * Pitch + Width * 4);
		}
	});
	EXPECT_TRUE(Uploaded == Expected) << "the upload read what the atlas had freed";
}

TEST_F(ImGuiModuleManagerTest, MembersAreBuiltBeforeTheBindingsAndTornDownAfterThemInReverse)
{
	// What the rest of the manager looks like at the first of Dear ImGui's allocations (the atlas,
	// built by the context manager) and at the first of its frees (the atlas again, when the
	// context manager goes).
	struct FProbe
	{
		bool bArmed = false;
		bool bSeen = false;
		bool bCommandsRegistered = false;
		bool bSlateTickBound = false;
		bool bViewportCreatedBound = false;
		size_t RootedTextures = 0;
	};
	static FProbe AtAllocation, AtFree;
	static std::set<UTexture2D*> (*CountRooted)() = &ImGuiModuleManagerTest::RootedTextures;
	auto Record = [](FProbe& Probe) {
		if (Probe.bArmed && !Probe.bSeen)
		{
			Probe.bSeen = true;
			Probe.bCommandsRegistered = IConsoleManager::Get().FindConsoleObject(TEXT("ImGui.ToggleDemo")) != nullptr;
			Probe.bSlateTickBound = FSlateApplication::Get().OnPreTick().IsBound();
			Probe.bViewportCreatedBound = UGameViewportClient::OnViewportCreated().IsBound();
			Probe.RootedTextures = CountRooted().size();
		}
	};
	static void (*RecordProbe)(FProbe&) = Record;
	ImGuiMemAllocFunc PreviousAlloc = nullptr;
	ImGuiMemFreeFunc PreviousFree = nullptr;
	void* PreviousUserData = nullptr;
	ImGui::GetAllocatorFunctions(&PreviousAlloc, &PreviousFree, &PreviousUserData);
	ImGui::SetAllocatorFunctions(
		[](size_t Size, void*) { RecordProbe(AtAllocation); return std::malloc(Size); },
		[](void* Block, void*) { if (Block) { RecordProbe(AtFree); } std::free(Block); });

	StartPIEWithViewport(0);
	const size_t RootedAtStart = RootedTextures().size();
	AtAllocation.bArmed = true;
	StartManager();
	ASSERT_TRUE(AtAllocation.bSeen);
	EXPECT_TRUE(AtAllocation.bCommandsRegistered) << "the commands come before the context manager";
	EXPECT_FALSE(AtAllocation.bSlateTickBound) << "the tick is bound after the members";
	EXPECT_FALSE(AtAllocation.bViewportCreatedBound);
	EXPECT_EQ(AtAllocation.RootedTextures, RootedAtStart) << "textures come with the widgets, after the members";
	EXPECT_EQ(RootedTextures().size(), RootedAtStart + 3);

	AtFree.bArmed = true;
	Manager.reset();
	ImGui::SetAllocatorFunctions(PreviousAlloc, PreviousFree, PreviousUserData);
	ASSERT_TRUE(AtFree.bSeen);
	EXPECT_FALSE(AtFree.bSlateTickBound) << "bindings go before the members";
	EXPECT_FALSE(AtFree.bViewportCreatedBound);
	EXPECT_EQ(AtFree.RootedTextures, RootedAtStart) << "the texture manager goes before the context manager";
	EXPECT_TRUE(AtFree.bCommandsRegistered) << "the commands go after the context manager";
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("ImGui.ToggleDemo")), nullptr);
}

using ImGuiModuleManagerDeathTest = ImGuiModuleManagerTest;

TEST_F(ImGuiModuleManagerDeathTest, NullViewportIsFatal)
{
	StartManager();
	EXPECT_DEATH(Manager->AddWidgetToViewport(nullptr), "Null game viewport\\.");
}

TEST_F(ImGuiModuleManagerDeathTest, PlacingWidgetsOrMakingTexturesWithoutSlateIsFatal)
{
	FSlateApplication::Shutdown();
	StartManager();
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
	EXPECT_DEATH(Manager->AddWidgetToViewport(Viewport), "Slate should be initialized before we can add widget to game viewports\\.");
	EXPECT_DEATH(Manager->CreateTextures(), "Slate should be initialized before we can create textures\\.");
	EXPECT_DEATH(Viewport->CreateGameViewport(FIntPoint(64, 64)), "We expect Slate to be initialized when game viewport is created\\.");
}

TEST_F(ImGuiModuleManagerTest, EveryGameViewportGetsOneLayoutShowingItsOwnContextAndLosesItAtShutdown)
{
	// One viewport before the manager (found by the walk), one after (announced by the engine).
	UGameViewportClient* First = StartPIEWithViewport(0);
	StartManager();
	UGameViewportClient* Second = StartPIEWithViewport(1);
	Frame();

	for (auto [Viewport, ContextIndex] : {std::pair(First, 0), std::pair(Second, 1)})
	{
		SCOPED_TRACE(ContextIndex);
		TSharedPtr<SImGuiLayout> Layout = FindLayout(Viewport);
		ASSERT_TRUE(Layout.IsValid());
		EXPECT_EQ(Layout->GetImGuiWidget()->GetContextIndex(), ContextIndex);
	}

	Manager.reset();
	EXPECT_FALSE(FindLayout(First).IsValid());
	EXPECT_FALSE(FindLayout(Second).IsValid());
}

TEST_F(ImGuiModuleManagerTest, ViewportClosedBeforeShutdownIsSkippedAndItsPlaceGoesToTheNextViewport)
{
	StartManager();
	UGameViewportClient* First = StartPIEWithViewport(0);
	UGameViewportClient* Second = StartPIEWithViewport(1);
	TWeakPtr<SImGuiLayout> FirstLayout = FindLayout(First);
	ASSERT_TRUE(FirstLayout.IsValid());

	First->CloseGameViewport();
	Frame();
	EXPECT_FALSE(FirstLayout.IsValid()) << "the viewport owned it";

	UGameViewportClient* Third = StartPIEWithViewport(2);
	ASSERT_TRUE(FindLayout(Third).IsValid());

	Manager.reset();
	EXPECT_FALSE(FindLayout(Second).IsValid());
	EXPECT_FALSE(FindLayout(Third).IsValid());
}
