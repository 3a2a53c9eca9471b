// What the Slate tests share: the Slate layer of the test kit as a test fixture, a running
// application with one 800 x 600 window at the screen's origin and a person's hands on it (see
// FTestHands), and the recording widgets.
#pragma once

#include "CoreMinimal.h"
#include "STestContainer.h"
#include "STestRecorder.h"
#include "SlateTestSession.h"

#include <gtest/gtest.h>

class FSlateTestDriver : public ::testing::Test, public FSlateTestSession
{
protected:
	void SetUp() override { StartSlate(); }
	void TearDown() override { StopSlate(); }
};
