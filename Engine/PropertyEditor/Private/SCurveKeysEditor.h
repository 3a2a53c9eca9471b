// SCurveKeysEditor: edits a float curve property (FRuntimeFloatCurve) as a person reads one: a row
// per key with its time and value, in time order, a button that takes the key away, a button that
// adds a key after the last, and the curve drawn small beside the rows.
//
// Every edit goes to each edited object's curve and is announced through the property handle, as
// a value set of the property (so the owner's PostEditChangeProperty runs and a settings page saves
// it). A key given a new time moves to its place in time order. The rows follow the number of keys
// at the next tick, whoever changed it.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;
class SVerticalBox;
struct FRichCurve;

class SCurveKeysEditor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCurveKeysEditor) {}
	SLATE_END_ARGS()

	// Fatal unless the handle's property is an FRuntimeFloatCurve.
	void Construct(const FArguments& InArgs, const TSharedRef<IPropertyHandle>& InCurveHandle);

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	// The curve of the first edited object; null when there is none to read.
	const FRichCurve* GetCurve() const;

	// The edits the rows and buttons make.
	void SetKeyTime(int32 KeyIndex, float NewTime);
	void SetKeyValue(int32 KeyIndex, float NewValue);
	// A key one step after the last (the step between the last two keys, or 1), with the last
	// key's value; the first key goes at time 0 with value 0.
	void AddKey();
	void RemoveKey(int32 KeyIndex);

private:
	void RebuildKeyRows();
	TOptional<float> GetKeyField(int32 KeyIndex, bool bTime) const;
	// Runs Edit on every edited object's curve between the handle's change notifications; false
	// (and nothing changes) when a curve cannot be reached.
	template <typename EditType>
	bool EditCurves(EditType&& Edit);

	TSharedPtr<IPropertyHandle> CurveHandle;
	TSharedPtr<SVerticalBox> KeyRowsBox;
	// The number of keys the rows were made for.
	int32 ShownKeys = -1;
	// Reused for every read of the curve, so painting the preview allocates nothing.
	mutable TArray<const void*> RawDataScratch;
};
