// Two copies of the plugin library in one process, as the editor's hot reload leaves them: code
// bound to the old copy must keep drawing into the new copy's contexts and delegates, and the new
// copy takes over the old copy's switches.
// Each runs in an empty project, so that no project's fonts are built.
#include "ImGuiModule.h"
#include "Modules/ModuleManager.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "TemporaryProject.h"

#include <unistd.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

struct ImGuiContext;
struct ImFontAtlas;

namespace
{
	// One loaded copy of the library, reached through its own exported functions.
	struct FLibraryCopy
	{
		explicit FLibraryCopy(const char* Path)
			: Library(dlopen(Path, RTLD_NOW | RTLD_NOLOAD))
		{
		}

		template<typename TFunction>
		TFunction Find(const char* Symbol) const
		{
			return reinterpret_cast<TFunction>(dlsym(Library, Symbol));
		}

		FSimpleMulticastDelegate& MultiContextDebug() const
		{
			return Find<FSimpleMulticastDelegate& (*)()>("_ZN15FImGuiDelegates19OnMultiContextDebugEv")();
		}
		ImGuiContext* CreateContext() const
		{
			return Find<ImGuiContext* (*)(ImFontAtlas*)>("_ZN5ImGui13CreateContextEP11ImFontAtlas")(nullptr);
		}
		void DestroyContext(ImGuiContext* Context) const
		{
			Find<void (*)(ImGuiContext*)>("_ZN5ImGui14DestroyContextEP12ImGuiContext")(Context);
		}
		void SetCurrentContext(ImGuiContext* Context) const
		{
			Find<void (*)(ImGuiContext*)>("_ZN5ImGui17SetCurrentContextEP12ImGuiContext")(Context);
		}
		ImGuiContext* GetCurrentContext() const
		{
			return Find<ImGuiContext* (*)()>("_ZN5ImGui17GetCurrentContextEv")();
		}

		void* Library = nullptr;
	};

	// The file a module object's code was loaded from.
	FString LibraryPathOf(IModuleInterface* Module)
	{
		Dl_info Info = {};
		dladdr(*reinterpret_cast<void**>(Module), &Info);
		return FString(Info.dli_fname);
	}
}

TEST(ImGuiLibraryReload, OldCopyFollowsTheNewCopysDelegatesAndCurrentContext)
{
	FTemporaryProject Project;
	FModuleManager& ModuleManager = FModuleManager::Get();
	IModuleInterface* FirstModule = ModuleManager.LoadModule(TEXT("ImGui"));
	ASSERT_NE(FirstModule, nullptr);
	const FLibraryCopy First(TCHAR_TO_UTF8(*LibraryPathOf(FirstModule)));
	ASSERT_NE(First.Library, nullptr);

	int32 BoundBeforeReload = 0, BoundAfterReload = 0;
	First.MultiContextDebug().AddLambda([&] { ++BoundBeforeReload; });

	IModuleInterface* SecondModule = ModuleManager.ReloadModule(TEXT("ImGui"));
	ASSERT_NE(SecondModule, nullptr);
	const FLibraryCopy Second(TCHAR_TO_UTF8(*LibraryPathOf(SecondModule)));
	ASSERT_NE(Second.Library, nullptr);
	ASSERT_NE(Second.Library, First.Library);

	// Bindings made through the first copy, before and after the reload, are in the second's container.
	First.MultiContextDebug().AddLambda([&] { ++BoundAfterReload; });
	EXPECT_EQ(&First.MultiContextDebug(), &Second.MultiContextDebug());
	Second.MultiContextDebug().Broadcast();
	EXPECT_EQ(BoundBeforeReload, 1);
	EXPECT_EQ(BoundAfterReload, 1);

	// Dear ImGui calls through the first copy see the current context set by the second.
	ImGuiContext* Context = Second.CreateContext();
	Second.SetCurrentContext(Context);
	EXPECT_EQ(First.GetCurrentContext(), Context);
	First.SetCurrentContext(nullptr);
	EXPECT_EQ(Second.GetCurrentContext(), nullptr);
	Second.DestroyContext(Context);
}

TEST(ImGuiLibraryReload, CopyLoadedWhileTheModuleRunsSharesItsCurrentContext)
{
	FTemporaryProject Project;
	IModuleInterface* Module = FModuleManager::Get().LoadModule(TEXT("ImGui"));
	ASSERT_NE(Module, nullptr);
	const FLibraryCopy Running(TCHAR_TO_UTF8(*LibraryPathOf(Module)));

	// Another copy of the module's file, loaded by hand while the module runs.
	const FString ModulePath = FModuleManager::Get().GetModuleFilename(TEXT("ImGui"));
	const FString CopyPath = FString::Printf(TEXT("%s.copy-%d.so"), *ModulePath, static_cast<int32>(getpid()));
	ASSERT_TRUE(IPlatformFile::GetPlatformPhysical().CopyFile(*CopyPath, *ModulePath));
	void* CopyLibrary = dlopen(TCHAR_TO_UTF8(*CopyPath), RTLD_NOW | RTLD_LOCAL);
	IPlatformFile::GetPlatformPhysical().DeleteFile(*CopyPath);
	ASSERT_NE(CopyLibrary, nullptr);
	const FLibraryCopy Copy(TCHAR_TO_UTF8(*CopyPath));
	ASSERT_EQ(Copy.Library, CopyLibrary);

	ImGuiContext* Context = Running.CreateContext();
	Running.SetCurrentContext(Context);
	EXPECT_EQ(Copy.GetCurrentContext(), Context);
	Running.SetCurrentContext(nullptr);
	Running.DestroyContext(Context);
}

TEST(ImGuiLibraryReload, NewCopyTakesOverTheSwitchesOfTheOldCopy)
{
	FTemporaryProject Project;
	FModuleManager& ModuleManager = FModuleManager::Get();
	auto* FirstModule = static_cast<FImGuiModule*>(ModuleManager.LoadModule(TEXT("ImGui")));
	ASSERT_NE(FirstModule, nullptr);
	FirstModule->GetProperties().SetInputEnabled(true);
	FirstModule->GetProperties().SetMouseInputShared(true);
	const FString FirstPath = LibraryPathOf(FirstModule);

	auto* SecondModule = static_cast<FImGuiModule*>(ModuleManager.ReloadModule(TEXT("ImGui")));
	ASSERT_NE(SecondModule, nullptr);
	ASSERT_NE(LibraryPathOf(SecondModule), FirstPath);
	EXPECT_TRUE(SecondModule->GetProperties().IsInputEnabled());
	EXPECT_TRUE(SecondModule->GetProperties().IsMouseInputShared());
	EXPECT_FALSE(SecondModule->GetProperties().ShowDemo());

	// The first copy's switches came over once: another load of the module, as the engine reports
	// one, must not bring them back over what the second copy's switches became since.
	SecondModule->GetProperties().SetInputEnabled(false);
	SecondModule->GetProperties().SetShowDemo(true);
	ModuleManager.OnModulesChanged().Broadcast(FName(TEXT("ImGui")), EModuleChangeReason::ModuleLoaded);
	EXPECT_FALSE(SecondModule->GetProperties().IsInputEnabled()) << "handed over a second time";
	EXPECT_TRUE(SecondModule->GetProperties().ShowDemo());

	// The next copy starts from the second copy's switches.
	auto* ThirdModule = static_cast<FImGuiModule*>(ModuleManager.ReloadModule(TEXT("ImGui")));
	ASSERT_NE(ThirdModule, nullptr);
	EXPECT_FALSE(ThirdModule->GetProperties().IsInputEnabled());
	EXPECT_TRUE(ThirdModule->GetProperties().IsMouseInputShared());
	EXPECT_TRUE(ThirdModule->GetProperties().ShowDemo());
}
