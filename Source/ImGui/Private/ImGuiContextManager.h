// Every ImGui context of the plugin, one per context index, and the font atlas they share.
//
// A context is made the first time something needs it: the first tick of one of its worlds, or a
// viewport widget asking for the context of its world. From then on it lives as long as this
// manager, so a Play-In-Editor instance that ends and starts again with the same number carries on
// with the same context (and window layout). While a world ticks, its context is current: the
// manager hooks the engine's world-tick events so that the world's early debug delegates draw
// before its actors tick, and the rest after them.
//
// With glyphs on demand, the code points that text asked for and the atlas lacked are added to
// every font at the start of the manager's tick, between two frames of every context, at most a few
// times a second; they are kept in Saved/ImGui/Glyphs.txt and built from the start on the next run.
//
// The shared atlas keeps its address for the manager's whole life; when the DPI scale or the fonts of
// the settings change it is rebuilt in place (an atlas that comes out too large is refused, and the
// one in use stays). Its previous contents stay alive because the frames open at that moment were
// laid out with them: they go three ticks later, when every context has opened a new frame since
// (a context whose PIE instance is gone has its frame closed instead, and opens a new one when the
// instance is back).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineBaseTypes.h"
#include "ImGuiFontAtlasBuilder.h"
#include "ImGuiMissingGlyphs.h"
#include "Templates/UniquePtr.h"

#include <imgui.h>

class FImGuiContextProxy;
struct FImGuiContextFrame;
class FImGuiModuleSettings;
class UWorld;
struct FImGuiDPIScaleInfo;
struct FImGuiFontInfo;

class FImGuiContextManager
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FContextProxyCreatedDelegate, int32, FImGuiContextProxy&);
	DECLARE_MULTICAST_DELEGATE(FFontAtlasBuiltDelegate);

	// Takes the DPI scale from the settings, builds the atlas and hooks the world ticks.
	explicit FImGuiContextManager(FImGuiModuleSettings& InSettings);
	// Unhooks everything, then destroys every context (each saves its ini file).
	~FImGuiContextManager();

	FImGuiContextManager(const FImGuiContextManager&) = delete;
	FImGuiContextManager& operator=(const FImGuiContextManager&) = delete;

	// The context of the editor, made on first use.
	FImGuiContextProxy& GetEditorContextProxy();

	// The context of the world, made on first use: game and PIE worlds have their own, every other
	// world uses the editor's. OutContextIndex, if given, receives the context index.
	FImGuiContextProxy& GetWorldContextProxy(const UWorld& World, int32* OutContextIndex = nullptr);

	// The context of an index, or null if it does not exist; never makes one.
	FImGuiContextProxy* GetContextProxy(int32 ContextIndex);

	// One frame of every context whose world still exists; a PIE context whose instance is gone is
	// skipped, and its world debug delegates are dropped.
	void Tick(float DeltaSeconds);

	// OutFrames gets the last frame of every context that ticked in this engine frame, in tick
	// order. Its arrays keep their capacity from frame to frame.
	void GatherFrames(TArray<FImGuiContextFrame>& OutFrames) const;

	ImFontAtlas& GetFontAtlas() { return FontAtlas; }
	const ImFontAtlas& GetFontAtlas() const { return FontAtlas; }

	// The font of the atlas of that name (see FImGuiFontAtlasBuilder::GetFontName), or null.
	ImFont* FindFont(const FName& Name) const;
	// The names of the atlas's fonts, by their index in its Fonts.
	const TArray<FName>& GetFontNames() const { return FontAtlasContents.FontNames; }
	// The code points added to every font for text that asked for them, sorted.
	const TArray<ImWchar>& GetExtraGlyphs() const { return ExtraGlyphs; }

	// The least time between two rebuilds for missing glyphs.
	static constexpr double MinSecondsBetweenGlyphRebuilds = 0.25;

	// Raised once for every context made, with its index.
	FContextProxyCreatedDelegate& OnProxyCreated() { return ProxyCreatedEvent; }
	// Raised every time the shared atlas was built, so its texture can be made.
	FFontAtlasBuiltDelegate& OnFontAtlasBuilt() { return FontAtlasBuiltEvent; }

	// Applies the scale that ImGui is to use (1 when Slate scales): rebuilds the atlas and restyles
	// every context, unless that scale is already in effect. A scale outside 0.25 to 10 is brought
	// into that range, and one that is no number becomes 1, each with a warning.
	void SetDPIScale(const FImGuiDPIScaleInfo& ScaleInfo);

	// The ImGui scale in effect.
	float GetDPIScale() const { return DPIScale; }

private:
	struct FContextEntry
	{
		// INDEX_NONE for the editor context; otherwise the PIE instance of the world context that
		// last asked for this context (also INDEX_NONE for a standalone game).
		int32 PIEInstance = INDEX_NONE;
		TUniquePtr<FImGuiContextProxy> ContextProxy;
	};

	FContextEntry& GetEditorContextData();
	FContextEntry& GetWorldContextData(const UWorld& World, int32* OutContextIndex = nullptr);
	FContextEntry& AddContext(int32 ContextIndex, const FString& Name, int32 PIEInstance);

	void HandleWorldTickStart(UWorld* World, ELevelTick TickType, float DeltaSeconds);
	void HandleWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds);

	// Builds the settings' fonts at the DPI scale and puts them in place of the atlas's contents,
	// whose fonts are retired: the frames open now were laid out with them.
	void BuildFontAtlas();
	void HandleFontsChanged(const TArray<FImGuiFontInfo>& Fonts);
	void HandleGlyphsOnDemandChanged(bool bUse);
	// Adds the pending missing glyphs and rebuilds, unless the last such rebuild was too recent.
	void AddMissingGlyphs();

	struct FRetiredFontAtlas
	{
		TUniquePtr<ImFontAtlas> Atlas;
		FImGuiFontAtlasContents Contents;
	};

	FContextProxyCreatedDelegate ProxyCreatedEvent;
	FFontAtlasBuiltDelegate FontAtlasBuiltEvent;

	TMap<int32, FContextEntry> Contexts;

	ImFontAtlas FontAtlas;
	FImGuiFontAtlasContents FontAtlasContents;
	TArray<FRetiredFontAtlas> RetiredFontAtlases;

	// Present while glyphs on demand are on.
	TUniquePtr<FImGuiMissingGlyphs> MissingGlyphs;
	TArray<ImWchar> ExtraGlyphs;
	TArray<ImWchar> FoundGlyphsScratch;
	double LastGlyphRebuildSeconds = -1.0e9;

	FImGuiModuleSettings& Settings;

	// -1 so that the first scale is always taken.
	float DPIScale = -1.0f;
	int32 RetiredFontAtlasCountdown = 0;
};
