// Shared pieces of the property editor tests: the module, a details view over test objects, and
// a recorder of the engine's property-changed events.
#pragma once

#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyEditorTestTypes.h"
#include "PropertyHandle.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The first text block in the widget's subtree (the widget itself included), or null.
inline const STextBlock* FindFirstTextBlock(const TSharedRef<SWidget>& Widget)
{
	if (Widget->GetType() == FName(TEXT("STextBlock")))
	{
		return static_cast<const STextBlock*>(&Widget.Get());
	}
	FChildren* Children = Widget->GetChildren();
	for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
	{
		if (const STextBlock* Found = FindFirstTextBlock(Children->GetChildAt(Index)))
		{
			return Found;
		}
	}
	return nullptr;
}

struct FRecordedPropertyChange
{
	UObject* Object;
	std::string Property;
	std::string MemberProperty;
	uint32 ChangeType;
};

// Records every FCoreUObjectDelegates::OnObjectPropertyChanged while it lives.
class FPropertyChangeRecorder
{
public:
	FPropertyChangeRecorder()
	{
		Handle = FCoreUObjectDelegates::OnObjectPropertyChanged.AddLambda([this](UObject* Object, FPropertyChangedEvent& Event)
		{
			Changes.push_back({Object, TCHAR_TO_UTF8(*Event.GetPropertyName().ToString()), TCHAR_TO_UTF8(*Event.GetMemberPropertyName().ToString()), Event.ChangeType});
		});
	}
	~FPropertyChangeRecorder() { FCoreUObjectDelegates::OnObjectPropertyChanged.Remove(Handle); }
	FPropertyChangeRecorder(const FPropertyChangeRecorder&) = delete;
	FPropertyChangeRecorder& operator=(const FPropertyChangeRecorder&) = delete;

	std::vector<FRecordedPropertyChange> Changes;

private:
	FDelegateHandle Handle;
};

class FPropertyEditorTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ProcessNewlyLoadedUObjects();
		PropertyEditor = &FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	}

	TSharedRef<IDetailsView> MakeView(const TArray<UObject*>& Objects) const
	{
		TSharedRef<IDetailsView> View = PropertyEditor->CreateDetailView(FDetailsViewArgs());
		View->SetObjects(Objects);
		return View;
	}

	// The handle of the row at Path; fails the test when the view has no such row.
	static TSharedRef<IPropertyHandle> HandleAt(const TSharedRef<IDetailsView>& View, const char* Path)
	{
		const TSharedPtr<FDetailsViewRow> Row = View->FindRow(FString(Path));
		EXPECT_TRUE(Row.IsValid()) << "no row " << Path;
		if (!Row.IsValid() || !Row->GetPropertyHandle().IsValid())
		{
			ADD_FAILURE() << "row " << Path << " has no handle";
			std::abort();
		}
		return Row->GetPropertyHandle().ToSharedRef();
	}

	static std::vector<std::string> RowPaths(const TSharedRef<IDetailsView>& View)
	{
		std::vector<std::string> Paths;
		for (const TSharedRef<FDetailsViewRow>& Row : View->GetRows())
		{
			Paths.push_back(Row->GetPropertyHandle().IsValid() ? TCHAR_TO_UTF8(*Row->GetPropertyHandle()->GetPropertyPath()) : "<custom>");
		}
		return Paths;
	}

	FPropertyEditorModule* PropertyEditor = nullptr;
};
