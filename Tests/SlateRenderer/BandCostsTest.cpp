// Band edges share a target's rows out by what they cost to draw: before any frame is measured
// every row costs the same, a measured band's time is spread over its rows and blended into what
// they cost before, and the first half of the bands (the ones each thread starts on) take twice
// the share of the rest.
#include "SlateSDLBandCosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
	std::vector<int32> Bottoms(const FSlateSDLBandCosts& Costs, int32 NumBands)
	{
		TArray<int32> Out;
		Costs.Split(NumBands, Out);
		return std::vector<int32>(Out.GetData(), Out.GetData() + Out.Num());
	}
}

TEST(BandCostsTest, UnmeasuredRowsAreSharedByCountWithTheFirstBandsTwiceAsLarge)
{
	struct FCase
	{
		int32 Bands;
		std::vector<int32> Expected;
	};
	const FCase Cases[] = {
		{1, {60}},
		{2, {40, 60}},
		{4, {20, 40, 50, 60}},
		// Odd counts: the larger half is the large one.
		{3, {24, 48, 60}},
	};
	FSlateSDLBandCosts Costs;
	Costs.Reset(60);
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Bottoms(Costs, Case.Bands), Case.Expected) << Case.Bands << " bands";
	}
	EXPECT_EQ(FSlateSDLBandCosts::GetNumLargeBands(16), 8);
	EXPECT_EQ(FSlateSDLBandCosts::GetNumLargeBands(5), 3);
}

TEST(BandCostsTest, MeasuredBandsMoveTheEdgesToEqualShares)
{
	FSlateSDLBandCosts Costs;
	Costs.Reset(60);
	// The lower half costs three times as much a row.
	Costs.AddBand(0, 30, 30e-6);
	Costs.AddBand(30, 60, 90e-6);
	// One large band (two thirds of 120) and one small: 30 rows of 1 and 17 of 3 make 81, the
	// half row past 80 decides.
	EXPECT_EQ(Bottoms(Costs, 2), (std::vector<int32>{47, 60}));

	// A later frame blends in: the upper half's rows cost 2 now (1 and 3 blended), the lower
	// ones still 3. Two thirds of 150: 30 rows of 2 and 13 of 3 make 99.
	Costs.AddBand(0, 30, 90e-6);
	EXPECT_EQ(Bottoms(Costs, 2), (std::vector<int32>{43, 60}));
}

TEST(BandCostsTest, ImpossibleMeasurementsLeaveTheCostsAsTheyWere)
{
	FSlateSDLBandCosts Costs;
	Costs.Reset(60);
	Costs.AddBand(0, 60, 60e-6);
	const std::vector<int32> Before = Bottoms(Costs, 4);
	Costs.AddBand(0, 30, -1.0);
	Costs.AddBand(0, 30, std::numeric_limits<double>::quiet_NaN());
	Costs.AddBand(40, 40, 1.0);
	Costs.AddBand(70, 90, 1.0);
	EXPECT_EQ(Bottoms(Costs, 4), Before);

	// A band that took no time still counts for a little: the edges stay ordered and in range.
	Costs.AddBand(0, 60, 0.0);
	const std::vector<int32> Free = Bottoms(Costs, 4);
	EXPECT_EQ(Free.back(), 60);
	for (size_t Index = 1; Index < Free.size(); ++Index)
	{
		EXPECT_LE(Free[Index - 1], Free[Index]);
	}
	// Rows beyond the target are cut off, not written.
	Costs.AddBand(50, 80, 30e-6);
	EXPECT_EQ(Costs.GetNumRows(), 60);
}
