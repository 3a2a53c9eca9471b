#include "SlateSDLBandCosts.h"

#include "Math/UnrealMathUtility.h"

namespace
{
	// A floor for a row's cost, so that rows that seem free still count for a little and the
	// shares stay defined when a band measured nothing.
	constexpr double LeastRowCost = 1e-12;
}

void FSlateSDLBandCosts::Reset(int32 NumRows)
{
	// Zero: not measured yet.
	RowCosts.SetNumZeroed(FMath::Max(NumRows, 0));
}

void FSlateSDLBandCosts::AddBand(int32 Top, int32 Bottom, double Seconds)
{
	Top = FMath::Max(Top, 0);
	Bottom = FMath::Min(Bottom, RowCosts.Num());
	if (Top >= Bottom || !(Seconds >= 0.0))
	{
		return;
	}
	const double PerRow = FMath::Max(Seconds / double(Bottom - Top), LeastRowCost);
	for (int32 Row = Top; Row < Bottom; ++Row)
	{
		RowCosts[Row] = RowCosts[Row] > 0.0 ? RowCosts[Row] * (1.0 - NewestShare) + PerRow * NewestShare : PerRow;
	}
}

void FSlateSDLBandCosts::Split(int32 NumBands, TArray<int32>& OutBottoms) const
{
	OutBottoms.SetNumUninitialized(FMath::Max(NumBands, 0));
	if (NumBands <= 0)
	{
		return;
	}
	const int32 NumRows = RowCosts.Num();
	double Total = 0.0;
	for (const double Cost : RowCosts)
	{
		Total += Cost;
	}
	// Until a frame is measured, every row costs the same.
	const bool bMeasured = Total > 0.0;
	if (!bMeasured)
	{
		Total = double(NumRows);
	}
	const int32 NumLarge = GetNumLargeBands(NumBands);
	const double Shares = double(NumBands + NumLarge);
	// Walk the rows once: a band ends at the first row boundary where the running cost reaches
	// the shares of the bands so far (two for a large band, one for a small one).
	double Running = 0.0;
	int32 Row = 0;
	for (int32 Band = 0; Band + 1 < NumBands; ++Band)
	{
		const double Wanted = Total * double(Band + 1 + FMath::Min(Band + 1, NumLarge)) / Shares;
		while (Row < NumRows)
		{
			const double Cost = bMeasured ? RowCosts[Row] : 1.0;
			if (Running + Cost * 0.5 >= Wanted)
			{
				break;
			}
			Running += Cost;
			++Row;
		}
		OutBottoms[Band] = Row;
	}
	OutBottoms[NumBands - 1] = NumRows;
}
