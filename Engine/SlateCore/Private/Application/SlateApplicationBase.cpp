/*
 * Holds the single process-wide pointer to the current Slate application. SetCurrentApplication
 * registers an instance without taking ownership, and Get must not be called before that.
 */
#include "Application/SlateApplicationBase.h"

#include "GenericPlatform/GenericApplication.h"
#include "Misc/AssertionMacros.h"
#include "Rendering/SlateRenderer.h"

FSlateApplicationBase* FSlateApplicationBase::CurrentBaseApplication = nullptr;

FSlateApplicationBase::FSlateApplicationBase() = default;

FSlateApplicationBase::~FSlateApplicationBase()
{
	// Destroying an instance that is not the registered one leaves the current application in
	// place.
	if (CurrentBaseApplication == this)
	{
		CurrentBaseApplication = nullptr;
	}
}

FSlateApplicationBase& FSlateApplicationBase::Get()
{
	checkf(CurrentBaseApplication != nullptr, TEXT("No Slate application is running (application pointer %p)"),
		static_cast<void*>(CurrentBaseApplication));
	return *CurrentBaseApplication;
}

void FSlateApplicationBase::SetCurrentApplication(FSlateApplicationBase* InApplication)
{
	CurrentBaseApplication = InApplication;
}
