// A half-open span of array indices, [Begin, End), confined to compile-time bounds.
//
// The input state records with it which part of a fixed-size array changed since the last copy
// into ImGui, so that the copy writes that part only. A range only ever grows by Include until it
// is emptied: it covers every position included since then, and whatever lies between them.
#pragma once

#include "CoreMinimal.h"
#include "Misc/AssertionMacros.h"

namespace Utilities
{
	template<uint32 BeginBound, uint32 EndBound>
	class TIndexRange
	{
		static_assert(BeginBound < EndBound, "A range needs room for at least one index.");

	public:
		// The default form runs backwards, [EndBound, BeginBound): it covers nothing, and the
		// first Include makes it [Position, Position + 1) as it would an empty range.
		TIndexRange() = default;

		uint32 GetBegin() const { return Begin; }
		uint32 GetEnd() const { return End; }

		// Nothing changed.
		bool IsEmpty() const { return Begin == End; }

		void MakeEmpty()
		{
			Begin = BeginBound;
			End = BeginBound;
		}

		// Everything changed.
		void MakeFull()
		{
			Begin = BeginBound;
			End = EndBound;
		}

		void Include(uint32 Position)
		{
			checkf(Position >= BeginBound && Position < EndBound, TEXT("Position out of range."));

			if (IsEmpty())
			{
				Begin = Position;
				End = Position + 1;
			}
			else
			{
				Begin = FMath::Min(Begin, Position);
				End = FMath::Max(End, Position + 1);
			}
		}

	private:
		uint32 Begin = EndBound;
		uint32 End = BeginBound;
	};
}
