// Story: the order of one engine frame as code drawing with ImGui sees it. The worlds tick one
// after another, the editor's first, then each Play-In-Editor instance's; in each, the multi-context
// and world early delegates run when the world starts its tick, then the world's actors tick with
// the world's context current, then the world and multi-context delegates. What each draws into one
// window lands in this order, top to bottom.
#include "ImGuiStoryRun.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
	IImGuiTestGameModule* GOrderGame = nullptr;
}

// An actor of the game that calls into ImGui code in its tick, as game actors may.
class AImGuiFrameOrderActor : public AActor
{
	DECLARE_CLASS_BODY(AImGuiFrameOrderActor, AActor)

public:
	AImGuiFrameOrderActor() { PrimaryActorTick.bCanEverTick = true; }

	void Tick(float DeltaSeconds) override
	{
		if (GOrderGame)
		{
			GOrderGame->Note(TEXT("Actors"));
		}
	}
};

DEFINE_CLASS(AImGuiFrameOrderActor, "IntegrationTests")
{
}

TEST(ImGuiFrameOrderStory, EarlyDelegatesThenActorsThenWorldAndMultiContextDelegatesWorldByWorld)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=2", "-ResX=320", "-ResY=240"}))
		{
			return;
		}
		GOrderGame = Run.Game;
		for (int32 Instance = 0; Instance < 2; ++Instance)
		{
			Run.Viewport("PIEContext" + std::to_string(Instance)).Client->GetWorld()->SpawnActor<AImGuiFrameOrderActor>();
		}
		Run.Game->RecordDelegateOrder();
		Run.Frames(2);
		Run.Game->GetDelegateOrder().Reset();
		Run.Frames(1);
		GOrderGame = nullptr;

		TArray<FString> Expected = {
			TEXT("Editor MultiContextEarly"), TEXT("Editor WorldEarly"), TEXT("Editor World"), TEXT("Editor MultiContext") };
		for (const TCHAR* Context : {TEXT("PIEContext0"), TEXT("PIEContext1")})
		{
			for (const TCHAR* Step : {TEXT("MultiContextEarly"), TEXT("WorldEarly"), TEXT("Actors"), TEXT("World"), TEXT("MultiContext")})
			{
				Expected.Add(FString(Context) + TEXT(" ") + Step);
			}
		}
		const TArray<FString>& Order = Run.Game->GetDelegateOrder();
		std::string Seen;
		for (const FString& Line : Order)
		{
			Seen += std::string(TCHAR_TO_UTF8(*Line)) + "\n";
		}
		EXPECT_TRUE(Order == Expected) << "the frame ran:\n" << Seen;
	});
}
