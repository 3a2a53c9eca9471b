// 2D transform calculus: scales, 2x2 matrices and affine transforms (matrix plus translation),
// with the free TransformPoint / TransformVector / Concatenate / Inverse functions that treat a
// float (uniform scale) and an FVector2D (translation) as transforms too.
//
// Convention: points are row vectors, p' = p * M + T, so
//   x' = x * M00 + y * M10 + Tx,   y' = x * M01 + y * M11 + Ty.
// Concatenate(A, B) is the transform that applies A first, then B.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

#include <type_traits>

// A scale per axis. A negative component mirrors that axis.
class FScale2D
{
public:
	constexpr FScale2D() : Scale(1.0f, 1.0f) {}
	constexpr explicit FScale2D(float InScale) : Scale(InScale, InScale) {}
	constexpr FScale2D(float InScaleX, float InScaleY) : Scale(InScaleX, InScaleY) {}
	constexpr explicit FScale2D(const FVector2D& InScale) : Scale(InScale) {}

	constexpr FVector2D TransformPoint(const FVector2D& Point) const { return Scale * Point; }
	constexpr FVector2D TransformVector(const FVector2D& Vector) const { return TransformPoint(Vector); }

	constexpr FScale2D Concatenate(const FScale2D& RHS) const { return FScale2D(Scale * RHS.Scale); }
	FScale2D Inverse() const { return FScale2D(1.0f / Scale.X, 1.0f / Scale.Y); }

	constexpr bool operator==(const FScale2D& Other) const { return Scale == Other.Scale; }
	constexpr bool operator!=(const FScale2D& Other) const { return !(*this == Other); }

	constexpr const FVector2D& GetVector() const { return Scale; }

private:
	FVector2D Scale;
};

// A 2x2 matrix for row vectors: p' = p * M.
class FMatrix2x2
{
public:
	// Identity.
	constexpr FMatrix2x2() : M{{1.0f, 0.0f}, {0.0f, 1.0f}} {}
	constexpr explicit FMatrix2x2(float UniformScale) : M{{UniformScale, 0.0f}, {0.0f, UniformScale}} {}
	constexpr explicit FMatrix2x2(const FScale2D& Scale)
		: M{{Scale.GetVector().X, 0.0f}, {0.0f, Scale.GetVector().Y}}
	{
	}
	constexpr FMatrix2x2(float M00, float M01, float M10, float M11) : M{{M00, M01}, {M10, M11}} {}

	constexpr FVector2D TransformPoint(const FVector2D& Point) const
	{
		return FVector2D(Point.X * M[0][0] + Point.Y * M[1][0], Point.X * M[0][1] + Point.Y * M[1][1]);
	}
	constexpr FVector2D TransformVector(const FVector2D& Vector) const { return TransformPoint(Vector); }

	// This matrix followed by RHS: the product this * RHS.
	constexpr FMatrix2x2 Concatenate(const FMatrix2x2& RHS) const
	{
		return FMatrix2x2(
			M[0][0] * RHS.M[0][0] + M[0][1] * RHS.M[1][0], M[0][0] * RHS.M[0][1] + M[0][1] * RHS.M[1][1],
			M[1][0] * RHS.M[0][0] + M[1][1] * RHS.M[1][0], M[1][0] * RHS.M[0][1] + M[1][1] * RHS.M[1][1]);
	}

	constexpr float Determinant() const { return M[0][0] * M[1][1] - M[0][1] * M[1][0]; }

	// The matrix that undoes this one. A singular matrix (a zero scale collapses the plane) has
	// no inverse; it gives the identity, so a caller mapping input through it stays finite.
	FMatrix2x2 Inverse() const
	{
		const float Det = Determinant();
		if (Det == 0.0f)
		{
			return FMatrix2x2();
		}
		const float InvDet = 1.0f / Det;
		return FMatrix2x2(M[1][1] * InvDet, -M[0][1] * InvDet, -M[1][0] * InvDet, M[0][0] * InvDet);
	}

	constexpr void GetMatrix(float& OutA, float& OutB, float& OutC, float& OutD) const
	{
		OutA = M[0][0];
		OutB = M[0][1];
		OutC = M[1][0];
		OutD = M[1][1];
	}

	constexpr float Get(int32 Row, int32 Column) const { return M[Row][Column]; }

	// The length of each row: the scale along each axis, without its sign.
	FScale2D GetScale() const
	{
		return FScale2D(FMath::Sqrt(M[0][0] * M[0][0] + M[0][1] * M[0][1]),
						FMath::Sqrt(M[1][0] * M[1][0] + M[1][1] * M[1][1]));
	}

	constexpr bool operator==(const FMatrix2x2& RHS) const
	{
		return M[0][0] == RHS.M[0][0] && M[0][1] == RHS.M[0][1] && M[1][0] == RHS.M[1][0] && M[1][1] == RHS.M[1][1];
	}
	constexpr bool operator!=(const FMatrix2x2& RHS) const { return !(*this == RHS); }

	bool Equals(const FMatrix2x2& RHS, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::IsNearlyEqual(M[0][0], RHS.M[0][0], Tolerance) && FMath::IsNearlyEqual(M[0][1], RHS.M[0][1], Tolerance)
			&& FMath::IsNearlyEqual(M[1][0], RHS.M[1][0], Tolerance) && FMath::IsNearlyEqual(M[1][1], RHS.M[1][1], Tolerance);
	}

	constexpr bool IsIdentity() const { return *this == FMatrix2x2(); }
	bool IsNearlyIdentity(float Tolerance = KINDA_SMALL_NUMBER) const { return Equals(FMatrix2x2(), Tolerance); }

private:
	float M[2][2];
};

// An affine 2D transform: a 2x2 matrix then a translation, p' = p * M + T.
class FTransform2D
{
public:
	// Identity.
	constexpr FTransform2D() : M(), Trans(0.0f, 0.0f) {}
	constexpr explicit FTransform2D(const FVector2D& Translation) : M(), Trans(Translation) {}
	constexpr explicit FTransform2D(float UniformScale, const FVector2D& Translation = FVector2D(0.0f, 0.0f))
		: M(UniformScale), Trans(Translation)
	{
	}
	constexpr explicit FTransform2D(const FScale2D& Scale, const FVector2D& Translation = FVector2D(0.0f, 0.0f))
		: M(Scale), Trans(Translation)
	{
	}
	constexpr explicit FTransform2D(const FMatrix2x2& Matrix, const FVector2D& Translation = FVector2D(0.0f, 0.0f))
		: M(Matrix), Trans(Translation)
	{
	}

	constexpr FVector2D TransformPoint(const FVector2D& Point) const { return M.TransformPoint(Point) + Trans; }
	// Directions and sizes: the matrix only, no translation.
	constexpr FVector2D TransformVector(const FVector2D& Vector) const { return M.TransformVector(Vector); }

	// This transform followed by RHS: (p * M + T) * RHS.M + RHS.T.
	constexpr FTransform2D Concatenate(const FTransform2D& RHS) const
	{
		return FTransform2D(M.Concatenate(RHS.M), RHS.M.TransformPoint(Trans) + RHS.Trans);
	}

	// The transform that undoes this one: p = (p' - T) * M^-1.
	FTransform2D Inverse() const
	{
		const FMatrix2x2 InvM = M.Inverse();
		return FTransform2D(InvM, InvM.TransformPoint(-Trans));
	}

	constexpr const FMatrix2x2& GetMatrix() const { return M; }
	constexpr const FVector2D& GetTranslation() const { return Trans; }
	void SetTranslation(const FVector2D& InTrans) { Trans = InTrans; }
	void SetMatrix(const FMatrix2x2& InM) { M = InM; }

	constexpr bool IsIdentity() const { return M.IsIdentity() && Trans == FVector2D(0.0f, 0.0f); }

	constexpr bool operator==(const FTransform2D& Other) const { return M == Other.M && Trans == Other.Trans; }
	constexpr bool operator!=(const FTransform2D& Other) const { return !(*this == Other); }

	bool Equals(const FTransform2D& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return M.Equals(Other.M, Tolerance) && Trans.Equals(Other.Trans, Tolerance);
	}

private:
	FMatrix2x2 M;
	FVector2D Trans;
};

// Free functions: every transform type, plus float as a uniform scale and FVector2D as a
// translation, answers TransformPoint, TransformVector, Concatenate and Inverse.

constexpr FVector2D TransformPoint(float Transform, const FVector2D& Point) { return Point * Transform; }
constexpr FVector2D TransformVector(float Transform, const FVector2D& Vector) { return Vector * Transform; }
constexpr FVector2D TransformPoint(const FVector2D& Transform, const FVector2D& Point) { return Point + Transform; }
// A translation moves points, not directions.
constexpr FVector2D TransformVector(const FVector2D& Transform, const FVector2D& Vector) { return Vector; }
constexpr FVector2D TransformPoint(const FScale2D& Transform, const FVector2D& Point) { return Transform.TransformPoint(Point); }
constexpr FVector2D TransformVector(const FScale2D& Transform, const FVector2D& Vector) { return Transform.TransformVector(Vector); }
constexpr FVector2D TransformPoint(const FMatrix2x2& Transform, const FVector2D& Point) { return Transform.TransformPoint(Point); }
constexpr FVector2D TransformVector(const FMatrix2x2& Transform, const FVector2D& Vector) { return Transform.TransformVector(Vector); }
constexpr FVector2D TransformPoint(const FTransform2D& Transform, const FVector2D& Point) { return Transform.TransformPoint(Point); }
constexpr FVector2D TransformVector(const FTransform2D& Transform, const FVector2D& Vector) { return Transform.TransformVector(Vector); }

// Concatenating two transforms of one kind keeps the kind.
constexpr float Concatenate(float LHS, float RHS) { return LHS * RHS; }
constexpr FVector2D Concatenate(const FVector2D& LHS, const FVector2D& RHS) { return LHS + RHS; }
constexpr FScale2D Concatenate(const FScale2D& LHS, const FScale2D& RHS) { return LHS.Concatenate(RHS); }
constexpr FMatrix2x2 Concatenate(const FMatrix2x2& LHS, const FMatrix2x2& RHS) { return LHS.Concatenate(RHS); }
constexpr FTransform2D Concatenate(const FTransform2D& LHS, const FTransform2D& RHS) { return LHS.Concatenate(RHS); }

namespace TransformCalculus2DDetail
{
	template <typename T>
	concept CTransform2DPart = std::is_same_v<T, float> || std::is_same_v<T, FVector2D> || std::is_same_v<T, FScale2D>
		|| std::is_same_v<T, FMatrix2x2> || std::is_same_v<T, FTransform2D>;

	constexpr FTransform2D ToTransform2D(float UniformScale) { return FTransform2D(UniformScale); }
	constexpr FTransform2D ToTransform2D(const FVector2D& Translation) { return FTransform2D(Translation); }
	constexpr FTransform2D ToTransform2D(const FScale2D& Scale) { return FTransform2D(Scale); }
	constexpr FTransform2D ToTransform2D(const FMatrix2x2& Matrix) { return FTransform2D(Matrix); }
	constexpr const FTransform2D& ToTransform2D(const FTransform2D& Transform) { return Transform; }
}

// Two different kinds meet in the general affine transform.
template <typename TLHS, typename TRHS>
	requires(!std::is_same_v<TLHS, TRHS> && TransformCalculus2DDetail::CTransform2DPart<TLHS>
			 && TransformCalculus2DDetail::CTransform2DPart<TRHS>)
constexpr FTransform2D Concatenate(const TLHS& LHS, const TRHS& RHS)
{
	using namespace TransformCalculus2DDetail;
	return ToTransform2D(LHS).Concatenate(ToTransform2D(RHS));
}

// A then B then C.
template <typename TA, typename TB, typename TC>
constexpr auto Concatenate(const TA& A, const TB& B, const TC& C)
{
	return Concatenate(Concatenate(A, B), C);
}

inline float Inverse(float Transform) { return 1.0f / Transform; }
constexpr FVector2D Inverse(const FVector2D& Transform) { return -Transform; }
inline FScale2D Inverse(const FScale2D& Transform) { return Transform.Inverse(); }
inline FMatrix2x2 Inverse(const FMatrix2x2& Transform) { return Transform.Inverse(); }
inline FTransform2D Inverse(const FTransform2D& Transform) { return Transform.Inverse(); }
