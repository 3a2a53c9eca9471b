// The draw buffer's window element lists: each window keeps the one list it was given, whatever
// order the windows are painted in and whichever of them are left out of a frame, and the list of
// a window that is gone is dropped. (SlateCore's buffer, tested here for Slate's windows.)
#include "Rendering/DrawElements.h"
#include "Styling/SlateBrush.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
	class DrawBufferTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			for (int32 Index = 0; Index < 4; ++Index)
			{
				Windows.push_back(SNew(SWindow));
			}
		}

		// One frame: the windows named by index get their lists in this order, each list is filled
		// with one element, and the lists handed out are returned.
		std::vector<FSlateWindowElementList*> PaintFrame(const std::vector<int32>& Order)
		{
			Buffer.ClearBuffer();
			std::vector<FSlateWindowElementList*> Lists;
			for (const int32 Index : Order)
			{
				FSlateWindowElementList& List = Buffer.AddWindowElementList(Windows[Index].ToSharedRef());
				EXPECT_TRUE(List.GetDrawElements().IsEmpty()) << "window " << Index << ": the list starts the frame empty";
				FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(), &Brush);
				Lists.push_back(&List);
			}
			return Lists;
		}

		FSlateDrawBuffer Buffer;
		FSlateBrush Brush;
		std::vector<TSharedPtr<SWindow>> Windows;
	};
}

TEST_F(DrawBufferTest, EachWindowKeepsItsListInAnyPaintOrder)
{
	const std::vector<FSlateWindowElementList*> First = PaintFrame({0, 1, 2, 3});
	std::map<int32, FSlateWindowElementList*> ListOf;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		ListOf[Index] = First[Index];
		EXPECT_EQ(First[Index]->GetPaintWindow(), Windows[Index].Get());
	}

	const std::vector<std::vector<int32>> Frames = {
		{0, 1, 2, 3},
		{3, 0},          // later windows first, two left out
		{2, 3, 1, 0},
		{1},
		{3, 2, 1, 0},
	};
	for (const std::vector<int32>& Order : Frames)
	{
		const std::vector<FSlateWindowElementList*> Lists = PaintFrame(Order);
		const TArray<FSlateWindowElementList*>& Active = Buffer.GetWindowElementLists();
		ASSERT_EQ(Active.Num(), int32(Order.size()));
		for (size_t Position = 0; Position < Order.size(); ++Position)
		{
			EXPECT_EQ(Lists[Position], ListOf[Order[Position]]) << "window " << Order[Position] << " painted at " << Position;
			EXPECT_EQ(Active[int32(Position)], Lists[Position]) << "the lists are handed over in paint order";
		}
	}
}

TEST_F(DrawBufferTest, ListOfAWindowThatIsGoneIsDroppedAndTheOthersStay)
{
	const std::vector<FSlateWindowElementList*> First = PaintFrame({0, 1, 2});
	const TWeakPtr<SWindow> Gone = Windows[0];
	Windows[0] = SNew(SWindow);
	ASSERT_FALSE(Gone.IsValid());

	const std::vector<FSlateWindowElementList*> Next = PaintFrame({1, 2, 0});
	EXPECT_EQ(Next[0], First[1]);
	EXPECT_EQ(Next[1], First[2]);
	EXPECT_EQ(Next[2]->GetPaintWindow(), Windows[0].Get()) << "the new window has a list of its own";
	EXPECT_NE(Next[2], Next[0]);
	EXPECT_NE(Next[2], Next[1]);

	const std::vector<FSlateWindowElementList*> Again = PaintFrame({0, 2, 1});
	EXPECT_EQ(Again[0], Next[2]);
	EXPECT_EQ(Again[1], First[2]);
	EXPECT_EQ(Again[2], First[1]);
}
