// The settings object and its facade: values from Config/DefaultImGui.ini reaching the properties,
// the toggle-key binding and the change events at start-up, edits in the editor reaching them
// afterwards, and the facade following the settings object's life.
#include "ImGuiModuleSettings.h"

#include "ImGuiModuleCommands.h"
#include "ImGuiModuleProperties.h"

#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerInput.h"
#include "GenericPlatform/GenericApplication.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CoreDelegates.h"
#include "Misc/OutputDeviceNull.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include "ImGuiSettingsTestHelpers.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using ImGuiSettingsTest::ObjectField;
using ImGuiSettingsTest::StructField;

namespace
{
	// Heads each ini text below, so the entries appended after it are read as the settings class's
	// own. The trailing newline lets a test append its first key directly.
	const char* const Section = "[/Script/ImGui.ImGuiSettings]\n";

	// Counts the facade's events and keeps what the last one carried.
	struct FEventRecorder
	{
		// The lambdas capture this and stay bound for as long as the facade's events do, so a
		// recorder must not be copied or moved, and no event may fire once it has gone out of
		// scope. It counts only what comes after its construction: made after the facade, it
		// misses the facade's own start-up.
		explicit FEventRecorder(FImGuiModuleSettings& Settings)
		{
			Settings.OnInputHandlerClassChanged.AddLambda([this](const FSoftClassPath& Path) { ++HandlerClass; LastHandlerClass = Path; });
			Settings.OnUseSoftwareCursorChanged.AddLambda([this](bool bUse) { ++SoftwareCursor; bLastSoftwareCursor = bUse; });
			Settings.OnCanvasSizeChanged.AddLambda([this](const FImGuiCanvasSizeInfo& Info) { ++CanvasSize; LastCanvasSize = Info; });
			Settings.OnDPIScaleChanged.AddLambda([this](const FImGuiDPIScaleInfo& Info) { ++DPIScale; LastDPIScale = Info; });
		}

		int32 HandlerClass = 0;
		int32 SoftwareCursor = 0;
		int32 CanvasSize = 0;
		int32 DPIScale = 0;
		FSoftClassPath LastHandlerClass;
		bool bLastSoftwareCursor = false;
		FImGuiCanvasSizeInfo LastCanvasSize;
		FImGuiDPIScaleInfo LastDPIScale;
	};

	// Returns null when the toggle command has no binding. The pointer leads into the
	// DebugExecBindings array itself, so it has to be looked up again after an edit that may renew
	// or remove the entry.
	const FKeyBind* FindToggleBinding(const UPlayerInput* PlayerInput)
	{
		return PlayerInput->DebugExecBindings.FindByPredicate(
			[](const FKeyBind& Binding) { return Binding.Command.Equals(TEXT("ImGui.ToggleInput"), ESearchCase::IgnoreCase); });
	}

	// A platform whose display a test changes, as the host's changes when its display does. The
	// change is announced even when the size stays (platforms announce rearranged displays too).
	class FTestDisplayPlatform : public GenericApplication
	{
	public:
		void ChangeDesktop(FIntPoint Size)
		{
			// The order matters: the host size is set first, since the rebuild reads it, and only
			// then are the finished metrics announced to the listeners.
			FDisplayMetrics::SetHostPrimaryDisplaySize(Size);
			FDisplayMetrics Metrics;
			FDisplayMetrics::RebuildDisplayMetrics(Metrics);
			BroadcastDisplayMetricsChanged(Metrics);
		}
	};

	// Reads the plain Scale value by its property name, without the curve or the desktop size that
	// GetImGuiScale takes into account. The parameter is a copy because StructField hands out a
	// reference to a mutable struct.
	float ScaleOf(FImGuiDPIScaleInfo Info)
	{
		return StructField<FImGuiDPIScaleInfo, float>(Info, TEXT("Scale"));
	}
}

class ImGuiModuleSettingsTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The keys have to be registered before an ini text or a binding names one, such as F1.
		EKeys::Initialize();
		// The bindings live on the class default object, which all tests in the process share.
		// They are saved and emptied here and put back in TearDown, so a lookup finds only what
		// the running test has bound.
		SavedDefaultBindings = GetMutableDefault<UPlayerInput>()->DebugExecBindings;
		GetMutableDefault<UPlayerInput>()->DebugExecBindings.Reset();
		Commands = std::make_unique<FImGuiConsoleCommands>(Properties);
	}

	void TearDown() override
	{
		// The facade goes first: it was made from Properties and Commands, and it can still
		// unsubscribe from the platform's display event while Slate is up.
		Facade.reset();
		// Many tests never start Slate, and one shuts it down itself, so both states are normal
		// here.
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Shutdown();
		}
		// Released after the Slate application that was created with it.
		Platform.Reset();
		Commands.reset();
		// Restored only after the facade is gone, so that nothing it does to the toggle binding
		// can touch the saved list.
		GetMutableDefault<UPlayerInput>()->DebugExecBindings = SavedDefaultBindings;
		// The next test starts from the constructor defaults again.
		ResetToDefaults(GetMutableDefault<UImGuiSettings>());
	}

	// What the engine does at start-up for the settings' class default object: the constructor's
	// defaults, then the project's config, then PostInitProperties (which publishes the object).
	UImGuiSettings* LoadSettings(const std::string& IniText)
	{
		Project.WriteConfig("DefaultImGui.ini", IniText);
		UImGuiSettings* Settings = GetMutableDefault<UImGuiSettings>();
		// LoadConfig writes only the keys it finds in the file, so without this reset a value
		// loaded earlier would stay wherever the new text has no entry.
		ResetToDefaults(Settings);
		Settings->LoadConfig();
		// Has to follow LoadConfig: a facade that already exists is told of the settings at this
		// point and must find the loaded values in them.
		Settings->PostInitProperties();
		EXPECT_EQ(UImGuiSettings::Get(), Settings);
		return Settings;
	}

	// Slate with a platform whose display the test changes.
	FTestDisplayPlatform& StartSlate()
	{
		// The fixture keeps a reference of its own, so the returned platform stays valid until the
		// test or TearDown resets Platform.
		Platform = MakeShared<FTestDisplayPlatform>();
		FSlateApplication::Create(nullptr, Platform);
		return *Platform;
	}

	// The module manager's start: properties and commands exist, then the facade is made.
	FImGuiModuleSettings& StartFacade()
	{
		// Settings loaded before this call are picked up during construction, before a test can
		// attach a recorder. Settings loaded afterwards arrive through OnSettingsLoaded and are
		// counted.
		Facade = std::make_unique<FImGuiModuleSettings>(Properties, *Commands);
		return *Facade;
	}

	// An edit on the settings page: the value changes, then the object announces the change with the
	// member property (a top-level setting) and the property edited inside it.
	template <typename T>
	void Edit(UImGuiSettings* Settings, const TCHAR* Member, const TCHAR* Inner, const T& Value)
	{
		// Member names the top-level setting and Inner the field changed inside it. Inner is null
		// when the setting itself is the edited value, as with bShareMouseInput.
		ImGuiSettingsTest::EditSetting(Settings, Member, Inner, Value);
	}

	// No settings object published: a template settings object comes and is collected again.
	static void UnpublishSettings()
	{
		// The new archetype takes the published place from the class default object. Nothing keeps
		// a reference to it, so the collection destroys it, and the published pointer becomes null
		// instead of going back to the default object.
		NewObject<UImGuiSettings>(GetTransientPackage(), NAME_None, RF_ArchetypeObject);
		CollectGarbage();
		ASSERT_EQ(UImGuiSettings::Get(), nullptr);
	}

	static bool RunConsoleLine(const TCHAR* Line)
	{
		FOutputDeviceNull Null;
		// Returns whether the console manager recognised the line; what a command prints is
		// discarded.
		return IConsoleManager::Get().ProcessUserConsoleInput(Line, Null);
	}

	static void ResetToDefaults(UImGuiSettings* Settings)
	{
		// The object being reset is the class default object itself, so there is no untouched
		// instance to copy from. Each config property is rebuilt through reflection instead.
		for (TFieldIterator<FProperty> It(UImGuiSettings::StaticClass()); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Config))
			{
				void* Value = It->ContainerPtrToValuePtr<void>(Settings);
				// Destroying first releases what the old value owns, such as the keys of a curve,
				// before InitializeValue constructs a new value in the same memory.
				It->DestroyValue(Value);
				It->InitializeValue(Value);
			}
		}
	}

	FTemporaryProject Project;
	FImGuiModuleProperties Properties;
	// Declared after Properties and before Facade: members are destroyed in reverse, so the facade
	// never outlives the two objects it was made from.
	std::unique_ptr<FImGuiConsoleCommands> Commands;
	std::unique_ptr<FImGuiModuleSettings> Facade;
	TSharedPtr<FTestDisplayPlatform> Platform;
	TArray<FKeyBind> SavedDefaultBindings;
};

TEST_F(ImGuiModuleSettingsTest, ProjectWithoutEntriesAnnouncesOnlyTheDPIScale)
{
	// The facade exists before the settings load, so its listeners see the start-up updates.
	UnpublishSettings();
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);

	LoadSettings(std::string(Section));

	EXPECT_EQ(Events.HandlerClass, 0);
	EXPECT_EQ(Events.SoftwareCursor, 0);
	EXPECT_EQ(Events.CanvasSize, 0);
	// The scale is announced on a load even though it is still 1, while the other three events
	// stay silent for values equal to the defaults.
	EXPECT_EQ(Events.DPIScale, 1);
	EXPECT_FLOAT_EQ(ScaleOf(Events.LastDPIScale), 1.0f);
	for (bool bShared : {Properties.IsKeyboardInputShared(), Properties.IsGamepadInputShared(), Properties.IsMouseInputShared()})
	{
		EXPECT_FALSE(bShared);
	}
	// With no ToggleInput entry the key is empty, and an empty key makes no binding.
	EXPECT_EQ(FindToggleBinding(GetDefault<UPlayerInput>()), nullptr);
	EXPECT_TRUE(Facade.GetImGuiInputHandlerClass().IsNull());
	EXPECT_FALSE(Facade.UseSoftwareCursor());
	EXPECT_TRUE(Facade.GetToggleInputKey() == FImGuiKeyInfo());
	EXPECT_TRUE(Facade.GetCanvasSizeInfo() == FImGuiCanvasSizeInfo());
}

TEST_F(ImGuiModuleSettingsTest, WithoutASettingsObjectTheFacadeKeepsItsDefaults)
{
	UnpublishSettings();
	FImGuiModuleSettings& Facade = StartFacade();
	EXPECT_FALSE(Properties.IsMouseInputShared());
	// Starting with nothing published must not fail; the getters then answer with
	// default-constructed values.
	EXPECT_TRUE(Facade.GetCanvasSizeInfo() == FImGuiCanvasSizeInfo());
	FEventRecorder Events(Facade);

	// Publishing the settings later has to reach both the properties and the listeners, without
	// the facade being made again.
	LoadSettings(std::string(Section) + "bShareMouseInput=True\nbUseSoftwareCursor=True\n");

	EXPECT_TRUE(Properties.IsMouseInputShared());
	EXPECT_TRUE(Facade.UseSoftwareCursor());
	EXPECT_EQ(Events.SoftwareCursor, 1);
	EXPECT_TRUE(Events.bLastSoftwareCursor);
	EXPECT_EQ(Events.DPIScale, 1);
	// The text has no canvas or handler entry, so a load that changes other settings must not
	// announce these two.
	EXPECT_EQ(Events.CanvasSize, 0);
	EXPECT_EQ(Events.HandlerClass, 0);
}

TEST_F(ImGuiModuleSettingsTest, MouseSharingFromTheIniHoldsAtStartUpAndFollowsTheEditor)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section) + "bShareMouseInput=True\n");
	StartFacade();
	EXPECT_TRUE(Properties.IsMouseInputShared());
	EXPECT_FALSE(Properties.IsKeyboardInputShared());
	EXPECT_FALSE(Properties.IsGamepadInputShared());

	// Toggled twice by console, then switched off in the editor: the edit wins.
	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleMouseInputSharing")));
	// The second toggle turns the switch on again. After a single one it would already be off, and
	// the check that follows the edit would prove nothing.
	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleMouseInputSharing")));
	EXPECT_TRUE(Properties.IsMouseInputShared());
	Edit(Settings, TEXT("bShareMouseInput"), nullptr, false);
	EXPECT_FALSE(Properties.IsMouseInputShared());
}

TEST_F(ImGuiModuleSettingsTest, ConsoleToggleSurvivesAnUnrelatedEdit)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section) + "bShareGamepadInput=True\n");
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);

	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleKeyboardInputSharing")));
	ASSERT_TRUE(RunConsoleLine(TEXT("ImGui.ToggleGamepadInputSharing")));
	// By now both switches differ from the settings object: keyboard is on against False, gamepad
	// is off against True. If this edit applied every setting again, both would flip back.
	Edit(Settings, TEXT("CanvasSize"), TEXT("Width"), int32(1920));

	EXPECT_TRUE(Properties.IsKeyboardInputShared());
	EXPECT_FALSE(Properties.IsGamepadInputShared());
	EXPECT_EQ(Events.CanvasSize, 1);
	EXPECT_EQ(Events.LastCanvasSize.Width, 1920);
	EXPECT_EQ(Facade.GetCanvasSizeInfo().Width, 1920);
	EXPECT_EQ(Events.DPIScale, 0);
}

TEST_F(ImGuiModuleSettingsTest, EditingTheDPIScaleAnnouncesItOnceWithTheNewValue)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section));
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);

	Edit(Settings, TEXT("DPIScale"), TEXT("Scale"), 1.75f);

	// Exactly one: the recorder was attached after the facade's start-up, so only the edit is
	// counted.
	EXPECT_EQ(Events.DPIScale, 1);
	EXPECT_FLOAT_EQ(ScaleOf(Events.LastDPIScale), 1.75f);
	EXPECT_FLOAT_EQ(ScaleOf(Facade.GetDPIScaleInfo()), 1.75f);
	EXPECT_EQ(Events.CanvasSize, 0);
	EXPECT_EQ(Events.SoftwareCursor, 0);
	EXPECT_EQ(Events.HandlerClass, 0);
}

TEST_F(ImGuiModuleSettingsTest, EditingTheInputHandlerClassAnnouncesTheNewClassOnce)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section));
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);
	// The checks compare paths only, so no class of this name has to exist.
	const FSoftClassPath Handler(TEXT("/Script/Tarnwick.TarnwickInputHandler"));

	Edit(Settings, TEXT("ImGuiInputHandlerClass"), nullptr, Handler);
	EXPECT_EQ(Events.HandlerClass, 1);
	EXPECT_TRUE(Events.LastHandlerClass == Handler);
	EXPECT_TRUE(Facade.GetImGuiInputHandlerClass() == Handler);

	// An edit elsewhere leaves the class as it is: no second announcement.
	Edit(Settings, TEXT("bUseSoftwareCursor"), nullptr, true);
	EXPECT_EQ(Events.HandlerClass, 1);
}

TEST_F(ImGuiModuleSettingsTest, EditingTheCanvasSizeTypeAnnouncesOnlyTheCanvasSize)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section));
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);

	Edit(Settings, TEXT("CanvasSize"), TEXT("SizeType"), EImGuiCanvasSizeType::Viewport);

	EXPECT_EQ(Events.CanvasSize, 1);
	// The event carries the whole canvas struct, although only one field inside it was edited.
	EXPECT_EQ(Events.LastCanvasSize.SizeType, EImGuiCanvasSizeType::Viewport);
	EXPECT_EQ(Facade.GetCanvasSizeInfo().SizeType, EImGuiCanvasSizeType::Viewport);
	EXPECT_EQ(Events.DPIScale, 0);
	EXPECT_EQ(Events.SoftwareCursor, 0);
	EXPECT_EQ(Events.HandlerClass, 0);
}

TEST_F(ImGuiModuleSettingsTest, ToggleKeyIsBoundAndRenewedOnlyWhenItChanges)
{
	UImGuiSettings* Settings = LoadSettings(std::string(Section) + "ToggleInput=(Key=F1)\n");
	StartFacade();
	UPlayerInput* DefaultPlayerInput = GetMutableDefault<UPlayerInput>();
	const FKeyBind* Binding = FindToggleBinding(DefaultPlayerInput);
	ASSERT_NE(Binding, nullptr);
	EXPECT_EQ(Binding->Key, EKeys::F1);
	// The ini text names only the key, so Ctrl keeps its default condition and is not required.
	EXPECT_FALSE(Binding->Control);

	// An edit elsewhere leaves the binding alone (a marker on it would be overwritten by a renewal).
	DefaultPlayerInput->DebugExecBindings[0].bDisabled = true;
	Edit(Settings, TEXT("bUseSoftwareCursor"), nullptr, true);
	EXPECT_TRUE(DefaultPlayerInput->DebugExecBindings[0].bDisabled);

	// Only the Ctrl condition changes: the binding is renewed.
	Edit(Settings, TEXT("ToggleInput"), TEXT("Ctrl"), ECheckBoxState::Checked);
	// Looked up again because the renewal may have replaced the entry the old pointer led to.
	Binding = FindToggleBinding(DefaultPlayerInput);
	ASSERT_NE(Binding, nullptr);
	EXPECT_EQ(Binding->Key, EKeys::F1);
	EXPECT_TRUE(Binding->Control);
	// The marker set above is gone, which shows that the entry was made anew rather than changed
	// in place.
	EXPECT_FALSE(Binding->bDisabled);
	// The renewal replaces the old binding; a second entry would make one key press toggle the
	// input twice.
	EXPECT_EQ(DefaultPlayerInput->DebugExecBindings.Num(), 1);

	// An empty key is stored and removes the binding.
	Edit(Settings, TEXT("ToggleInput"), TEXT("Key"), FKey());
	EXPECT_EQ(FindToggleBinding(DefaultPlayerInput), nullptr);
}

TEST_F(ImGuiModuleSettingsTest, EveryValueOfTheIniReachesTheFacadeAtStartUp)
{
	LoadSettings(std::string(Section)
		+ "ImGuiInputHandlerClass=/Script/ImGui.NoSuchHandler\n"
		  "bShareKeyboardInput=True\n"
		  "bUseSoftwareCursor=True\n"
		  "ToggleInput=(Key=F2,Shift=Unchecked,Ctrl=Checked,Alt=Undetermined,Cmd=Undetermined)\n"
		  "CanvasSize=(SizeType=Custom,Width=1280,Height=720,bExtendToViewport=False)\n"
		  "DPIScale=(ScalingMethod=Slate,Scale=2.5,bScaleWithCurve=False)\n");
	FImGuiModuleSettings& Facade = StartFacade();

	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Facade.GetImGuiInputHandlerClass().ToString())), "/Script/ImGui.NoSuchHandler");
	EXPECT_TRUE(Properties.IsKeyboardInputShared());
	EXPECT_TRUE(Facade.UseSoftwareCursor());
	// Alt and Cmd are left at their defaults, which have to equal the Undetermined written in the
	// text for the comparison to hold.
	FImGuiKeyInfo ExpectedKey;
	ExpectedKey.Key = EKeys::F2;
	ExpectedKey.Shift = ECheckBoxState::Unchecked;
	ExpectedKey.Ctrl = ECheckBoxState::Checked;
	EXPECT_TRUE(Facade.GetToggleInputKey() == ExpectedKey);
	const FImGuiCanvasSizeInfo ExpectedCanvas{EImGuiCanvasSizeType::Custom, 1280, 720, false};
	EXPECT_TRUE(Facade.GetCanvasSizeInfo() == ExpectedCanvas);
	// With the default curve this desktop would double the scale. The text turns the curve off, so
	// Scale stays 2.5, and ScalingMethod=Slate puts all of it on the Slate side, leaving 1 for
	// ImGui.
	FImGuiTestEngine Engine(FIntPoint(3840, 2160));
	EXPECT_FLOAT_EQ(Facade.GetDPIScaleInfo().GetSlateScale(), 2.5f);
	EXPECT_FLOAT_EQ(Facade.GetDPIScaleInfo().GetImGuiScale(), 1.0f);

	const FKeyBind* Binding = FindToggleBinding(GetDefault<UPlayerInput>());
	ASSERT_NE(Binding, nullptr);
	EXPECT_EQ(Binding->Key, EKeys::F2);
	EXPECT_TRUE(Binding->Control);
	// In a key bind, bIgnoreShift means that the bind does not fire while Shift is held, which is
	// how Shift=Unchecked is expressed. Ctrl=Checked becomes Control, which requires the key.
	EXPECT_TRUE(Binding->bIgnoreShift);
}

TEST_F(ImGuiModuleSettingsTest, BadValueInTheIniIsReportedAndTheRestApplies)
{
	// Has to exist before the load, since the bad entries are reported while the file is being
	// read.
	FLogCapture Log(true);
	LoadSettings(std::string(Section) + "bShareGamepadInput=Perhaps\nbShareKeyboardInput=True\nCanvasSize=(SizeType=Huge)\n");
	FImGuiModuleSettings& Facade = StartFacade();

	EXPECT_TRUE(Properties.IsKeyboardInputShared());
	EXPECT_FALSE(Properties.IsGamepadInputShared());
	// One unreadable field leaves the whole canvas struct at its defaults.
	EXPECT_TRUE(Facade.GetCanvasSizeInfo() == FImGuiCanvasSizeInfo());
	EXPECT_TRUE(Log.Contains("bShareGamepadInput=Perhaps"));
	EXPECT_TRUE(Log.Contains("CanvasSize=(SizeType=Huge)"));
}

TEST_F(ImGuiModuleSettingsTest, DestroyedSettingsObjectIsNoLongerFollowed)
{
	LoadSettings(std::string(Section));
	// A template settings object (an archetype) becomes the published one.
	int32 Loaded = 0;
	// The event is static and outlives the test, while the lambda refers to a local counter, so
	// the handler is removed right after the one creation it is meant to observe.
	const FDelegateHandle LoadedHandle = UImGuiSettings::OnSettingsLoaded.AddLambda([&Loaded]() { ++Loaded; });
	UImGuiSettings* Archetype = NewObject<UImGuiSettings>(GetTransientPackage(), TEXT("ImGuiSettingsArchetype"), RF_ArchetypeObject);
	UImGuiSettings::OnSettingsLoaded.Remove(LoadedHandle);
	EXPECT_EQ(Loaded, 1);
	ASSERT_EQ(UImGuiSettings::Get(), Archetype);

	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);
	Edit(Archetype, TEXT("CanvasSize"), TEXT("Height"), int32(1000));
	EXPECT_EQ(Events.CanvasSize, 1);

	// Garbage collection destroys it; the facade then ignores its edits.
	CollectGarbage();
	EXPECT_EQ(UImGuiSettings::Get(), nullptr);
	// The class default object is still alive but no longer the published one, so its edit must
	// not reach the facade either.
	Edit(GetMutableDefault<UImGuiSettings>(), TEXT("CanvasSize"), TEXT("Height"), int32(900));
	EXPECT_EQ(Events.CanvasSize, 1);
	// The facade keeps the last value it took from the destroyed object, 1000, and not the 900
	// just written to the default object.
	EXPECT_EQ(Facade.GetCanvasSizeInfo().Height, 1000);
}

TEST_F(ImGuiModuleSettingsTest, EditsOfOtherObjectsAreIgnored)
{
	LoadSettings(std::string(Section));
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);

	// Created without the archetype flag, so it does not take the published place, and edits to it
	// concern nobody.
	UImGuiSettings* Other = NewObject<UImGuiSettings>();
	Edit(Other, TEXT("DPIScale"), TEXT("Scale"), 3.0f);
	Edit(Other, TEXT("bShareMouseInput"), nullptr, true);
	EXPECT_EQ(Events.DPIScale, 0);
	EXPECT_FALSE(Properties.IsMouseInputShared());
}

TEST_F(ImGuiModuleSettingsTest, DestroyedFacadeUnsubscribesFromEveryEvent)
{
	LoadSettings(std::string(Section));
	// Slate has to be up before the facade is made, or there would be no display subscription to
	// check at this point.
	FTestDisplayPlatform& Display = StartSlate();
	// Kept as a plain address: after the reset it is only compared with the bound objects and
	// never dereferenced.
	const void* FacadeAddress = &StartFacade();
	EXPECT_TRUE(FCoreUObjectDelegates::OnObjectPropertyChanged.IsBoundToObject(FacadeAddress));
	EXPECT_TRUE(UImGuiSettings::OnSettingsLoaded.IsBoundToObject(FacadeAddress));
	EXPECT_TRUE(FCoreDelegates::OnPostEngineInit.IsBoundToObject(FacadeAddress));
	EXPECT_TRUE(Display.OnDisplayMetricsChanged().IsBoundToObject(FacadeAddress));

	Facade.reset();
	EXPECT_FALSE(FCoreUObjectDelegates::OnObjectPropertyChanged.IsBoundToObject(FacadeAddress));
	EXPECT_FALSE(UImGuiSettings::OnSettingsLoaded.IsBoundToObject(FacadeAddress));
	EXPECT_FALSE(FCoreDelegates::OnPostEngineInit.IsBoundToObject(FacadeAddress));
	EXPECT_FALSE(Display.OnDisplayMetricsChanged().IsBoundToObject(FacadeAddress));
	// Events after that reach nobody.
	GetMutableDefault<UImGuiSettings>()->PostInitProperties();
	Edit(GetMutableDefault<UImGuiSettings>(), TEXT("bShareMouseInput"), nullptr, true);
	EXPECT_FALSE(Properties.IsMouseInputShared());
}

TEST_F(ImGuiModuleSettingsTest, ScaleFollowsTheDesktopOnceTheEngineIsUpAndWheneverThePlatformsDisplaysChange)
{
	LoadSettings(std::string(Section));
	// Slate comes up after the module here: the facade finds the platform once the engine is up.
	FImGuiModuleSettings& Facade = StartFacade();
	FEventRecorder Events(Facade);
	FTestDisplayPlatform& Display = StartSlate();

	// The module starts before the engine: without one the desktop counts for nothing.
	FImGuiTestEngine Engine(FIntPoint(3840, 2160));
	// An engine coming into existence announces nothing by itself; the facade waits for the
	// start-up event.
	EXPECT_EQ(Events.DPIScale, 0);
	FCoreDelegates::OnPostEngineInit.Broadcast();
	EXPECT_EQ(Events.DPIScale, 1);
	EXPECT_FLOAT_EQ(Events.LastDPIScale.GetImGuiScale(), 2.0f) << "2160 lines with the default curve";

	const struct
	{
		const char* Name;
		FIntPoint Desktop;
		// The running total of announcements, which already stands at 1 after the engine's
		// start-up. 4320 lines give 4320 / 1080 = 4 and the second event. The next two desktops
		// have the same 4320 lines, so the total stays 2, and returning to 1080 lines gives scale
		// 1 and the third.
		int32 Events;
		float Scale;
	} Cases[] = {
		{"8K desktop", FIntPoint(7680, 4320), 2, 4.0f},
		{"narrower, as many lines", FIntPoint(5000, 4320), 2, 4.0f},
		{"the same desktop announced again", FIntPoint(5000, 4320), 2, 4.0f},
		{"back to 1080 lines", FIntPoint(1920, 1080), 3, 1.0f},
	};
	for (const auto& Case : Cases)
	{
		Display.ChangeDesktop(Case.Desktop);
		EXPECT_EQ(Events.DPIScale, Case.Events) << Case.Name;
		EXPECT_FLOAT_EQ(Events.LastDPIScale.GetImGuiScale(), Case.Scale) << Case.Name;
	}
}

TEST_F(ImGuiModuleSettingsTest, FacadeStartedUnderSlateFollowsItsPlatformAndOutlivesIt)
{
	LoadSettings(std::string(Section));
	FTestDisplayPlatform& Display = StartSlate();
	FImGuiTestEngine Engine(FIntPoint(1920, 1080));
	// Slate is already up here, so the facade can subscribe to the platform while it is being
	// constructed.
	FEventRecorder Events(StartFacade());

	Display.ChangeDesktop(FIntPoint(3840, 2160));
	EXPECT_EQ(Events.DPIScale, 1) << "bound from the start, before the engine's start-up event";
	EXPECT_FLOAT_EQ(Events.LastDPIScale.GetImGuiScale(), 2.0f);

	// The engine shuts Slate down before the modules: the facade then goes without a platform.
	FSlateApplication::Shutdown();
	// Drops the fixture's own reference as well, so Display must not be used from here on.
	Platform.Reset();
	Facade.reset();
}

TEST_F(ImGuiModuleSettingsTest, DPICurveFromTheIniReplacesTheDefaultCurve)
{
	LoadSettings(std::string(Section) + "DPIScale=(Scale=0.5,DPICurve=(EditorCurveData=(Keys=((Time=0,Value=3),(Time=2000,Value=5)))))\n");
	FImGuiModuleSettings& Facade = StartFacade();

	// The shorter side, 1000, is looked up in the curve. It lies halfway between the keys at 0 and
	// 2000, so the result is 3 + (5 - 3) * 1000 / 2000 = 4, and Scale 0.5 makes it 2. The width of
	// 2560 lies past the last key and would have given 5.
	FImGuiTestEngine Engine(FIntPoint(2560, 1000));
	EXPECT_FLOAT_EQ(Facade.GetDPIScaleInfo().GetResolutionBasedScale(), 4.0f);
	EXPECT_FLOAT_EQ(Facade.GetDPIScaleInfo().GetImGuiScale(), 2.0f);
}
