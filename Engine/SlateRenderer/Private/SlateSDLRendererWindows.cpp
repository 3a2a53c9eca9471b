// The renderer's windows: one target per SWindow, sized as the window is at each frame.
#include "SlateSDLRenderer.h"

#include "Logging/LogMacros.h"
#include "SlateRendererLog.h"

#include "Widgets/SWindow.h"

namespace
{
	FIntPoint GetWindowTargetSize(const SWindow& Window)
	{
		const FVector2D Size = Window.GetSizeInScreen();
		return FIntPoint(FMath::Max(FMath::RoundToInt(Size.X), 1), FMath::Max(FMath::RoundToInt(Size.Y), 1));
	}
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
		CreateRenderTarget(GetWindowTargetSize(*Window), WindowTargetType, Window->GetTitle().ToString());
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
