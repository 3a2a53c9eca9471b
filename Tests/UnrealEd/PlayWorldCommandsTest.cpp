/*
 * Follows the stop command of the PlayWorld context through a play session. The command exists
 * while the UnrealEd module is loaded, can execute only while a session plays, and is run here
 * either through the shared action list or by an Escape key event routed through Slate. Running it
 * only requests the end: the session is torn down by the next editor tick, so the tests check the
 * request first and the result after Tick. The base fixture supplies the loaded module and the
 * started editor.
 */
#include "Editor/EditorEngine.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Kismet2/DebuggerCommands.h"
#include "Widgets/SViewport.h"

#include "EditorTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
	class PlayWorldCommandsTest : public FEditorTest
	{
	protected:
		// What the ImGui input handler asks of a key: is it the stop command's chord, and can the
		// command run now.
		static bool IsStopPlaySessionEvent(const TSharedPtr<FUICommandInfo>& Command, const FInputChord& Chord)
		{
			// The order matters: ToSharedRef needs a non-null pointer, so validity is tested
			// before anything else, and the chord is compared before the action list is asked.
			return Command.IsValid() && Command->HasActiveChord(Chord)
				&& FPlayWorldCommands::GlobalPlayWorldActions->CanExecuteAction(Command.ToSharedRef());
		}

		static TSharedPtr<FUICommandInfo> FindStop()
		{
			return FInputBindingManager::Get().FindCommandInContext(TEXT("PlayWorld"), TEXT("StopPlaySession"));
		}

		static FKeyEvent KeyDown(const FKey& Key)
		{
			return FKeyEvent(Key, FModifierKeysState(), 0, false, 0, 0);
		}
	};
}

TEST_F(PlayWorldCommandsTest, StopCommandIsRegisteredWithEscapeWhileTheModuleIsLoaded)
{
	TSharedPtr<FUICommandInfo> Stop = FindStop();
	ASSERT_TRUE(Stop.IsValid());
	EXPECT_EQ(Stop, FPlayWorldCommands::Get().StopPlaySession);
	EXPECT_EQ(Stop->GetBindingContext(), FName(TEXT("PlayWorld")));
	EXPECT_TRUE(*Stop->GetActiveChord(EMultipleKeyBindingIndex::Primary) == FInputChord(EKeys::Escape));
	EXPECT_TRUE(Stop->HasActiveChord(FInputChord(EKeys::Escape, false, false, false, false)));
	// Modifiers are part of the match, so Shift+Escape is not the stop chord.
	EXPECT_FALSE(Stop->HasActiveChord(FInputChord(EKeys::Escape, true, false, false, false)));
	EXPECT_FALSE(Stop->HasActiveChord(FInputChord(EKeys::Enter)));
	ASSERT_TRUE(FPlayWorldCommands::GlobalPlayWorldActions.IsValid());
	EXPECT_TRUE(FPlayWorldCommands::GlobalPlayWorldActions->IsActionMapped(Stop));

	FModuleManager::Get().UnloadModule(TEXT("UnrealEd"));
	EXPECT_FALSE(FindStop().IsValid());
	// Unloading also clears the shared list pointer, so a holder of the module's commands has to
	// look them up again after a reload.
	EXPECT_FALSE(FPlayWorldCommands::GlobalPlayWorldActions.IsValid());
	// Loading again proves that registration is repeatable and leaves the module loaded for
	// TearDown, which unloads it.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("UnrealEd")), nullptr);
	EXPECT_TRUE(FindStop().IsValid());
}

TEST_F(PlayWorldCommandsTest, StopChordCanExecuteOnlyWhileASessionPlays)
{
	const TSharedPtr<FUICommandInfo> Stop = FindStop();
	ASSERT_TRUE(Stop.IsValid());
	const FInputChord Escape(EKeys::Escape, false, false, false, false);
	EXPECT_FALSE(IsStopPlaySessionEvent(Stop, Escape)) << "no session yet";

	Editor->StartPlayInEditorSession(Instances(2));
	EXPECT_TRUE(IsStopPlaySessionEvent(Stop, Escape));
	EXPECT_FALSE(IsStopPlaySessionEvent(Stop, FInputChord(EKeys::Escape, false, true, false, false)));

	Editor->EndPlayMap();
	EXPECT_FALSE(IsStopPlaySessionEvent(Stop, Escape)) << "session over";
	// TryExecuteAction asks the can-execute check first and reports false instead of ending a
	// session that no longer exists.
	EXPECT_FALSE(FPlayWorldCommands::GlobalPlayWorldActions->TryExecuteAction(Stop.ToSharedRef()));
}

TEST_F(PlayWorldCommandsTest, ExecutingStopEndsTheSessionAtTheNextTick)
{
	const TSharedRef<const FUICommandInfo> Stop = FindStop().ToSharedRef();
	Editor->StartPlayInEditorSession(Instances(2));

	EXPECT_TRUE(FPlayWorldCommands::GlobalPlayWorldActions->ExecuteAction(Stop));
	// Only the request is set at this point; the Tick below acts on it.
	EXPECT_TRUE(Editor->ShouldEndPlayMap());
	Editor->Tick(0.016f, false);

	EXPECT_FALSE(Editor->IsPlaySessionInProgress());
	EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 0);
	EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().IsEmpty());
	EXPECT_FALSE(FPlayWorldCommands::GlobalPlayWorldActions->CanExecuteAction(Stop));
}

TEST_F(PlayWorldCommandsTest, EscapeInAPIEWindowThatNothingHandlesStopsTheSession)
{
	Editor->StartPlayInEditorSession(Instances(2));
	TSharedPtr<SViewport> Viewport = Editor->GetPIEWorldContext(1)->GameViewport->GetGameViewportWidget();
	// Key events go to the focused widget, so without this the viewport would not be on the route.
	FSlateApplication::Get().SetKeyboardFocus(Viewport, EFocusCause::SetDirectly);

	// Enter is the control case: an unbound key stays unhandled and requests nothing.
	EXPECT_FALSE(FSlateApplication::Get().ProcessKeyDownEvent(KeyDown(EKeys::Enter)));
	EXPECT_FALSE(Editor->ShouldEndPlayMap());
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(KeyDown(EKeys::Escape)));
	EXPECT_TRUE(Editor->ShouldEndPlayMap());
	EXPECT_TRUE(Editor->PlayWorld != nullptr) << "still there while the key event is routed";

	Editor->Tick(0.016f, false);
	EXPECT_FALSE(Editor->IsPlaySessionInProgress());
}
