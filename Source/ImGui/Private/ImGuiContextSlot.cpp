#include "ImGuiContextSlot.h"

namespace
{
	ImGuiContext* ContextSlot = nullptr;
	FImGuiContextSlotHandle ContextSlotHandle(&ContextSlot);
}

FImGuiContextSlotHandle& ImGuiContextSlot::GetHandle()
{
	return ContextSlotHandle;
}
