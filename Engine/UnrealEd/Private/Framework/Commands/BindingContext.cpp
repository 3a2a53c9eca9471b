/*
 * Builds the named group that commands are registered under. The name is required because the
 * binding manager keys its contexts by it.
 */
#include "Framework/Commands/BindingContext.h"

FBindingContext::FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
	: ContextName(InContextName)
	, ContextParent(InContextParent)
	, ContextDesc(InContextDesc)
	, StyleSetName(InStyleSetName)
{
	checkf(!InContextName.IsNone(), TEXT("A binding context needs a name (description '%s')"), *InContextDesc.ToString());
}

FBindingContext::~FBindingContext() = default;
