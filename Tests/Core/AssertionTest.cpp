/*
 * Checks what the assertion macros evaluate, print and return. Fatal ones are run as death tests
 * and matched by regular expression against the child's stderr, while ensure lets the program
 * continue and is observed through FLogCapture and captured stderr. GSideEffects and CountedName()
 * reveal whether message arguments were evaluated.
 */
#include "Misc/AssertionMacros.h"

#include "LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
	int32 GSideEffects = 0;

	const TCHAR* CountedName()
	{
		++GSideEffects;
		return TEXT("counted");
	}

	// Holds one ensure, so all its callers share a single call site and its one report.
	bool EnsureAtOneSite(bool bCondition)
	{
		return ensure(bCondition);
	}
}

TEST(AssertionDeathTest, CheckNamesExpressionFileAndLine)
{
	const int32 Value = 3;
	// The check must stay on the line directly below, or the expected number is wrong. The report
	// names the line of the macro, not that of the later Fail() call.
	const int32 ExpectedLine = __LINE__ + 1;
	auto Fail = [&] { check(Value == 4); };
	const std::string Pattern = "Assertion failed: Value == 4 \\[File:Tests/Core/AssertionTest.cpp\\] \\[Line: "
		+ std::to_string(ExpectedLine) + "\\]";
	EXPECT_DEATH(Fail(), Pattern);
}

TEST(AssertionDeathTest, CheckfPrintsFormattedMessageOnNextLine)
{
	const int32 Index = 7;
	const TCHAR* Name = TEXT("Widget");
	EXPECT_DEATH(checkf(Index < 5, TEXT("Bad index %d for '%s' (%.2f)"), Index, Name, 0.5),
		"Assertion failed: Index < 5 \\[File:Tests/Core/AssertionTest.cpp\\] \\[Line: [0-9]+\\]\n"
		"Bad index 7 for 'Widget' \\(0.50\\)");
}

TEST(AssertionDeathTest, NoEntryAndUnimplementedAbort)
{
	EXPECT_DEATH(checkNoEntry(), "Assertion failed: false .*\nEnclosing block should never be called");
	EXPECT_DEATH(unimplemented(), "Assertion failed: false .*\nUnimplemented function called");
	EXPECT_DEATH(verifyf(1 + 1 == 3, TEXT("arithmetic")), "Assertion failed: 1 \\+ 1 == 3 .*\narithmetic");
}

TEST(Assertion, PassingChecksDoNotEvaluateMessageArguments)
{
	// The counter is global, so it is cleared before use.
	GSideEffects = 0;
	checkf(true, TEXT("%s"), CountedName());
	verifyf(true, TEXT("%s"), CountedName());
	EXPECT_TRUE(ensureMsgf(true, TEXT("%s"), CountedName()));
	EXPECT_EQ(GSideEffects, 0);
}

TEST(Assertion, VerifyEvaluatesAndSlowChecksDoNot)
{
	int32 Evaluations = 0;
	// The increment must happen, taking the count to 1; the slow checks below would raise it
	// further if they evaluated their expressions, and would fail as well.
	verify(++Evaluations == 1);
	checkSlow(++Evaluations == 100);
	checkfSlow(++Evaluations == 100, TEXT("never"));
	EXPECT_EQ(Evaluations, 1);
}

TEST(Assertion, EnsureReturnsConditionAndReportsToLogAndStdErr)
{
	// With the console device off GLog, the report still reaches stderr directly.
	FLogCapture Capture(true);
	testing::internal::CaptureStderr();
	const bool bPassed = ensure(1 + 1 == 2);
	// As above, the ensureMsgf has to remain on the very next line.
	const int32 ExpectedLine = __LINE__ + 1;
	const bool bFailed = ensureMsgf(1 + 1 == 3, TEXT("sum is %d"), 1 + 1);
	const std::string Output = testing::internal::GetCapturedStderr();
	EXPECT_TRUE(bPassed);
	EXPECT_FALSE(bFailed);

	const std::string Report = "Ensure condition failed: 1 + 1 == 3 [File:Tests/Core/AssertionTest.cpp] [Line: "
		+ std::to_string(ExpectedLine) + "]\nsum is 2";
	// Requires exactly one captured line, so the ensure that passed must have logged nothing.
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogOutputDevice: Error: " + Report));
	EXPECT_NE(Output.find(Report), std::string::npos) << Output;
}

TEST(Assertion, EnsureReportsOncePerCallSiteButAlwaysFailsItsCaller)
{
	FLogCapture Capture(true);
	testing::internal::CaptureStderr();
	const bool bFirst = EnsureAtOneSite(false);
	const bool bSecond = EnsureAtOneSite(false);
	bool bAlways = true;
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		// The condition is false on both passes, so one site must report twice; &= would keep
		// bAlways true only if ensureAlways returned true each time.
		bAlways &= ensureAlways(Pass < 0);
	}
	testing::internal::GetCapturedStderr();
	EXPECT_FALSE(bFirst);
	EXPECT_FALSE(bSecond);
	EXPECT_FALSE(bAlways);
	// Two failing calls but one report; both still returned false.
	EXPECT_EQ(Capture.Count("Ensure condition failed: bCondition "), 1);
	EXPECT_EQ(Capture.Count("Ensure condition failed: Pass < 0 "), 2);
}
