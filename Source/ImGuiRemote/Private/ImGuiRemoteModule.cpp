/*
 * Runs the remote view's server inside the engine and ties it to the ImGui module's frames event.
 * Starting, from the settings or the console, gets a token, starts the server and then subscribes
 * to the event. Each time the event fires, the finished frames and the textures go out to the
 * server, and the viewers' input comes back and is replayed through Slate as if it came from the
 * platform. The subscription is renewed when the ImGui module is loaded again, since the event
 * belongs to that module. Server is the switch for it all: without one, the handlers return at
 * once.
 */
#include "ImGuiRemoteModule.h"

#include "ImGuiModule.h"
#include "ImGuiRemoteLog.h"
#include "ImGuiRemoteServer.h"
#include "ImGuiRemoteSettings.h"
#include "ImGuiRemoteToken.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "InputKeyManager.h"
#include "Layout/WidgetPath.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#if WITH_EDITOR
#include "ISettingsModule.h"
#endif

#include <cstdio>

DEFINE_LOG_CATEGORY(LogImGuiRemote)

IMPLEMENT_MODULE(FImGuiRemoteModule, ImGuiRemote)

namespace
{
	// Registration and unregistration share these constants, so the two cannot drift apart and
	// leave a command behind that is bound to a dead module object.
	const TCHAR* const StartCommandName = TEXT("ImGui.Remote.Start");
	const TCHAR* const StopCommandName = TEXT("ImGui.Remote.Stop");
	const FName ImGuiModuleName(TEXT("ImGui"));

	// The viewport that shows a context: "Game" or "PIEContext<N>"; the editor context has none.
	UGameViewportClient* FindViewportOfContext(const FString& ContextName)
	{
		// An input event can be applied only once an engine exists; the caller takes null as "no
		// viewport" and drops the event.
		if (!GEngine)
		{
			return nullptr;
		}
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			// The number comes from the world context, so the play session with PIEInstance 1 is
			// matched by "PIEContext1" only. The world type is compared too, which keeps editor
			// and preview worlds from matching.
			const bool bMatches = (Context.WorldType == EWorldType::PIE && ContextName == FString::Printf(TEXT("PIEContext%d"), Context.PIEInstance))
				|| (Context.WorldType == EWorldType::Game && ContextName == TEXT("Game"));
			if (bMatches)
			{
				// The first match ends the search, even if its GameViewport is null; callers must
				// check the result either way.
				return Context.GameViewport;
			}
		}
		return nullptr;
	}

	// As the platform does for a window that gets input: it comes to the front and the keyboard
	// focus moves into its viewport, unless the focus is inside that window already.
	void ActivateViewport(FSlateApplication& Application, const TSharedPtr<SWindow>& Window, const TSharedPtr<SViewport>& Widget)
	{
		// Window must be valid here, because ToSharedRef asserts on null; ApplyInput checks it
		// before it calls. The comparison avoids sending an activation for every click and key
		// while the window is in front already.
		if (Application.GetActiveTopLevelWindow() != Window)
		{
			Application.OnWindowActivationChanged(Window.ToSharedRef(), EWindowActivation::Activate);
		}
		const TSharedPtr<SWidget> Focused = Application.GetUserFocusedWidget(0);
		FWidgetPath Path;
		// The order of the tests matters: Path holds a window only after FindPathToWidget has
		// succeeded, and ToSharedRef needs a focused widget. Focus on another widget of the same
		// window is left alone, so a text box the user is typing in keeps it.
		const bool bInWindow = Focused.IsValid() && Application.FindPathToWidget(Focused.ToSharedRef(), Path) && Path.GetWindow() == Window;
		if (!bInWindow && Widget.IsValid())
		{
			Application.SetUserFocus(0, Widget, EFocusCause::WindowActivate);
		}
	}

	// Turns a key's name back into the numeric codes a platform would report, since Slate's
	// OnKeyDown and OnKeyUp take codes and not an FKey.
	void SendKey(FSlateApplication& Application, const FKey& Key, bool bDown)
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
		// The lookup leaves a pointer null when the key has no code of that kind, and that code is
		// then sent as 0. The last argument of the calls below says that the event is no
		// auto-repeat.
		const int32 Code = KeyCode ? static_cast<int32>(*KeyCode) : 0;
		const uint32 Character = CharCode ? *CharCode : 0;
		if (bDown)
		{
			Application.OnKeyDown(Code, Character, false);
		}
		else
		{
			Application.OnKeyUp(Code, Character, false);
		}
	}

	// Maps the remote numbering, which the page sends as 0 left, 1 right, 2 middle. Browsers
	// number the middle button 1 and the right one 2, so the page swaps them before sending. Other
	// numbers count as left.
	EMouseButtons::Type ToMouseButton(int32 Button)
	{
		return Button == 1 ? EMouseButtons::Right : Button == 2 ? EMouseButtons::Middle : EMouseButtons::Left;
	}
}

void FImGuiRemoteModule::StartupModule()
{
	// The commands hold a raw pointer to this module, so ShutdownModule has to unregister them
	// before the object goes away.
	IConsoleManager::Get().RegisterConsoleCommand(StartCommandName,
		TEXT("Start the ImGui remote view: ImGui.Remote.Start [PORT]. The page's address with its token is printed on the console."),
		FConsoleCommandWithArgsDelegate::CreateRaw(this, &FImGuiRemoteModule::HandleStartCommand));
	IConsoleManager::Get().RegisterConsoleCommand(StopCommandName, TEXT("Stop the ImGui remote view."),
		FConsoleCommandDelegate::CreateRaw(this, &FImGuiRemoteModule::StopRemoteView));

	// Subscribed before the view can start, so a view that starts while the ImGui module is not
	// loaded is bound later, by the ModuleLoaded notice.
	ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FImGuiRemoteModule::HandleModulesChanged);

	const UImGuiRemoteSettings* Settings = GetDefault<UImGuiRemoteSettings>();
#if WITH_EDITOR
	// GetModulePtr does not load anything: without the settings module there is just no settings
	// page, and the view works from its config values.
	if (ISettingsModule* SettingsModule = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings")))
	{
		SettingsModule->RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("ImGuiRemote"),
			FText::FromString(TEXT("ImGui Remote")),
			FText::FromString(TEXT("Remote view of every ImGui context in a web browser.")),
			GetMutableDefault<UImGuiRemoteSettings>());
	}
#endif
	if (Settings->bEnabled)
	{
		StartRemoteView();
	}
}

void FImGuiRemoteModule::ShutdownModule()
{
	// First, while the ImGui module can still be looked up, so that its event keeps no delegate to
	// this object.
	StopRemoteView();
#if WITH_EDITOR
	if (ISettingsModule* SettingsModule = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings")))
	{
		SettingsModule->UnregisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("ImGuiRemote"));
	}
#endif
	if (ModulesChangedHandle.IsValid())
	{
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		ModulesChangedHandle.Reset();
	}
	IConsoleManager::Get().UnregisterConsoleObject(StartCommandName);
	IConsoleManager::Get().UnregisterConsoleObject(StopCommandName);
}

// Starts the server and then listens for frames. A negative Port means the port of the settings.
// Returns false, with the reason logged, if a view is running already, no token could be had or
// the server did not start; a running view is left as it is.
bool FImGuiRemoteModule::StartRemoteView(int32 Port)
{
	if (Server)
	{
		UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: already running on port %d."), Server->GetPort());
		return false;
	}
	const UImGuiRemoteSettings* Settings = GetDefault<UImGuiRemoteSettings>();
	// Zero is passed on as a port of its own: -1 gives the port of the settings, 0 stays 0, and
	// 8080 stays 8080.
	const int32 UsedPort = Port >= 0 ? Port : Settings->Port;
	// An empty address falls back to loopback, so the view is open to other machines only if the
	// settings name an address.
	const FString BindAddress = Settings->BindAddress.IsEmpty() ? FString(TEXT("127.0.0.1")) : Settings->BindAddress;

	std::string Token;
	// The user's own token comes first; one is generated only if that could not be read. If both
	// fail, nothing is started, so the view never runs without a token.
	if (!FImGuiRemoteToken::ReadUserToken(Token) && !FImGuiRemoteToken::Generate(Token))
	{
		UE_LOG(LogImGuiRemote, Error, TEXT("Remote view: not started, the system's random source gave no token."));
		return false;
	}

	// Held locally until Start succeeds: after a failure Server stays empty, IsRemoteViewRunning
	// says false and a later start is not refused.
	TUniquePtr<FImGuiRemoteServer> NewServer = MakeUnique<FImGuiRemoteServer>();
	FString Error;
	if (!NewServer->Start(BindAddress, UsedPort, Token, Error))
	{
		UE_LOG(LogImGuiRemote, Error, TEXT("Remote view: not started: %s."), *Error);
		return false;
	}
	Server = MoveTemp(NewServer);
	// The port is asked of the server and not taken from UsedPort, so what is logged and printed
	// is what the server itself reports.
	UE_LOG(LogImGuiRemote, Log, TEXT("Remote view: listening on %s:%d; the page's address with its token is on the console."),
		*BindAddress, Server->GetPort());
	// The token goes to the console only, never into the log file.
	std::fprintf(stderr, "ImGui remote view: http://%s:%d/?token=%s\n", TCHAR_TO_UTF8(*BindAddress), Server->GetPort(), Token.c_str());
	std::fflush(stderr);
	// Last, as HandleContextFrames does nothing without Server. If the ImGui module is not loaded
	// yet, this binds nothing and HandleModulesChanged does it later.
	BindToImGui();
	return true;
}

void FImGuiRemoteModule::StopRemoteView()
{
	// Makes stopping twice harmless; ShutdownModule calls this whether or not a view was started.
	if (!Server)
	{
		return;
	}
	// Unsubscribed before the server stops, so no frame is published to a server that is going
	// down.
	UnbindFromImGui();
	Server->Stop();
	Server.Reset();
	// A context's name is stored only once per index, so the names must go here, or the next run
	// would aim input by names of contexts that may have ended.
	ContextNames.Empty();
	UE_LOG(LogImGuiRemote, Log, TEXT("Remote view: stopped."));
}

bool FImGuiRemoteModule::IsRemoteViewRunning() const
{
	return Server.IsValid();
}

// The port in use, or 0 while no view runs. The counters below give 0 in the same case, so callers
// need not ask IsRemoteViewRunning first.
int32 FImGuiRemoteModule::GetPort() const
{
	return Server ? Server->GetPort() : 0;
}

int32 FImGuiRemoteModule::GetViewerCount() const
{
	return Server ? Server->GetViewerCount() : 0;
}

int64 FImGuiRemoteModule::GetHeldBytes() const
{
	return Server ? Server->GetHeldBytes() : 0;
}

int64 FImGuiRemoteModule::GetSentBytes() const
{
	return Server ? Server->GetSentBytes() : 0;
}

// Subscribes to the frames event, dropping an earlier subscription first: two of them would
// publish each frame twice. FramesHandle stays invalid if the module or its event is not there.
void FImGuiRemoteModule::BindToImGui()
{
	UnbindFromImGui();
	FImGuiModule* ImGui = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName);
	if (FImGuiContextFramesDelegate* Event = ImGui ? ImGui->GetContextFramesEvent() : nullptr)
	{
		FramesHandle = Event->AddRaw(this, &FImGuiRemoteModule::HandleContextFrames);
	}
}

void FImGuiRemoteModule::UnbindFromImGui()
{
	if (!FramesHandle.IsValid())
	{
		return;
	}
	// Looked up anew each time and never kept, because the module can be unloaded or replaced
	// between calls. If it is gone, only the handle is cleared.
	FImGuiModule* ImGui = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName);
	if (FImGuiContextFramesDelegate* Event = ImGui ? ImGui->GetContextFramesEvent() : nullptr)
	{
		Event->Remove(FramesHandle);
	}
	FramesHandle.Reset();
}

void FImGuiRemoteModule::HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
{
	// Without a server there is nothing to rebind; StartRemoteView subscribes by itself when a
	// view starts.
	if (ModuleName != ImGuiModuleName || !Server)
	{
		return;
	}
	if (Reason == EModuleChangeReason::ModuleUnloaded)
	{
		// The event went with the module's objects.
		FramesHandle.Reset();
	}
	else if (Reason == EModuleChangeReason::ModuleLoaded)
	{
		// A restart or a reload: the new copy's event.
		FramesHandle.Reset();
		// The handle was cleared just above, so the unbinding inside finds nothing to do and does
		// not look for the old event's handle in the new event.
		BindToImGui();
	}
}

// Runs when the ImGui module announces finished frames: learns the contexts' names, gathers the
// textures, publishes, then applies the viewers' input. The names come first because ApplyInput
// finds the target viewport through them.
void FImGuiRemoteModule::HandleContextFrames(const TArray<FImGuiContextFrame>& Frames)
{
	if (!Server)
	{
		return;
	}
	for (const FImGuiContextFrame& Frame : Frames)
	{
		// The first name seen for an index is kept until the view stops. A frame without a name
		// adds nothing, and input for its index is dropped until a name is known.
		if (Frame.Name && !ContextNames.Contains(Frame.ContextIndex))
		{
			ContextNames.Add(Frame.ContextIndex, *Frame.Name);
		}
	}
	FImGuiModule* ImGui = FModuleManager::GetModulePtr<FImGuiModule>(ImGuiModuleName);
	const ImFontAtlas* FontAtlas = ImGui ? ImGui->GetFontAtlas() : nullptr;
	// Kept from frame to frame, as the input below. The atlas goes as its own message, from Dear
	// ImGui's pixels, so its registered texture is left out here.
	static TArray<FImGuiRemoteTexture> Textures;
	// Reset empties the array but keeps its memory, so a steady number of textures costs no
	// allocation per frame.
	Textures.Reset();
	if (ImGui)
	{
		// The atlas pointer is captured by value; Textures is static, so the lambda reaches it
		// without a capture. A texture without a render resource has nothing to read and is
		// skipped. With no atlas at hand, none is left out by id.
		ImGui->ForEachTexture([FontAtlas](ImTextureID TextureId, const UTexture2D& Texture) {
			if (Texture.Resource && (!FontAtlas || TextureId != FontAtlas->TexID))
			{
				Textures.Add(FImGuiRemoteTexture{TextureId, Texture.Resource});
			}
		});
	}
	Server->PublishFrames(Frames, FontAtlas, Textures);
	ApplyInput();
}

// Replays the viewers' events in their order, each aimed at the viewport of its context. Needs a
// valid Server, which its caller has checked.
void FImGuiRemoteModule::ApplyInput()
{
	// Kept from frame to frame, so taking input allocates nothing once warm. Pending holds what
	// waits for a later frame.
	static TArray<FImGuiRemoteInput> Taken;
	static TArray<FImGuiRemoteInput> Pending;
	Server->TakeInput(Taken);
	for (FImGuiRemoteInput& Event : Taken)
	{
		Pending.Add(MoveTemp(Event));
	}
	// Without Slate, as in a process with no user interface, there is nobody to give the input to.
	// It is thrown away and not kept, so Pending cannot grow without end.
	if (Pending.Num() == 0 || !FSlateApplication::IsInitialized())
	{
		Pending.Reset();
		return;
	}
	FSlateApplication& Application = FSlateApplication::Get();

	// Dear ImGui sees one state per frame: a press released in the same frame would be lost. A
	// release of a button or key pressed in this frame waits for the next one, with all after it.
	uint32 PressedButtons = 0;
	TArray<FString, TInlineAllocator<8>> PressedKeys;
	int32 Applied = 0;
	// Applied counts the events dealt with, the dropped ones included. For down, move, up, key of
	// one click, this frame takes down and move and stops at up with Applied 2. The next frame
	// starts at up with PressedButtons 0 again, so the release and the key go through.
	for (; Applied < Pending.Num(); ++Applied)
	{
		const FImGuiRemoteInput& Event = Pending[Applied];
		// One bit per button: button 0 gives 1, button 1 gives 2, button 2 gives 4. The mask
		// starts at zero in each call, so a button held since an earlier frame does not delay its
		// release.
		const uint32 ButtonBit = 1u << Event.Button;
		if ((Event.Type == EImGuiRemoteInputType::MouseUp && (PressedButtons & ButtonBit))
			|| (Event.Type == EImGuiRemoteInputType::Key && !Event.bOn && PressedKeys.Contains(FString(UTF8_TO_TCHAR(Event.Key.c_str())))))
		{
			break;
		}
		// Noted before the viewport is looked up, so a press that is dropped below still holds
		// back its release. That costs one frame and keeps the order.
		if (Event.Type == EImGuiRemoteInputType::MouseDown)
		{
			PressedButtons |= ButtonBit;
		}
		else if (Event.Type == EImGuiRemoteInputType::Key && Event.bOn)
		{
			PressedKeys.Add(FString(UTF8_TO_TCHAR(Event.Key.c_str())));
		}

		const FString* Name = ContextNames.Find(Event.ContextIndex);
		UGameViewportClient* Client = Name ? FindViewportOfContext(*Name) : nullptr;
		const TSharedPtr<SWindow> Window = Client ? Client->GetWindow() : nullptr;
		if (!Window.IsValid())
		{
			// The editor context, or a context whose instance just ended: no viewport to aim at.
			continue;
		}
		const TSharedPtr<SViewport> Widget = Client->GetGameViewportWidget();
		// The page sends positions in the canvas's pixels, from its top left corner; Slate wants
		// desktop positions. With the window at (100, 50), an event at (20, 30) lands at (120,
		// 80).
		const FVector2D Screen = Window->GetPositionInScreen() + FVector2D(Event.X, Event.Y);
		switch (Event.Type)
		{
		case EImGuiRemoteInputType::MouseMove:
			// The cursor has to move first: OnMouseMove takes no position, and Slate reads the one
			// the cursor has now.
			Application.SetCursorPos(Screen);
			Application.OnMouseMove();
			break;
		case EImGuiRemoteInputType::MouseDown:
			// Activation goes before the press, so the click reaches a window that is in front, as
			// a real click would.
			ActivateViewport(Application, Window, Widget);
			Application.SetCursorPos(Screen);
			Application.OnMouseDown(Window, ToMouseButton(Event.Button), Screen);
			break;
		case EImGuiRemoteInputType::MouseUp:
			Application.SetCursorPos(Screen);
			Application.OnMouseUp(ToMouseButton(Event.Button), Screen);
			break;
		case EImGuiRemoteInputType::MouseWheel:
			// The position goes along with the wheel event, so the cursor is not moved for it.
			Application.OnMouseWheel(Event.Delta, Screen);
			break;
		case EImGuiRemoteInputType::Key:
			ActivateViewport(Application, Window, Widget);
			SendKey(Application, FKey(UTF8_TO_TCHAR(Event.Key.c_str())), Event.bOn);
			break;
		case EImGuiRemoteInputType::Text:
			ActivateViewport(Application, Window, Widget);
			// Text goes in one UTF-16 unit at a time, apart from the key events: a typed letter
			// arrives as a Key event for shortcuts and as Text for input fields.
			for (const char16_t Character : Event.Text)
			{
				Application.OnKeyChar(static_cast<TCHAR>(Character), false);
			}
			break;
		// Taking or releasing control has no effect on Slate, so nothing is replayed for it.
		case EImGuiRemoteInputType::Control:
			break;
		}
	}
	// Removes what was dealt with and moves the rest to the front for the next frame. The last
	// argument keeps the array's memory, so the next events need no new allocation.
	Pending.RemoveAt(0, Applied, false);
}

void FImGuiRemoteModule::HandleStartCommand(const TArray<FString>& Args)
{
	// Stays -1 when no argument is given, which StartRemoteView takes as the port of the settings.
	int32 Port = -1;
	if (Args.Num() > 0)
	{
		Port = FCString::Atoi(*Args[0]);
		// Atoi gives 0 for text that is no number, so 0 counts only if it was really typed: "abc"
		// gives 0 but is not "0" and is refused, while "0" and "8080" pass.
		if (Port < 0 || Port > 65535 || (Port == 0 && Args[0] != TEXT("0")))
		{
			UE_LOG(LogImGuiRemote, Warning, TEXT("ImGui.Remote.Start: '%s' is no port (0 to 65535)."), *Args[0]);
			return;
		}
	}
	// The result is not needed here, since StartRemoteView logs why it did not start.
	StartRemoteView(Port);
}
