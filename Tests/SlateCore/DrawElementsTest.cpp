// Window element lists: elements record their layer and the clip in force; custom vertices and
// indices are copied into the list's pools.
#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateShaderResource.h"

#include <gtest/gtest.h>

namespace
{
	// Builds a vertex whose first two texture coordinates follow from its position: X = 10 gives
	// 0.1. The empty braces zero whatever is not assigned afterwards.
	FSlateVertex MakeVertex(float X, float Y)
	{
		FSlateVertex Vertex{};
		Vertex.Position = FVector2D(X, Y);
		Vertex.TexCoords[0] = X / 100.0f;
		Vertex.TexCoords[1] = Y / 100.0f;
		Vertex.TexCoords[2] = 1.0f;
		Vertex.TexCoords[3] = 1.0f;
		Vertex.Color = FColor(255, 128, 0, 255);
		return Vertex;
	}
}

// Seven boxes are made at different depths of the clip stack. Each element must keep the clip that
// was on top when it was made, whatever is pushed or popped later.
TEST(DrawElements, ElementsRecordTheClipOnTopOfTheStackWhenMade)
{
	FSlateWindowElementList List;
	const FGeometry Geometry = FGeometry::MakeRoot(FVector2D(100.0f, 100.0f), FSlateLayoutTransform());
	const FSlateNoResource NoDraw;
	FSlateBrush Brush;

	FSlateDrawElement::MakeBox(List, 0, Geometry.ToPaintGeometry(), &Brush);
	List.PushClip(FSlateClippingZone(FSlateRect(10.0f, 10.0f, 90.0f, 90.0f)));
	FSlateDrawElement::MakeBox(List, 1, Geometry.ToPaintGeometry(), &Brush);
	// Partly outside the first zone. The result takes the larger left and top and the smaller
	// right and bottom: (50, 10, 90, 60).
	List.PushClip(FSlateClippingZone(FSlateRect(50.0f, 0.0f, 200.0f, 60.0f)));
	FSlateDrawElement::MakeBox(List, 2, Geometry.ToPaintGeometry(), &Brush);
	List.PopClip();
	FSlateDrawElement::MakeBox(List, 3, Geometry.ToPaintGeometry(), &Brush);
	List.PopClip();
	FSlateDrawElement::MakeBox(List, 4, Geometry.ToPaintGeometry(), &Brush);
	// The two calls that should add nothing come last, so the elements before them keep index and
	// layer equal for the loop below.
	FSlateDrawElement::MakeBox(List, 5, Geometry.ToPaintGeometry(), &NoDraw);
	FSlateDrawElement::MakeBox(List, 6, Geometry.ToPaintGeometry(), &Brush, ESlateDrawEffect::None, FLinearColor(1.0f, 1.0f, 1.0f, 0.0f));

	const TArray<FSlateDrawElement>& Elements = List.GetDrawElements();
	ASSERT_EQ(Elements.Num(), 5) << "a brush that draws nothing and a transparent tint add no element";
	EXPECT_FALSE(Elements[0].IsClipped());
	EXPECT_EQ(Elements[1].GetClippingRect(), FSlateRect(10.0f, 10.0f, 90.0f, 90.0f));
	EXPECT_EQ(Elements[2].GetClippingRect(), FSlateRect(50.0f, 10.0f, 90.0f, 60.0f)) << "nested clips intersect";
	EXPECT_EQ(Elements[3].GetClippingRect(), FSlateRect(10.0f, 10.0f, 90.0f, 90.0f)) << "popping restores the outer clip";
	EXPECT_FALSE(Elements[4].IsClipped());
	// After the pop the outer zone is used again under its old index instead of being stored a
	// second time.
	EXPECT_EQ(Elements[3].GetClippingIndex(), Elements[1].GetClippingIndex());
	for (int32 Index = 0; Index < Elements.Num(); ++Index)
	{
		EXPECT_EQ(Elements[Index].GetLayer(), Index);
	}
	EXPECT_EQ(List.GetClipStackDepth(), 0);
}

// Each edge is rounded by itself: 10.4 to 10, 9.6 to 10, 20.5 to 21 and 30.2 to 30. The box covers
// only the first pixel, outside the clip, and is still recorded, so making an element does not
// cull it.
TEST(DrawElements, ClipZonesOfRectanglesAreRoundedToWholePixels)
{
	FSlateWindowElementList List;
	List.PushClip(FSlateClippingZone(FSlateRect(10.4f, 9.6f, 20.5f, 30.2f)));
	FSlateBrush Brush;
	FSlateDrawElement::MakeBox(List, 0, FGeometry::MakeRoot(FVector2D(1.0f, 1.0f), FSlateLayoutTransform()).ToPaintGeometry(), &Brush);

	EXPECT_EQ(List.GetDrawElements()[0].GetClippingRect(), FSlateRect(10.0f, 10.0f, 21.0f, 30.0f));
	List.PopClip();
}

TEST(DrawElements, ZoneThatDoesNotIntersectItsParentReplacesIt)
{
	FSlateWindowElementList List;
	List.PushClip(FSlateClippingZone(FSlateRect(0.0f, 0.0f, 10.0f, 10.0f)));
	FSlateClippingZone Independent(FSlateRect(20.0f, 20.0f, 40.0f, 40.0f));
	// The two zones have no common area, so intersecting them would leave nothing; with the flag
	// off the new zone is taken as given.
	Independent.SetShouldIntersectParent(false);
	List.PushClip(Independent);
	FSlateBrush Brush;
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(), &Brush);

	EXPECT_EQ(List.GetDrawElements()[0].GetClippingRect(), FSlateRect(20.0f, 20.0f, 40.0f, 40.0f));
}

TEST(DrawElements, CustomVertsCopyVerticesIndicesHandleAndInstanceData)
{
	FSlateWindowElementList List;
	TArray<FSlateVertex> Vertices = {MakeVertex(0.0f, 0.0f), MakeVertex(10.0f, 0.0f), MakeVertex(0.0f, 10.0f)};
	TArray<SlateIndex> Indices = {0, 1, 2};
	// The handle's shared data keeps this address, so the proxy is declared first and outlives it.
	FSlateShaderResourceProxy Proxy;
	const FSlateResourceHandle Handle(MakeShared<FSlateSharedHandleData>(&Proxy));

	// The clip surrounds only the first command, so the second can show that it was made without
	// one.
	List.PushClip(FSlateClippingZone(FSlateRect(0.0f, 0.0f, 5.0f, 5.0f)));
	FSlateDrawElement::MakeCustomVerts(List, 7, Handle, Vertices, Indices, nullptr, 0, 0);
	List.PopClip();
	// The caller reuses its arrays at once: the first element must keep what it was given.
	Vertices[0] = MakeVertex(50.0f, 50.0f);
	Indices = {2, 1};
	FSlateDrawElement::MakeCustomVerts(List, 7, FSlateResourceHandle(), Vertices, Indices, nullptr, 0, 0);
	// Empty indices are accepted and produce an element with a count of 0.
	FSlateDrawElement::MakeCustomVerts(List, 8, Handle, Vertices, TArray<SlateIndex>(), nullptr, 0, 0);

	const TArray<FSlateDrawElement>& Elements = List.GetDrawElements();
	ASSERT_EQ(Elements.Num(), 3) << "a command without indices still makes its element";
	const FSlateDrawElement& First = Elements[0];
	EXPECT_EQ(First.GetElementType(), FSlateDrawElement::EElementType::ET_CustomVerts);
	EXPECT_EQ(First.GetLayer(), 7);
	EXPECT_EQ(First.GetClippingRect(), FSlateRect(0.0f, 0.0f, 5.0f, 5.0f));
	// The handle leads back to the same proxy object, so the resource is referenced and not
	// copied.
	EXPECT_EQ(First.GetResourceHandle().GetResourceProxy(), &Proxy);
	ASSERT_EQ(First.GetNumVertices(), 3);
	ASSERT_EQ(First.GetNumIndices(), 3);
	// Still the original corner, although the caller's array has held (50, 50) in that place since
	// the first command.
	EXPECT_EQ(List.GetElementVertices(First)[0].Position, FVector2D(0.0f, 0.0f));
	EXPECT_EQ(List.GetElementVertices(First)[1].Color, FColor(255, 128, 0, 255));
	EXPECT_EQ(List.GetElementIndices(First)[2], 2u);

	const FSlateDrawElement& Second = Elements[1];
	EXPECT_FALSE(Second.IsClipped());
	EXPECT_FALSE(Second.GetResourceHandle().IsValid());
	EXPECT_EQ(List.GetElementVertices(Second)[0].Position, FVector2D(50.0f, 50.0f));
	ASSERT_EQ(Second.GetNumIndices(), 2);
	// Indices are stored as given, counted from the element's own first vertex. They are not
	// shifted by the three vertices that the first element put into the pool before them.
	EXPECT_EQ(List.GetElementIndices(Second)[0], 2u);
	EXPECT_EQ(Elements[2].GetNumIndices(), 0);
}

// The second frame fills the list with exactly as much as the first, so the capacity from the
// first is enough.
TEST(DrawElements, ResetKeepsThePoolsSoARefilledListDoesNotGrow)
{
	FSlateWindowElementList List;
	const TArray<FSlateVertex> Vertices = {MakeVertex(0.0f, 0.0f), MakeVertex(1.0f, 0.0f), MakeVertex(0.0f, 1.0f)};
	const TArray<SlateIndex> Indices = {0, 1, 2};
	auto PaintFrame = [&]
	{
		// The reset starts each frame. Without it the second frame would append to the first and
		// the counts would double.
		List.ResetElementList();
		for (int32 Command = 0; Command < 4; ++Command)
		{
			List.PushClip(FSlateClippingZone(FSlateRect(0.0f, 0.0f, 10.0f, 10.0f)));
			FSlateDrawElement::MakeCustomVerts(List, 0, FSlateResourceHandle(), Vertices, Indices, nullptr, 0, 0);
			List.PopClip();
		}
	};

	PaintFrame();
	// The addresses are kept only for comparison: an array that had to grow would normally move to
	// new storage.
	const FSlateDrawElement* const ElementStorage = List.GetDrawElements().GetData();
	const FSlateVertex* const VertexStorage = List.GetVertexData().GetData();
	PaintFrame();
	EXPECT_EQ(List.GetDrawElements().Num(), 4);
	// Four commands with three vertices each make 12, all from the second frame.
	EXPECT_EQ(List.GetVertexData().Num(), 12);
	EXPECT_EQ(List.GetDrawElements().GetData(), ElementStorage);
	EXPECT_EQ(List.GetVertexData().GetData(), VertexStorage);
}

TEST(DrawElements, BorderBrushMakesABorderElementWithTheBrushAndTint)
{
	FSlateWindowElementList List;
	FSlateBorderBrush Border(FName(TEXT("Test-Border")), FMargin(1.0f, 2.0f, 3.0f, 4.0f));
	// The transform scales by 2 and moves by (5, 6), so size, scale and position can be told apart
	// in the element.
	const FGeometry Geometry = FGeometry::MakeRoot(FVector2D(40.0f, 30.0f), FSlateLayoutTransform(2.0f, FVector2D(5.0f, 6.0f)));
	const FLinearColor Tint(0.5f, 0.25f, 1.0f, 0.75f);

	FSlateDrawElement::MakeBox(List, 3, Geometry.ToPaintGeometry(), &Border, ESlateDrawEffect::None, Tint);
	// The brush is changed after the element was made, to show that the element does not read it
	// through the pointer.
	Border.Margin = FMargin(9.0f);

	const FSlateDrawElement& Element = List.GetDrawElements()[0];
	EXPECT_EQ(Element.GetElementType(), FSlateDrawElement::EElementType::ET_Border);
	EXPECT_EQ(Element.GetBrush().GetMargin(), FMargin(1.0f, 2.0f, 3.0f, 4.0f)) << "the element keeps the brush as it was";
	EXPECT_EQ(Element.GetBrush().GetResourceName(), FName(TEXT("Test-Border")));
	EXPECT_EQ(Element.GetTint().A, 0.75f);
	EXPECT_EQ(Element.GetPosition(), FVector2D(5.0f, 6.0f));
	// The size stays in local units, 40 by 30 and not 80 by 60; the factor 2 is reported
	// separately by GetScale.
	EXPECT_EQ(Element.GetLocalSize(), FVector2D(40.0f, 30.0f));
	EXPECT_FLOAT_EQ(Element.GetScale(), 2.0f);
}

TEST(DrawElementsDeathTest, PopClipWithoutPushIsFatal)
{
	FSlateWindowElementList List;
	// GoogleTest runs the statement in a child process and matches the text against its error
	// output, so the abort does not end the test program.
	EXPECT_DEATH(List.PopClip(), "PopClip without a matching PushClip");
}
