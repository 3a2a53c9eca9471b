/*
 * A single-line text field that edits a private copy of its bound text. Gaining focus starts the
 * edit by copying BoundText into EditedText; typing and deleting change only that copy and report
 * it through OnTextChanged. Enter or losing the focus hands the copy to OnTextCommitted, while
 * Escape throws it away. bEditing decides which of the two texts is read, measured and painted,
 * and CaretOffset caches where the caret is drawn. The selection is all or nothing, held in
 * bAllSelected.
 */
#include "Widgets/Input/SEditableText.h"

#include "Fonts/SlateFontCache.h"
#include "InputCoreTypes.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Widgets/WidgetDrawing.h"

namespace
{
	constexpr float CaretWidth = 1.0f;
	const FLinearColor HintColor(0.35f, 0.35f, 0.35f, 1.0f);
}

SEditableText::SEditableText()
	: bSelectAllTextWhenFocused(false), bClearKeyboardFocusOnCommit(true), MinDesiredWidth(0.0f), bEditing(false), bAllSelected(false),
	  CaretIndex(0), CaretOffset(0.0f)
{
}

void SEditableText::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	HintText = InArgs._HintText;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	bSelectAllTextWhenFocused = InArgs._SelectAllTextWhenFocused;
	bClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	OnTextCommitted = InArgs._OnTextCommitted;
	OnTextChanged = InArgs._OnTextChanged;
	OnIsTypedCharValid = InArgs._OnIsTypedCharValid;
}

FText SEditableText::GetText() const
{
	// During an edit this is the unsaved copy; the bound text is not read again until the edit
	// ends.
	return bEditing ? FText::FromString(EditedText) : BoundText.Get();
}

FReply SEditableText::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	if (!bEditing)
	{
		// The edit starts when the focus arrives.
		return FReply::Handled().SetUserFocus(SharedThis(this), EFocusCause::Mouse);
	}
	// Only a press during an edit places the caret. The press that brings the focus leaves it
	// where BeginEdit() put it, at the end.
	CaretIndex = FindCaretIndexAt(MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition()).X);
	bAllSelected = false;
	UpdateCaretOffset();
	return FReply::Handled();
}

FReply SEditableText::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	if (!bEditing)
	{
		BeginEdit();
	}
	return FReply::Handled();
}

void SEditableText::OnFocusLost(const FFocusEvent&)
{
	// Enter and Escape have already cleared bEditing when they give up the focus, so neither leads
	// to a second commit here.
	if (bEditing)
	{
		CommitEdit(ETextCommit::OnUserMovedFocus);
	}
}

FReply SEditableText::OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	if (!bEditing)
	{
		return FReply::Unhandled();
	}
	const TCHAR Character = InCharacterEvent.GetCharacter();
	// Control characters (Enter, Tab, Backspace as characters) are keys, handled in OnKeyDown.
	if (Character >= 0x20 && Character != 0x7F && !InCharacterEvent.GetModifierKeys().IsControlDown()
		&& (!OnIsTypedCharValid.IsBound() || OnIsTypedCharValid.Execute(Character)))
	{
		InsertCharacter(Character);
	}
	// A refused character counts as handled too, so that it does not set off something else while
	// the user is typing.
	return FReply::Handled();
}

FReply SEditableText::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (!bEditing)
	{
		return FReply::Unhandled();
	}
	const FKey Key = InKeyEvent.GetKey();
	if (Key == EKeys::Enter)
	{
		CommitEdit(ETextCommit::OnEnter);
		return bClearKeyboardFocusOnCommit ? FReply::Handled().ClearUserFocus(EFocusCause::SetDirectly) : FReply::Handled();
	}
	if (Key == EKeys::Escape)
	{
		// Dropped: the focus goes without a commit.
		bEditing = false;
		EditedText.Empty();
		return FReply::Handled().ClearUserFocus(EFocusCause::SetDirectly);
	}
	if (Key == EKeys::BackSpace)
	{
		// At the start of the text this passes -1 and 0, which is clamped to an empty range and
		// changes nothing.
		DeleteSelectionOrRange(CaretIndex - 1, CaretIndex);
	}
	else if (Key == EKeys::Delete)
	{
		DeleteSelectionOrRange(CaretIndex, CaretIndex + 1);
	}
	else if (Key == EKeys::Left || Key == EKeys::Right || Key == EKeys::Home || Key == EKeys::End)
	{
		const int32 Length = EditedText.Len();
		if (bAllSelected)
		{
			// An arrow key drops the selection and goes to the end it points at, rather than one
			// step from the old caret.
			CaretIndex = (Key == EKeys::Left || Key == EKeys::Home) ? 0 : Length;
		}
		else if (Key == EKeys::Left)
		{
			CaretIndex = FMath::Max(0, CaretIndex - 1);
		}
		else if (Key == EKeys::Right)
		{
			CaretIndex = FMath::Min(Length, CaretIndex + 1);
		}
		else
		{
			CaretIndex = Key == EKeys::Home ? 0 : Length;
		}
		bAllSelected = false;
		UpdateCaretOffset();
	}
	else if (Key == EKeys::A && InKeyEvent.GetModifierKeys().IsControlDown())
	{
		bAllSelected = true;
		// The caret goes to the end, where typing would continue if the selection were dropped
		// with the right arrow.
		CaretIndex = EditedText.Len();
		UpdateCaretOffset();
	}
	else
	{
		// Other keys (Tab, function keys) go on to whoever wants them.
		return FReply::Unhandled();
	}
	return FReply::Handled();
}

void SEditableText::BeginEdit()
{
	bEditing = true;
	EditedText = BoundText.Get().ToString();
	CaretIndex = EditedText.Len();
	// An empty text is not marked as selected, so bAllSelected implies there is something to
	// replace.
	bAllSelected = bSelectAllTextWhenFocused && !EditedText.IsEmpty();
	UpdateCaretOffset();
}

void SEditableText::CommitEdit(ETextCommit::Type CommitType)
{
	// The edit is closed before the handler is called: GetText() then returns the bound text
	// again, and a focus loss caused by the handler finds no edit to commit.
	bEditing = false;
	bAllSelected = false;
	const FText Committed = FText::FromString(MoveTemp(EditedText));
	// A moved-from string should not be relied on to be empty, so it is emptied explicitly.
	EditedText.Empty();
	OnTextCommitted.ExecuteIfBound(Committed, CommitType);
}

void SEditableText::InsertCharacter(TCHAR Character)
{
	// Typing over a selection replaces the whole text. The caret has to return to 0 first, or the
	// insert below would lie beyond the end of the emptied string.
	if (bAllSelected)
	{
		EditedText.Empty();
		CaretIndex = 0;
		bAllSelected = false;
	}
	EditedText.InsertAt(CaretIndex, Character);
	++CaretIndex;
	UpdateCaretOffset();
	NotifyTextChanged();
}

void SEditableText::DeleteSelectionOrRange(int32 From, int32 To)
{
	if (bAllSelected)
	{
		EditedText.Empty();
		CaretIndex = 0;
		bAllSelected = false;
	}
	else
	{
		// Callers may pass a range that reaches one past either end. In "abc" with the caret at 3,
		// Delete passes 3 and 4; the end is clamped to 3, the range is empty, and no change is
		// reported. Backspace there passes 2 and 3, removes "c" and leaves the caret at 2.
		From = FMath::Max(0, From);
		To = FMath::Min(EditedText.Len(), To);
		if (From >= To)
		{
			return;
		}
		EditedText.RemoveAt(From, To - From);
		CaretIndex = From;
	}
	UpdateCaretOffset();
	NotifyTextChanged();
}

void SEditableText::NotifyTextChanged()
{
	OnTextChanged.ExecuteIfBound(FText::FromString(EditedText));
}

void SEditableText::UpdateCaretOffset()
{
	// Measures the text before the caret once per change, so painting can use the stored width.
	// Call it after any change to EditedText or CaretIndex, or the caret is drawn in its old
	// place.
	CaretOffset = FSlateFontCache::Get().Measure(EditedText.Left(CaretIndex), Font.Get()).X;
}

int32 SEditableText::FindCaretIndexAt(float LocalX) const
{
	FSlateFontCache& FontCache = FSlateFontCache::Get();
	const FSlateFontInfo FontInfo = Font.Get();
	float PreviousWidth = 0.0f;
	for (int32 Index = 1; Index <= EditedText.Len(); ++Index)
	{
		// Whole prefixes are measured instead of single characters, which matches how CaretOffset
		// is found. The caret goes to the nearer side of a character: with prefix widths 10 and
		// 18, a press at 13 lies left of their middle, 14, and gives index 1, while one at 15
		// gives index 2.
		const float Width = FontCache.Measure(EditedText.Left(Index), FontInfo).X;
		if (LocalX < (PreviousWidth + Width) * 0.5f)
		{
			return Index - 1;
		}
		PreviousWidth = Width;
	}
	return EditedText.Len();
}

int32 SEditableText::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateFontInfo FontInfo = Font.Get();
	const float LineHeight = FSlateFontCache::Get().GetLineHeight(FontInfo);
	// Centres the line in the height; a line taller than the widget starts at the top instead of
	// above it.
	const FVector2D TextOffset(0.0f, FMath::Max(0.0f, (AllottedGeometry.GetLocalSize().Y - LineHeight) * 0.5f));
	FLinearColor Tint = ColorAndOpacity.Get().GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
	if (!ShouldBeEnabled(bParentEnabled))
	{
		Tint.A *= 0.45f;
	}

	if (bEditing)
	{
		if (bAllSelected)
		{
			// The selection goes one layer below the text and caret, so it cannot cover them.
			const float Width = FSlateFontCache::Get().Measure(EditedText, FontInfo).X;
			SlateWidgetDrawing::DrawFill(OutDrawElements, LayerId, AllottedGeometry, TextOffset, FVector2D(Width, LineHeight),
				SlateWidgetDrawing::SelectionColor);
		}
		FSlateDrawElement::MakeText(OutDrawElements, uint32(LayerId + 1), AllottedGeometry.ToPaintGeometry(TextOffset, AllottedGeometry.GetLocalSize()),
			EditedText, FontInfo, ESlateDrawEffect::None, Tint);
		SlateWidgetDrawing::DrawFill(OutDrawElements, LayerId + 1, AllottedGeometry, TextOffset + FVector2D(CaretOffset, 0.0f),
			FVector2D(CaretWidth, LineHeight), Tint);
		return LayerId + 1;
	}
	const FText& Shown = BoundText.Get();
	// The hint appears only outside an edit; an empty text being edited shows just the caret.
	if (Shown.IsEmpty())
	{
		FSlateDrawElement::MakeText(OutDrawElements, uint32(LayerId), AllottedGeometry.ToPaintGeometry(TextOffset, AllottedGeometry.GetLocalSize()),
			HintText.Get().ToString(), FontInfo, ESlateDrawEffect::None, HintColor * InWidgetStyle.GetColorAndOpacityTint());
		return LayerId;
	}
	FSlateDrawElement::MakeText(OutDrawElements, uint32(LayerId), AllottedGeometry.ToPaintGeometry(TextOffset, AllottedGeometry.GetLocalSize()),
		Shown.ToString(), FontInfo, ESlateDrawEffect::None, Tint);
	return LayerId;
}

FVector2D SEditableText::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	FSlateFontCache& FontCache = FSlateFontCache::Get();
	// A scale of zero or less cannot be measured with, so it counts as 1.
	const float Scale = LayoutScaleMultiplier > 0.0f ? LayoutScaleMultiplier : 1.0f;
	const FString& Shown = bEditing ? EditedText : BoundText.Get().ToString();
	FVector2D Size = FontCache.Measure(Shown.IsEmpty() ? HintText.Get().ToString() : Shown, Font.Get(), Scale);
	// Leaves room for a caret after the last character: a text 50 wide asks for 51, or for
	// MinDesiredWidth if that is larger.
	Size.X = FMath::Max(Size.X + CaretWidth, MinDesiredWidth);
	return Size;
}
