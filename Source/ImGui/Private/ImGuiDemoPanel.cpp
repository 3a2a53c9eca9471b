#include "ImGuiDemoPanel.h"

#include "CoreGlobals.h"
#include "ImGuiModuleProperties.h"

namespace
{
	// The masks hold indices 0 to 31; the editor and game contexts (negative indices) and indices
	// beyond the masks get no bit, so no window ever opens in them.
	int32 ContextBit(int32 ContextIndex)
	{
		return ContextIndex >= 0 && ContextIndex < 32 ? static_cast<int32>(1u << ContextIndex) : 0;
	}

	// One value for all contexts, as the demo's own examples keep theirs.
	float SharedFloat = 0.0f;
}

FImGuiDemoPanel::FImGuiDemoPanel(FImGuiModuleProperties& InProperties)
	: Properties(InProperties)
{
}

void FImGuiDemoPanel::DrawControls(int32 ContextIndex)
{
	if (!Properties.ShowDemo())
	{
		return;
	}

	const int32 ContextBitMask = ContextBit(ContextIndex);

	// Into the window that is current: with none begun, ImGui's implicit default window.
	ImGui::Text("Hello, world!");
	ImGui::SliderFloat("float", &SharedFloat, 0.0f, 1.0f, "%.3f");
	ImGui::ColorEdit3("clear color", &ClearColor.x);

	if (ContextBitMask)
	{
		if (ImGui::Button("Demo Window"))
		{
			DemoWindowContexts ^= ContextBitMask;
		}
		if (ImGui::Button("Another Window"))
		{
			ExtraWindowContexts ^= ContextBitMask;
		}
	}

	const float Framerate = ImGui::GetIO().Framerate;
	ImGui::Text("Application average %.3f ms/frame (%.1f FPS)", 1000.0f / Framerate, Framerate);

	if (ExtraWindowContexts & ContextBitMask)
	{
		ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f), ImGuiCond_FirstUseEver);
		ImGui::Begin("Another Window");
		ImGui::Text("Hello");
		ImGui::End();
	}

	if (DemoWindowContexts & ContextBitMask)
	{
		// The engine frame number, not a count of our own, lets every context drawing in one frame
		// see the others: the first context of a frame learns of them from the previous frame.
		// Before any context drew the demo window the frame number means nothing yet: the very
		// first one, even in frame 0, is first in its frame.
		bool bSeveralContexts;
		if (GFrameNumber > DemoWindowFrame || DemoWindowCount == 0)
		{
			bSeveralContexts = GFrameNumber - DemoWindowFrame == 1 && DemoWindowCount > 1;
			DemoWindowFrame = GFrameNumber;
			DemoWindowCount = 1;
		}
		else
		{
			++DemoWindowCount;
			bSeveralContexts = true;
		}

		if (bSeveralContexts)
		{
			ImGui::Spacing();

			ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 1.0f, 0.5f, 1.0f));
			ImGui::TextWrapped("Demo Window is opened in more than one context, some of the ImGui examples may not work correctly.");
			ImGui::PopStyleColor();

			if (ImGui::IsItemHovered())
			{
				ImGui::SetTooltip(
					"Some of the ImGui examples that use static variables may not work correctly\n"
					"when run concurrently in multiple contexts.\n"
					"If you have a problem with an example try to run it in one context only.");
			}
		}

		// Without an open flag the window has no close button: the "Demo Window" button closes it.
		ImGui::SetNextWindowPos(ImVec2(650.0f, 20.0f), ImGuiCond_FirstUseEver, ImVec2(0.0f, 0.0f));
		ImGui::ShowDemoWindow();
	}
}
