// Draw lists leaving ImGui (ReplaceDrawLists, TakeDrawList) and their conversion to Slate geometry.
#include "ImGuiDrawBuffers.h"

#include "ImGuiTestFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// What the ImGui widget's paint does with one list: vertices once, then every command's
	// indices with a running offset.
	struct FPaintedCommand
	{
		// Held by value, so a test can still read the element count, clip rectangle and texture
		// index after PaintList has returned.
		FImGuiPaintCommand Command;
		// Copied out of the index scratch straight after this command's CopyIndices, because the
		// next command writes to the same scratch array.
		std::vector<uint32> Indices;
	};

	// The caller owns both scratch arrays, so they carry over from list to list. On return
	// VertexScratch holds this list's transformed vertices and IndexScratch only the last
	// command's indices; a list without commands leaves IndexScratch as it was.
	std::vector<FPaintedCommand> PaintList(const FImGuiDrawBuffers& List, const FTransform2D& Transform,
		TArray<FSlateVertex>& VertexScratch, TArray<uint32>& IndexScratch)
	{
		std::vector<FPaintedCommand> Painted;
		List.CopyVertices(VertexScratch, Transform);
		int32 IndexOffset = 0;
		for (int32 CommandIndex = 0; CommandIndex < List.CommandCount(); ++CommandIndex)
		{
			const FImGuiPaintCommand Command = List.GetPaintCommand(CommandIndex, Transform);
			List.CopyIndices(IndexScratch, IndexOffset, int32(Command.ElementCount));
			// The offset is the sum of the element counts so far, so commands must be visited in
			// order and none skipped. Counts of 3, 0 and 3 read from offsets 0, 3 and 3.
			IndexOffset += int32(Command.ElementCount);
			Painted.push_back({Command, std::vector<uint32>(IndexScratch.begin(), IndexScratch.end())});
		}
		return Painted;
	}

	// Colour is packed with red in the lowest byte and alpha in the highest, as the colour test
	// below spells out.
	ImDrawVert MakeVertex(float X, float Y, float U, float V, ImU32 Colour)
	{
		ImDrawVert Vertex;
		Vertex.pos = ImVec2(X, Y);
		Vertex.uv = ImVec2(U, V);
		Vertex.col = Colour;
		return Vertex;
	}

	// ClipRect holds two corners (min x, min y, max x, max y), not a position and a size. The
	// default null texture id converts to texture index 0.
	ImDrawCmd MakeCommand(unsigned int ElementCount, ImVec4 ClipRect = ImVec4(0, 0, 100, 100), ImTextureID TextureId = nullptr)
	{
		ImDrawCmd Command;
		Command.ElemCount = ElementCount;
		Command.ClipRect = ClipRect;
		Command.TextureId = TextureId;
		return Command;
	}

	// The row-vector rule, written out: x' = x M00 + y M10 + Tx, y' = x M01 + y M11 + Ty.
	FVector2D Apply(const FTransform2D& Transform, float X, float Y)
	{
		// The sum is spelled out so that expected values do not come from the transform's own
		// point function. For the quarter turn used below, matrix (0, 1, -1, 0) and translation
		// (720, 3), the point (10, 20) gives x' = -20 + 720 = 700 and y' = 10 + 3 = 13.
		const FMatrix2x2& M = Transform.GetMatrix();
		return FVector2D(X * M.Get(0, 0) + Y * M.Get(1, 0) + Transform.GetTranslation().X,
			X * M.Get(0, 1) + Y * M.Get(1, 1) + Transform.GetTranslation().Y);
	}
}

TEST(ImGuiDrawBuffers, BuffersCirculateBetweenFramesWithoutAllocationOnceWarm)
{
	FImGuiTestContext Context;
	TArray<FImGuiDrawBuffers> Lists;
	const auto DrawUI = [] { DrawTestWindows(3); };

	// Both sets of buffers, the plugin's and ImGui's, grow to their size in the first frames.
	for (int Frame = 0; Frame < 4; ++Frame)
	{
		// The two sets of buffers change places on each call, so four frames fill each set twice
		// before anything is measured.
		ReplaceDrawLists(Lists, Context.RenderFrame(DrawUI));
	}
	const FImGuiDrawBuffers* ListsData = Lists.GetData();
	const int32 ListsMax = Lists.Max();

	// Started only after the warm-up, so the counts checked at the end cover the six steady frames
	// alone. The std::vectors below allocate inside that span as well, so the zero expected at the
	// end relies on the tracker leaving them out.
	FImGuiAllocationTracker Tracker;
	for (int Frame = 0; Frame < 6; ++Frame)
	{
		ImDrawData* DrawData = Context.RenderFrame(DrawUI);
		ASSERT_EQ(DrawData->CmdListsCount, 3);

		// Addresses have to be noted before ReplaceDrawLists, which exchanges the blocks. The
		// Fresh ones are what ImGui has just filled, the Held ones what the plugin kept from the
		// previous frame.
		std::vector<const void*> FreshVertices, FreshIndices, FreshCommands, HeldVertices;
		for (int Index = 0; Index < DrawData->CmdListsCount; ++Index)
		{
			FreshVertices.push_back(DrawData->CmdLists[Index]->VtxBuffer.Data);
			FreshIndices.push_back(DrawData->CmdLists[Index]->IdxBuffer.Data);
			FreshCommands.push_back(DrawData->CmdLists[Index]->CmdBuffer.Data);
			HeldVertices.push_back(Lists[Index].GetVertexBuffer().Data);
		}

		ReplaceDrawLists(Lists, DrawData);

		ASSERT_EQ(Lists.Num(), 3);
		for (int Index = 0; Index < 3; ++Index)
		{
			// The ImGui draw list itself stays valid after the call; only the blocks inside it
			// have been exchanged.
			const ImDrawList& DrawList = *DrawData->CmdLists[Index];
			// The plugin holds the very blocks ImGui filled: taken, not copied.
			EXPECT_EQ(Lists[Index].GetVertexBuffer().Data, FreshVertices[Index]) << "list " << Index;
			EXPECT_EQ(Lists[Index].GetIndexBuffer().Data, FreshIndices[Index]) << "list " << Index;
			EXPECT_EQ(Lists[Index].GetCommandBuffer().Data, FreshCommands[Index]) << "list " << Index;
			// A non-empty buffer rules out that the address checks above passed by comparing null
			// with null.
			EXPECT_GT(Lists[Index].GetVertexBuffer().Size, 0);
			// ImGui got the previous frame's blocks back, emptied but with their capacity.
			EXPECT_EQ(DrawList.VtxBuffer.Data, HeldVertices[Index]) << "list " << Index;
			EXPECT_EQ(DrawList.VtxBuffer.Size, 0);
			EXPECT_EQ(DrawList.IdxBuffer.Size, 0);
			// The same UI is drawn each frame, so a returned block at least this large takes the
			// next frame's vertices without growing.
			EXPECT_GE(DrawList.VtxBuffer.Capacity, Lists[Index].GetVertexBuffer().Size);
		}
	}
	EXPECT_EQ(Tracker.Allocations, 0);
	EXPECT_EQ(Tracker.Frees, 0);
	// The array's own storage is checked by address and capacity: a reallocation in any of the six
	// frames would be expected to change one of them.
	EXPECT_EQ(Lists.GetData(), ListsData);
	EXPECT_EQ(Lists.Max(), ListsMax);
}

TEST(ImGuiDrawBuffers, FewerListsThanLastFrameFreeTheSurplusAndKeepTheArray)
{
	// Enough lists that dropping to one would make the array give memory back if it were allowed.
	constexpr int ManyWindows = 70;
	// Declared before the context, so it is already in place when the buffers examined below are
	// allocated.
	FImGuiAllocationTracker Tracker;
	FImGuiTestContext Context;
	TArray<FImGuiDrawBuffers> Lists;

	ReplaceDrawLists(Lists, Context.RenderFrame([] { DrawTestWindows(ManyWindows); }));
	ASSERT_EQ(Lists.Num(), ManyWindows);
	const FImGuiDrawBuffers* ListsData = Lists.GetData();
	const int32 ListsMax = Lists.Max();
	std::vector<const void*> SurplusBlocks;
	// Starts at 1 because list 0 survives the shrink and its blocks go back to ImGui instead of
	// being freed. Lists 1 to 69 are the surplus, three blocks each, 207 in all.
	for (int Index = 1; Index < ManyWindows; ++Index)
	{
		SurplusBlocks.push_back(Lists[Index].GetVertexBuffer().Data);
		SurplusBlocks.push_back(Lists[Index].GetIndexBuffer().Data);
		SurplusBlocks.push_back(Lists[Index].GetCommandBuffer().Data);
	}
	for (const void* Block : SurplusBlocks)
	{
		// Shows that the tracker knows each block. Without this, the check at the end would also
		// pass for an address it had never seen.
		ASSERT_TRUE(Tracker.IsAlive(Block));
	}

	ImDrawData* DrawData = Context.RenderFrame([] { DrawTestWindows(1); });
	ASSERT_EQ(DrawData->CmdListsCount, 1);
	// Read before the replace, since afterwards this ImGui list holds the plugin's former block
	// with size 0.
	const void* FreshVertices = DrawData->CmdLists[0]->VtxBuffer.Data;
	const int FreshVertexCount = DrawData->CmdLists[0]->VtxBuffer.Size;
	ReplaceDrawLists(Lists, DrawData);

	ASSERT_EQ(Lists.Num(), 1);
	// Going from 70 elements to 1 must leave both the address and the capacity of the array as
	// they were.
	EXPECT_EQ(Lists.GetData(), ListsData);
	EXPECT_EQ(Lists.Max(), ListsMax);
	EXPECT_EQ(Lists[0].GetVertexBuffer().Data, FreshVertices);
	EXPECT_EQ(Lists[0].GetVertexBuffer().Size, FreshVertexCount);
	// Checked before another frame is rendered, because a later allocation could be given one of
	// these addresses again.
	for (const void* Block : SurplusBlocks)
	{
		EXPECT_FALSE(Tracker.IsAlive(Block)) << "a surplus list's buffer was not freed";
	}
}

TEST(ImGuiDrawBuffers, NoDrawDataOrNoListsEmptyTheArrayAndReleaseIt)
{
	FImGuiAllocationTracker Tracker;
	FImGuiTestContext Context;
	TArray<FImGuiDrawBuffers> Lists;

	ReplaceDrawLists(Lists, Context.RenderFrame([] { DrawTestWindows(2); }));
	ASSERT_EQ(Lists.Num(), 2);
	const void* HeldBlock = Lists[0].GetVertexBuffer().Data;

	// A frame that draws nothing still returns draw data, only with zero lists. That is a
	// different input from the null pointer passed further down.
	ImDrawData* NoWindows = Context.RenderFrame([] {});
	ASSERT_NE(NoWindows, nullptr);
	ASSERT_EQ(NoWindows->CmdListsCount, 0);
	ReplaceDrawLists(Lists, NoWindows);
	EXPECT_EQ(Lists.Num(), 0);
	// Dropping to no lists releases the array's storage too, whereas dropping to one list keeps
	// it.
	EXPECT_EQ(Lists.Max(), 0);
	EXPECT_FALSE(Tracker.IsAlive(HeldBlock));

	// Filled again so that the null case starts from a non-empty array; otherwise Num and Max
	// would be 0 before the call.
	ReplaceDrawLists(Lists, Context.RenderFrame([] { DrawTestWindows(2); }));
	ASSERT_EQ(Lists.Num(), 2);
	ReplaceDrawLists(Lists, nullptr);
	EXPECT_EQ(Lists.Num(), 0);
	EXPECT_EQ(Lists.Max(), 0);
}

TEST(ImGuiDrawBuffers, DestructionFreesTheBuffersThroughImGui)
{
	// Tracker and context are declared outside the inner scope because they must outlive the
	// lists: the buffers are freed when that scope ends, and the tracker has to see it happen.
	FImGuiAllocationTracker Tracker;
	FImGuiTestContext Context;
	std::vector<const void*> Blocks;
	{
		TArray<FImGuiDrawBuffers> Lists;
		ReplaceDrawLists(Lists, Context.RenderFrame([] { DrawTestWindows(1); }));
		Blocks = {Lists[0].GetVertexBuffer().Data, Lists[0].GetIndexBuffer().Data, Lists[0].GetCommandBuffer().Data};
		for (const void* Block : Blocks)
		{
			ASSERT_TRUE(Tracker.IsAlive(Block));
		}

		// Moving hands the blocks over: only the new owner frees them.
		FImGuiDrawBuffers Moved(MoveTemp(Lists[0]));
		// Moved is declared last and so destroyed first, freeing the blocks. Lists[0] is destroyed
		// after it, and its null buffers leave nothing to free a second time.
		EXPECT_EQ(Lists[0].GetVertexBuffer().Data, nullptr);
		EXPECT_EQ(Moved.GetVertexBuffer().Data, Blocks[0]);
	}
	for (const void* Block : Blocks)
	{
		EXPECT_FALSE(Tracker.IsAlive(Block));
	}
}

TEST(ImGuiDrawBuffers, CommandWithNoIndicesStillYieldsAnEmptyCommandAndKeepsTheOffset)
{
	// GetDrawListSharedData reads the current ImGui context, so one has to exist before a draw
	// list is built by hand.
	FImGuiTestContext Context;
	ImDrawList DrawList(ImGui::GetDrawListSharedData());
	for (int Index = 0; Index < 4; ++Index)
	{
		DrawList.VtxBuffer.push_back(MakeVertex(float(Index), 0.0f, 0.0f, 0.0f, IM_COL32_WHITE));
	}
	// Two triangles of a quad that share the edge between vertices 0 and 2.
	for (ImDrawIdx Index : {0, 1, 2, 2, 3, 0})
	{
		DrawList.IdxBuffer.push_back(Index);
	}
	// The counts 3, 0 and 3 add up to the six indices above, with the empty command placed between
	// two real ones so that an error in the running offset would show in the third.
	DrawList.CmdBuffer.push_back(MakeCommand(3));
	DrawList.CmdBuffer.push_back(MakeCommand(0));
	DrawList.CmdBuffer.push_back(MakeCommand(3));

	FImGuiDrawBuffers List;
	List.TakeDrawList(DrawList);
	ASSERT_EQ(List.CommandCount(), 3);

	TArray<FSlateVertex> VertexScratch;
	TArray<uint32> IndexScratch;
	const std::vector<FPaintedCommand> Painted = PaintList(List, FTransform2D(), VertexScratch, IndexScratch);

	ASSERT_EQ(Painted.size(), 3u);
	EXPECT_EQ(Painted[0].Indices, (std::vector<uint32>{0, 1, 2}));
	// The empty command keeps its place at index 1. If it were dropped, the third command would
	// move up and the command count would no longer match ImGui's.
	EXPECT_EQ(Painted[1].Command.ElementCount, 0u);
	EXPECT_TRUE(Painted[1].Indices.empty());
	// Read from offset 3 + 0 = 3, the second half of the index buffer.
	EXPECT_EQ(Painted[2].Indices, (std::vector<uint32>{2, 3, 0}));
	// Every command gets the whole vertex array, and the empty one did not shrink the scratch.
	EXPECT_EQ(VertexScratch.Num(), 4);
	EXPECT_GE(IndexScratch.Max(), 3);
}

TEST(ImGuiDrawBuffers, ListWithoutCommandsStillConvertsItsVertices)
{
	FImGuiTestContext Context;
	// Only vertices are added; the index and command buffers stay empty, so the vertex conversion
	// must not depend on either.
	ImDrawList DrawList(ImGui::GetDrawListSharedData());
	DrawList.VtxBuffer.push_back(MakeVertex(1.0f, 2.0f, 0.0f, 0.0f, IM_COL32_WHITE));
	DrawList.VtxBuffer.push_back(MakeVertex(3.0f, 4.0f, 0.0f, 0.0f, IM_COL32_WHITE));

	FImGuiDrawBuffers List;
	List.TakeDrawList(DrawList);
	EXPECT_EQ(List.CommandCount(), 0);

	TArray<FSlateVertex> Vertices;
	List.CopyVertices(Vertices, FTransform2D(FVector2D(10.0f, 0.0f)));
	ASSERT_EQ(Vertices.Num(), 2);
	// The transform is a pure translation by (10, 0), which takes the second vertex from (3, 4) to
	// (13, 4).
	EXPECT_EQ(Vertices[1].Position, FVector2D(13.0f, 4.0f));
}

TEST(ImGuiDrawBuffers, VertexColourIsUnpackedChannelByChannelAndTextureCoordinatesCopied)
{
	const struct
	{
		ImU32 Packed;
		uint8 R, G, B, A;
	} Cases[] = {
		{0x80FF0000, 0, 0, 255, 128},
		{0x12345678, 0x78, 0x56, 0x34, 0x12},
		{0x000000FF, 255, 0, 0, 0},
		{0xFF00FF00, 0, 255, 0, 255},
		{0xFFFFFFFF, 255, 255, 255, 255},
	};

	FImGuiTestContext Context;
	ImDrawList DrawList(ImGui::GetDrawListSharedData());
	for (const auto& Case : Cases)
	{
		// U and V differ so that a swapped pair would show. The position is the same for each case
		// because only the colour and texture coordinates are checked.
		DrawList.VtxBuffer.push_back(MakeVertex(0.0f, 0.0f, 0.25f, 0.75f, Case.Packed));
	}
	FImGuiDrawBuffers List;
	List.TakeDrawList(DrawList);

	// Garbage in the scratch array must not survive: every read field is written.
	TArray<FSlateVertex> Vertices;
	// Sized to the vertex count beforehand, so the garbage lies in the very elements CopyVertices
	// is about to write.
	Vertices.SetNumUninitialized(int32(std::size(Cases)));
	FMemory::Memset(Vertices.GetData(), 0xCD, sizeof(FSlateVertex) * std::size(Cases));
	List.CopyVertices(Vertices, FTransform2D());

	for (int32 Index = 0; Index < int32(std::size(Cases)); ++Index)
	{
		const auto& Case = Cases[Index];
		const FSlateVertex& Vertex = Vertices[Index];
		// Taking 0x80FF0000 from the low byte up gives red 0, green 0, blue 0xFF = 255 and alpha
		// 0x80 = 128.
		EXPECT_EQ(Vertex.Color, FColor(Case.R, Case.G, Case.B, Case.A)) << "packed 0x" << std::hex << Case.Packed;
		EXPECT_EQ(Vertex.TexCoords[0], 0.25f);
		EXPECT_EQ(Vertex.TexCoords[1], 0.75f);
		EXPECT_EQ(Vertex.TexCoords[2], 1.0f);
		EXPECT_EQ(Vertex.TexCoords[3], 1.0f);
	}
}

TEST(ImGuiDrawBuffers, EveryVertexIsConvertedWholeWhereverItSitsInTheList)
{
	// The conversion handles vertices in groups (four, two, one): lengths around those groups put
	// every vertex at every place of a group, and each field of each vertex is different, so a
	// field taken from a neighbour, a stale field or a vertex left out shows.
	const FTransform2D Transform(FMatrix2x2(1.5f, -0.25f, 0.5f, 2.0f), FVector2D(-7.0f, 11.0f));
	FImGuiTestContext Context;
	TArray<FSlateVertex> Vertices;
	// With groups of four, two and one, 7 splits into 4 + 2 + 1, 13 into three fours and a one,
	// and 130 into 32 fours and a two.
	for (const int32 Count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 130})
	{
		// A new draw list for each length, since TakeDrawList takes the buffers out of the one it
		// is given. Vertices is shared by all lengths.
		ImDrawList DrawList(ImGui::GetDrawListSharedData());
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const float Base = float(Index);
			// The factors are chosen so that these positions and texture coordinates are exact in
			// a float. Index 2 gives position (6.5, 96) and texture coordinates (0.0078125,
			// 0.99609375).
			DrawList.VtxBuffer.push_back(MakeVertex(Base * 3.0f + 0.5f, Base * -2.0f + 100.0f, Base / 256.0f, 1.0f - Base / 512.0f,
				0x01020304u * uint32(Index + 1) ^ 0x80C0E0F0u));
		}
		FImGuiDrawBuffers List;
		List.TakeDrawList(DrawList);

		Vertices.SetNumUninitialized(Count);
		// Overwritten for each length, so a value left by the previous, shorter run cannot pass
		// for a fresh one.
		FMemory::Memset(Vertices.GetData(), 0xCD, sizeof(FSlateVertex) * Count);
		List.CopyVertices(Vertices, Transform);

		ASSERT_EQ(Vertices.Num(), Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The source is read from List because DrawList no longer holds these vertices.
			const ImDrawVert& Source = List.GetVertexBuffer()[Index];
			const FSlateVertex& Vertex = Vertices[Index];
			const std::string Where = "vertex " + std::to_string(Index) + " of " + std::to_string(Count);
			EXPECT_EQ(Vertex.TexCoords[0], Source.uv.x) << Where;
			EXPECT_EQ(Vertex.TexCoords[1], Source.uv.y) << Where;
			EXPECT_EQ(Vertex.TexCoords[2], 1.0f) << Where;
			EXPECT_EQ(Vertex.TexCoords[3], 1.0f) << Where;
			EXPECT_EQ(Vertex.MaterialTexCoords, FVector2D(0.0f, 0.0f)) << Where;
			// Exact comparison works because the matrix and the positions are sums of small powers
			// of two, so nothing is rounded. Index 2 gives x' = 9.75 + 48 - 7 = 50.75 and y' =
			// -1.625 + 192 + 11 = 201.375.
			EXPECT_EQ(Vertex.Position, Apply(Transform, Source.pos.x, Source.pos.y)) << Where;
			// Each cast to uint8 keeps the low byte after the shift. Vertex 0 is packed as
			// 0x81C2E3F4, so red is 0xF4, green 0xE3, blue 0xC2 and alpha 0x81.
			EXPECT_EQ(Vertex.Color, FColor(uint8(Source.col), uint8(Source.col >> 8), uint8(Source.col >> 16), uint8(Source.col >> 24)))
				<< Where;
			// The memory was filled with 0xCD, so a zero here has to have been written by the
			// conversion.
			EXPECT_EQ(Vertex.PixelSize[0], 0) << Where;
			EXPECT_EQ(Vertex.PixelSize[1], 0) << Where;
		}
	}
}

TEST(ImGuiDrawBuffers, FlippingTransformsMoveVerticesAndKeepClipRectanglesWellFormed)
{
	const struct
	{
		const char* Name;
		FTransform2D Transform;
	} Cases[] = {
		{"mirror x", FTransform2D(FScale2D(-1.0f, 1.0f), FVector2D(1280.0f, 0.0f))},
		{"mirror y", FTransform2D(FScale2D(1.0f, -2.0f), FVector2D(5.0f, 1440.0f))},
		// A quarter turn: M01 and M10 differ, so a transposed matrix shows.
		{"quarter turn", FTransform2D(FMatrix2x2(0.0f, 1.0f, -1.0f, 0.0f), FVector2D(720.0f, 3.0f))},
	};

	FImGuiTestContext Context;
	TArray<FImGuiDrawBuffers> Lists;
	ImDrawData* DrawData = Context.RenderFrame([] { DrawTestWindows(2); });
	// The source geometry, before it leaves ImGui.
	std::vector<std::vector<ImDrawVert>> SourceVertices;
	std::vector<std::vector<ImVec4>> SourceClipRects;
	for (int Index = 0; Index < DrawData->CmdListsCount; ++Index)
	{
		// Vertices and clip rectangles are copied because ReplaceDrawLists empties these lists,
		// and the expected values below are computed from the untransformed source.
		const ImDrawList& DrawList = *DrawData->CmdLists[Index];
		SourceVertices.emplace_back(DrawList.VtxBuffer.begin(), DrawList.VtxBuffer.end());
		// Added even for a list that has no commands, so the outer index keeps matching the index
		// into Lists.
		SourceClipRects.emplace_back();
		for (const ImDrawCmd& Command : DrawList.CmdBuffer)
		{
			SourceClipRects.back().push_back(Command.ClipRect);
		}
	}
	ReplaceDrawLists(Lists, DrawData);
	ASSERT_EQ(Lists.Num(), 2);

	TArray<FSlateVertex> VertexScratch;
	TArray<uint32> IndexScratch;
	for (const auto& Case : Cases)
	{
		for (int32 ListIndex = 0; ListIndex < Lists.Num(); ++ListIndex)
		{
			const std::vector<FPaintedCommand> Painted = PaintList(Lists[ListIndex], Case.Transform, VertexScratch, IndexScratch);

			// The scratch array is reused across lists and transforms, so its size must follow the
			// current list and not a larger one converted earlier.
			ASSERT_EQ(VertexScratch.Num(), int32(SourceVertices[ListIndex].size()));
			for (int32 Index = 0; Index < VertexScratch.Num(); ++Index)
			{
				const ImDrawVert& Source = SourceVertices[ListIndex][Index];
				EXPECT_EQ(VertexScratch[Index].Position, Apply(Case.Transform, Source.pos.x, Source.pos.y))
					<< Case.Name << ", list " << ListIndex << ", vertex " << Index;
			}

			ASSERT_EQ(Painted.size(), SourceClipRects[ListIndex].size());
			for (size_t Index = 0; Index < Painted.size(); ++Index)
			{
				const ImVec4& Clip = SourceClipRects[ListIndex][Index];
				// Two opposite corners are enough because these transforms keep the sides parallel
				// to the axes. At other angles all four corners would be needed.
				const FVector2D A = Apply(Case.Transform, Clip.x, Clip.y);
				const FVector2D B = Apply(Case.Transform, Clip.z, Clip.w);
				const FSlateRect& Rect = Painted[Index].Command.ClipRect;
				// A flip swaps the corners, hence the minimum and maximum. Under "mirror x" a clip
				// from x = 100 to 300 maps to 1180 and 980, so Left must be 980 and Right 1180.
				EXPECT_EQ(Rect.Left, FMath::Min(A.X, B.X)) << Case.Name << ", command " << Index;
				EXPECT_EQ(Rect.Top, FMath::Min(A.Y, B.Y)) << Case.Name << ", command " << Index;
				EXPECT_EQ(Rect.Right, FMath::Max(A.X, B.X)) << Case.Name << ", command " << Index;
				EXPECT_EQ(Rect.Bottom, FMath::Max(A.Y, B.Y)) << Case.Name << ", command " << Index;
				// The windows have area, so a collapsed or inverted rectangle is a fault.
				EXPECT_LT(Rect.Left, Rect.Right) << Case.Name;
				EXPECT_LT(Rect.Top, Rect.Bottom) << Case.Name;
			}
		}
	}
}

TEST(ImGuiDrawBuffers, IndicesOfAllCommandsTogetherAreTheListsIndexBuffer)
{
	FImGuiTestContext Context;
	TArray<FImGuiDrawBuffers> Lists;
	ImDrawData* DrawData = Context.RenderFrame([] { ImGui::ShowDemoWindow(); });
	std::vector<std::vector<ImDrawIdx>> SourceIndices;
	for (int Index = 0; Index < DrawData->CmdListsCount; ++Index)
	{
		// Copied before the replace, which takes the index buffers away from ImGui's lists.
		SourceIndices.emplace_back(DrawData->CmdLists[Index]->IdxBuffer.begin(), DrawData->CmdLists[Index]->IdxBuffer.end());
	}
	ReplaceDrawLists(Lists, DrawData);
	ASSERT_GT(Lists.Num(), 0);

	TArray<FSlateVertex> VertexScratch;
	TArray<uint32> IndexScratch;
	for (int32 ListIndex = 0; ListIndex < Lists.Num(); ++ListIndex)
	{
		std::vector<uint32> Concatenated;
		for (const FPaintedCommand& Painted : PaintList(Lists[ListIndex], FTransform2D(), VertexScratch, IndexScratch))
		{
			// Catches a command whose copied indices differ in number from its element count,
			// which the joined comparison below could not pin to one command.
			EXPECT_EQ(Painted.Indices.size(), Painted.Command.ElementCount);
			Concatenated.insert(Concatenated.end(), Painted.Indices.begin(), Painted.Indices.end());
		}
		// Equality with the whole buffer means that the commands' ranges leave no gap, do not
		// overlap and reach the end. The source indices are converted to uint32 to match.
		EXPECT_EQ(Concatenated, std::vector<uint32>(SourceIndices[ListIndex].begin(), SourceIndices[ListIndex].end()))
			<< "list " << ListIndex;
	}
}

TEST(ImGuiDrawBuffers, TextureIndexIsTheLowHalfOfTheTextureIdAsSigned)
{
	const struct
	{
		// Only the low 32 bits count: 0x100000005 loses its upper 1 and gives 5, all bits set
		// gives -1, which is INDEX_NONE, and 0x80000000 becomes the most negative int32.
		uintptr_t TextureId;
		int32 TextureIndex;
	} Cases[] = {
		{0, 0},
		{7, 7},
		{~uintptr_t(0), INDEX_NONE},
		{uintptr_t(0x100000005ull), 5},
		{uintptr_t(0x80000000u), int32(0x80000000u)},
	};

	FImGuiTestContext Context;
	ImDrawList DrawList(ImGui::GetDrawListSharedData());
	for (const auto& Case : Cases)
	{
		// An element count of 0 lets the list do without vertices and indices. Commands are added
		// in case order, so the command index below is also the case index.
		DrawList.CmdBuffer.push_back(MakeCommand(0, ImVec4(0, 0, 1, 1), reinterpret_cast<ImTextureID>(Case.TextureId)));
	}
	FImGuiDrawBuffers List;
	List.TakeDrawList(DrawList);

	for (int32 Index = 0; Index < int32(std::size(Cases)); ++Index)
	{
		EXPECT_EQ(List.GetPaintCommand(Index, FTransform2D()).TextureIndex, Cases[Index].TextureIndex)
			<< "id 0x" << std::hex << Cases[Index].TextureId;
	}
}
