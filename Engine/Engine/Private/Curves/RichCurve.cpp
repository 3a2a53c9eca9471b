/*
 * Keeps a curve as keys sorted by time and reads values between them. Keys and KeyHandles run in
 * parallel: the handle at an index names the key there, so AddKey and DeleteKey change both arrays
 * at the same index. Lookups by handle go through FindKeyIndex, which first lets EnsureKeyHandles
 * bring the handles into step, while Eval works on the keys alone.
 */
#include "Curves/RichCurve.h"

#include <atomic>

FKeyHandle::FKeyHandle()
{
	// Zero stays free for Invalid().
	static std::atomic<uint32> LastIndex = 0;
	Index = ++LastIndex;
}

FKeyHandle FKeyHandle::Invalid()
{
	return FKeyHandle(0u);
}

FKeyHandle FRichCurve::AddKey(float InTime, float InValue, bool bUnwindRotation, FKeyHandle KeyHandle)
{
	EnsureKeyHandles();
	int32 InsertIndex = 0;
	// The strict comparison puts a new key before existing ones of equal time: adding time 1 to 0,
	// 1, 2 inserts at index 1.
	while (InsertIndex < Keys.Num() && Keys[InsertIndex].Time < InTime)
	{
		++InsertIndex;
	}

	if (bUnwindRotation && InsertIndex > 0)
	{
		const float PreviousValue = Keys[InsertIndex - 1].Value;
		// Whole turns are removed until the step from the previous key is at most 180 degrees:
		// after 10, a value of 350 becomes -10.
		while (InValue - PreviousValue > 180.0f)
		{
			InValue -= 360.0f;
		}
		while (InValue - PreviousValue < -180.0f)
		{
			InValue += 360.0f;
		}
	}

	Keys.Insert(FRichCurveKey(InTime, InValue), InsertIndex);
	KeyHandles.Insert(KeyHandle, InsertIndex);
	return KeyHandle;
}

void FRichCurve::DeleteKey(FKeyHandle KeyHandle)
{
	const int32 Index = FindKeyIndex(KeyHandle);
	if (Index != INDEX_NONE)
	{
		Keys.RemoveAt(Index);
		KeyHandles.RemoveAt(Index);
	}
}

void FRichCurve::Reset()
{
	Keys.Reset();
	KeyHandles.Reset();
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 NumKeys = Keys.Num();
	if (NumKeys == 0)
	{
		return InDefaultValue;
	}
	if (InTime <= Keys[0].Time)
	{
		return Keys[0].Value;
	}
	if (InTime >= Keys[NumKeys - 1].Time)
	{
		return Keys[NumKeys - 1].Value;
	}

	// The segment [Keys[Left].Time, Keys[Left + 1].Time) that holds InTime; its length is positive.
	int32 Left = 0;
	int32 Right = NumKeys - 1;
	// Keeps Keys[Left].Time <= InTime < Keys[Right].Time, so among keys of equal time Left ends on
	// the last and Diff cannot be zero.
	while (Right - Left > 1)
	{
		const int32 Middle = (Left + Right) / 2;
		if (Keys[Middle].Time <= InTime)
		{
			Left = Middle;
		}
		else
		{
			Right = Middle;
		}
	}

	const FRichCurveKey& Key1 = Keys[Left];
	const FRichCurveKey& Key2 = Keys[Left + 1];
	const float Diff = Key2.Time - Key1.Time;
	const float Alpha = (InTime - Key1.Time) / Diff;

	switch (Key1.InterpMode)
	{
	case RCIM_Constant:
	case RCIM_None:
		return Key1.Value;
	case RCIM_Cubic:
	{
		// Hermite basis with the tangents given per unit of time.
		const float Alpha2 = Alpha * Alpha;
		const float Alpha3 = Alpha2 * Alpha;
		const float H00 = 2.0f * Alpha3 - 3.0f * Alpha2 + 1.0f;
		const float H10 = Alpha3 - 2.0f * Alpha2 + Alpha;
		const float H01 = -2.0f * Alpha3 + 3.0f * Alpha2;
		const float H11 = Alpha3 - Alpha2;
		return H00 * Key1.Value + H10 * Diff * Key1.LeaveTangent + H01 * Key2.Value + H11 * Diff * Key2.ArriveTangent;
	}
	case RCIM_Linear:
	default:
		return FMath::Lerp(Key1.Value, Key2.Value, Alpha);
	}
}

FRichCurveKey& FRichCurve::GetKey(FKeyHandle KeyHandle)
{
	const int32 Index = FindKeyIndex(KeyHandle);
	checkf(Index != INDEX_NONE, TEXT("FRichCurve::GetKey: the handle names no key of this curve (%d keys)"), Keys.Num());
	return Keys[Index];
}

const FRichCurveKey& FRichCurve::GetKey(FKeyHandle KeyHandle) const
{
	return const_cast<FRichCurve*>(this)->GetKey(KeyHandle);
}

int32 FRichCurve::FindKeyIndex(FKeyHandle KeyHandle) const
{
	EnsureKeyHandles();
	return KeyHandles.Find(KeyHandle);
}

void FRichCurve::EnsureKeyHandles() const
{
	// A differing count replaces the whole set, so handles given out before then no longer find a
	// key.
	if (KeyHandles.Num() != Keys.Num())
	{
		KeyHandles.Reset();
		for (int32 Index = 0; Index < Keys.Num(); ++Index)
		{
			KeyHandles.Add(FKeyHandle());
		}
	}
}
