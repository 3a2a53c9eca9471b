// The key that stops Play-In-Editor (Escape, the editor's "StopPlaySession" of "PlayWorld") in
// input mode: it reaches the editor and stops the session unless an ImGui item is active, in which
// case ImGui gets it; and ImGui gets it when there is no session to stop.
#include "ImGuiDelegates.h"
#include "ImGuiModuleProperties.h"

#include "Editor/ImGuiPlayInEditorTest.h"
#include "ImGuiInputState.h"
#include "ImGuiViewportTest.h"
#include "LogCapture.h"

namespace
{
	// A window with a text field at a known place in every context; the field's rectangle is
	// written down at every draw, so a click can aim at it.
	class FTextFieldWindow
	{
	public:
		FTextFieldWindow()
		{
			Handle = FImGuiDelegates::OnMultiContextDebug().AddLambda([this] { Draw(); });
		}
		~FTextFieldWindow() { FImGuiDelegates::OnMultiContextDebug().Remove(Handle); }

		FVector2D FieldCentre() const { return (FieldMin + FieldMax) * 0.5f; }

	private:
		void Draw()
		{
			ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f));
			ImGui::SetNextWindowSize(ImVec2(300.0f, 100.0f));
			ImGui::Begin("Text field");
			ImGui::InputText("Name", Text, sizeof(Text));
			FieldMin = FVector2D(ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y);
			FieldMax = FVector2D(ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y);
			ImGui::End();
		}

		FDelegateHandle Handle;
		char Text[32] = "";
		FVector2D FieldMin = FVector2D::ZeroVector;
		FVector2D FieldMax = FVector2D::ZeroVector;
	};

	class ImGuiStopPlaySessionKeyTest : public FImGuiPlayInEditorTest
	{
	};

	// A standalone game in the editor's executable: the play-world commands exist, no session runs.
	class ImGuiStopPlaySessionKeyWithoutSessionTest : public FImGuiViewportTest
	{
	protected:
		void SetUp() override
		{
			FImGuiViewportTest::SetUp();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("UnrealEd")), nullptr);
		}
		void TearDown() override
		{
			FImGuiViewportTest::TearDown();
			FModuleManager::Get().UnloadModule(TEXT("UnrealEd"));
		}
	};
}

TEST_F(ImGuiStopPlaySessionKeyTest, StopKeyStopsTheSessionUnlessAnImGuiItemIsActive)
{
	const struct
	{
		const char* Name;
		bool bEditingText;
		bool bKeyboardShared;
		bool bImGuiGetsKey;
		bool bSessionStops;
	} Cases[] = {
		{"text field active", true, false, true, false},
		{"text field active, keyboard shared", true, true, true, true},
		{"nothing active", false, false, false, true},
		{"nothing active, keyboard shared", false, true, false, true},
	};
	FTextFieldWindow Field;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Every case starts from nothing: a new session, and a plugin whose contexts saw no earlier case.
		StartSession(1);
		StartPlugin();
		Frame(2);
		Manager->GetProperties().SetKeyboardInputShared(Case.bKeyboardShared);
		Manager->GetProperties().SetInputEnabled(true);
		Frame(2);

		const FVector2D Target = Case.bEditingText ? Field.FieldCentre() : FVector2D(350.0f, 250.0f);
		// The pointer comes into the new window from elsewhere.
		MoveMouse(0, 390.0f, 290.0f);
		Frame();
		MoveMouse(0, Target.X, Target.Y);
		Frame();
		Press(0);
		Frame();
		Release();
		Frame(2);
		ASSERT_EQ(Context(0)->HasActiveItem(), Case.bEditingText);

		KeyDown(EKeys::Escape);
		EXPECT_EQ(Editor->ShouldEndPlayMap(), Case.bSessionStops);
		// What ImGui gets at the next frame start: read now, since the end of the session takes the
		// focus, and with it every key, before another frame could show it.
		const FImGuiInputState& Input = Context(0)->GetInputState();
		EXPECT_EQ(Input.GetKeyStates()[ImGuiInputMapping::KeyIndexFromCode(KeyCode(EKeys::Escape))], Case.bImGuiGetsKey);
		Frame();
		EXPECT_EQ(Editor->PlayWorld == nullptr, Case.bSessionStops);
		KeyUp(EKeys::Escape);
		Editor->EndPlayMap();
		Manager.reset();
	}
}

TEST_F(ImGuiStopPlaySessionKeyWithoutSessionTest, WithoutASessionImGuiGetsTheStopKey)
{
	FLogCapture Log;
	StartPlugin();
	ASSERT_FALSE(Log.Contains("Couldn't find 'StopPlaySession'")) << "the handler knows the command";
	EnterInputMode();
	EXPECT_TRUE(KeyDown(EKeys::Escape)) << "consumed: keyboard is not shared";
	Frame();
	EXPECT_TRUE(ImGuiKeyDown(EKeys::Escape));
	KeyUp(EKeys::Escape);
}
