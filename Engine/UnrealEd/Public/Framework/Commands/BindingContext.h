// FBindingContext: a named group of commands (e.g. "PlayWorld"). A command's chord is unique within
// its context; the input binding manager finds commands by context name and command name.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"

class UNREALED_API FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName);
	virtual ~FBindingContext();

	FName GetContextName() const { return ContextName; }
	// The context whose chords this one inherits (NAME_None for none).
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	// The style set that the icons of the context's commands come from.
	FName GetStyleSetName() const { return StyleSetName; }

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};
