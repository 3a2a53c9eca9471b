// The canvas size editor in the details panel: the size type's drop-down always, the custom width
// and height only for a custom canvas, the extend-to-viewport option for a custom or desktop
// canvas; rows that do not apply take no room, and the rows follow the size type as it is edited.
#include "ImGuiEditorTestHelpers.h"
#include "ImGuiSettingsTestHelpers.h"

#include "PropertyHandle.h"
#include "SlateSDLRenderTarget.h"

using namespace ImGuiEditorTest;

namespace
{
	FImGuiCanvasSizeInfo& CanvasSizeOf(UImGuiSettings* Settings)
	{
		return ImGuiSettingsTest::ObjectField<UImGuiSettings, FImGuiCanvasSizeInfo>(Settings, TEXT("CanvasSize"));
	}

	struct FSizeTypeRows
	{
		EImGuiCanvasSizeType SizeType;
		bool bSizeRowShown;
		bool bExtendRowShown;
	};

	const FSizeTypeRows RowsPerSizeType[] = {
		{ EImGuiCanvasSizeType::Custom, true, true },
		{ EImGuiCanvasSizeType::Desktop, false, true },
		{ EImGuiCanvasSizeType::Viewport, false, false },
	};
}

class ImGuiCanvasSizeInfoCustomizationTest : public FImGuiDetailsPanelTest
{
protected:
	// The value column's three rows: the drop-down, the width and height, the extend option.
	TSharedRef<SWidget> RowAt(int32 Index) const
	{
		return ValueWidgetOf("CanvasSize")->GetChildren()->GetChildAt(Index);
	}

	// Whether each row is shown and the column holds exactly the shown rows, one below the other.
	void ExpectRows(const FSizeTypeRows& Expected) const
	{
		SCOPED_TRACE(static_cast<int32>(Expected.SizeType));
		const TOptional<FSlateRect> DropDown = Placement(RowAt(0));
		const TOptional<FSlateRect> SizeRow = Placement(RowAt(1));
		const TOptional<FSlateRect> ExtendRow = Placement(RowAt(2));
		ASSERT_TRUE(DropDown.IsSet());
		EXPECT_EQ(SizeRow.IsSet(), Expected.bSizeRowShown);
		EXPECT_EQ(ExtendRow.IsSet(), Expected.bExtendRowShown);

		float ExpectedBottom = DropDown->Bottom;
		for (const TOptional<FSlateRect>& Shown : {SizeRow, ExtendRow})
		{
			if (Shown.IsSet())
			{
				EXPECT_FLOAT_EQ(Shown->Top, ExpectedBottom) << "a collapsed row above takes room";
				EXPECT_GT(Shown->GetSize().Y, 0.0f);
				ExpectedBottom = Shown->Bottom;
			}
		}
		const TOptional<FSlateRect> Column = Placement(ValueWidgetOf("CanvasSize"));
		ASSERT_TRUE(Column.IsSet());
		EXPECT_NEAR(ValueWidgetOf("CanvasSize")->GetDesiredSize().Y, ExpectedBottom - Column->Top, 1e-3f);
	}
};

TEST_F(ImGuiCanvasSizeInfoCustomizationTest, EachSizeTypeShowsOnlyTheRowsThatApplyToIt)
{
	for (const FSizeTypeRows& Expected : RowsPerSizeType)
	{
		UImGuiSettings* Settings = NewSettings();
		CanvasSizeOf(Settings).SizeType = Expected.SizeType;
		ShowSettings({Settings});
		ASSERT_TRUE(View->FindRow(TEXT("CanvasSize"))->GetCustomization().IsValid());
		EXPECT_FALSE(View->FindRow(TEXT("CanvasSize.Width")).IsValid()) << "the fields get no rows of their own";
		ExpectRows(Expected);
		FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
	}
}

TEST_F(ImGuiCanvasSizeInfoCustomizationTest, RowsFollowTheSizeTypeAsItIsEdited)
{
	UImGuiSettings* Settings = NewSettings();
	CanvasSizeOf(Settings).SizeType = EImGuiCanvasSizeType::Viewport;
	ShowSettings({Settings});
	const TSharedRef<IPropertyHandle> SizeType = View->FindRow(TEXT("CanvasSize"))->GetPropertyHandle()->GetChildHandle(TEXT("SizeType")).ToSharedRef();

	for (const int32 Index : {0, 1, 2, 0})
	{
		ASSERT_EQ(SizeType->SetValue(static_cast<uint8>(RowsPerSizeType[Index].SizeType)), FPropertyAccess::Success);
		Tick();
		EXPECT_EQ(CanvasSizeOf(Settings).SizeType, RowsPerSizeType[Index].SizeType);
		ExpectRows(RowsPerSizeType[Index]);
	}
}

TEST_F(ImGuiCanvasSizeInfoCustomizationTest, CustomWidthAndHeightSitSideBySideEachAtMost80Wide)
{
	UImGuiSettings* Settings = NewSettings();
	CanvasSizeOf(Settings).SizeType = EImGuiCanvasSizeType::Custom;
	ShowSettings({Settings});

	FChildren* Columns = RowAt(1)->GetChildren();
	ASSERT_EQ(Columns->Num(), 2);
	const TOptional<FSlateRect> Width = Placement(Columns->GetChildAt(0));
	const TOptional<FSlateRect> Height = Placement(Columns->GetChildAt(1));
	ASSERT_TRUE(Width.IsSet() && Height.IsSet());
	EXPECT_LE(Width->GetSize().X, 80.0f);
	EXPECT_LE(Height->GetSize().X, 80.0f);
	EXPECT_FLOAT_EQ(Height->Left, Width->Right + 6.0f);
	EXPECT_FLOAT_EQ(Height->Top, Width->Top);
}

// The rows as drawn: a custom canvas shows the width and height entries in the picture, a viewport
// canvas draws them nowhere on the page.
TEST_F(ImGuiCanvasSizeInfoCustomizationTest, CustomTypeDrawsTheWidthAndHeightEntriesAndViewportTypeDoesNot)
{
	// The last frame, and how many of the rectangle's pixels (or the whole frame's) have the colour.
	struct FPicture
	{
		TArray<FColor> Pixels;
		int32 Width = 0;

		int32 Count(const FColor& Color, const FSlateRect& Rect) const
		{
			int32 Result = 0;
			for (int32 Y = FMath::CeilToInt(Rect.Top); Y < FMath::FloorToInt(Rect.Bottom); ++Y)
			{
				for (int32 X = FMath::CeilToInt(Rect.Left); X < FMath::FloorToInt(Rect.Right); ++X)
				{
					Result += Pixels[Y * Width + X] == Color ? 1 : 0;
				}
			}
			return Result;
		}
	};
	const auto Picture = [this]
	{
		FPicture Result;
		const FSlateSDLRenderTarget* Target = Renderer->FindRenderTarget(*Window);
		if (Target == nullptr || !Target->ReadPixels(Result.Pixels))
		{
			ADD_FAILURE() << "the window was not drawn";
			return Result;
		}
		Result.Width = Target->GetSize().X;
		return Result;
	};
	const FSlateRect WholeWindow(0.0f, 0.0f, 800.0f, 600.0f);

	UImGuiSettings* Settings = NewSettings();
	CanvasSizeOf(Settings).SizeType = EImGuiCanvasSizeType::Custom;
	ShowSettings({Settings});
	FChildren* Columns = RowAt(1)->GetChildren();
	ASSERT_EQ(Columns->Num(), 2);
	const TOptional<FSlateRect> WidthEntry = Placement(Columns->GetChildAt(0));
	const TOptional<FSlateRect> HeightEntry = Placement(Columns->GetChildAt(1));
	ASSERT_TRUE(WidthEntry.IsSet() && HeightEntry.IsSet());
	const FPicture Custom = Picture();
	ASSERT_FALSE(Custom.Pixels.IsEmpty());
	// An entry's field, right of its left-aligned digits.
	FColor Field;
	ASSERT_TRUE(Renderer->FindRenderTarget(*Window)->GetPixel(
		FMath::FloorToInt(WidthEntry->Right) - 4, FMath::FloorToInt(WidthEntry->GetCenter().Y), Field));
	const int32 EntryArea = int32(WidthEntry->GetArea() + HeightEntry->GetArea());
	const int32 FieldInEntries = Custom.Count(Field, *WidthEntry) + Custom.Count(Field, *HeightEntry);
	// The fields fill a good part of the entries; their frames, digits and padding the rest.
	EXPECT_GT(FieldInEntries, EntryArea / 4) << "the entries are drawn where they were laid out";
	FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());

	Settings = NewSettings();
	CanvasSizeOf(Settings).SizeType = EImGuiCanvasSizeType::Viewport;
	ShowSettings({Settings});
	const FPicture Viewport = Picture();
	ASSERT_FALSE(Viewport.Pixels.IsEmpty());
	EXPECT_LE(Viewport.Count(Field, WholeWindow), Custom.Count(Field, WholeWindow) - FieldInEntries)
		<< "the page lacks at least the two entries' fields";
}
