/*
 * Exercises the console registry the way a user does: commands and variables are registered, lines
 * are typed into it, and the tests look at the handled result, the text written back and what the
 * delegates did. Most registrations belong to a scoped object, so they end with the test. The
 * registry is one global instance shared by the whole test program, which is why each test uses
 * names of its own. Tests that check the answer pass their own FTextCapture, while those that only
 * need to know whether a line was handled go through TypeLine.
 */
#include "HAL/IConsoleManager.h"

#include "LogCapture.h"
#include "StringPrinters.h"

#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
	// Receives what a command (or the console) writes for the user.
	class FTextCapture final : public FOutputDevice
	{
	public:
		std::vector<std::string> Lines;

		// Keeps the text alone and drops verbosity and category. Each call becomes one entry, so
		// comparing the whole vector also catches lines nobody expected.
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Lines.push_back(TCHAR_TO_UTF8(V));
		}
	};

	// The capture dies with the call, so the answer's text is lost and only whether the line was
	// handled comes back.
	bool TypeLine(const TCHAR* Line)
	{
		FTextCapture Ar;
		return IConsoleManager::Get().ProcessUserConsoleInput(Line, Ar);
	}

	std::vector<std::string> ToStrings(const TArray<FString>& Args)
	{
		std::vector<std::string> Result;
		for (const FString& Arg : Args)
		{
			Result.push_back(TCHAR_TO_UTF8(*Arg));
		}
		return Result;
	}
}

TEST(ConsoleManager, AutoConsoleCommandExistsExactlyAsLongAsItsObject)
{
	int32 Runs = 0;
	{
		// The inner scope ends the command's life before the checks after it. Runs lives outside,
		// so it can still show that the later attempt did not reach the delegate.
		FAutoConsoleCommand Command(TEXT("Test.Lifetime"), TEXT("Counts its runs."),
			FConsoleCommandDelegate::CreateLambda([&Runs] { ++Runs; }));

		IConsoleObject* Found = IConsoleManager::Get().FindConsoleObject(TEXT("Test.Lifetime"));
		// An ASSERT, because the lines below dereference Found.
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(Found, Command.AsConsoleObject());
		EXPECT_NE(Found->AsCommand(), nullptr);
		EXPECT_EQ(FString(Found->GetHelp()), FString(TEXT("Counts its runs.")));
		EXPECT_TRUE(TypeLine(TEXT("Test.Lifetime")));
		EXPECT_EQ(Runs, 1);
	}

	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Lifetime")), nullptr);
	FTextCapture Ar;
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Test.Lifetime"), Ar));
	EXPECT_EQ(Ar.Lines, std::vector<std::string>{"Command not recognized: Test.Lifetime"});
	EXPECT_EQ(Runs, 1);
}

TEST(ConsoleManager, CommandWithoutArgumentsIgnoresTextAfterItsName)
{
	int32 Runs = 0;
	FAutoConsoleCommand Command(TEXT("Test.Toggle"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&Runs] { ++Runs; }));

	EXPECT_TRUE(TypeLine(TEXT("Test.Toggle")));
	// Leading blanks are skipped and the words after the name are dropped, so this line runs the
	// command just like the bare name.
	EXPECT_TRUE(TypeLine(TEXT("  Test.Toggle   some trailing words ")));
	EXPECT_EQ(Runs, 2);
}

TEST(ConsoleManager, CommandWithArgumentsGetsTheWordsAfterItsName)
{
	// One inner vector per run, so a run without arguments still shows up, as an empty entry.
	std::vector<std::vector<std::string>> Calls;
	FAutoConsoleCommand Command(TEXT("Test.Args"), TEXT(""),
		FConsoleCommandWithArgsDelegate::CreateLambda([&Calls](const TArray<FString>& Args) { Calls.push_back(ToStrings(Args)); }));

	EXPECT_TRUE(TypeLine(TEXT("Test.Args one  two\tthree ")));
	EXPECT_TRUE(TypeLine(TEXT("Test.Args")));

	// Runs of spaces and tabs separate words, and the trailing space adds no empty fourth one.
	EXPECT_EQ(Calls, (std::vector<std::vector<std::string>>{{"one", "two", "three"}, {}}));
}

TEST(ConsoleManager, CommandCanAnswerThroughTheOutputDeviceAndSeeTheWorld)
{
	// Only the pointer's value is passed along and compared. It points to no object, so nothing on
	// the way to the delegate may dereference it.
	UWorld* const FakeWorld = reinterpret_cast<UWorld*>(0x1234);
	UWorld* SeenWorld = nullptr;
	FAutoConsoleCommand Command(TEXT("Test.Echo"), TEXT(""),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda(
			[&SeenWorld](const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar) {
				SeenWorld = World;
				// The fallback keeps the lambda from indexing an empty array when the name is
				// typed alone.
				Ar.Logf(TEXT("echo %s"), Args.Num() > 0 ? *Args[0] : TEXT("-"));
			}));

	FTextCapture Ar;
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Test.Echo hello"), Ar, FakeWorld));
	EXPECT_EQ(Ar.Lines, std::vector<std::string>{"echo hello"});
	EXPECT_EQ(SeenWorld, FakeWorld);
}

TEST(ConsoleManager, NamesMatchWhateverTheirCase)
{
	int32 Runs = 0;
	FAutoConsoleCommand Command(TEXT("Test.MixedCase"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&Runs] { ++Runs; }));

	EXPECT_TRUE(TypeLine(TEXT("test.mixedcase")));
	EXPECT_TRUE(TypeLine(TEXT("TEST.MIXEDCASE")));
	EXPECT_EQ(Runs, 2);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("tEST.mIXEDcASE")), Command.AsConsoleObject());
}

TEST(ConsoleManager, UnknownCommandIsReportedWithTheWholeLine)
{
	FTextCapture Ar;

	// Both lines write into the same capture, so the single entry expected below accounts for the
	// two of them.
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Nope.Command with args"), Ar));
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("   "), Ar));

	// A blank line is not a command and says nothing.
	EXPECT_EQ(Ar.Lines, std::vector<std::string>{"Command not recognized: Nope.Command with args"});
}

TEST(ConsoleManager, SecondRegistrationOfANameIsRefusedAndLeavesTheFirst)
{
	int32 FirstRuns = 0;
	int32 SecondRuns = 0;
	FAutoConsoleCommand First(TEXT("Test.Twice"), TEXT("first"), FConsoleCommandDelegate::CreateLambda([&] { ++FirstRuns; }));
	{
		// Has to exist before Second, since the refusal is logged while Second is being
		// constructed.
		FLogCapture Log;
		// The name differs from First's only in case and therefore collides. The object is still
		// constructed but holds no console object, and the message quotes the refused spelling.
		FAutoConsoleCommand Second(TEXT("test.TWICE"), TEXT("second"), FConsoleCommandDelegate::CreateLambda([&] { ++SecondRuns; }));
		EXPECT_EQ(Second.AsConsoleObject(), nullptr);
		EXPECT_TRUE(Log.Contains("Console object named 'test.TWICE' already exists"));
	}

	// Second has been destroyed by now. As it never got a registration, its end must not take
	// First's away.
	EXPECT_TRUE(TypeLine(TEXT("Test.Twice")));
	EXPECT_EQ(FirstRuns, 1);
	EXPECT_EQ(SecondRuns, 0);
	EXPECT_EQ(FString(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Twice"))->GetHelp()), FString(TEXT("first")));
}

TEST(ConsoleManager, CommandMayDestroyItsOwnRegistrationWhileRunning)
{
	std::unique_ptr<FAutoConsoleCommand> Command;
	int32 Runs = 0;
	// The delegate captures the owning pointer by reference and destroys its own registration from
	// inside the call, so the manager has to keep what it is executing alive until the delegate
	// returns. Runs is raised first, so that the lambda touches no capture once the registration
	// is gone.
	Command = std::make_unique<FAutoConsoleCommand>(TEXT("Test.SelfRemoving"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&] {
		++Runs;
		Command.reset();
	}));

	EXPECT_TRUE(TypeLine(TEXT("Test.SelfRemoving")));
	EXPECT_EQ(Runs, 1);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.SelfRemoving")), nullptr);
	EXPECT_FALSE(TypeLine(TEXT("Test.SelfRemoving")));
}

TEST(ConsoleManager, VisitsObjectsStartingWithATextInAlphabeticalOrder)
{
	const auto Nothing = FConsoleCommandDelegate::CreateLambda([] {});
	// Beta is registered before Alpha, so the expected order cannot come from the order of
	// registration.
	FAutoConsoleCommand Beta(TEXT("Visit.Beta"), TEXT("b"), Nothing);
	FAutoConsoleCommand Alpha(TEXT("Visit.Alpha"), TEXT("a"), Nothing);
	// Shares "Visit" with the others but not the dot, so the prefix "visit." must leave it out.
	FAutoConsoleCommand Other(TEXT("Visitor.Other"), TEXT("o"), Nothing);

	std::vector<std::string> Visited;
	IConsoleManager::Get().ForEachConsoleObjectThatStartsWith(
		FConsoleObjectVisitor::CreateLambda([&Visited](const TCHAR* Name, IConsoleObject* Object) {
			// The visitor gets the name as it was registered, "Visit.Alpha", although the prefix
			// was given in lower case.
			Visited.push_back(std::string(TCHAR_TO_UTF8(Name)) + "=" + TCHAR_TO_UTF8(Object->GetHelp()));
		}),
		TEXT("visit."));

	EXPECT_EQ(Visited, (std::vector<std::string>{"Visit.Alpha=a", "Visit.Beta=b"}));
}

TEST(ConsoleManager, UnregisterByNameRemovesTheCommand)
{
	// No scoped object owns this registration, so it lasts until it is unregistered by name below.
	IConsoleCommand* Command = IConsoleManager::Get().RegisterConsoleCommand(TEXT("Test.Manual"), TEXT("manual"),
		FConsoleCommandDelegate::CreateLambda([] {}));
	ASSERT_NE(Command, nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Manual")), Command);

	IConsoleManager::Get().UnregisterConsoleObject(TEXT("TEST.manual"));

	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Manual")), nullptr);
}

TEST(ConsoleManager, VariableIsSetByItsNameAndAValueAndShownByItsNameAlone)
{
	{
		TAutoConsoleVariable<float> Variable(TEXT("Test.Rate"), 60.0f, TEXT("A rate."));
		IConsoleVariable* Found = IConsoleManager::Get().FindConsoleVariable(TEXT("test.rate"));
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(Found, Variable.AsVariable());
		EXPECT_EQ(Found->AsCommand(), nullptr);
		EXPECT_EQ(Variable.GetValueOnGameThread(), 60.0f);

		// The rows run in order on one variable, and each starts from the value the row before
		// left: 60 becomes 30, is shown as 30, becomes 12.5, stays 12.5 when "fast" is refused,
		// and ends at 0. Reordering them changes the expected values. The answer repeats the name
		// as typed, and the last row tells a real zero from text that is no number.
		const struct
		{
			const TCHAR* Line;
			bool bHandled;
			float Value;
			std::string Answer;
		} Cases[] = {
			{ TEXT("Test.Rate 30"), true, 30.0f, "Test.Rate = \"30.0\"" },
			{ TEXT("Test.Rate"), true, 30.0f, "Test.Rate = \"30.0\"" },
			{ TEXT("test.rate 12.5 and more"), true, 12.5f, "test.rate = \"12.5\"" },
			{ TEXT("Test.Rate fast"), false, 12.5f, "Test.Rate: 'fast' is no number; the value stays \"12.5\"" },
			{ TEXT("Test.Rate 0"), true, 0.0f, "Test.Rate = \"0.0\"" },
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Line));
			FTextCapture Ar;
			EXPECT_EQ(IConsoleManager::Get().ProcessUserConsoleInput(Case.Line, Ar), Case.bHandled);
			// Exact comparison works here because 30, 12.5 and 0 have exact float representations.
			EXPECT_EQ(Variable.GetValueOnGameThread(), Case.Value);
			EXPECT_EQ(Ar.Lines, std::vector<std::string>{Case.Answer});
		}

		// A command's name is no variable.
		FAutoConsoleCommand Command(TEXT("Test.RateCommand"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
		EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("Test.RateCommand")), nullptr);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Rate")), nullptr) << "the variable outlived its object";
}
