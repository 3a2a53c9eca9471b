// FSlateSDLBandCosts: what each row of a target cost to draw in the last frames, so that the
// bands of the next frame can share the rows out by cost, not by count.
//
// The rows of a frame cost very different amounts (a window's text against the empty desktop
// beside it), so bands of equal height leave threads idle at the end of a frame while one band is
// still drawing. Each band's drawing time is spread evenly over its rows and blended into what the
// rows cost before; the next frame's band edges fall at equal shares of the total. Frames change
// little from one to the next, and where one does, the band that took longer than its share is
// made smaller the frame after. Band edges only move the work between threads: the pixels are the
// same wherever they fall.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"

class FSlateSDLBandCosts
{
public:
	// Forgets every cost: until a frame is measured, bands are of equal height.
	void Reset(int32 NumRows);
	int32 GetNumRows() const { return RowCosts.Num(); }

	// What drawing rows [Top, Bottom) took in the last frame, in seconds.
	void AddBand(int32 Top, int32 Bottom, double Seconds);

	// The bottom row (exclusive) of each of NumBands bands sharing the rows out by cost, top to
	// bottom: non-decreasing, the last one the number of rows. The first GetNumLargeBands(NumBands)
	// bands cost twice as much as the others. Bands are taken in order: each thread starts on a
	// large one and the small ones even out, at the end of the frame, the threads that finished
	// their first band at different times.
	void Split(int32 NumBands, TArray<int32>& OutBottoms) const;
	static int32 GetNumLargeBands(int32 NumBands) { return (FMath::Max(NumBands, 0) + 1) / 2; }

private:
	// Blended into a row's cost, the share of the newest frame: the newest frame dominates, and
	// one frame's disturbance (a thread that lost its core) fades within a few frames.
	static constexpr double NewestShare = 0.5;

	TArray<double> RowCosts;
};
