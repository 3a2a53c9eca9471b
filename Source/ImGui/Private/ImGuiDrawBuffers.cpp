#include "ImGuiDrawBuffers.h"

#include <cstdint>

namespace
{
	// The texture index that a texture id carries: its low 32 bits, read as a signed integer.
	int32 TextureIndexFromId(ImTextureID TextureId)
	{
		return static_cast<int32>(static_cast<uint32>(reinterpret_cast<uintptr_t>(TextureId)));
	}
}

FImGuiDrawBuffers::FImGuiDrawBuffers(FImGuiDrawBuffers&& Other)
{
	CommandBuffer.swap(Other.CommandBuffer);
	IndexBuffer.swap(Other.IndexBuffer);
	VertexBuffer.swap(Other.VertexBuffer);
}

FImGuiDrawBuffers& FImGuiDrawBuffers::operator=(FImGuiDrawBuffers&& Other)
{
	if (this != &Other)
	{
		FImGuiDrawBuffers Released(MoveTemp(*this));
		CommandBuffer.swap(Other.CommandBuffer);
		IndexBuffer.swap(Other.IndexBuffer);
		VertexBuffer.swap(Other.VertexBuffer);
	}
	return *this;
}

void FImGuiDrawBuffers::TakeDrawList(ImDrawList& DrawList)
{
	// ImVector::swap exchanges size, capacity and data pointer: no element is copied.
	CommandBuffer.swap(DrawList.CmdBuffer);
	IndexBuffer.swap(DrawList.IdxBuffer);
	VertexBuffer.swap(DrawList.VtxBuffer);

	// The list's write pointers and stacks still describe the geometry it gave away: reset it as
	// ImGui does at a frame start, keeping the capacity of the buffers it got back.
	DrawList._ResetForNewFrame();
}

void FImGuiDrawBuffers::CopyVertices(TArray<FSlateVertex>& OutVertices, const FTransform2D& Transform) const
{
	OutVertices.SetNumUninitialized(VertexBuffer.Size, /*bAllowShrinking=*/false);

	float M00, M01, M10, M11;
	Transform.GetMatrix().GetMatrix(M00, M01, M10, M11);
	const float Tx = Transform.GetTranslation().X;
	const float Ty = Transform.GetTranslation().Y;

	const ImDrawVert* Source = VertexBuffer.Data;
	FSlateVertex* Target = OutVertices.GetData();
	for (int32 Index = 0; Index < VertexBuffer.Size; ++Index)
	{
		const ImDrawVert& Vertex = Source[Index];
		FSlateVertex& SlateVertex = Target[Index];

		SlateVertex.TexCoords[0] = Vertex.uv.x;
		SlateVertex.TexCoords[1] = Vertex.uv.y;
		SlateVertex.TexCoords[2] = 1.0f;
		SlateVertex.TexCoords[3] = 1.0f;
		// Written although nothing reads them, so that the vertex is stored whole and in order.
		SlateVertex.MaterialTexCoords = FVector2D(0.0f, 0.0f);
		SlateVertex.Position = FVector2D(
			Vertex.pos.x * M00 + Vertex.pos.y * M10 + Tx,
			Vertex.pos.x * M01 + Vertex.pos.y * M11 + Ty);
		// Channels as ImGui packed them, red in the low byte: no gamma, no premultiplication.
		SlateVertex.Color = FColor(
			uint8(Vertex.col >> IM_COL32_R_SHIFT),
			uint8(Vertex.col >> IM_COL32_G_SHIFT),
			uint8(Vertex.col >> IM_COL32_B_SHIFT),
			uint8(Vertex.col >> IM_COL32_A_SHIFT));
		SlateVertex.PixelSize[0] = 0;
		SlateVertex.PixelSize[1] = 0;
	}
}

FImGuiPaintCommand FImGuiDrawBuffers::GetPaintCommand(int32 CommandIndex, const FTransform2D& Transform) const
{
	checkf(CommandIndex >= 0 && CommandIndex < CommandBuffer.Size,
		TEXT("Draw command index %d out of range: the list has %d commands."), CommandIndex, CommandBuffer.Size);
	const ImDrawCmd& Command = CommandBuffer[CommandIndex];

	// A transform that mirrors an axis swaps the corners: order them again.
	const FVector2D A = Transform.TransformPoint(FVector2D(Command.ClipRect.x, Command.ClipRect.y));
	const FVector2D B = Transform.TransformPoint(FVector2D(Command.ClipRect.z, Command.ClipRect.w));

	FImGuiPaintCommand PaintCommand;
	PaintCommand.ElementCount = Command.ElemCount;
	PaintCommand.ClipRect = FSlateRect(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y), FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y));
	PaintCommand.TextureIndex = TextureIndexFromId(Command.TextureId);
	return PaintCommand;
}

void FImGuiDrawBuffers::CopyIndices(TArray<uint32>& OutIndices, int32 StartIndex, int32 Count) const
{
	checkf(StartIndex >= 0 && Count >= 0 && StartIndex + Count <= IndexBuffer.Size,
		TEXT("Index range [%d, %d) out of range: the list has %d indices."), StartIndex, StartIndex + Count, IndexBuffer.Size);

	OutIndices.SetNumUninitialized(Count, /*bAllowShrinking=*/false);

	const ImDrawIdx* Source = IndexBuffer.Data + StartIndex;
	uint32* Target = OutIndices.GetData();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Target[Index] = Source[Index];
	}
}

void ReplaceDrawLists(TArray<FImGuiDrawBuffers>& DrawLists, ImDrawData* DrawData)
{
	if (DrawData && DrawData->CmdListsCount > 0)
	{
		// Surplus elements are destroyed, which frees their buffers; the array keeps its block.
		DrawLists.SetNum(DrawData->CmdListsCount, /*bAllowShrinking=*/false);
		for (int32 Index = 0; Index < DrawData->CmdListsCount; ++Index)
		{
			DrawLists[Index].TakeDrawList(*DrawData->CmdLists[Index]);
		}
	}
	else
	{
		DrawLists.Empty();
	}
}
