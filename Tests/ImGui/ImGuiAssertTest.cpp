// Dear ImGui's own assertions: a broken contract of the library stops the process through the
// engine's assertion, with Dear ImGui's sentence and its source file and line.
#include "ImGuiContextSlot.h"

#include <imgui.h>

#include <gtest/gtest.h>

TEST(ImGuiAssertDeathTest, BrokenContractOfDearImGuiIsAnEngineAssertionWithItsMessageAndSource)
{
	EXPECT_DEATH(
		{
			ImFontAtlas FontAtlas;
			ImGuiContext* Context = ImGui::CreateContext(&FontAtlas);
			ImGui::SetCurrentContext(Context);
			ImGui::GetIO().DisplaySize = ImVec2(100.0f, 100.0f);
			FontAtlas.Build();
			// The first frame may take no time; the second may not.
			ImGui::GetIO().DeltaTime = 0.0f;
			ImGui::NewFrame();
			ImGui::Render();
			ImGui::NewFrame();
		},
		"Assertion failed: .*DeltaTime > 0.0f.* \\[File:\\.deps/imgui-1\\.86/imgui\\.cpp\\] \\[Line: [0-9]+\\]\nDear ImGui: Need a positive DeltaTime!");
}
