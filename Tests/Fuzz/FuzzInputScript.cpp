// Arbitrary text as an input script: every line is read or refused with the file and line; what is
// read is in frame order with every number inside the range the host can deliver; an item line
// names its item by labels none of which is empty, and is written back by the recorder as a line
// that reads as the same event.
#include "InputRecorder.h"
#include "InputScript.h"

#include "Containers/StringConv.h"
#include "Math/UnrealMathUtility.h"

#include <cstdint>
#include <cstdlib>

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(StringConv::UTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Data), static_cast<int32>(Size)));
	FInputScript Script;
	FString Error;
	if (!FInputScript::Parse(Text, TEXT("fuzz.txt"), Script, Error))
	{
		Require(Error.StartsWith(TEXT("fuzz.txt:")));
		return 0;
	}
	int32 LastFrame = 1;
	for (const FInputScriptEvent& Event : Script.GetEvents())
	{
		Require(Event.Frame >= LastFrame && Event.Line >= 1);
		LastFrame = Event.Frame;
		Require(FMath::IsFinite(Event.Position.X) && FMath::IsFinite(Event.Position.Y) && FMath::IsFinite(Event.Value));
		if (Event.Type == EInputScriptEventType::GamepadAxis)
		{
			Require(Event.Value >= -1.0f && Event.Value <= 1.0f);
		}
		if (Event.Type == EInputScriptEventType::TouchStart || Event.Type == EInputScriptEventType::TouchMove
			|| Event.Type == EInputScriptEventType::TouchEnd)
		{
			Require(Event.Index >= 0 && Event.Index <= 9);
		}
		if (Event.Type == EInputScriptEventType::GamepadDown || Event.Type == EInputScriptEventType::GamepadUp
			|| Event.Type == EInputScriptEventType::GamepadAxis)
		{
			Require(Event.Index >= 0 && Event.Index <= 7);
		}
		Require(!Event.ContextName.IsEmpty());
		if (Event.NeedsItems())
		{
			Require(Event.ItemPath.Num() >= (Event.IsItemAction() && Event.Type != EInputScriptEventType::ItemOpen ? 2 : 1));
			for (const FString& Label : Event.ItemPath)
			{
				Require(!Label.IsEmpty());
			}
		}
		if (Event.Type == EInputScriptEventType::WaitUntil)
		{
			Require(Event.WaitFrames >= 1);
		}
		if (Event.Type >= EInputScriptEventType::ItemHover)
		{
			FInputScript Again;
			FString AgainError;
			Require(FInputScript::Parse(FInputRecorder::FormatLine(Event), TEXT("again.txt"), Again, AgainError));
			Require(Again.GetEvents().Num() == 1);
			const FInputScriptEvent& Read = Again.GetEvents()[0];
			Require(Read.Type == Event.Type && Read.ItemPath == Event.ItemPath && Read.Expectation == Event.Expectation
				&& Read.Text == Event.Text && Read.WaitFrames == Event.WaitFrames && Read.ContextName == Event.ContextName);
		}
	}
	return 0;
}
