/*
 * Checks that Dear ImGui reads and writes its current context through a slot that a handle can
 * redirect and restore.
 */
#include "ImGuiContextSlot.h"

#include <imgui.h>
#include <gtest/gtest.h>

TEST(ImGuiContextSlot, CurrentContextLivesInTheSlot)
{
	ImGuiContext* Context = ImGui::CreateContext();
	ImGui::SetCurrentContext(Context);
	EXPECT_EQ(*ImGuiContextSlot::GetHandle().Get(), Context);
	EXPECT_EQ(ImGui::GetCurrentContext(), Context);

	// Redirected to another slot, Dear ImGui sees that slot's context.
	ImGuiContext* OtherSlot = nullptr;
	FImGuiContextSlotHandle Other(&OtherSlot);
	ImGuiContextSlot::GetHandle().SetParent(&Other);
	EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
	ImGui::SetCurrentContext(Context);
	EXPECT_EQ(OtherSlot, Context);

	// Undone before destroying, so DestroyContext finds Context current in the original slot and
	// clears it there.
	ImGuiContextSlot::GetHandle().SetParent(nullptr);
	ImGui::DestroyContext(Context);
	EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}
