/*
 * Exercises the process-wide FModuleManager against a real shared library, a statically registered
 * module and a name with no library. The fixture subscribes to module change events, so a test can
 * compare the events raised with the module's own counters of startups, shutdowns and
 * destructions. Those counters sit in the library's static data, which outlives the module object
 * and can carry counts from one test into the next. The tests therefore mostly compare against a
 * saved copy, and clear recorded events before the step they check.
 */
#include "Modules/ModuleManager.h"

#include "CoreTestModule.h"
#include "LogCapture.h"
#include "ScratchDirectory.h"
#include "StringPrinters.h"

#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceNull.h"
#include "Misc/Paths.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{
	const FName TestModuleName(TEXT("CoreTestModule"));

	using FModuleEvent = std::pair<FName, EModuleChangeReason>;

	// Records every module change while a test runs and leaves no test module loaded behind it.
	class FModuleManagerTest : public ::testing::Test
	{
	protected:
		// The lambda captures the fixture by pointer, so this binding must be removed before the
		// fixture is destroyed.
		void SetUp() override
		{
			Handle = FModuleManager::Get().OnModulesChanged().AddLambda([this](FName Name, EModuleChangeReason Reason) {
				Events.emplace_back(Name, Reason);
				// The hook is empty unless a test sets it, and calling an empty std::function
				// throws. The event is recorded first, so a hook already finds it in Events.
				if (OnEvent)
				{
					OnEvent(Name, Reason);
				}
			});
		}

		void TearDown() override
		{
			// Unsubscribing comes before the unload: OnEvent may hold references to locals of a
			// test body that has already returned, and the cleanup unload would call it.
			FModuleManager::Get().OnModulesChanged().Remove(Handle);
			// The result is ignored because the module may not be loaded at this point, in which
			// case the call just returns false.
			FModuleManager::Get().UnloadModule(TestModuleName);
		}

		ICoreTestModule* LoadTestModule()
		{
			// The cast is unchecked and keeps a failed load as null, so callers assert on the
			// pointer before using it.
			return static_cast<ICoreTestModule*>(FModuleManager::Get().LoadModule(TestModuleName));
		}

		// The counters of the library file the module manager loads by name (not of a reloaded copy).
		static FCoreTestModuleCounters* CountersOfOriginalLibrary()
		{
			const FString Filename = FModuleManager::Get().GetModuleFilename(TestModuleName);
			// RTLD_NOLOAD yields a handle only when the library is already mapped, so this helper
			// cannot load it by itself and hide a failed load.
			void* Library = ::dlopen(TCHAR_TO_UTF8(*Filename), RTLD_NOW | RTLD_NOLOAD);
			if (!Library)
			{
				return nullptr;
			}
			// The function pointer is used after the handle is closed. That works because an
			// earlier load still holds the library in memory.
			auto GetCounters = reinterpret_cast<FGetCoreTestModuleCounters>(::dlsym(Library, CORE_TEST_MODULE_COUNTERS_SYMBOL));
			::dlclose(Library);  // only drops the reference NOLOAD added
			return GetCounters ? GetCounters() : nullptr;
		}

		// Events in order of arrival, from SetUp until TearDown removes the binding.
		std::vector<FModuleEvent> Events;
		// Optional hook that runs inside the broadcast, for tests that need to see the manager's
		// state at that very moment.
		std::function<void(FName, EModuleChangeReason)> OnEvent;

	private:
		FDelegateHandle Handle;
	};

	// A module compiled into the test program itself. Its startup count is static, so it can be
	// read without an instance and adds up over instances.
	class FStaticTestModule : public IModuleInterface
	{
	public:
		static inline int32 Startups = 0;
		void StartupModule() override { ++Startups; }
	};

	// Factory handed to the manager at registration. It makes a new object on each call and keeps
	// no pointer to it.
	IModuleInterface* CreateStaticTestModule()
	{
		return new FStaticTestModule();
	}
}

TEST_F(FModuleManagerTest, LoadsModuleByNameFromItsLibraryAndStartsIt)
{
	ICoreTestModule* Module = LoadTestModule();

	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	EXPECT_EQ(FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName), Module);
	EXPECT_TRUE(FModuleManager::Get().GetModuleFilename(TestModuleName).EndsWith(TEXT("/libCoreTestModule.so")));
	// The module object comes from the library the manager found, and was started exactly once.
	EXPECT_EQ(Module->GetCounters(), CountersOfOriginalLibrary());
	// The difference is checked, not the plain count, because the counters may already hold
	// earlier cycles. After two finished load and unload rounds this would be 3 - 2 = 1.
	EXPECT_EQ(Module->GetCounters()->Startups - Module->GetCounters()->Shutdowns, 1);
	EXPECT_EQ(Events, (std::vector<FModuleEvent>{{TestModuleName, EModuleChangeReason::ModuleLoaded}}));
}

TEST_F(FModuleManagerTest, ModuleLoadedIsRaisedOnceTheModuleHasStarted)
{
	// No real count is negative, so -1 left in place would show that the listener did not run.
	int32 StartupsSeenByListener = -1;
	IModuleInterface* ModuleSeenByListener = nullptr;
	OnEvent = [&](FName Name, EModuleChangeReason Reason) {
		// The lookup by name happens during the broadcast, so the module must already be
		// registered by then. The next line dereferences the result.
		ModuleSeenByListener = FModuleManager::Get().GetModule(Name);
		StartupsSeenByListener = static_cast<ICoreTestModule*>(ModuleSeenByListener)->GetCounters()->Startups;
	};

	ICoreTestModule* Module = LoadTestModule();

	ASSERT_NE(Module, nullptr);
	EXPECT_EQ(ModuleSeenByListener, Module);
	// Had the event been raised before StartupModule, the listener would have seen a count one
	// lower than the final one.
	EXPECT_EQ(StartupsSeenByListener, Module->GetCounters()->Startups);
}

TEST_F(FModuleManagerTest, LoadingALoadedModuleReturnsItWithoutStartingItAgain)
{
	ICoreTestModule* First = LoadTestModule();
	ASSERT_NE(First, nullptr);
	const int32 Startups = First->GetCounters()->Startups;

	EXPECT_EQ(LoadTestModule(), First);
	// The checked variant returns a reference, so its address is compared with the pointer from
	// the first load.
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<ICoreTestModule>(TestModuleName), First);
	EXPECT_EQ(First->GetCounters()->Startups, Startups);
	// Only the first load raised an event; the two repeated ones added none.
	EXPECT_EQ(Events.size(), 1u);
}

TEST_F(FModuleManagerTest, GetModulePtrNeverLoads)
{
	// Relies on TearDown having unloaded the module after any earlier test, since these lookups
	// expect to find nothing.
	EXPECT_EQ(FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName), nullptr);
	EXPECT_EQ(FModuleManager::Get().GetModule(TestModuleName), nullptr);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	EXPECT_TRUE(Events.empty());
	// It exists, it just was not asked to load.
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("CoreTestModule")));
}

TEST_F(FModuleManagerTest, UnknownModuleIsNullWithTheReasonLogged)
{
	FLogCapture Log;
	// Starts as Success so that the FileNotFound below can only come from the call writing its
	// result.
	EModuleLoadResult Reason = EModuleLoadResult::Success;

	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("NoSuchModule"), Reason), nullptr);
	EXPECT_EQ(Reason, EModuleLoadResult::FileNotFound);
	EXPECT_TRUE(Log.HasLine("LogModuleManager: Warning: Unable to load module 'NoSuchModule': no library libNoSuchModule.so in the module folders."))
		<< ::testing::PrintToString(Log.Lines());
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("NoSuchModule")), nullptr);
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("NoSuchModule")));
	EXPECT_TRUE(Events.empty());
}

TEST(FModuleManagerDeathTest, LoadModuleCheckedOfAnUnknownModuleIsFatal)
{
	// EXPECT_DEATH runs the statement in a child process, so the fatal error does not end the test
	// run. The text is a pattern matched against what the child writes to stderr.
	EXPECT_DEATH(FModuleManager::LoadModuleChecked<IModuleInterface>(TEXT("NoSuchModule")),
		"Module 'NoSuchModule' could not be loaded.");
	EXPECT_DEATH(FModuleManager::GetModuleChecked<IModuleInterface>(TEXT("NoSuchModule")), "Module 'NoSuchModule' is not loaded.");
}

TEST_F(FModuleManagerTest, UnloadShutsTheModuleDownDeletesItAndRaisesModuleUnloaded)
{
	ICoreTestModule* Module = LoadTestModule();
	ASSERT_NE(Module, nullptr);
	// Fetched before the unload because the module object is deleted by it, while the counters in
	// the library's static data can still be read afterwards.
	FCoreTestModuleCounters* Counters = Module->GetCounters();
	// A copy by value, since the counters behind the pointer change during the unload.
	const FCoreTestModuleCounters Before = *Counters;
	Events.clear();

	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TestModuleName));

	EXPECT_EQ(Counters->PreUnloads, Before.PreUnloads + 1);
	EXPECT_EQ(Counters->Shutdowns, Before.Shutdowns + 1);
	EXPECT_EQ(Counters->Destructions, Before.Destructions + 1);
	EXPECT_EQ(Events, (std::vector<FModuleEvent>{{TestModuleName, EModuleChangeReason::ModuleUnloaded}}));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	EXPECT_EQ(FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName), nullptr);
	// A second unload finds nothing to do: it returns false and, as the next line checks, raises
	// no further event.
	EXPECT_FALSE(FModuleManager::Get().UnloadModule(TestModuleName));
	EXPECT_EQ(Events.size(), 1u);
}

TEST_F(FModuleManagerTest, ShutdownUnloadSkipsPreUnloadCallback)
{
	ICoreTestModule* Module = LoadTestModule();
	ASSERT_NE(Module, nullptr);
	FCoreTestModuleCounters* Counters = Module->GetCounters();
	const FCoreTestModuleCounters Before = *Counters;

	// The second argument marks an unload at shutdown. PreUnloads then stays as it was, while
	// Shutdowns still goes up by one.
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TestModuleName, true));
	EXPECT_EQ(Counters->PreUnloads, Before.PreUnloads);
	EXPECT_EQ(Counters->Shutdowns, Before.Shutdowns + 1);
}

TEST_F(FModuleManagerTest, StaticallyRegisteredModulesLoadByName)
{
	// Core registers itself like every engine module.
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("Core")));
	EXPECT_NE(FModuleManager::Get().LoadModule(TEXT("Core")), nullptr);

	const FName StaticName(TEXT("StaticTestModule"));
	FModuleManager::Get().RegisterStaticallyLinkedModule(TEXT("StaticTestModule"), &CreateStaticTestModule);
	// Drops whatever loading Core may have recorded, so that only the static module's event
	// remains to compare.
	Events.clear();
	const int32 Startups = FStaticTestModule::Startups;

	// Lower case on purpose: module names are FName values, which compare without regard to case,
	// so this finds the module registered as StaticTestModule.
	IModuleInterface* Module = FModuleManager::Get().LoadModule(TEXT("statictestmodule"));

	ASSERT_NE(Module, nullptr);
	EXPECT_EQ(FStaticTestModule::Startups, Startups + 1);
	EXPECT_EQ(Events, (std::vector<FModuleEvent>{{StaticName, EModuleChangeReason::ModuleLoaded}}));
	EXPECT_TRUE(FModuleManager::Get().GetModuleFilename(StaticName).IsEmpty());

	// There is no library file to copy: a reload is refused and the module stays as it is.
	FLogCapture Log;
	EXPECT_EQ(FModuleManager::Get().ReloadModule(StaticName), nullptr);
	EXPECT_TRUE(Log.Contains("Unable to reload module 'StaticTestModule': it is linked statically."));
	EXPECT_EQ(FModuleManager::Get().GetModule(StaticName), Module);
	// TearDown unloads only the library test module, so this one has to be unloaded here.
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(StaticName));
}

TEST_F(FModuleManagerTest, ReloadStartsAFreshCopyOfTheLibraryAndKeepsTheOldOneMapped)
{
	ICoreTestModule* OldModule = LoadTestModule();
	ASSERT_NE(OldModule, nullptr);
	// OldModule must not be used once the reload has deleted it, so its counters are fetched now
	// and read through this pointer later.
	FCoreTestModuleCounters* OldCounters = OldModule->GetCounters();
	const FCoreTestModuleCounters OldBefore = *OldCounters;
	const FString OriginalFilename = FModuleManager::Get().GetModuleFilename(TestModuleName);
	Events.clear();

	ICoreTestModule* NewModule = static_cast<ICoreTestModule*>(FModuleManager::Get().ReloadModule(TestModuleName));

	ASSERT_NE(NewModule, nullptr);
	EXPECT_EQ(FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName), NewModule);
	// The old module was shut down and released; its library's statics are still there to read.
	EXPECT_EQ(OldCounters->Shutdowns, OldBefore.Shutdowns + 1);
	EXPECT_EQ(OldCounters->Destructions, OldBefore.Destructions + 1);
	EXPECT_EQ(OldCounters->Startups, OldBefore.Startups);
	// The new module lives in a library copy with statics of its own.
	FCoreTestModuleCounters* NewCounters = NewModule->GetCounters();
	// Different addresses prove that the copy has its own static data. With a shared set of
	// counters the checks that follow would mean nothing, hence the assert.
	ASSERT_NE(NewCounters, OldCounters);
	// Absolute counts work here, unlike for the first library, because the static data of a new
	// copy starts from zero.
	EXPECT_EQ(NewCounters->Startups, 1);
	EXPECT_EQ(NewCounters->PostLoads, 1);
	EXPECT_EQ(NewCounters->Shutdowns, 0);
	// The old copy's code still runs: its exported function still answers with its own statics.
	EXPECT_EQ(CountersOfOriginalLibrary(), OldCounters);

	// dladdr finds the mapped file that contains an address, so the address of the new counters
	// reveals which file the new module came from. It returns 0 on failure.
	Dl_info NewLibrary;
	ASSERT_NE(::dladdr(NewCounters, &NewLibrary), 0);
	const FString NewFilename = FString(UTF8_TO_TCHAR(NewLibrary.dli_fname));
	EXPECT_NE(NewFilename, OriginalFilename);
	EXPECT_EQ(FPaths::GetPath(NewFilename), FPaths::GetPath(OriginalFilename));
	EXPECT_TRUE(FPaths::GetCleanFilename(NewFilename).StartsWith(TEXT("libCoreTestModule-"), ESearchCase::CaseSensitive));

	// Calling front or back on an empty vector is undefined, so the test stops here if nothing was
	// recorded.
	ASSERT_FALSE(Events.empty());
	EXPECT_EQ(Events.back(), FModuleEvent(TestModuleName, EModuleChangeReason::ModuleLoaded));
	EXPECT_EQ(Events.front(), FModuleEvent(TestModuleName, EModuleChangeReason::ModuleUnloaded));

	// Every reload makes another copy.
	ICoreTestModule* ThirdModule = static_cast<ICoreTestModule*>(FModuleManager::Get().ReloadModule(TestModuleName));
	ASSERT_NE(ThirdModule, nullptr);
	EXPECT_NE(ThirdModule->GetCounters(), NewCounters);
	EXPECT_NE(ThirdModule->GetCounters(), OldCounters);
	// The second module was shut down in turn, and its counters are still readable after its copy
	// has been replaced.
	EXPECT_EQ(NewCounters->Shutdowns, 1);
}

TEST_F(FModuleManagerTest, ReloadOfAModuleThatIsNotLoadedIsRefused)
{
	FLogCapture Log;

	// A reload does not fall back to a plain load: the module is still absent afterwards and no
	// event was raised.
	EXPECT_EQ(FModuleManager::Get().ReloadModule(TestModuleName), nullptr);
	EXPECT_TRUE(Log.Contains("Unable to reload module 'CoreTestModule': it is not loaded."));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	EXPECT_TRUE(Events.empty());
}

TEST_F(FModuleManagerTest, AddedSearchPathsAreSearchedForLibraries)
{
	FScratchDirectory Scratch;
	const FName MovedName(TEXT("CoreTestModuleElsewhere"));
	// Takes the first search path as the folder that holds the test library; the assert below
	// fails if the copy cannot be made from there.
	const FString SourceLibrary = FPaths::Combine(FModuleManager::Get().GetModuleSearchPaths()[0], TEXT("libCoreTestModule.so"));
	ASSERT_TRUE(IPlatformFile::GetPlatformPhysical().CopyFile(*(Scratch / TEXT("libCoreTestModuleElsewhere.so")), *SourceLibrary));
	FLogCapture Log;
	// The same load succeeds once the path is added, so the earlier failure must not be remembered
	// for that name.
	EXPECT_EQ(FModuleManager::Get().LoadModule(MovedName), nullptr);

	FModuleManager::Get().AddModuleSearchPath(Scratch.Path());

	EXPECT_NE(FModuleManager::Get().LoadModule(MovedName), nullptr);
	EXPECT_EQ(FModuleManager::Get().GetModuleFilename(MovedName), Scratch / TEXT("libCoreTestModuleElsewhere.so"));
	// This name is unknown to TearDown, so the test unloads it itself.
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(MovedName));
}

TEST_F(FModuleManagerTest, ModuleConsoleCommandLoadsReloadsAndUnloads)
{
	FOutputDeviceNull Ar;
	IConsoleManager& Console = IConsoleManager::Get();

	// The command word is written as both Module and module in this test, and both spellings must
	// work.
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Module Load CoreTestModule"), Ar));
	ICoreTestModule* Loaded = FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName);
	ASSERT_NE(Loaded, nullptr);
	FCoreTestModuleCounters* LoadedCounters = Loaded->GetCounters();

	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("module reload CoreTestModule"), Ar));
	ICoreTestModule* Reloaded = FModuleManager::GetModulePtr<ICoreTestModule>(TestModuleName);
	ASSERT_NE(Reloaded, nullptr);
	// A new counter address shows that the command really switched to another library copy and did
	// not just return the loaded module.
	EXPECT_NE(Reloaded->GetCounters(), LoadedCounters);

	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Module Unload CoreTestModule"), Ar));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	// One load, one reload and one unload make four events, because a reload counts as an unload
	// followed by a load.
	EXPECT_EQ(Events, (std::vector<FModuleEvent>{{TestModuleName, EModuleChangeReason::ModuleLoaded},
		{TestModuleName, EModuleChangeReason::ModuleUnloaded}, {TestModuleName, EModuleChangeReason::ModuleLoaded},
		{TestModuleName, EModuleChangeReason::ModuleUnloaded}}));
}
