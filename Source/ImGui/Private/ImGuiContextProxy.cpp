#include "ImGuiContextProxy.h"

#include "ImGuiDelegateRegistry.h"
#include "ImGuiIniFile.h"
#include "ImGuiInputHandler.h"
#include "ImGuiInputMapping.h"
#include "Utilities/WorldContext.h"

#include "CoreGlobals.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <imgui_internal.h>

namespace
{
	// The first frame opens before any tick has told the time.
	constexpr float InitialDeltaTime = 1.0f / 60.0f;

	// Dear ImGui asserts on a frame that takes no time. A paused or repeated engine frame (delta 0),
	// or a time that is no number, still opens a frame: one that lasts next to nothing, so that
	// ImGui's timers and animations stand as still as the engine's.
	constexpr float MinDeltaTime = 1.0e-6f;

	float UsableDeltaTime(float DeltaTime)
	{
		return FMath::IsFinite(DeltaTime) && DeltaTime > MinDeltaTime ? DeltaTime : MinDeltaTime;
	}

	// A display of no size or a size that is no number (a collapsed or not yet arranged widget)
	// keeps the size ImGui had; a size beyond what any canvas holds is capped, so that ImGui's
	// window positions stay in the range its integer roundings can take.
	constexpr float MaxDisplaySize = 1048576.0f;

	float UsableDisplaySize(float Size, float PreviousSize)
	{
		if (!FMath::IsFinite(Size) || Size < 1.0f)
		{
			return PreviousSize;
		}
		return FMath::Min(Size, MaxDisplaySize);
	}

	// The folder of every context's ini file, and whether Dear ImGui can write there.
	struct FIniDirectory
	{
		FString SavedDir;
		FString Path;
		bool bWritable = false;
	};

	bool CanWriteInto(const FString& Directory)
	{
		const FString Probe = FPaths::Combine(Directory, TEXT(".ImGuiWriteTest"));
		const bool bWritten = FFileHelper::SaveStringToFile(FString(), *Probe);
		IPlatformFile::GetPlatformPhysical().DeleteFile(*Probe);
		return bWritten;
	}

	// Worked out at the first proxy's construction and kept for the process: every context uses the
	// same folder, so a folder that cannot be made or written is reported once, not once per context.
	// Should the project's saved folder change, the folder is worked out anew for it.
	const FIniDirectory& GetIniDirectory()
	{
		static FIniDirectory Directory;
		const FString SavedDir = FPaths::ProjectSavedDir();
		if (Directory.Path.IsEmpty() || Directory.SavedDir != SavedDir)
		{
			Directory.SavedDir = SavedDir;
			Directory.Path = FPaths::Combine(SavedDir, TEXT("ImGui"));
			// The saved folder of a fresh project may not exist yet: make the parents too.
			Directory.bWritable = IPlatformFile::GetPlatformPhysical().CreateDirectoryTree(*Directory.Path)
				&& CanWriteInto(Directory.Path);
			// What saves of a host killed in the middle of one left behind.
			FFileHelper::DeleteStaleTemporaryFiles(Directory.Path);
			if (!Directory.bWritable)
			{
				UE_LOG(LogImGuiInputHandler, Warning,
					TEXT("Couldn't create or write the ImGui ini folder '%s': window layouts will not be saved."),
					*Directory.Path);
			}
		}
		return Directory;
	}

	// The name as the 8-bit code page has it (characters it lacks become '?'), the path then in the
	// encoding of the platform's file functions, which Dear ImGui opens it with: the folder must
	// stay the one the platform file created, whatever characters the project's path holds.
	// Returns whether the file can be written: layouts saved before are read either way.
	bool BuildIniFilename(const FString& ContextName, TArray<ANSICHAR>& OutIniFilename)
	{
		OutIniFilename.Reset();
		const FIniDirectory& Directory = GetIniDirectory();

		const FString FileName = FString(ANSI_TO_TCHAR(TCHAR_TO_ANSI(*ContextName))) + TEXT(".ini");
		const FTCHARToUTF8 Path(*FPaths::Combine(Directory.Path, FileName));
		OutIniFilename.Append(Path.Get(), Path.Length());
		OutIniFilename.Add('\0');
		return Directory.bWritable;
	}

	void BroadcastIfBound(FSimpleMulticastDelegate& Delegate)
	{
		if (Delegate.IsBound())
		{
			Delegate.Broadcast();
		}
	}
}

FImGuiContextProxy::FImGuiContextProxy(const FString& InName, int32 InContextIndex, ImFontAtlas* InFontAtlas,
	float InDPIScale)
	: Name(InName)
	, ContextIndex(InContextIndex)
{
	checkf(InFontAtlas, TEXT("Null font atlas given to the ImGui context '%s'."), *Name);

	bSavesIni = BuildIniFilename(Name, IniFilename);

	Context = ImGui::CreateContext(InFontAtlas);
	Context->TestEngine = &ItemTable;
	SetAsCurrent();

	ImGuiIO& IO = ImGui::GetIO();
	IO.IniFilename = GetIniFilename();
	IO.DisplaySize = ImVec2(DisplaySize.X, DisplaySize.Y);

	// The widget shows the cursor that ImGui asks for, so ImGui may ask for resize cursors: without
	// this it turns resizing windows from their edges off. The gamepad flag follows the input state.
	IO.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
	IO.BackendPlatformName = "ImGuiModule_Slate";
	IO.BackendRendererName = "ImGuiModule_SlateDrawElements";

	// The layouts are read now, checked, rather than by Dear ImGui at the first frame; also from a
	// folder that cannot be written, although nothing is written there afterwards.
	FString IniProblem;
	if (!FImGuiIniFile::LoadIntoCurrentContext(IniFilename.GetData(), IniProblem))
	{
		UE_LOG(LogImGuiInputHandler, Warning, TEXT("ImGui ini file '%s' is ignored, its layouts are not loaded: %s."),
			UTF8_TO_TCHAR(IniFilename.GetData()), *IniProblem);
	}

	SetDPIScale(InDPIScale);

	ImGuiInputMapping::FillKeyMap(IO);

	// Code calling ImGui before the first tick finds an open frame. Not a tick: LastFrameNumber stays.
	BeginFrame(InitialDeltaTime);
}

FImGuiContextProxy::~FImGuiContextProxy()
{
	if (Context)
	{
		// Dear ImGui leaves no current context after destroying the current one: whatever another
		// context's code made current before stays so.
		ImGuiContext* PreviousContext = ImGui::GetCurrentContext();
		SetAsCurrent();
		ImGui::DestroyContext(Context);
		ImGui::SetCurrentContext(PreviousContext != Context ? PreviousContext : nullptr);
		Context = nullptr;
	}
}

EMouseCursor::Type FImGuiContextProxy::MouseCursorFromImGui(ImGuiMouseCursor ImGuiCursor)
{
	switch (ImGuiCursor)
	{
	case ImGuiMouseCursor_Arrow:
		return EMouseCursor::Default;
	case ImGuiMouseCursor_TextInput:
		return EMouseCursor::TextEditBeam;
	case ImGuiMouseCursor_ResizeAll:
		return EMouseCursor::CardinalCross;
	case ImGuiMouseCursor_ResizeNS:
		return EMouseCursor::ResizeUpDown;
	case ImGuiMouseCursor_ResizeEW:
		return EMouseCursor::ResizeLeftRight;
	case ImGuiMouseCursor_ResizeNESW:
		return EMouseCursor::ResizeSouthWest;
	case ImGuiMouseCursor_ResizeNWSE:
		return EMouseCursor::ResizeSouthEast;
	case ImGuiMouseCursor_None:
	default:
		return EMouseCursor::None;
	}
}

void FImGuiContextProxy::Tick(float DeltaSeconds)
{
	// Several callers tick a context every frame (the context manager, each widget showing it).
	if (LastFrameNumber >= GFrameNumber)
	{
		return;
	}
	LastFrameNumber = GFrameNumber;

	SetAsCurrent();

	if (bIsFrameStarted)
	{
		// A context whose world did not tick in this frame still draws everything once.
		DrawDebug();
		EndFrame();
	}

	bHasActiveItem = ImGui::IsAnyItemActive();
	MouseCursor = MouseCursorFromImGui(ImGui::GetMouseCursor());

	BeginFrame(DeltaSeconds);

	bWantsMouseCapture = ImGui::GetIO().WantCaptureMouse;
}

void FImGuiContextProxy::DrawEarlyDebug()
{
	if (!bIsFrameStarted || bIsDrawEarlyDebugCalled)
	{
		return;
	}
	bIsDrawEarlyDebugCalled = true;

	SetAsCurrent();

	FImGuiDelegateRegistry& Delegates = FImGuiDelegateRegistry::Get();
	BroadcastIfBound(Delegates.MultiContextEarlyDebug());
	if (ContextIndex != Utilities::INVALID_CONTEXT_INDEX)
	{
		BroadcastIfBound(Delegates.WorldEarlyDebug(ContextIndex));
	}
}

void FImGuiContextProxy::DrawDebug()
{
	if (!bIsFrameStarted || bIsDrawDebugCalled)
	{
		return;
	}
	bIsDrawDebugCalled = true;

	DrawEarlyDebug();

	// The early delegates may have made another context current.
	SetAsCurrent();

	BroadcastIfBound(DrawEvent);

	FImGuiDelegateRegistry& Delegates = FImGuiDelegateRegistry::Get();
	if (ContextIndex != Utilities::INVALID_CONTEXT_INDEX)
	{
		BroadcastIfBound(Delegates.WorldDebug(ContextIndex));
	}
	BroadcastIfBound(Delegates.MultiContextDebug());
}

void FImGuiContextProxy::SuspendFrame()
{
	if (!bIsFrameStarted)
	{
		return;
	}
	ImGuiContext* PreviousContext = ImGui::GetCurrentContext();
	SetAsCurrent();
	EndFrame();
	ImGui::SetCurrentContext(PreviousContext);
}

void FImGuiContextProxy::ResumeFrame()
{
	if (bIsFrameStarted)
	{
		return;
	}
	ImGuiContext* PreviousContext = ImGui::GetCurrentContext();
	SetAsCurrent();
	// Not a tick either: the frame's length is unknown, as at construction.
	BeginFrame(InitialDeltaTime);
	ImGui::SetCurrentContext(PreviousContext);
}

void FImGuiContextProxy::SetDPIScale(float Scale)
{
	// The context manager keeps the scale within what a context can take.
	checkf(FMath::IsFinite(Scale) && Scale > 0.0f, TEXT("DPI scale %f given to the ImGui context '%s' is not a positive number."),
		Scale, *Name);
	if (Scale == DPIScale)
	{
		return;
	}
	DPIScale = Scale;

	ImGuiStyle NewStyle;
	NewStyle.ScaleAllSizes(Scale);

	ImGuiContext* PreviousContext = ImGui::GetCurrentContext();
	SetAsCurrent();
	ImGui::GetStyle() = NewStyle;
	ImGui::SetCurrentContext(PreviousContext);
}

void FImGuiContextProxy::EndFrame()
{
	if (bIsFrameStarted)
	{
		ImGui::Render();
		ItemTable.EndFrame();
	}
	// Buffers are swapped with ImGui's, not copied. Without draw data the lists empty.
	ReplaceDrawLists(DrawLists, ImGui::GetDrawData());
	bIsFrameStarted = false;
}

void FImGuiContextProxy::BeginFrame(float DeltaTime)
{
	if (bIsFrameStarted)
	{
		return;
	}

	ImGuiIO& IO = ImGui::GetIO();
	IO.DeltaTime = UsableDeltaTime(DeltaTime);

	// At most one change of each key and button per frame: the changes that had to wait for a
	// later frame go in now, oldest first.
	InputState.ApplyQueuedTransitions();
	ImGuiInputMapping::TransferInput(IO, InputState);
	InputState.ClearFrameInput();

	IO.DisplaySize = ImVec2(UsableDisplaySize(DisplaySize.X, IO.DisplaySize.x), UsableDisplaySize(DisplaySize.Y, IO.DisplaySize.y));

	Context->TestEngineHookItems = FImGuiItemTable::IsGathering();
	ImGui::NewFrame();

	bIsFrameStarted = true;
	bIsDrawEarlyDebugCalled = false;
	bIsDrawDebugCalled = false;
}
