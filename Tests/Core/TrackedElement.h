// An element type for container tests that counts its lives and catches misuse: every object knows
// its own address (a bitwise move would break that), and destroying an object twice or using a
// destroyed one is recorded as an error.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

struct FTracked
{
	static inline int32 Live = 0;
	static inline int32 Constructions = 0;
	static inline int32 Destructions = 0;
	static inline int32 Errors = 0;

	static void ResetCounters()
	{
		Live = Constructions = Destructions = Errors = 0;
	}

	int32 Value = 0;

	FTracked() { Born(); }
	explicit FTracked(int32 InValue) : Value(InValue) { Born(); }
	FTracked(const FTracked& Other) : Value(Other.Checked().Value) { Born(); }
	FTracked(FTracked&& Other) : Value(Other.Checked().Value)
	{
		Other.Value = -1;
		Born();
	}
	FTracked& operator=(const FTracked& Other)
	{
		Checked();
		Value = Other.Checked().Value;
		return *this;
	}
	FTracked& operator=(FTracked&& Other)
	{
		Checked();
		Value = Other.Checked().Value;
		Other.Value = -1;
		return *this;
	}
	~FTracked()
	{
		Checked();
		Self = nullptr;
		--Live;
		++Destructions;
	}

	bool operator==(const FTracked& Other) const { return Checked().Value == Other.Checked().Value; }
	bool operator<(const FTracked& Other) const { return Checked().Value < Other.Checked().Value; }
	friend uint32 GetTypeHash(const FTracked& Tracked) { return GetTypeHash(Tracked.Checked().Value); }

	// True while this object is alive at the address it was constructed at.
	bool IsIntact() const { return Self == this; }

private:
	void Born()
	{
		Self = this;
		++Live;
		++Constructions;
	}
	const FTracked& Checked() const
	{
		if (Self != this)
		{
			++Errors;
		}
		return *this;
	}

	const FTracked* Self = nullptr;
};
