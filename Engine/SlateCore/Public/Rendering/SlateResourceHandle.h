// FSlateResourceHandle: a widget's cheap, shareable reference to a rendering resource.
//
// The renderer hands out handles for brushes (FSlateRenderer::GetResourceHandle). All handles of
// one resource share one FSlateSharedHandleData; when the renderer drops the resource it clears
// the proxy there, so every handle reports IsValid false at once and its holder knows to ask again.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class FSlateShaderResourceProxy;

// What all handles of one resource point to.
struct FSlateSharedHandleData
{
	explicit FSlateSharedHandleData(FSlateShaderResourceProxy* InProxy = nullptr) : Proxy(InProxy) {}

	// Null once the renderer released the resource.
	FSlateShaderResourceProxy* Proxy;
};

class SLATECORE_API FSlateResourceHandle
{
public:
	// A null handle: not valid.
	FSlateResourceHandle() = default;
	explicit FSlateResourceHandle(const TSharedPtr<FSlateSharedHandleData>& InData) : Data(InData) {}

	// Valid while the shared data still holds a rendering proxy.
	bool IsValid() const { return Data.IsValid() && Data->Proxy != nullptr; }

	// The proxy, or null for a null or released handle.
	const FSlateShaderResourceProxy* GetResourceProxy() const { return Data.IsValid() ? Data->Proxy : nullptr; }

	const TSharedPtr<FSlateSharedHandleData>& GetSharedData() const { return Data; }

	bool operator==(const FSlateResourceHandle& Other) const { return Data == Other.Data; }
	bool operator!=(const FSlateResourceHandle& Other) const { return !(Data == Other.Data); }

private:
	TSharedPtr<FSlateSharedHandleData> Data;
};
