#include "ImGuiItemTable.h"

#include <imgui_internal.h>

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogImGuiItems, Log, All);

bool FImGuiItemTable::bGathering = false;

void FImGuiItemTable::AddItem(const ImGuiContext& Context, const ImRect& Rect, ImGuiID Id)
{
	FItem& Item = Submitting.Items.AddDefaulted_GetRef();
	Item.Id = Id;
	Item.Window = Context.CurrentWindow;
	Item.Min = Rect.Min;
	Item.Max = Rect.Max;
	// Dear ImGui reports the item before its own clipping test; this is the same test without the
	// exceptions it makes for the active and navigated items, which a person cannot see either.
	// Off the display is out of sight as well.
	Item.bClipped = !Item.Window || Item.Window->SkipItems || !Item.Window->ClipRect.Overlaps(Rect)
		|| !ImRect(ImVec2(0.0f, 0.0f), Context.IO.DisplaySize).Contains(Rect.GetCenter());
}

void FImGuiItemTable::SetItemInfo(ImGuiID Id, const char* Label, int Flags)
{
	// The info follows its item at once, or after the few items a widget is made of.
	for (int32 Index = Submitting.Items.Num() - 1; Index >= 0 && Index >= Submitting.Items.Num() - 4; --Index)
	{
		FItem& Item = Submitting.Items[Index];
		if (Item.Id == Id)
		{
			Item.StatusFlags = Flags;
			if (Label)
			{
				const int32 Length = static_cast<int32>(std::strlen(Label));
				Item.LabelOffset = Submitting.Labels.Num();
				Submitting.Labels.Append(Label, Length);
				Submitting.Labels.Add('\0');
			}
			return;
		}
	}
}

void FImGuiItemTable::Log(const char* Text)
{
	UE_LOG(LogImGuiItems, Log, TEXT("%s"), UTF8_TO_TCHAR(Text));
}

void FImGuiItemTable::EndFrame()
{
	Swap(Submitting, Finished);
	Submitting.Reset();
}

const char* FImGuiItemTable::FindDebugLabel(ImGuiID Id) const
{
	for (const FFrame* Frame : {&Submitting, &Finished})
	{
		for (const FItem& Item : Frame->Items)
		{
			if (Item.Id == Id && Item.LabelOffset >= 0)
			{
				return &Frame->Labels[Item.LabelOffset];
			}
		}
	}
	return nullptr;
}

// --- Dear ImGui's test engine hooks ----------------------------------------------------------------

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* Context, const ImRect& Rect, ImGuiID Id)
{
	if (FImGuiItemTable* Table = static_cast<FImGuiItemTable*>(Context->TestEngine))
	{
		Table->AddItem(*Context, Rect, Id);
	}
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* Context, ImGuiID Id, const char* Label, ImGuiItemStatusFlags Flags)
{
	if (FImGuiItemTable* Table = static_cast<FImGuiItemTable*>(Context->TestEngine))
	{
		Table->SetItemInfo(Id, Label, Flags);
	}
}

void ImGuiTestEngineHook_Log(ImGuiContext* Context, const char* Format, ...)
{
	FImGuiItemTable* Table = static_cast<FImGuiItemTable*>(Context->TestEngine);
	if (!Table)
	{
		return;
	}
	char Text[1024];
	va_list Arguments;
	va_start(Arguments, Format);
	ImFormatStringV(Text, sizeof(Text), Format, Arguments);
	va_end(Arguments);
	Table->Log(Text);
}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext* Context, ImGuiID Id)
{
	const FImGuiItemTable* Table = static_cast<const FImGuiItemTable*>(Context->TestEngine);
	return Table ? Table->FindDebugLabel(Id) : nullptr;
}
