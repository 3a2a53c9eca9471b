// Assertions: check/checkf/verify stop the process when a contract is broken; ensure reports a
// broken expectation once per call site and lets the caller handle it.
//
// A failed check writes
//   Assertion failed: <expression> [File:<source path>] [Line: <n>]
//   <message>
// to stderr and to the log, flushes, and aborts. The message follows FString::Printf's rules
// (%s takes a const TCHAR*). Message arguments are evaluated only when the check fails.
//
// This header needs nothing but CoreTypes.h so that every other Core header can include it.
#pragma once

#include "CoreTypes.h"

#include <atomic>

struct CORE_API FDebug
{
	// Reports a failed check and aborts. Format is a TCHAR printf pattern; empty for plain check().
	[[noreturn]] static void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
		const TCHAR* Format = TEXT(""), ...);

	// Reports a failed ensure ("Ensure condition failed: ...") to the log at Error verbosity and
	// to stderr, then returns; the ensure macro decides how often this is called.
	static void EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
		const TCHAR* Format = TEXT(""), ...);

	// True while a fatal assertion is being reported: output devices use it to flush eagerly.
	static bool IsCrashing();
};

#define UE_ASSERT_LIKELY(Expr) __builtin_expect(!!(Expr), 1)

// Checks are always compiled in: the project has no shipping configuration.
#define check(Expr) \
	do { if (!UE_ASSERT_LIKELY(Expr)) { FDebug::AssertFailed(#Expr, __FILE__, __LINE__); } } while (false)

#define checkf(Expr, Format, ...) \
	do { if (!UE_ASSERT_LIKELY(Expr)) { FDebug::AssertFailed(#Expr, __FILE__, __LINE__, Format __VA_OPT__(,) __VA_ARGS__); } } while (false)

// verify evaluates its expression in every build; with checks always on it equals check.
#define verify(Expr) check(Expr)
#define verifyf(Expr, Format, ...) checkf(Expr, Format __VA_OPT__(,) __VA_ARGS__)

#define checkNoEntry() checkf(false, TEXT("Enclosing block should never be called"))
#define unimplemented() checkf(false, TEXT("Unimplemented function called"))
#define checkCode(Code) do { Code; } while (false)

// Slow checks are for debug builds only, which this project does not make. The expression is
// still compiled (so it cannot rot) but never evaluated.
#define checkSlow(Expr) do { if (false) { (void)(Expr); } } while (false)
#define checkfSlow(Expr, Format, ...) do { if (false) { (void)(Expr); } } while (false)
#define verifySlow(Expr) do { (void)(Expr); } while (false)

// ensure(Expr) is an expression: true when Expr holds; otherwise it reports (once per call site,
// or every time for the Always forms) and yields false so the caller can recover.
#define UE_ENSURE_IMPL(bAlways, Expr, ExprText, ...) \
	(UE_ASSERT_LIKELY(Expr) || ([&]() -> bool { \
		static std::atomic<bool> bReported{false}; \
		if ((bAlways) || !bReported.exchange(true)) \
		{ \
			FDebug::EnsureFailed(ExprText, __FILE__, __LINE__ __VA_OPT__(,) __VA_ARGS__); \
		} \
		return false; \
	}()))

#define ensure(Expr) UE_ENSURE_IMPL(false, Expr, #Expr)
#define ensureMsgf(Expr, Format, ...) UE_ENSURE_IMPL(false, Expr, #Expr, Format __VA_OPT__(,) __VA_ARGS__)
#define ensureAlways(Expr) UE_ENSURE_IMPL(true, Expr, #Expr)
#define ensureAlwaysMsgf(Expr, Format, ...) UE_ENSURE_IMPL(true, Expr, #Expr, Format __VA_OPT__(,) __VA_ARGS__)
