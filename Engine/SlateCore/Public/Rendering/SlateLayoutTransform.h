// FSlateLayoutTransform: the transform of layout space, a uniform scale followed by a translation.
//
// Layout (what widgets arrange) only ever scales uniformly and moves, so this is cheaper and
// exact where a general 2x2 matrix would not be; rotation and shear belong to render transforms.
// It joins the transform calculus of "Math/TransformCalculus2D.h": TransformPoint,
// TransformVector, Concatenate and Inverse work on it, mixed with floats (scales) and
// FVector2D (translations), and TransformCast turns it into the other transform types.
#pragma once

#include "CoreTypes.h"
#include "Math/TransformCalculus2D.h"
#include "Math/Vector2D.h"

class FSlateLayoutTransform
{
public:
	constexpr explicit FSlateLayoutTransform(float InScale = 1.0f) : Scale(InScale), Translation(0.0f, 0.0f) {}
	constexpr explicit FSlateLayoutTransform(const FVector2D& InTranslation) : Scale(1.0f), Translation(InTranslation) {}
	constexpr FSlateLayoutTransform(float InScale, const FVector2D& InTranslation)
		: Scale(InScale), Translation(InTranslation)
	{
	}

	constexpr FVector2D TransformPoint(const FVector2D& Point) const { return Point * Scale + Translation; }
	constexpr FVector2D TransformVector(const FVector2D& Vector) const { return Vector * Scale; }

	// This transform, then RHS.
	constexpr FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& RHS) const
	{
		return FSlateLayoutTransform(Scale * RHS.Scale, RHS.TransformPoint(Translation));
	}

	// The transform that undoes this one.
	FSlateLayoutTransform Inverse() const
	{
		const float InverseScale = 1.0f / Scale;
		return FSlateLayoutTransform(InverseScale, -Translation * InverseScale);
	}

	constexpr float GetScale() const { return Scale; }
	constexpr const FVector2D& GetTranslation() const { return Translation; }
	void SetScale(float InScale) { Scale = InScale; }
	void SetTranslation(const FVector2D& InTranslation) { Translation = InTranslation; }

	constexpr bool operator==(const FSlateLayoutTransform& Other) const
	{
		return Scale == Other.Scale && Translation == Other.Translation;
	}
	constexpr bool operator!=(const FSlateLayoutTransform& Other) const { return !(*this == Other); }

	// As a general transform: scale times identity plus the translation.
	constexpr FTransform2D ToTransform2D() const { return FTransform2D(Scale, Translation); }

private:
	float Scale;
	FVector2D Translation;
};

constexpr FVector2D TransformPoint(const FSlateLayoutTransform& Transform, const FVector2D& Point)
{
	return Transform.TransformPoint(Point);
}
constexpr FVector2D TransformVector(const FSlateLayoutTransform& Transform, const FVector2D& Vector)
{
	return Transform.TransformVector(Vector);
}

inline FSlateLayoutTransform Inverse(const FSlateLayoutTransform& Transform) { return Transform.Inverse(); }

// Layout with layout, scale or translation stays a layout transform.
constexpr FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& LHS, const FSlateLayoutTransform& RHS)
{
	return LHS.Concatenate(RHS);
}
constexpr FSlateLayoutTransform Concatenate(float LHS, const FSlateLayoutTransform& RHS)
{
	return FSlateLayoutTransform(LHS).Concatenate(RHS);
}
constexpr FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& LHS, float RHS)
{
	return LHS.Concatenate(FSlateLayoutTransform(RHS));
}
constexpr FSlateLayoutTransform Concatenate(const FVector2D& LHS, const FSlateLayoutTransform& RHS)
{
	return FSlateLayoutTransform(LHS).Concatenate(RHS);
}
constexpr FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& LHS, const FVector2D& RHS)
{
	return LHS.Concatenate(FSlateLayoutTransform(RHS));
}

// Layout with a general transform becomes a general transform.
constexpr FTransform2D Concatenate(const FSlateLayoutTransform& LHS, const FTransform2D& RHS)
{
	return LHS.ToTransform2D().Concatenate(RHS);
}
constexpr FTransform2D Concatenate(const FTransform2D& LHS, const FSlateLayoutTransform& RHS)
{
	return LHS.Concatenate(RHS.ToTransform2D());
}
constexpr FTransform2D Concatenate(const FSlateLayoutTransform& LHS, const FMatrix2x2& RHS)
{
	return LHS.ToTransform2D().Concatenate(FTransform2D(RHS));
}
constexpr FTransform2D Concatenate(const FMatrix2x2& LHS, const FSlateLayoutTransform& RHS)
{
	return FTransform2D(LHS).Concatenate(RHS.ToTransform2D());
}

// TransformCast<To>(From): the same mapping as another transform type.
template <typename TResult, typename TTransform>
constexpr TResult TransformCast(const TTransform& Transform);

template <>
constexpr FTransform2D TransformCast<FTransform2D, FSlateLayoutTransform>(const FSlateLayoutTransform& Transform)
{
	return Transform.ToTransform2D();
}
template <>
constexpr FTransform2D TransformCast<FTransform2D, FTransform2D>(const FTransform2D& Transform)
{
	return Transform;
}
template <>
constexpr FSlateLayoutTransform TransformCast<FSlateLayoutTransform, FSlateLayoutTransform>(const FSlateLayoutTransform& Transform)
{
	return Transform;
}
template <>
constexpr FSlateLayoutTransform TransformCast<FSlateLayoutTransform, float>(const float& Scale)
{
	return FSlateLayoutTransform(Scale);
}
template <>
constexpr FSlateLayoutTransform TransformCast<FSlateLayoutTransform, FVector2D>(const FVector2D& Translation)
{
	return FSlateLayoutTransform(Translation);
}
template <>
constexpr FTransform2D TransformCast<FTransform2D, float>(const float& Scale)
{
	return FTransform2D(Scale);
}
template <>
constexpr FTransform2D TransformCast<FTransform2D, FVector2D>(const FVector2D& Translation)
{
	return FTransform2D(Translation);
}
