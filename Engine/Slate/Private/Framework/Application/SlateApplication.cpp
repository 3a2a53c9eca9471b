// FSlateApplication, part one: its life, its windows and the frame (tick and paint). Input
// routing is in SlateApplicationInput.cpp; focus, mouse capture and drag and drop are in
// SlateApplicationFocus.cpp.
#include "Framework/Application/SlateApplication.h"

#include "SlateApplicationRouting.h"

using namespace SlateApplicationRouting;

TUniquePtr<FSlateApplication> FSlateApplication::CurrentApplication;

// --- Life ----------------------------------------------------------------------------------------

void FSlateApplication::Create(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
{
	checkf(!CurrentApplication.IsValid(), TEXT("FSlateApplication::Create called twice (%d windows open)"),
		CurrentApplication.IsValid() ? CurrentApplication->Windows.Num() : 0);
	CurrentApplication = TUniquePtr<FSlateApplication>(new FSlateApplication(InRenderer, InPlatformApplication));
	SetCurrentApplication(CurrentApplication.Get());
}

void FSlateApplication::Shutdown()
{
	if (CurrentApplication.IsValid())
	{
		CurrentApplication->ResetToDefaultPointerInputSettings();
		CurrentApplication->ClearAllUserFocus(EFocusCause::Cleared);
		while (CurrentApplication->Windows.Num() > 0)
		{
			// A copy: destroying the window removes the array's element that a reference would name.
			const TSharedRef<SWindow> Window = CurrentApplication->Windows.Last();
			CurrentApplication->DestroyWindowImmediately(Window);
		}
		SetCurrentApplication(nullptr);
		CurrentApplication.Reset();
	}
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication.IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	checkf(CurrentApplication.IsValid(), TEXT("FSlateApplication::Get called before FSlateApplication::Create"));
	return *CurrentApplication;
}

FSlateApplication::FSlateApplication(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
	: DragTriggerDistance(SlateConstants::DragTriggerDistance)
{
	Renderer = InRenderer;
	PlatformApplication = InPlatformApplication.IsValid() ? InPlatformApplication : MakeShared<GenericApplication>();
	LastTickTime = FPlatformTime::Seconds();
}

FSlateApplication::~FSlateApplication() = default;

void FSlateApplication::SetRenderer(const TSharedPtr<FSlateRenderer>& InRenderer)
{
	Renderer = InRenderer;
	LastPaintedBuffer = nullptr;
	if (Renderer.IsValid())
	{
		for (const TSharedRef<SWindow>& Window : Windows)
		{
			Renderer->CreateViewport(Window);
		}
	}
}

// --- Windows -------------------------------------------------------------------------------------

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	(void)bShowImmediately;
	Windows.Add(InSlateWindow);
	if (Renderer.IsValid())
	{
		Renderer->CreateViewport(InSlateWindow);
	}
	// Laid out at once, so that input can be routed into it before its first frame.
	InSlateWindow->SlatePrepass(InSlateWindow->GetDPIScaleFactor());
	if (bShowImmediately)
	{
		OnWindowActivationChanged(InSlateWindow, EWindowActivation::Activate);
	}
	return InSlateWindow;
}

bool FSlateApplication::OnWindowActivationChanged(const TSharedRef<SWindow>& Window, const EWindowActivation ActivationType)
{
	if (Windows.Find(Window) == INDEX_NONE)
	{
		return false;
	}
	if (ActivationType == EWindowActivation::Deactivate)
	{
		DeactivateWindow(Window);
		return true;
	}
	const TSharedPtr<SWindow> Previous = ActiveTopLevelWindow.Pin();
	if (Previous.IsValid() && Previous != Window)
	{
		DeactivateWindow(Previous.ToSharedRef());
	}
	ActiveTopLevelWindow = Window;
	return true;
}

void FSlateApplication::DeactivateWindow(const TSharedRef<SWindow>& Window)
{
	if (ActiveTopLevelWindow.Pin() == Window)
	{
		ActiveTopLevelWindow.Reset();
	}
	ReleasePointersInWindow(Window);
}

void FSlateApplication::ReleasePointersInWindow(const TSharedRef<SWindow>& Window)
{
	// Told only once every capture is gone, so a captor that reacts by asking for the mouse again
	// does not change the map under the loop.
	TArray<TPair<uint32, TSharedPtr<SWidget>>, TInlineAllocator<4>> Released;
	for (auto It = PointerCaptors.CreateIterator(); It; ++It)
	{
		if (It->Value.Window.Pin() == Window)
		{
			Released.Add(TPair<uint32, TSharedPtr<SWidget>>(It->Key, It->Value.GetLastWidget()));
			It.RemoveCurrent();
		}
	}
	for (const TPair<uint32, TSharedPtr<SWidget>>& Entry : Released)
	{
		if (Entry.Value.IsValid())
		{
			Entry.Value->OnMouseCaptureLost(FCaptureLostEvent(GetUserIndexForMouse(), Entry.Key));
		}
	}
	if (const TSharedPtr<SWidget> LockWidget = MouseLockWidget.Pin())
	{
		FWidgetPath LockPath;
		if (!FindPathToWidget(LockWidget.ToSharedRef(), LockPath) || LockPath.GetWindow() == Window)
		{
			MouseLockWidget.Reset();
			MouseLockRect.Reset();
		}
	}
}

void FSlateApplication::DestroyWindowImmediately(const TSharedRef<SWindow>& WindowToDestroy)
{
	const int32 Index = Windows.Find(WindowToDestroy);
	if (Index == INDEX_NONE)
	{
		return;
	}

	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		if (Users[UserIndex].FocusPath.Window.Pin() == WindowToDestroy)
		{
			ClearUserFocus(UserIndex, EFocusCause::Cleared);
		}
	}
	ReleasePointersInWindow(WindowToDestroy);
	if (ActiveTopLevelWindow.Pin() == WindowToDestroy)
	{
		ActiveTopLevelWindow.Reset();
	}
	if (HoveredPath.Window.Pin() == WindowToDestroy)
	{
		HoveredPath.Reset();
	}

	Windows.RemoveAt(Index);
	if (Renderer.IsValid())
	{
		Renderer->OnWindowDestroyed(WindowToDestroy);
	}
}

// --- Frame ---------------------------------------------------------------------------------------

void FSlateApplication::Tick()
{
	const double Now = FPlatformTime::Seconds();
	DeltaTime = FixedDeltaTime.IsSet() ? FixedDeltaTime.GetValue() : static_cast<float>(Now - LastTickTime);
	LastTickTime = Now;
	CurrentTime += DeltaTime;

	PreTickEvent.Broadcast(DeltaTime);

	// The layout may have moved widgets under a resting cursor, and the lock follows its widget.
	RefreshMouseLockRect();
	if (Windows.Num() > 0)
	{
		LocateWidgetsUnderPoint(CursorPosition, ScratchPath);
		const FPointerEvent CursorEvent = MakeCursorEvent(EKeys::Invalid, 0.0f);
		if (!IsDragDropping())
		{
			UpdateHover(ScratchPath, CursorEvent);
		}
		UpdateCursor(ScratchPath, CursorEvent);
	}

	PaintWindows();

	PostTickEvent.Broadcast(DeltaTime);
}

FSlateDrawBuffer& FSlateApplication::GetDrawBuffer()
{
	if (LastPaintedBuffer)
	{
		return *LastPaintedBuffer;
	}
	return Renderer.IsValid() ? Renderer->GetDrawBuffer() : OwnDrawBuffer;
}

const FSlateWindowElementList* FSlateApplication::FindWindowElementList(const SWindow& Window)
{
	// The renderer may hand out another buffer for the next frame: look in the one painted last.
	if (!LastPaintedBuffer)
	{
		return nullptr;
	}
	for (const FSlateWindowElementList* List : LastPaintedBuffer->GetWindowElementLists())
	{
		if (List->GetPaintWindow() == &Window)
		{
			return List;
		}
	}
	return nullptr;
}

void FSlateApplication::PaintWindows()
{
	// The renderer hands out a buffer that no frame in flight still draws from.
	FSlateDrawBuffer& DrawBuffer = Renderer.IsValid() ? Renderer->GetDrawBuffer() : OwnDrawBuffer;
	DrawBuffer.ClearBuffer();
	LastPaintedBuffer = &DrawBuffer;

	for (const TSharedRef<SWindow>& Window : Windows)
	{
		Window->SlatePrepass(Window->GetDPIScaleFactor());
		if (!Window->GetVisibility().IsVisible())
		{
			continue;
		}

		FSlateWindowElementList& ElementList = DrawBuffer.AddWindowElementList(Window);
		const FGeometry WindowGeometry = Window->GetWindowGeometryInWindow();
		const FSlateRect CullingRect(FVector2D(0.0f, 0.0f), Window->GetSizeInScreen());
		HittestGrid.Clear(Window->GetPositionInScreen());
		const FPaintArgs PaintArgs(&Window.Get(), &HittestGrid, Window->GetPositionInScreen(), CurrentTime, DeltaTime);
		Window->Paint(PaintArgs, WindowGeometry, CullingRect, ElementList, 0, FWidgetStyle(), true);
	}

	if (Renderer.IsValid())
	{
		Renderer->DrawWindows(DrawBuffer);
	}
}
