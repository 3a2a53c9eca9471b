// FSlateApplicationBase: the part of the Slate application that widgets themselves query.
//
// Widgets live in SlateCore, the application in Slate, above it. A widget answering
// HasKeyboardFocus or HasMouseCapture asks the running application through this interface; the
// Slate application derives from it and registers itself with SetCurrentApplication while it
// runs. With no application running, widgets answer as if nothing had focus, capture or hover.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class FSlateRenderer;
class GenericApplication;
class SWidget;

class SLATECORE_API FSlateApplicationBase
{
public:
	virtual ~FSlateApplicationBase();

	// The running application; fatal when none runs (check IsInitialized first).
	static FSlateApplicationBase& Get();
	static bool IsInitialized() { return CurrentBaseApplication != nullptr; }

	FSlateRenderer* GetRenderer() const { return Renderer.Get(); }
	// The platform underneath (include GenericPlatform/GenericApplication.h to ask it anything).
	// Always set while the application runs.
	const TSharedPtr<GenericApplication>& GetPlatformApplication() const { return PlatformApplication; }

	// Whether the widget has the focus of the user, and why it got it.
	virtual TOptional<EFocusCause> HasUserFocus(const SWidget* Widget, int32 UserIndex) const = 0;
	// Whether any user focuses the widget.
	virtual TOptional<EFocusCause> HasAnyUserFocus(const SWidget* Widget) const = 0;
	// Whether a widget below this one has the focus of any user / of the given user.
	virtual bool HasFocusedDescendants(const SWidget* Widget) const = 0;
	virtual bool HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const = 0;
	// Whether the widget is the deepest hovered widget (not only on the hovered path).
	virtual bool IsWidgetDirectlyHovered(const SWidget* Widget) const = 0;
	// Whether the widget holds the capture of any pointer / of the user's pointer.
	virtual bool DoesWidgetHaveMouseCapture(const SWidget* Widget) const = 0;
	virtual bool DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex, TOptional<int32> PointerIndex) const = 0;
	// The user that the keyboard drives.
	virtual int32 GetUserIndexForKeyboard() const { return 0; }

	virtual double GetCurrentTime() const = 0;
	virtual float GetDeltaTime() const = 0;
	virtual FVector2D GetCursorPos() const = 0;

protected:
	FSlateApplicationBase();

	// The derived application registers itself at creation and clears it (null) at shutdown.
	static void SetCurrentApplication(FSlateApplicationBase* InApplication);

	TSharedPtr<FSlateRenderer> Renderer;
	TSharedPtr<GenericApplication> PlatformApplication;

private:
	static FSlateApplicationBase* CurrentBaseApplication;
};
