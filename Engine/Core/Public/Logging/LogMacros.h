// UE_LOG and the log category declarations.
//
//   DECLARE_LOG_CATEGORY_EXTERN(LogMine, Warning, All);   // in a header (prefix MODULE_API to export)
//   DEFINE_LOG_CATEGORY(LogMine);                          // in one source file
//   UE_LOG(LogMine, Warning, TEXT("Bad value %d"), Value); // -> "LogMine: Warning: Bad value 3"
//
// A line above the category's compile-time verbosity is compiled out; one above its run-time
// verbosity is skipped without evaluating the arguments. Fatal lines are always logged and abort.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

struct CORE_API FMsg
{
	// Formats by FString::Printf's rules and sends the message to GLog.
	static void Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
		const TCHAR* Format, ...);

	// Logs at Fatal verbosity with the file and line, flushes every output device and aborts.
	[[noreturn]] static void LogfFatal(const ANSICHAR* File, int32 Line, const FName& Category, const TCHAR* Format, ...);
};

#define UE_LOG_CATEGORY_TYPE(CategoryName) std::remove_cvref_t<decltype(CategoryName)>

#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal) \
		{ \
			FMsg::LogfFatal(__FILE__, __LINE__, CategoryName.GetCategoryName(), Format __VA_OPT__(,) __VA_ARGS__); \
		} \
		else if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= UE_LOG_CATEGORY_TYPE(CategoryName)::CompileTimeVerbosity) \
		{ \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
			} \
		} \
	} while (false)

// Logs only when Condition holds; Condition is not evaluated when the line would be filtered out.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (UE_LOG_ACTIVE(CategoryName, Verbosity) && (Condition)) \
		{ \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
	} while (false)

// True when a line of this verbosity would be shown.
#define UE_LOG_ACTIVE(CategoryName, Verbosity) \
	(ELogVerbosity::Verbosity == ELogVerbosity::Fatal \
		|| ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= UE_LOG_CATEGORY_TYPE(CategoryName)::CompileTimeVerbosity \
			&& !CategoryName.IsSuppressed(ELogVerbosity::Verbosity)))

#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

#define UE_LOG_DECLARE_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	}

// A category shared across source files; export it with the module's API macro in front.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern UE_LOG_DECLARE_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity) CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

// A category private to one source file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static UE_LOG_DECLARE_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity) CategoryName;

// A category that is a static member of a class: declare it in the class, define it in one source.
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)
#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

// The general-purpose category, and the one assertions and the output devices report in.
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All)
