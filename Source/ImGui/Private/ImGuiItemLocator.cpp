/*
 * Resolves a path of labels to an item's rectangle and state in the Dear ImGui context drawn into
 * a viewport, and turns a screen point back into such a path. The forward way repeats Dear ImGui's
 * id hashing, label by label from the window on, and looks the final id up in the context's item
 * table. The backward way starts from a table entry and searches for the chain of labels whose
 * hashes lead to its id. FindItemInContext and FindPathInContext work in canvas coordinates; the
 * methods that take a viewport find its widget and convert with the widget's canvas-to-screen
 * transform.
 */
#include "ImGuiItemLocator.h"

#include "ImGuiContextProxy.h"
#include "ImGuiItemTable.h"
#include "ImGuiModuleManager.h"
#include "Widgets/SImGuiLayout.h"
#include "Widgets/SImGuiWidget.h"

#include <imgui_internal.h>

#include <string>

namespace
{
	// The macro's converted text lives only until the end of the full expression, so it is copied
	// into a string that the caller can keep.
	std::string ToUTF8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	// Length 0 makes ImHashStr read up to the terminator. It also restarts from the seed at "###",
	// so "Log (3)###Log" and "###Log" give the same id.
	ImGuiID HashLabel(const char* Label, ImGuiID Seed)
	{
		return ImHashStr(Label, 0, Seed);
	}

	// The parent is part of the test because NameWindow dereferences ParentWindow once this
	// returns true.
	bool IsChildWindow(const ImGuiWindow& Window)
	{
		return (Window.Flags & ImGuiWindowFlags_ChildWindow) && Window.ParentWindow;
	}

	bool IsShown(const ImGuiWindow& Window)
	{
		return Window.WasActive && !Window.Hidden;
	}

	// The title a person reads: the name up to a "##".
	std::string TitleOf(const ImGuiWindow& Window)
	{
		const char* End = ImGui::FindRenderedTextEnd(Window.Name);
		return std::string(Window.Name, End - Window.Name);
	}

	// The window of that name (hashed as Dear ImGui names windows), else the one shown window of
	// that title ("Debug" for "Debug##Default"). Null, with OutSeveral listing them, when several
	// windows have the title.
	ImGuiWindow* FindRootWindow(const ImGuiContext& Context, const std::string& Name, FString& OutSeveral)
	{
		// An id match wins over titles and does not ask whether the window is shown, so a hidden
		// window can still be found by its name.
		const ImGuiID Id = ImHashStr(Name.c_str());
		for (ImGuiWindow* Window : Context.Windows)
		{
			if (Window->ID == Id && !IsChildWindow(*Window))
			{
				return Window;
			}
		}
		ImGuiWindow* Titled = nullptr;
		int32 NumTitled = 0;
		for (ImGuiWindow* Window : Context.Windows)
		{
			if (!IsChildWindow(*Window) && IsShown(*Window) && TitleOf(*Window) == Name)
			{
				Titled = Window;
				++NumTitled;
				OutSeveral += (OutSeveral.IsEmpty() ? TEXT("\"") : TEXT(", \"")) + FString(UTF8_TO_TCHAR(Window->Name)) + TEXT("\"");
			}
		}
		// OutSeveral is also filled when exactly one title matched, so it tells of an ambiguity
		// only together with a null result.
		return NumTitled == 1 ? Titled : nullptr;
	}

	// How a path names the window: by its title when that finds it, else by its whole name.
	FString PathNameOf(const ImGuiContext& Context, const ImGuiWindow& Window)
	{
		FString Several;
		const std::string Title = TitleOf(Window);
		// The title must lead back to this very window. With "Debug##A" and "Debug##B" both shown,
		// "Debug" finds neither, and each is named in full.
		return FindRootWindow(Context, Title, Several) == &Window ? FString(UTF8_TO_TCHAR(Title.c_str())) : FString(UTF8_TO_TCHAR(Window.Name));
	}

	// ChildId is the id the child was begun with in its parent, not the child's own window ID,
	// which seeds the ids inside it.
	ImGuiWindow* FindChildWindow(const ImGuiContext& Context, const ImGuiWindow& Parent, ImGuiID ChildId)
	{
		for (ImGuiWindow* Window : Context.Windows)
		{
			if (Window->ParentWindow == &Parent && IsChildWindow(*Window) && Window->ChildId == ChildId)
			{
				return Window;
			}
		}
		return nullptr;
	}

	FString ShownWindowNames(const ImGuiContext& Context)
	{
		FString Names;
		for (const ImGuiWindow* Window : Context.Windows)
		{
			// Dear ImGui's own fallback window is always there and never shown.
			if (IsShown(*Window) && !IsChildWindow(*Window) && !(Window->Flags & ImGuiWindowFlags_Tooltip))
			{
				Names += (Names.IsEmpty() ? TEXT("\"") : TEXT(", \"")) + FString(UTF8_TO_TCHAR(Window->Name)) + TEXT("\"");
			}
		}
		return Names.IsEmpty() ? FString(TEXT("none")) : Names;
	}

	FVector2D ToVector(const ImVec2& Point)
	{
		return FVector2D(Point.x, Point.y);
	}

	// The labels that name an item's id, from its window's name on; false when some id on the way
	// did not come from a label the table knows.
	struct FPathBuilder
	{
		const ImGuiContext& Context;
		const FImGuiItemTable& Table;

		// Works with NameId in mutual recursion: a root window ends the climb, while a child is
		// itself named as an item of its parent window.
		bool NameWindow(const ImGuiWindow& Window, int32 Depth, TArray<FString>& OutPath) const
		{
			if (!IsChildWindow(Window))
			{
				OutPath.Add(PathNameOf(Context, Window));
				return true;
			}
			// A child is named "<parent>/<name>_<id in hex>" after the name it was begun with.
			const std::string Name(Window.Name);
			const std::string ParentName(Window.ParentWindow->Name);
			// Searched from the end because the child's own name may contain underscores. A child
			// without a name has no such suffix, and the underscore found may then belong to the
			// parent's name, which the last condition below rejects.
			const size_t Underscore = Name.rfind('_');
			if (Name.compare(0, ParentName.size() + 1, ParentName + "/") != 0 || Underscore == std::string::npos
				|| Underscore < ParentName.size() + 1)
			{
				return false;
			}
			// For "Tools/List_1A2B3C4D" in "Tools" the name starts at 6 and the underscore is at
			// 10, so 10 - 5 - 1 = 4 characters give "List".
			const std::string ChildName = Name.substr(ParentName.size() + 1, Underscore - ParentName.size() - 1);
			return NameId(Window.ChildId, ChildName.c_str(), *Window.ParentWindow, Depth + 1, OutPath);
		}

		// Tries the window's ID as the seed first, then the id of each openable item in the same
		// window. Labels are added only after the outer part has been named, so the path runs from
		// the window inwards and a false result leaves OutPath as it was.
		bool NameId(ImGuiID Id, const char* Label, const ImGuiWindow& Window, int32 Depth, TArray<FString>& OutPath) const
		{
			// The depth limit ends the recursion even if colliding hashes make nodes appear to
			// contain one another.
			if (Depth > 16 || !Label || !*Label)
			{
				return false;
			}
			if (HashLabel(Label, Window.ID) == Id)
			{
				if (!NameWindow(Window, Depth, OutPath))
				{
					return false;
				}
				OutPath.Add(UTF8_TO_TCHAR(Label));
				return true;
			}
			// Inside an open tree node, whose id is the seed of what it holds.
			for (const FImGuiItemTable::FItem& Node : Table.GetItems())
			{
				// The hash is compared before the recursive call, so only a node that really
				// yields this id is climbed. Excluding Id itself keeps an item from becoming its
				// own parent.
				if (Node.Window == &Window && (Node.StatusFlags & ImGuiItemStatusFlags_Openable) && Node.Id != Id
					&& HashLabel(Label, Node.Id) == Id && NameId(Node.Id, Table.GetLabel(Node), Window, Depth + 1, OutPath))
				{
					OutPath.Add(UTF8_TO_TCHAR(Label));
					return true;
				}
			}
			return false;
		}
	};
}

void FImGuiItemLocator::SetGatherItems(bool bGather)
{
	FImGuiItemTable::SetGathering(bGather);
}

const SImGuiWidget* FImGuiItemLocator::FindWidget(const UGameViewportClient& Viewport) const
{
	const TSharedPtr<SImGuiLayout> Layout = ModuleManager.FindLayoutWidget(Viewport);
	// The shared pointers are gone after the return, so the raw pointer is for immediate use and
	// does not keep the widget alive.
	return Layout.IsValid() ? Layout->GetImGuiWidget().Get() : nullptr;
}

EViewportItemLookup FImGuiItemLocator::FindItem(const UGameViewportClient& Viewport, const TArray<FString>& Path,
	FViewportItem& OutItem, FString& OutProblem) const
{
	const SImGuiWidget* Widget = FindWidget(Viewport);
	const FImGuiContextProxy* Proxy = Widget ? Widget->GetContextProxy() : nullptr;
	if (!Proxy || Path.Num() == 0)
	{
		OutProblem = TEXT("no ImGui context is drawn into this viewport");
		return EViewportItemLookup::NoUI;
	}
	const EViewportItemLookup Lookup = FindItemInContext(*Proxy->GetContext(), Proxy->GetItemTable(), Path, OutItem, OutProblem);
	// The lookup answered in canvas coordinates. With scale 2 and offset (100, 50), the corner
	// (10, 20) becomes (120, 90), while UnitScale, a vector, ignores the offset and becomes (2,
	// 2). The corners mean something only when the result is Found.
	const FTransform2D& ToScreen = Widget->GetCanvasToScreen();
	OutItem.ScreenMin = ToScreen.TransformPoint(OutItem.ScreenMin);
	OutItem.ScreenMax = ToScreen.TransformPoint(OutItem.ScreenMax);
	OutItem.UnitScale = ToScreen.TransformVector(FVector2D(1.0f, 1.0f));
	return Lookup;
}

EViewportItemLookup FImGuiItemLocator::FindItemInContext(const ImGuiContext& Context, const FImGuiItemTable& Table,
	const TArray<FString>& Path, FViewportItem& OutItem, FString& OutProblem)
{
	OutItem = FViewportItem();
	if (Path.Num() == 0)
	{
		OutProblem = TEXT("an empty path");
		return EViewportItemLookup::NotFound;
	}

	FString SeveralWindows;
	ImGuiWindow* Window = FindRootWindow(Context, ToUTF8(Path[0]), SeveralWindows);
	if (!Window && !SeveralWindows.IsEmpty())
	{
		OutProblem = FString::Printf(TEXT("several windows are titled \"%s\": %s"), *Path[0], *SeveralWindows);
		return EViewportItemLookup::Ambiguous;
	}
	if (!Window)
	{
		OutProblem = FString::Printf(TEXT("no window \"%s\" (windows shown: %s)"), *Path[0], *ShownWindowNames(Context));
		return EViewportItemLookup::NotFound;
	}
	if (Path.Num() == 1)
	{
		OutItem.ScreenMin = ToVector(Window->Pos);
		OutItem.ScreenMax = ToVector(Window->Pos) + ToVector(Window->Size);
		// A window found by its id may be hidden, so visibility is reported rather than assumed.
		// Being open here means shown and not collapsed.
		OutItem.bVisible = IsShown(*Window);
		OutItem.bOpenable = true;
		OutItem.bOpened = IsShown(*Window) && !Window->Collapsed;
		return EViewportItemLookup::Found;
	}

	ImGuiID Seed = Window->ID;
	ImGuiID Id = 0;
	for (int32 Index = 1; Index < Path.Num(); ++Index)
	{
		// Each id seeds the next: for "Debug", "Tree", "Leaf" the hash of "Tree" under the
		// window's ID is the seed for "Leaf". A wrong label in the middle goes unnoticed here and
		// shows up as an id missing from the table.
		Id = HashLabel(ToUTF8(Path[Index]).c_str(), Seed);
		Seed = Id;
		if (Index + 1 < Path.Num())
		{
			// Items in a child window are seeded with that window's ID, so the seed is replaced.
			// The last label is left out of this step: a path that ends at a child asks for the
			// child's id in its parent.
			if (ImGuiWindow* Child = FindChildWindow(Context, *Window, Id))
			{
				Window = Child;
				Seed = Child->ID;
			}
		}
	}

	const FImGuiItemTable::FItem* Found = nullptr;
	FString Matches;
	int32 NumMatches = 0;
	for (const FImGuiItemTable::FItem& Item : Table.GetItems())
	{
		// An entry with the id and the rectangle of the first match counts as the same item. The
		// same id at another place makes the path ambiguous.
		if (Item.Id != Id || (Found && ToVector(Found->Min) == ToVector(Item.Min) && ToVector(Found->Max) == ToVector(Item.Max)))
		{
			continue;
		}
		++NumMatches;
		Matches += FString::Printf(TEXT("%s\"%s\" at %.0f,%.0f in \"%s\""), Matches.IsEmpty() ? TEXT("") : TEXT(", "),
			UTF8_TO_TCHAR(Table.GetLabel(Item)), Item.Min.x, Item.Min.y, Item.Window ? UTF8_TO_TCHAR(Item.Window->Name) : TEXT(""));
		Found = Found ? Found : &Item;
	}
	if (NumMatches > 1)
	{
		OutProblem = FString::Printf(TEXT("%d items answer to the path: %s"), NumMatches, *Matches);
		return EViewportItemLookup::Ambiguous;
	}
	if (!Found)
	{
		// What the person may have meant: items of that label elsewhere.
		const std::string Label = ToUTF8(Path.Last());
		FString Candidates;
		TArray<FString> CandidatePath;
		const FPathBuilder Builder{Context, Table};
		for (const FImGuiItemTable::FItem& Item : Table.GetItems())
		{
			if (Label == Table.GetLabel(Item) && Item.Window)
			{
				CandidatePath.Reset();
				// The full path is offered when it can be rebuilt, since its labels lead to the
				// item's id; otherwise the label and window name must do.
				const FString Name = Builder.NameId(Item.Id, Table.GetLabel(Item), *Item.Window, 0, CandidatePath)
					? FString::Join(CandidatePath, TEXT("/"))
					: FString::Printf(TEXT("%s in window %s"), UTF8_TO_TCHAR(Table.GetLabel(Item)), UTF8_TO_TCHAR(Item.Window->Name));
				Candidates += (Candidates.IsEmpty() ? TEXT("\"") : TEXT(", \"")) + Name + TEXT("\"");
			}
		}
		OutProblem = Candidates.IsEmpty()
			? FString::Printf(TEXT("no item \"%s\" in the last frame of window \"%s\""), *FString::Join(Path, TEXT("/")), *Path[0])
			: FString::Printf(TEXT("no item \"%s\" in the last frame; items of that label: %s"), *FString::Join(Path, TEXT("/")), *Candidates);
		return EViewportItemLookup::NotFound;
	}

	OutItem.ScreenMin = ToVector(Found->Min);
	OutItem.ScreenMax = ToVector(Found->Max);
	OutItem.bVisible = !Found->bClipped;
	OutItem.bCheckable = (Found->StatusFlags & ImGuiItemStatusFlags_Checkable) != 0;
	OutItem.bChecked = (Found->StatusFlags & ImGuiItemStatusFlags_Checked) != 0;
	OutItem.bOpenable = (Found->StatusFlags & ImGuiItemStatusFlags_Openable) != 0;
	OutItem.bOpened = (Found->StatusFlags & ImGuiItemStatusFlags_Opened) != 0;
	// Dear ImGui keeps the text of the one field being or last edited.
	const ImGuiInputTextState& TextState = Context.InputTextState;
	if (TextState.ID == Id)
	{
		OutItem.bHasValue = true;
		OutItem.Value.Reset();
		// Bounded by both the text length and the buffer size, whichever is smaller.
		for (int32 Index = 0; Index < TextState.CurLenW && Index < TextState.TextW.Size; ++Index)
		{
			OutItem.Value.AppendChar(static_cast<TCHAR>(TextState.TextW[Index]));
		}
	}
	return EViewportItemLookup::Found;
}

bool FImGuiItemLocator::ScrollIntoView(const UGameViewportClient& Viewport, const TArray<FString>& Path)
{
	FViewportItem Item;
	FString Problem;
	// A path of one label names a window, which has no item to scroll to.
	if (Path.Num() < 2 || FindItem(Viewport, Path, Item, Problem) != EViewportItemLookup::Found)
	{
		return false;
	}
	// Neither the widget nor its proxy is null here: FindItem returns Found only after it has
	// checked both.
	const SImGuiWidget* Widget = FindWidget(Viewport);
	FImGuiContextProxy* Proxy = Widget->GetContextProxy();
	ImGuiContext* Context = Proxy->GetContext();
	const FTransform2D ToCanvas = Widget->GetCanvasToScreen().Inverse();
	const FVector2D Min = ToCanvas.TransformPoint(Item.ScreenMin);
	const FVector2D Max = ToCanvas.TransformPoint(Item.ScreenMax);
	for (const FImGuiItemTable::FItem& Found : Proxy->GetItemTable().GetItems())
	{
		// FViewportItem gives no window, so the table entry is found again by its top left corner.
		// Half a unit of tolerance absorbs the rounding of the way to the screen and back.
		if (Found.Window && FMath::IsNearlyEqual(Found.Min.x, Min.X, 0.5f) && FMath::IsNearlyEqual(Found.Min.y, Min.Y, 0.5f))
		{
			// ScrollToRect works on the current context, so this one is made current for the call
			// and the previous one restored. The scroll takes effect when the window is next
			// begun, so the item's old rectangle stays in the table until a later frame.
			ImGuiContext* const Previous = ImGui::GetCurrentContext();
			ImGui::SetCurrentContext(Context);
			ImGui::ScrollToRect(Found.Window, ImRect(ImVec2(Min.X, Min.Y), ImVec2(Max.X, Max.Y)), ImGuiScrollFlags_KeepVisibleCenterY);
			ImGui::SetCurrentContext(Previous);
			return true;
		}
	}
	return false;
}

bool FImGuiItemLocator::FindPathAt(const UGameViewportClient& Viewport, const FVector2D& ScreenPosition, TArray<FString>& OutPath) const
{
	OutPath.Reset();
	const SImGuiWidget* Widget = FindWidget(Viewport);
	const FImGuiContextProxy* Proxy = Widget ? Widget->GetContextProxy() : nullptr;
	if (!Proxy)
	{
		return false;
	}
	return FindPathInContext(*Proxy->GetContext(), Proxy->GetItemTable(), Widget->GetCanvasToScreen().Inverse().TransformPoint(ScreenPosition), OutPath);
}

bool FImGuiItemLocator::FindPathInContext(const ImGuiContext& Context, const FImGuiItemTable& Table, const FVector2D& CanvasPosition,
	TArray<FString>& OutPath)
{
	OutPath.Reset();
	const ImVec2 Point(CanvasPosition.X, CanvasPosition.Y);

	// The front window under the point, children included (they come after their parents).
	const ImGuiWindow* Front = nullptr;
	for (const ImGuiWindow* Window : Context.Windows)
	{
		// Windows are ordered back to front, so the last hit is the front one. The clipped
		// rectangle keeps the cut-off part of a child from catching the point.
		if (IsShown(*Window) && Window->OuterRectClipped.Contains(Point))
		{
			Front = Window;
		}
	}
	if (!Front)
	{
		return false;
	}
	const FImGuiItemTable::FItem* Under = nullptr;
	for (const FImGuiItemTable::FItem& Item : Table.GetItems())
	{
		// Restricting the search to the front window keeps items covered by it from answering.
		// Items without a label are passed over because no path could name them, and among
		// overlapping ones the last in the table wins.
		if (Item.Window == Front && !Item.bClipped && Item.LabelOffset >= 0 && ImRect(Item.Min, Item.Max).Contains(Point))
		{
			Under = &Item;
		}
	}
	const FPathBuilder Builder{Context, Table};
	return Under && Builder.NameId(Under->Id, Table.GetLabel(*Under), *Front, 0, OutPath);
}
