#include "ImGuiDemoPanel.h"

#include "CoreGlobals.h"
#include "ImGuiModuleProperties.h"

#include <imgui_internal.h>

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

	// Latin, Cyrillic, Chinese and Greek in UTF-8: "Hello · Привет · 你好 · Γειά σου".
	const char* const ScriptsLine = "Hello \xc2\xb7 \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xc2\xb7 "
		"\xe4\xbd\xa0\xe5\xa5\xbd \xc2\xb7 \xce\x93\xce\xb5\xce\xb9\xce\xac \xcf\x83\xce\xbf\xcf\x85";
	// The line is drawn with a font that has Cyrillic (the Chinese may come on demand): Dear ImGui's
	// built-in font has Latin only and would draw question marks.
	constexpr ImWchar ScriptsProbe = 0x041F;

	// Font Awesome's bug, shown after the title when the font has it merged.
	constexpr ImWchar TitleIcon = 0xF188;
	const char* const TitleIconText = "\xef\x86\x88";

	// Draws the icon in the current window's title bar after its title, where Dear ImGui lays out
	// the title of a window with a collapse button and no close button (the implicit window's).
	// The window keeps its name, so its settings and what finds it by name stay as they are.
	void DrawTitleIcon()
	{
		ImGuiWindow* Window = ImGui::GetCurrentWindow();
		if (Window->Flags & ImGuiWindowFlags_NoTitleBar)
		{
			return;
		}
		const ImGuiStyle& Style = ImGui::GetStyle();
		const ImRect TitleBar = Window->TitleBarRect();
		const char* const TitleEnd = ImGui::FindRenderedTextEnd(Window->Name);
		const float TitleX = TitleBar.Min.x + Window->WindowBorderSize + Style.FramePadding.x + ImGui::GetFontSize() + Style.ItemInnerSpacing.x;
		const ImVec2 IconPos(TitleX + ImGui::CalcTextSize(Window->Name, TitleEnd).x + ImGui::CalcTextSize(" ").x,
			TitleBar.Min.y + Style.FramePadding.y);
		Window->DrawList->PushClipRect(TitleBar.Min, TitleBar.Max);
		Window->DrawList->AddText(ImGui::GetFont(), ImGui::GetFontSize(), IconPos, ImGui::GetColorU32(ImGuiCol_Text), TitleIconText);
		Window->DrawList->PopClipRect();
	}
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
	const ImFont* Font = ImGui::GetFont();
	if (Font->FindGlyphNoFallback(ScriptsProbe))
	{
		ImGui::TextUnformatted(ScriptsLine);
	}
	if (Font->FindGlyphNoFallback(TitleIcon))
	{
		DrawTitleIcon();
	}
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
