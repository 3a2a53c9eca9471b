// FReply: handled state and the requests it accumulates for the application.
#include "Input/DragAndDrop.h"
#include "Input/Reply.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
	// The smallest leaf that SNew can build. The tests need it only as an identity to put into a
	// reply and to find there again.
	class SReplyTestWidget : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SReplyTestWidget) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
			const FWidgetStyle&, bool) const override
		{
			// Nothing is drawn, so the incoming layer goes back unchanged.
			return LayerId;
		}
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(0.0f, 0.0f); }
	};
}

TEST(Reply, HandledAndUnhandledCarryNoRequests)
{
	EXPECT_TRUE(FReply::Handled().IsEventHandled());
	EXPECT_FALSE(FReply::Unhandled().IsEventHandled());
	EXPECT_FALSE(FReply::Handled().HasRequests());
	EXPECT_FALSE(FReply::Unhandled().GetMouseCaptor().IsValid());
}

TEST(Reply, RequestsAccumulateAcrossCalls)
{
	const TSharedRef<SWidget> Widget = SNew(SReplyTestWidget);
	const TSharedRef<FDragDropOperation> Operation = MakeShared<FDragDropOperation>();

	FReply Reply = FReply::Handled();
	// The return values are dropped and Reply is read afterwards, so each request must change the
	// reply it is called on and not a copy.
	Reply.CaptureMouse(Widget).SetUserFocus(Widget, EFocusCause::Mouse).LockMouseToWidget(Widget);
	Reply.DetectDrag(Widget, EKeys::RightMouseButton).BeginDragDrop(Operation);

	EXPECT_TRUE(Reply.IsEventHandled());
	// The getters hand out nullable pointers, because a request may be absent, so the reference is
	// converted for the comparison.
	EXPECT_EQ(Reply.GetMouseCaptor(), TSharedPtr<SWidget>(Widget));
	EXPECT_TRUE(Reply.ShouldSetUserFocus());
	EXPECT_EQ(Reply.GetUserFocusRecipient(), TSharedPtr<SWidget>(Widget));
	EXPECT_EQ(Reply.GetFocusCause(), EFocusCause::Mouse);
	// SetUserFocus was called without its last argument, which leaves the other users alone.
	EXPECT_FALSE(Reply.AffectsAllUsers());
	EXPECT_EQ(Reply.GetMouseLockWidget(), TSharedPtr<SWidget>(Widget));
	EXPECT_FALSE(Reply.ShouldReleaseMouseLock());
	EXPECT_EQ(Reply.GetDetectDragRequest(), TSharedPtr<SWidget>(Widget));
	EXPECT_EQ(Reply.GetDetectDragRequestButton(), EKeys::RightMouseButton);
	EXPECT_EQ(Reply.GetDragDropContent(), TSharedPtr<FDragDropOperation>(Operation));
	EXPECT_TRUE(Reply.HasRequests());
}

TEST(Reply, UnhandledReplyStillCarriesItsRequests)
{
	const TSharedRef<SWidget> Widget = SNew(SReplyTestWidget);
	// The handled state and the requests are independent: a widget can let an event travel on and
	// still ask for the lock.
	FReply Reply = FReply::Unhandled().LockMouseToWidget(Widget);
	EXPECT_FALSE(Reply.IsEventHandled());
	EXPECT_EQ(Reply.GetMouseLockWidget(), TSharedPtr<SWidget>(Widget));
}

TEST(Reply, LaterReleaseUndoesEarlierLockAndCapture)
{
	const TSharedRef<SWidget> Widget = SNew(SReplyTestWidget);
	FReply Reply = FReply::Handled().LockMouseToWidget(Widget).CaptureMouse(Widget);
	// A release both sets its own flag and drops the widget of the earlier request; the checks
	// below look at both halves.
	Reply.ReleaseMouseLock().ReleaseMouseCapture();

	EXPECT_TRUE(Reply.ShouldReleaseMouseLock());
	EXPECT_FALSE(Reply.GetMouseLockWidget().IsValid());
	EXPECT_TRUE(Reply.ShouldReleaseMouse());
	EXPECT_FALSE(Reply.GetMouseCaptor().IsValid());

	// The other direction holds too: a new lock takes back the pending release, so the two never
	// stand in one reply together.
	Reply.LockMouseToWidget(Widget);
	EXPECT_FALSE(Reply.ShouldReleaseMouseLock()) << "the last request wins";
}

TEST(Reply, ClearUserFocusReplacesASetRequest)
{
	const TSharedRef<SWidget> Widget = SNew(SReplyTestWidget);
	// The last argument extends the focus request to all users.
	FReply Reply = FReply::Handled().SetUserFocus(Widget, EFocusCause::SetDirectly, true);
	EXPECT_TRUE(Reply.AffectsAllUsers());

	// Clearing must also reset the all-users flag, or the release would inherit the reach of the
	// request it replaces.
	Reply.ClearUserFocus();
	EXPECT_FALSE(Reply.ShouldSetUserFocus());
	EXPECT_TRUE(Reply.ShouldReleaseUserFocus());
	EXPECT_FALSE(Reply.GetUserFocusRecipient().IsValid());
	EXPECT_FALSE(Reply.AffectsAllUsers());
}
