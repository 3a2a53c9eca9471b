// A float curve over time made of keys, each saying how the value goes on to the next key.
#pragma once

#include "CoreMinimal.h"
#include "Curves/KeyHandle.h"
#include "UObject/ObjectMacros.h"

// How the value runs from a key to the next one.
enum ERichCurveInterpMode : uint8
{
	RCIM_Linear,   // a straight line to the next key
	RCIM_Constant, // the key's value until the next key
	RCIM_Cubic,    // a cubic through both keys with their leave and arrive tangents
	RCIM_None,
};
DECLARE_ENUM(ERichCurveInterpMode, ENGINE_API)

struct ENGINE_API FRichCurveKey
{
	DECLARE_STRUCT_BODY(FRichCurveKey)

	FRichCurveKey() = default;
	FRichCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}

	ERichCurveInterpMode InterpMode = RCIM_Linear;
	float Time = 0.0f;
	float Value = 0.0f;
	float ArriveTangent = 0.0f;
	float LeaveTangent = 0.0f;

	bool operator==(const FRichCurveKey& Other) const
	{
		return Time == Other.Time && Value == Other.Value && InterpMode == Other.InterpMode
			&& ArriveTangent == Other.ArriveTangent && LeaveTangent == Other.LeaveTangent;
	}
};

// Reflected by its keys: a curve read from text gets fresh handles for the keys it was given.
struct ENGINE_API FRichCurve
{
	DECLARE_STRUCT_BODY(FRichCurve)

	// Adds a key at its place in time order and returns its handle. With bUnwindRotation the value is
	// moved by whole turns (360) to lie within half a turn of the previous key's value.
	FKeyHandle AddKey(float InTime, float InValue, bool bUnwindRotation = false, FKeyHandle KeyHandle = FKeyHandle());

	// Removes the key; an unknown handle is ignored.
	void DeleteKey(FKeyHandle KeyHandle);

	// Removes every key.
	void Reset();

	// The value at InTime: InDefaultValue without keys, the first key's value before it, the last
	// key's value after it, and between two keys the left key's interpolation.
	float Eval(float InTime, float InDefaultValue = 0.0f) const;

	int32 GetNumKeys() const { return Keys.Num(); }
	bool IsKeyHandleValid(FKeyHandle KeyHandle) const { return FindKeyIndex(KeyHandle) != INDEX_NONE; }

	// The key of a handle; the handle must be valid.
	FRichCurveKey& GetKey(FKeyHandle KeyHandle);
	const FRichCurveKey& GetKey(FKeyHandle KeyHandle) const;
	float GetKeyTime(FKeyHandle KeyHandle) const { return GetKey(KeyHandle).Time; }
	float GetKeyValue(FKeyHandle KeyHandle) const { return GetKey(KeyHandle).Value; }

	// The key handles in time order.
	const TArray<FKeyHandle>& GetKeyHandles() const
	{
		EnsureKeyHandles();
		return KeyHandles;
	}

	const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }
	TArray<FRichCurveKey> GetCopyOfKeys() const { return Keys; }

private:
	int32 FindKeyIndex(FKeyHandle KeyHandle) const;
	// Keys set through reflection (text import) arrive without handles: give them new ones.
	void EnsureKeyHandles() const;

	// The keys in time order, and parallel to them the handles that name them.
	TArray<FRichCurveKey> Keys;
	mutable TArray<FKeyHandle> KeyHandles;
};
