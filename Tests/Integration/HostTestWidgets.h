// What the host tests put into viewports: the recording widget, focusable and answering every
// button and key, with positions and Ctrl in its log, painted in one colour if asked.
#pragma once

#include "STestRecorder.h"

#include <string>
#include <vector>

namespace HostTestWidgets
{
	// The widget may be a subclass of the recorder.
	template <typename TWidget = STestRecorder>
	TSharedRef<TWidget> MakeTarget(FEventLog* Log = nullptr, const FLinearColor& Color = FLinearColor::White)
	{
		return SNew(TWidget)
			.Name("target")
			.Log(Log)
			.DesiredSize(FVector2D(64.0f, 64.0f))
			.Color(Color)
			.bFocusable(true)
			.bHandleMouse(true)
			.bHandleKeys(true)
			.bLogDetails(true);
	}

	// The log's button presses and releases, key presses and characters, what the host tests follow.
	inline std::vector<std::string> ButtonsKeysAndCharacters(const FEventLog& Log)
	{
		std::vector<std::string> Kept;
		for (const std::string& Entry : Log)
		{
			for (const char* Kind : {"target:MouseDown", "target:MouseUp", "target:KeyDown:", "target:Char:"})
			{
				if (Entry.rfind(Kind, 0) == 0)
				{
					Kept.push_back(Entry);
				}
			}
		}
		return Kept;
	}
}
