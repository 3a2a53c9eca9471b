/*
 * Draws one window in each Dear ImGui context the multi-context debug delegate runs in, and keeps
 * what that draw saw for tests to read. Requests from outside (moves, the README windows) are only
 * stored; the next DrawWindow, with a context current, acts on them. DrawWindow applies pending
 * moves, submits the widgets and passes a filled record to RecordDraw, which keeps the latest one
 * per context. Widget state, call counts and records are all keyed by the context's name. Start-up
 * creates the textures before anything is bound, and shutdown unbinds before it lets them go.
 */
#include "ImGuiTestGame.h"

#include "ImGuiDelegates.h"
#include "ImGuiModule.h"
#include "ImGuiTextureHandle.h"

#include "Containers/StringConv.h"
#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"

#include <imgui.h>
#include <imgui_internal.h>

// The README's texture code (ImGuiReadmeSnippets.cpp).
bool ImGuiReadmeSnippetsDrawMinimap(UTexture2D* Texture);
void ImGuiReadmeSnippetsReleaseMinimap();
// The README's font code.
void ImGuiReadmeSnippetsDrawHeading();

namespace
{
	const FName ImGuiModuleName(TEXT("ImGui"));
	const FName SwatchTextureName(TEXT("ImGuiTestGame_Swatch"));
	const FColor SwatchColor(255, 128, 0);
	const ImVec2 DefaultWindowPosition(40.0f, 40.0f);
	const ImVec2 DefaultWindowSize(240.0f, 230.0f);
	const ImVec2 ImageSize(32.0f, 32.0f);
	// An index far beyond the plugin's few textures: the id names no texture.
	const ImTextureID UnknownTextureId = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(4096));

	// Describes the item submitted last, so it has to be called right after that item, before
	// another one or End replaces it.
	FImGuiTestGameRect LastItemRect()
	{
		FImGuiTestGameRect Rect;
		Rect.Min = FVector2D(ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y);
		Rect.Max = FVector2D(ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y);
		return Rect;
	}

	// A texture of one colour, owned by the game and kept from the garbage collector.
	UTexture2D* CreateSolidTexture(const FColor& Color)
	{
		constexpr int32 Size = 2;
		UTexture2D* Texture = UTexture2D::CreateTransient(Size, Size, PF_B8G8R8A8);
		// The module holds its textures in plain pointers, which the garbage collector does not
		// see. ShutdownModule undoes this with RemoveFromRoot.
		Texture->AddToRoot();
		// The region update below writes into the render resource, so that has to be created
		// first.
		Texture->UpdateResource();

		// On the heap because the render thread reads the pixels after this function has returned;
		// the callback below frees both them and the region.
		uint8* Pixels = new uint8[Size * Size * 4];
		for (int32 Pixel = 0; Pixel < Size * Size; ++Pixel)
		{
			// PF_B8G8R8A8 stores blue first: the swatch's colour (255, 128, 0) becomes the bytes
			// 0, 128, 255, 255.
			Pixels[Pixel * 4 + 0] = Color.B;
			Pixels[Pixel * 4 + 1] = Color.G;
			Pixels[Pixel * 4 + 2] = Color.R;
			Pixels[Pixel * 4 + 3] = Color.A;
		}
		FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, Size, Size);
		// One region of mip 0, with a row pitch of 2 * 4 = 8 bytes and 4 bytes per pixel.
		Texture->UpdateTextureRegions(0, 1, Region, Size * 4, 4, Pixels,
			[](uint8* Data, const FUpdateTextureRegion2D* Regions)
			{
				delete[] Data;
				delete Regions;
			});
		return Texture;
	}
}

class FImGuiTestGameModule : public IImGuiTestGameModule
{
public:
	void StartupModule() override
	{
		// Loads the plugin if the engine has not yet.
		FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
		SwatchTexture = CreateSolidTexture(SwatchColor);
		MinimapTexture = CreateSolidTexture(MinimapColor);
		SwatchHandle = ImGuiModule.RegisterTexture(SwatchTextureName, SwatchTexture);

		DrawHandle = FImGuiDelegates::OnMultiContextDebug().AddRaw(this, &FImGuiTestGameModule::DrawWindow);
		// Bound after the plugin was loaded above, so LastReload counts only later loads.
		ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FImGuiTestGameModule::HandleModulesChanged);
	}

	void ShutdownModule() override
	{
		// Raw bindings do not keep the module alive: one left behind would call into a destroyed
		// object. RemoveAll also catches the Note bindings, whose handles were not stored.
		FImGuiDelegates::OnMultiContextEarlyDebug().RemoveAll(this);
		FImGuiDelegates::OnMultiContextDebug().RemoveAll(this);
		// The engine object may already be gone when the process exits.
		if (GEngine)
		{
			for (const FWorldContext& Context : GEngine->GetWorldContexts())
			{
				if (UWorld* World = Context.World())
				{
					FImGuiDelegates::OnWorldEarlyDebug(World).RemoveAll(this);
					FImGuiDelegates::OnWorldDebug(World).RemoveAll(this);
				}
			}
		}
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		FImGuiDelegates::OnMultiContextDebug().Remove(DrawHandle);

		// Null when the plugin is not loaded; then there is nothing to release the handle with.
		if (FImGuiModule* ImGuiModule = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName))
		{
			ImGuiModule->ReleaseTexture(SwatchHandle);
		}
		if (FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName))
		{
			ImGuiReadmeSnippetsReleaseMinimap();
		}
		// Off the root the texture may be collected at any time, so this comes after the handle
		// was released.
		SwatchTexture->RemoveFromRoot();
		SwatchTexture = nullptr;
		MinimapTexture->RemoveFromRoot();
		MinimapTexture = nullptr;
	}

	const TArray<FImGuiTestGameDraw>& GetDraws() const override { return Draws; }

	// A context the delegate never ran in counts as 0, and asking adds no entry for it.
	int32 GetCallCount(const FString& ContextName) const override
	{
		const int32* Count = CallCounts.Find(ContextName);
		return Count ? *Count : 0;
	}

	void MoveWindow(const FString& ContextName, const FVector2D& Position) override
	{
		// The move waits until a context of this name draws; a name that never draws leaves it in
		// the queue.
		PendingMoves.Add({ ContextName, FString(), Position });
	}

	void MoveNamedWindow(const FString& ContextName, const FString& Window, const FVector2D& Position) override
	{
		PendingMoves.Add({ ContextName, Window, Position });
	}

	// Neither flag is ever cleared: once asked for, the window is drawn in every later draw.
	void DrawReadmeMinimap() override { bDrawMinimap = true; }
	void DrawReadmeHeading() override { bDrawHeading = true; }

	const FImGuiTestGameReload& GetLastReload() const override { return LastReload; }

	// Every call binds again, so a second one would write each line twice. It needs GEngine.
	void RecordDelegateOrder() override
	{
		FImGuiDelegates::OnMultiContextEarlyDebug().AddRaw(this, &FImGuiTestGameModule::NoteMultiContextEarly);
		FImGuiDelegates::OnMultiContextDebug().AddRaw(this, &FImGuiTestGameModule::NoteMultiContext);
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			if (UWorld* World = Context.World())
			{
				FImGuiDelegates::OnWorldEarlyDebug(World).AddRaw(this, &FImGuiTestGameModule::NoteWorldEarly);
				FImGuiDelegates::OnWorldDebug(World).AddRaw(this, &FImGuiTestGameModule::NoteWorld);
			}
		}
	}

	// Needs a current ImGui context, whose name starts the line, as in "PIEContext0 World".
	void Note(const FString& What) override { DelegateOrder.Add(CurrentContextName() + TEXT(" ") + What); }

	// The live list, not a copy: a caller may empty it, and later broadcasts add to it.
	TArray<FString>& GetDelegateOrder() override { return DelegateOrder; }

private:
	// Runs in every ImGui context, with that context current and its frame open.
	void DrawWindow()
	{
		// Counted before Begin, which returns false for a collapsed window: the count then rises
		// while the recorded draw stays the old one.
		++CallCounts.FindOrAdd(CurrentContextName());
		FImGuiTestGameRect Minimap;
		bool bMinimapHandleValid = false;
		if (bDrawMinimap)
		{
			ImGui::SetNextWindowPos(ImVec2(MinimapWindowPosition.X, MinimapWindowPosition.Y), ImGuiCond_Always);
			ImGui::Begin("README Minimap", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
			bMinimapHandleValid = ImGuiReadmeSnippetsDrawMinimap(MinimapTexture);
			// Read before End, while the README code's last item is still the current one.
			Minimap = LastItemRect();
			ImGui::End();
		}
		FImGuiTestGameRect Heading;
		if (bDrawHeading)
		{
			ImGui::SetNextWindowPos(ImVec2(HeadingWindowPosition.X, HeadingWindowPosition.Y), ImGuiCond_Always);
			ImGui::Begin("README Heading", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
			ImGuiReadmeSnippetsDrawHeading();
			Heading = LastItemRect();
			ImGui::End();
		}

		ImGui::SetNextWindowPos(DefaultWindowPosition, ImGuiCond_FirstUseEver);
		ImGui::SetNextWindowSize(DefaultWindowSize, ImGuiCond_FirstUseEver);
		// Must stand between the defaults and Begin: a later SetNextWindowPos replaces an earlier
		// one, and the next Begin uses it up.
		ApplyPendingMoves();
		if (ImGui::Begin(TCHAR_TO_UTF8(WindowName)))
		{
			FImGuiTestGameDraw Draw;
			// The reference stays valid because nothing adds to States before the end of this
			// block.
			FContextState& State = States.FindOrAdd(CurrentContextName());
			ImGui::Text("Frame %u", GFrameNumber);
			ImGui::Checkbox("Check me", &State.bChecked);
			Draw.CheckBox = LastItemRect();
			ImGui::InputText("Field", State.Text, sizeof(State.Text));
			Draw.TextField = LastItemRect();
			ImGui::Image(SwatchHandle, ImageSize);
			Draw.Swatch = LastItemRect();
			ImGui::SameLine();
			ImGui::Image(UnknownTextureId, ImageSize);
			Draw.UnknownTexture = LastItemRect();
			State.Presses += ImGui::Button("Press") ? 1 : 0;
			Draw.ButtonCenter = LastItemRect().GetCenter();
			ImGui::InputText("Name", State.Name, sizeof(State.Name));
			Draw.FieldCenter = LastItemRect().GetCenter();
			// Copied after the widgets have run, so a change made in this frame is already in the
			// record.
			Draw.bChecked = State.bChecked;
			Draw.Text = UTF8_TO_TCHAR(State.Text);
			Draw.ButtonPresses = State.Presses;
			Draw.FieldText = UTF8_TO_TCHAR(State.Name);
			Draw.Minimap = Minimap;
			Draw.bMinimapHandleValid = bMinimapHandleValid;
			Draw.Heading = Heading;
			// Reads the current window's position, size and draw list, so it has to run before
			// End.
			RecordDraw(MoveTemp(Draw));
		}
		// Outside the condition because Dear ImGui wants an End for every Begin, even one that
		// returned false.
		ImGui::End();
	}

	void NoteMultiContextEarly() { Note(TEXT("MultiContextEarly")); }
	void NoteWorldEarly() { Note(TEXT("WorldEarly")); }
	void NoteWorld() { Note(TEXT("World")); }
	void NoteMultiContext() { Note(TEXT("MultiContext")); }

	// A new copy of the plugin has none of the old copy's textures.
	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
	{
		if (Reason == EModuleChangeReason::ModuleLoaded && ModuleName == ImGuiModuleName)
		{
			FImGuiModule& ImGuiModule = FModuleManager::LoadModuleChecked<FImGuiModule>(ImGuiModuleName);
			++LastReload.Count;
			// Asked before the next line overwrites the handle from before the reload.
			LastReload.bOldHandleValid = SwatchHandle.IsValid();
			SwatchHandle = ImGuiModule.RegisterTexture(SwatchTextureName, SwatchTexture);
			LastReload.bNewHandleValid = SwatchHandle.IsValid();
			LastReload.bFoundHandleValid = ImGuiModule.FindTexture(SwatchTextureName).IsValid();
		}
	}

	// What the tests read back -------------------------------------------------------------------

	static FString CurrentContextName()
	{
		// The base name of the ini path: "PIEContext0.ini" in any folder gives "PIEContext0". A
		// context without an ini file gets the empty name.
		const char* IniFilename = ImGui::GetIO().IniFilename;
		return IniFilename ? FPaths::GetBaseFilename(FString(UTF8_TO_TCHAR(IniFilename))) : FString();
	}

	// Runs before the module's own window begins, which takes one move per draw, in the order
	// they were asked for.
	void ApplyPendingMoves()
	{
		const FString ContextName = CurrentContextName();
		bool bMovedOwnWindow = false;
		// The index advances only past moves that stay, since RemoveAt shifts the rest down. With
		// own-window moves A and B and a named move C queued, this draw applies A and C and leaves
		// B for the next.
		for (int32 Index = 0; Index < PendingMoves.Num();)
		{
			const FPendingMove& Move = PendingMoves[Index];
			if (Move.ContextName != ContextName || (Move.Window.IsEmpty() && bMovedOwnWindow))
			{
				++Index;
				continue;
			}
			const ImVec2 Position(Move.Position.X, Move.Position.Y);
			if (Move.Window.IsEmpty())
			{
				ImGui::SetNextWindowPos(Position, ImGuiCond_Always);
				bMovedOwnWindow = true;
			}
			else
			{
				// Dear ImGui ignores a name it has no window for; the move is used up all the
				// same.
				ImGui::SetWindowPos(TCHAR_TO_UTF8(*Move.Window), Position, ImGuiCond_Always);
			}
			// Move refers into the array and must not be used after this.
			PendingMoves.RemoveAt(Index);
		}
	}

	void RecordDraw(FImGuiTestGameDraw&& Draw)
	{
		const ImGuiIO& IO = ImGui::GetIO();
		Draw.ContextName = CurrentContextName();
		Draw.Frame = GFrameNumber;
		Draw.WindowPosition = FVector2D(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y);
		Draw.DisplaySize = FVector2D(IO.DisplaySize.x, IO.DisplaySize.y);
		Draw.MousePosition = FVector2D(IO.MousePos.x, IO.MousePos.y);
		Draw.AtlasFontSize = IO.Fonts->Fonts.Size > 0 ? IO.Fonts->Fonts[0]->FontSize : 0.0f;
		Draw.FontSize = ImGui::GetFontSize();
		// Text height plus the padding above and below: a 13 pixel font with a padding of 3 gives
		// 19.
		const float TitleBarHeight = ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2.0f;
		Draw.TitleBar.Min = Draw.WindowPosition;
		Draw.TitleBar.Max = Draw.WindowPosition + FVector2D(ImGui::GetWindowSize().x, TitleBarHeight);

		// Windows begun in this frame so far: the demo panel's and Dear ImGui's own ran before.
		for (const ImGuiWindow* Window : ImGui::GetCurrentContext()->Windows)
		{
			// The list also holds windows of earlier frames; Active is set for those begun in this
			// one.
			if (Window->Active)
			{
				FImGuiTestGameWindow& Entry = Draw.Windows.AddDefaulted_GetRef();
				Entry.Name = UTF8_TO_TCHAR(Window->Name);
				Entry.Rect.Min = FVector2D(Window->Pos.x, Window->Pos.y);
				Entry.Rect.Max = Entry.Rect.Min + FVector2D(Window->Size.x, Window->Size.y);
			}
		}
		for (const ImDrawCmd& Command : ImGui::GetWindowDrawList()->CmdBuffer)
		{
			// Counts commands, not images: neighbouring items with the same texture and clipping
			// share one.
			Draw.TextureCommands += Command.TextureId == SwatchHandle.GetTextureId() ? 1 : 0;
		}

		// Replacing in place keeps one entry per context, in first-draw order. Adding may move the
		// array, so a pointer from FindDraw does not outlast another context's first draw.
		FImGuiTestGameDraw* Existing = Draws.FindByPredicate(
			[&Draw](const FImGuiTestGameDraw& Entry) { return Entry.ContextName == Draw.ContextName; });
		if (Existing)
		{
			*Existing = MoveTemp(Draw);
		}
		else
		{
			Draws.Add(MoveTemp(Draw));
		}
	}

	UTexture2D* SwatchTexture = nullptr;
	FImGuiTextureHandle SwatchHandle;
	UTexture2D* MinimapTexture = nullptr;
	bool bDrawMinimap = false;
	bool bDrawHeading = false;
	FImGuiTestGameReload LastReload;
	FDelegateHandle DrawHandle;
	FDelegateHandle ModulesChangedHandle;

	// What a person set in each context's window, by context name.
	struct FContextState
	{
		bool bChecked = false;
		// Room for 63 bytes of UTF-8 and the terminator, which is 31 letters of two bytes each.
		char Text[64] = {};
		int32 Presses = 0;
		char Name[64] = {};
	};

	TMap<FString, FContextState> States;
	TMap<FString, int32> CallCounts;
	TArray<FImGuiTestGameDraw> Draws;
	TArray<FString> DelegateOrder;
	// An empty window name is the module's own window.
	struct FPendingMove
	{
		FString ContextName;
		FString Window;
		FVector2D Position;
	};
	TArray<FPendingMove> PendingMoves;
};

IMPLEMENT_MODULE(FImGuiTestGameModule, ImGuiTestGame)
