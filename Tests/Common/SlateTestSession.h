// FSlateTestSession: a running Slate application (with a given renderer, or none) with one window
// at the screen's origin, the hands on it and the log the recording widgets share: the Slate layer of the tests' fixtures, which the
// engine layer (a game or an editor) and the plugin layer start on. Started and stopped by the
// fixture that owns it, so that what the fixture sets up first (a project folder) comes first.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"
#include "TestEventRecord.h"
#include "TestHands.h"

class FSlateRenderer;

class FSlateTestSession : public FTestHands
{
public:
	// The application at a fixed frame time, and the window (shown by Show).
	void StartSlate(const TSharedPtr<FSlateRenderer>& Renderer = nullptr, const FVector2D& WindowSize = FVector2D(800.0f, 600.0f))
	{
		FSlateApplication::Create(Renderer);
		App().SetFixedDeltaTime(1.0f / 60.0f);
		NewWindow(WindowSize);
	}

	// A fresh window in place of the last (not shown until Show).
	void NewWindow(const FVector2D& WindowSize = FVector2D(800.0f, 600.0f)) { Window = SNew(SWindow).ClientSize(WindowSize); }

	void StopSlate()
	{
		Window.Reset();
		FSlateApplication::Shutdown();
	}

	// Puts the content into the window, shows it and runs one frame (the layout).
	void Show(const TSharedRef<SWidget>& Content)
	{
		Window->SetContent(Content);
		App().AddWindow(Window.ToSharedRef());
		Tick();
	}

	// One frame: layout, paint and the geometry clicks are aimed with.
	void Tick() { App().Tick(); }

	FEventLog Log;
};
