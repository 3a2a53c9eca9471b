#include "ImGuiModule.h"

#include "ImGuiContextSlot.h"
#include "ImGuiDelegateRegistry.h"
#include "ImGuiModuleManager.h"
#include "TextureIndex.h"
#include "TextureManager.h"
#include "Utilities/WorldContext.h"

#include "Engine/World.h"
#include "Modules/ModuleManager.h"

#if WITH_EDITOR
#include "Editor/ImGuiEditor.h"
#endif

IMPLEMENT_MODULE(FImGuiModule, ImGui)

FImGuiModuleManager* ImGuiModuleManager = nullptr;

#if WITH_EDITOR
FImGuiEditor* ImGuiEditor = nullptr;
#endif

namespace
{
	FImGuiDelegateHandle AddToDelegate(FSimpleMulticastDelegate& Target, const FImGuiDelegate& Delegate,
		EImGuiDelegateCategory Category, int32 Index)
	{
		// An unbound delegate adds nothing and gives back an unset handle.
		return { Delegate.IsBound() ? Target.Add(Delegate) : FDelegateHandle(), Category, Index };
	}

	// The switches as they were at this copy's first shutdown, for the copy that replaces it.
	FImGuiModuleProperties& SavedProperties()
	{
		static FImGuiModuleProperties Properties;
		return Properties;
	}

	// Each copy hands its switches over once: a later reload starts from its successor's.
	bool bPropertiesPending = true;

	// The functions that need the running module's objects: a call while the module is not
	// started is a caller's mistake, named here rather than left to a null dereference.
	FImGuiModuleManager& GetModuleManagerChecked(const TCHAR* FunctionName)
	{
		checkf(ImGuiModuleManager, TEXT("%s called while the ImGui module is not started: there is no ImGui Module Manager."),
			FunctionName);
		return *ImGuiModuleManager;
	}

	// The texture manager of the copy that runs now: an older copy's code, called by a module
	// linked against it, works on the textures its handles are checked against.
	FTextureManager& GetTextureManagerChecked(const TCHAR* FunctionName)
	{
		FTextureManager* TextureManager = ImGuiModuleTextures::GetTextureManager();
		checkf(TextureManager, TEXT("%s called while the ImGui module is not started: there is no ImGui Module Manager."),
			FunctionName);
		return *TextureManager;
	}
}

void FImGuiModule::StartupModule()
{
	ContextSlotHandle = &ImGuiContextSlot::GetHandle();
	DelegatesHandle = &FImGuiDelegateRegistry::GetHandle();
	TextureManagerHandle = &ImGuiModuleTextures::GetHandle();

	checkf(!ImGuiModuleManager, TEXT("Instance of the ImGui Module Manager already exists. Instance should be created only during module startup."));
	ImGuiModuleManager = new FImGuiModuleManager();

#if WITH_EDITOR
	checkf(!ImGuiEditor, TEXT("Instance of the ImGui Editor already exists. Instance should be created only during module startup."));
	ImGuiEditor = new FImGuiEditor();
#endif
}

void FImGuiModule::ShutdownModule()
{
	if (ImGuiModuleManager)
	{
		// Only the first shutdown of this copy counts: the copy that replaces it starts from there.
		static const bool bPropertiesSaved = (SavedProperties() = ImGuiModuleManager->GetProperties(), true);
		static_cast<void>(bPropertiesSaved);
	}

#if WITH_EDITOR
	// Made after the module manager, so it goes first.
	checkf(ImGuiEditor, TEXT("Null ImGui Editor. ImGui editor instance should be deleted during module shutdown."));
	delete ImGuiEditor;
	ImGuiEditor = nullptr;
#endif

	checkf(ImGuiModuleManager, TEXT("Null ImGui Module Manager. Module manager instance should be deleted during module shutdown."));
	delete ImGuiModuleManager;
	ImGuiModuleManager = nullptr;

	// Stays registered for the rest of the process: a later copy of the library may load at any
	// time. One listener per copy is enough, however often the copy's module is shut down.
	static const FDelegateHandle ReloadListener =
		FModuleManager::Get().OnModulesChanged().AddStatic(&FImGuiModule::HandleModulesChanged);
	static_cast<void>(ReloadListener);
}

FImGuiContextFramesDelegate* FImGuiModule::GetContextFramesEvent()
{
	return ImGuiModuleManager ? &ImGuiModuleManager->GetContextFramesEvent() : nullptr;
}

const ImFontAtlas* FImGuiModule::GetFontAtlas() const
{
	return ImGuiModuleManager ? &ImGuiModuleManager->GetContextManager().GetFontAtlas() : nullptr;
}

void FImGuiModule::ForEachTexture(TFunctionRef<void(ImTextureID TextureId, const UTexture2D& Texture)> Visitor) const
{
	if (const FTextureManager* TextureManager = ImGuiModuleManager ? ImGuiModuleTextures::GetTextureManager() : nullptr)
	{
		TextureManager->ForEachTexture([&Visitor](TextureIndex Index, const UTexture2D& Texture) {
			Visitor(Utilities::TextureIdFromIndex(Index), Texture);
		});
	}
}

FImGuiTextureHandle FImGuiModule::FindTexture(const FName& Name)
{
	FTextureManager& TextureManager = GetTextureManagerChecked(TEXT("FImGuiModule::FindTexture"));
	// No texture is registered under NAME_None, though a released entry carries that name.
	if (Name == NAME_None)
	{
		return FImGuiTextureHandle();
	}
	const TextureIndex Index = TextureManager.FindTextureIndex(Name);
	return Index != INDEX_NONE ? FImGuiTextureHandle(Name, Utilities::TextureIdFromIndex(Index)) : FImGuiTextureHandle();
}

FImGuiTextureHandle FImGuiModule::RegisterTexture(const FName& Name, UTexture2D* Texture, bool bMakeUnique)
{
	FTextureManager& TextureManager = GetTextureManagerChecked(TEXT("FImGuiModule::RegisterTexture"));
	checkf(!bMakeUnique || TextureManager.FindTextureIndex(Name) == INDEX_NONE,
		TEXT("Trying to register a texture with a name '%s' that is already used. Chose a different name or use bMakeUnique false, to update existing texture resources."),
		*Name.ToString());

	const TextureIndex Index = TextureManager.RegisterExternalTexture(Name, Texture);
	return FImGuiTextureHandle(Name, Utilities::TextureIdFromIndex(Index));
}

void FImGuiModule::ReleaseTexture(const FImGuiTextureHandle& Handle)
{
	FTextureManager& TextureManager = GetTextureManagerChecked(TEXT("FImGuiModule::ReleaseTexture"));
	// A stale handle's index may belong to another texture by now: only its own entry is released.
	if (Handle.IsValid())
	{
		TextureManager.ReleaseTextureSlot(Utilities::TextureIndex(Handle.GetTextureId()));
	}
}

FImGuiFontHandle FImGuiModule::FindFont(const FName& Name)
{
	return Name == NAME_None ? FImGuiFontHandle() : FImGuiFontHandle(Name);
}

ImFont* FImGuiModule::GetFont(const FImGuiFontHandle& Handle)
{
	return ImGuiModuleManager && !Handle.IsNull() ? ImGuiModuleManager->GetContextManager().FindFont(Handle.GetName()) : nullptr;
}

FImGuiModuleProperties& FImGuiModule::GetProperties()
{
	return GetModuleManagerChecked(TEXT("FImGuiModule::GetProperties")).GetProperties();
}

const FImGuiModuleProperties& FImGuiModule::GetProperties() const
{
	return GetModuleManagerChecked(TEXT("FImGuiModule::GetProperties")).GetProperties();
}

bool FImGuiModule::IsInputEnabled()
{
	return ImGuiModuleManager && ImGuiModuleManager->GetProperties().IsInputEnabled();
}

void FImGuiModule::SetInputEnabled(bool bEnabled)
{
	if (ImGuiModuleManager)
	{
		ImGuiModuleManager->GetProperties().SetInputEnabled(bEnabled);
	}
}

void FImGuiModule::ToggleInput()
{
	if (ImGuiModuleManager)
	{
		ImGuiModuleManager->GetProperties().ToggleInput();
	}
}

bool FImGuiModule::ShowDemo()
{
	return ImGuiModuleManager && ImGuiModuleManager->GetProperties().ShowDemo();
}

void FImGuiModule::SetShowDemo(bool bShow)
{
	if (ImGuiModuleManager)
	{
		ImGuiModuleManager->GetProperties().SetShowDemo(bShow);
	}
}

void FImGuiModule::ToggleDemo()
{
	if (ImGuiModuleManager)
	{
		ImGuiModuleManager->GetProperties().ToggleDemo();
	}
}

void FImGuiModule::SetProperties(const FImGuiModuleProperties& Properties)
{
	GetModuleManagerChecked(TEXT("FImGuiModule::SetProperties")).GetProperties() = Properties;
}

// Runs in an old copy of the library after a new copy of the module "ImGui" started: the old
// copy's handles follow the new copy's, so code bound to the old copy keeps working, and the new
// copy takes over the switches.
void FImGuiModule::HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
{
	if (Reason != EModuleChangeReason::ModuleLoaded || ModuleName != FName(TEXT("ImGui")))
	{
		return;
	}

	// The old module object is released before the new one is made, so the new one may reuse
	// its address: whether the loaded module is this copy's own is told by its handles.
	FImGuiModule& NewModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
	if (NewModule.GetContextSlotHandle() == &ImGuiContextSlot::GetHandle())
	{
		return;
	}

	if (FImGuiContextSlotHandle* NewContextSlotHandle = NewModule.GetContextSlotHandle())
	{
		ImGuiContextSlot::GetHandle().SetParent(NewContextSlotHandle);
	}

	if (FImGuiDelegateRegistryHandle* NewDelegatesHandle = NewModule.GetDelegatesHandle())
	{
		FImGuiDelegateRegistryHandle& OldHandle = FImGuiDelegateRegistry::GetHandle();
		// Only a container that is not already redirected holds bindings of its own to hand over.
		if (OldHandle.GetParent() == nullptr && OldHandle.Get() != NewDelegatesHandle->Get())
		{
			OldHandle.Get()->MoveBindingsTo(*NewDelegatesHandle->Get());
		}
		OldHandle.SetParent(NewDelegatesHandle);
	}

	// The new copy's textures are the ones that exist now; this copy's went with its module manager.
	if (FImGuiTextureManagerHandle* NewTextureManagerHandle = NewModule.GetTextureManagerHandle())
	{
		ImGuiModuleTextures::GetHandle().SetParent(NewTextureManagerHandle);
	}

	if (bPropertiesPending)
	{
		bPropertiesPending = false;
		NewModule.SetProperties(SavedProperties());
	}
}

FImGuiDelegateHandle FImGuiModule::AddEditorDelegate(const FImGuiDelegate& Delegate)
{
	return AddToDelegate(FImGuiDelegateRegistry::Get().WorldDebug(Utilities::EDITOR_CONTEXT_INDEX), Delegate,
		EImGuiDelegateCategory::PerContext, Utilities::EDITOR_CONTEXT_INDEX);
}

FImGuiDelegateHandle FImGuiModule::AddWorldDelegate(const FImGuiDelegate& Delegate)
{
	const int32 ContextIndex = Utilities::ContextIndexFromWorldGameInstance(GWorld);
	return AddToDelegate(FImGuiDelegateRegistry::Get().WorldDebug(ContextIndex), Delegate,
		EImGuiDelegateCategory::PerContext, ContextIndex);
}

FImGuiDelegateHandle FImGuiModule::AddMultiContextDelegate(const FImGuiDelegate& Delegate)
{
	return AddToDelegate(FImGuiDelegateRegistry::Get().MultiContextDebug(), Delegate,
		EImGuiDelegateCategory::MultiContext, 0);
}

void FImGuiModule::RemoveDelegate(const FImGuiDelegateHandle& Handle)
{
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	if (Handle.Category == EImGuiDelegateCategory::MultiContext)
	{
		Registry.MultiContextDebug().Remove(Handle.Handle);
	}
	else
	{
		Registry.WorldDebug(Handle.Index).Remove(Handle.Handle);
	}
}
