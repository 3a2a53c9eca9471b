/*
 * Caps the verbosity of a log category at its compile-time level.
 */
#include "Logging/LogCategory.h"

FLogCategoryBase::FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
	ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(ELogVerbosity::NoLogging)
	, DefaultVerbosity(InDefaultVerbosity)
	, CompileTimeVerbosity(InCompileTimeVerbosity)
	, CategoryName(InCategoryName)
{
	ResetToDefault();
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	const uint8 Requested = NewVerbosity & ELogVerbosity::VerbosityMask;
	// With a compile-time level of Warning, a request for Verbose gives Warning, while a request
	// for Error stays Error.
	Verbosity = ELogVerbosity::Type(Requested < uint8(CompileTimeVerbosity) ? Requested : uint8(CompileTimeVerbosity));
}
