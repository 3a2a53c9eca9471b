// The renderer's windows: one target per SWindow, sized as the window is at each frame.
#include "SlateSDLRenderer.h"

#include "Logging/LogMacros.h"
#include "SlateRendererLog.h"

#if __has_include("Widgets/SWindow.h")
#include "Widgets/SWindow.h"
#define SLATERENDERER_HAS_WINDOWS 1
#else
#define SLATERENDERER_HAS_WINDOWS 0
#endif

namespace
{
#if SLATERENDERER_HAS_WINDOWS
	FIntPoint GetWindowTargetSize(const SWindow& Window)
	{
		const FVector2D Size = Window.GetSizeInScreen();
		return FIntPoint(FMath::Max(FMath::RoundToInt(Size.X), 1), FMath::Max(FMath::RoundToInt(Size.Y), 1));
	}

	FString GetWindowTargetTitle(const SWindow& Window)
	{
		return Window.GetTitle().ToString();
	}
#else
	FIntPoint GetWindowTargetSize(const SWindow&) { return FIntPoint(1, 1); }
	FString GetWindowTargetTitle(const SWindow&) { return FString(); }
#endif
}

void FSlateSDLRenderer::CreateViewport(const TSharedRef<SWindow> InWindow)
{
	FindOrCreateWindowTarget(InWindow);
}

void FSlateSDLRenderer::OnWindowDestroyed(const TSharedRef<SWindow>& InWindow)
{
	WindowTargets.Remove(&*InWindow);
}

FSlateSDLRenderTarget& FSlateSDLRenderer::FindOrCreateWindowTarget(const TSharedRef<SWindow>& Window)
{
	if (TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&*Window))
	{
		return **Found;
	}
	TSharedRef<FSlateSDLRenderTarget> Target =
		CreateRenderTarget(GetWindowTargetSize(*Window), WindowTargetType, GetWindowTargetTitle(*Window));
	WindowTargets.Add(&*Window, TSharedPtr<FSlateSDLRenderTarget>(Target));
	return *Target;
}

void FSlateSDLRenderer::DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer)
{
	for (FSlateWindowElementList* ElementList : InWindowDrawBuffer.GetWindowElementLists())
	{
		const TSharedPtr<SWindow> Window = ElementList ? ElementList->GetWindow() : TSharedPtr<SWindow>();
		if (!Window.IsValid())
		{
			continue;
		}
		FSlateSDLRenderTarget& Target = FindOrCreateWindowTarget(Window.ToSharedRef());
		Target.Resize(GetWindowTargetSize(*Window));
		DrawElementList(Target, *ElementList);
	}
}

FSlateSDLRenderTarget* FSlateSDLRenderer::FindRenderTarget(const SWindow& Window) const
{
	const TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&Window);
	return Found ? Found->Get() : nullptr;
}

bool FSlateSDLRenderer::SaveWindowScreenshot(const SWindow& Window, const FString& Filename) const
{
	const FSlateSDLRenderTarget* Target = FindRenderTarget(Window);
	if (!Target)
	{
		UE_LOG(LogSlateRenderer, Warning, TEXT("No render target for the window; no screenshot written to %s"), *Filename);
		return false;
	}
	return Target->SaveScreenshot(Filename);
}
