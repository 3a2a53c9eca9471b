// Helpers for tests that need real Dear ImGui frames: a context of its own that renders frames on
// demand, and a tracker of every block that ImGui's allocator hands out while it is installed.
#pragma once

#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

// Counts ImGui's allocations and knows which blocks are alive. Installed for its lifetime; blocks
// allocated before it are freed by it as well (both sides use malloc and free).
//
// With EFreedBlocks::Scribble a block that ImGui frees is overwritten with ScribbleByte and kept
// until the tracker goes, so whatever reads it afterwards reads the scribble instead of memory that
// may have been handed out again: a read after free shows in the data, with or without a sanitizer.
class FImGuiAllocationTracker
{
public:
	enum class EFreedBlocks
	{
		Release,
		Scribble,
	};

	static constexpr unsigned char ScribbleByte = 0xDD;

	explicit FImGuiAllocationTracker(EFreedBlocks InFreedBlocks = EFreedBlocks::Release)
		: FreedBlocks(InFreedBlocks)
	{
		ImGui::GetAllocatorFunctions(&PreviousAlloc, &PreviousFree, &PreviousUserData);
		ImGui::SetAllocatorFunctions(&Allocate, &Free, this);
	}

	~FImGuiAllocationTracker()
	{
		ImGui::SetAllocatorFunctions(PreviousAlloc, PreviousFree, PreviousUserData);
		for (void* Block : Scribbled)
		{
			std::free(Block);
		}
	}

	FImGuiAllocationTracker(const FImGuiAllocationTracker&) = delete;
	FImGuiAllocationTracker& operator=(const FImGuiAllocationTracker&) = delete;

	int Allocations = 0;
	int Frees = 0;

	// Only blocks allocated while the tracker is installed are known.
	bool IsAlive(const void* Block) const { return Live.count(Block) != 0; }

private:
	static void* Allocate(size_t Size, void* UserData)
	{
		auto* Tracker = static_cast<FImGuiAllocationTracker*>(UserData);
		void* Block = std::malloc(Size);
		++Tracker->Allocations;
		Tracker->Live.emplace(Block, Size);
		return Block;
	}

	static void Free(void* Block, void* UserData)
	{
		auto* Tracker = static_cast<FImGuiAllocationTracker*>(UserData);
		if (!Block)
		{
			return;
		}
		++Tracker->Frees;
		const auto Found = Tracker->Live.find(Block);
		if (Found != Tracker->Live.end() && Tracker->FreedBlocks == EFreedBlocks::Scribble)
		{
			std::memset(Block, ScribbleByte, Found->second);
			Tracker->Scribbled.push_back(Block);
			Tracker->Live.erase(Found);
			return;
		}
		if (Found != Tracker->Live.end())
		{
			Tracker->Live.erase(Found);
		}
		std::free(Block);
	}

	const EFreedBlocks FreedBlocks;
	std::unordered_map<const void*, size_t> Live;
	std::vector<void*> Scribbled;
	ImGuiMemAllocFunc PreviousAlloc = nullptr;
	ImGuiMemFreeFunc PreviousFree = nullptr;
	void* PreviousUserData = nullptr;
};

// An ImGui context with a built font atlas and a fixed display, current while it lives. The tests
// and the benchmarks of the plugin use it alike.
class FImGuiTestContext
{
public:
	explicit FImGuiTestContext(ImVec2 DisplaySize = ImVec2(1280.0f, 720.0f))
		: Previous(ImGui::GetCurrentContext())
		, Context(ImGui::CreateContext())
	{
		ImGui::SetCurrentContext(Context);
		ImGuiIO& IO = ImGui::GetIO();
		IO.IniFilename = nullptr;
		IO.DisplaySize = DisplaySize;
		IO.DeltaTime = 1.0f / 60.0f;
		unsigned char* Pixels = nullptr;
		int Width = 0, Height = 0;
		IO.Fonts->GetTexDataAsRGBA32(&Pixels, &Width, &Height);
		IO.Fonts->SetTexID(nullptr);
	}

	~FImGuiTestContext()
	{
		ImGui::DestroyContext(Context);
		ImGui::SetCurrentContext(Previous);
	}

	FImGuiTestContext(const FImGuiTestContext&) = delete;
	FImGuiTestContext& operator=(const FImGuiTestContext&) = delete;

	// One whole frame: NewFrame, the given UI, Render. Returns the frame's draw data.
	ImDrawData* RenderFrame(const std::function<void()>& DrawUI)
	{
		ImGui::SetCurrentContext(Context);
		ImGui::NewFrame();
		DrawUI();
		ImGui::Render();
		return ImGui::GetDrawData();
	}

	ImGuiContext* Get() const { return Context; }

private:
	ImGuiContext* Previous;
	ImGuiContext* Context;
};

// Windows on a grid inside the display, each with a little content: each becomes one draw list.
inline void DrawTestWindows(int Count)
{
	for (int Index = 0; Index < Count; ++Index)
	{
		char Name[32];
		snprintf(Name, sizeof(Name), "Window %d", Index);
		ImGui::SetNextWindowPos(ImVec2(10.0f + 125.0f * (Index % 10), 10.0f + 95.0f * (Index / 10 % 7)), ImGuiCond_Always);
		ImGui::SetNextWindowSize(ImVec2(120.0f, 90.0f), ImGuiCond_Always);
		ImGui::Begin(Name);
		ImGui::Text("Text %d", Index);
		ImGui::Button("Button");
		ImGui::End();
	}
}
