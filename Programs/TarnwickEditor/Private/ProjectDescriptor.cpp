/*
 * Turns the JSON text of a project descriptor into lists of modules and plugin references, and
 * answers which modules belong to a loading phase. Load reads the file and hands its text to Read,
 * which replaces the stored lists only after the whole document has been accepted.
 * ResolvePluginModules then works from the plugin list, so it must run after a successful Read,
 * which empties the plugin modules. Project and plugin descriptors share ReadModules, but a bad
 * project descriptor fails the read, while a bad plugin descriptor is logged and costs only that
 * plugin's modules.
 */
#include "ProjectDescriptor.h"

#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <nlohmann/json.hpp>

#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogProjectDescriptor, Log, All);

namespace
{
	FString ToFString(const std::string& Text)
	{
		return FString(UTF8_TO_TCHAR(Text.c_str()));
	}

	// How much of a value a message shows.
	constexpr size_t MaxShownValueLength = 64;

	// The value as JSON text, cut short after MaxLength characters ("..." then stands for the rest).
	// Unlike dump() it does not go deeper than the text it shows: a value nested a hundred
	// thousand arrays deep would overflow the stack.
	void AppendShortJson(const nlohmann::json& Value, size_t MaxLength, std::string& OutText)
	{
		if (OutText.size() >= MaxLength)
		{
			return;
		}
		if (Value.is_array() || Value.is_object())
		{
			const bool bArray = Value.is_array();
			OutText += bArray ? '[' : '{';
			bool bFirst = true;
			// Each level adds its bracket before going deeper, so the length limit also bounds the
			// recursion: with a limit of 64, at most 64 nested arrays are entered.
			for (auto Item = Value.begin(); Item != Value.end() && OutText.size() < MaxLength; ++Item)
			{
				if (!bFirst)
				{
					OutText += ',';
				}
				bFirst = false;
				if (!bArray)
				{
					// Wrapping the key in a JSON value gets it quoted and escaped. The replace
					// handler substitutes invalid UTF-8, where the default one would throw.
					OutText += nlohmann::json(Item.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ':';
				}
				AppendShortJson(*Item, MaxLength, OutText);
			}
			OutText += bArray ? ']' : '}';
		}
		else
		{
			// A scalar is written whole, so one long string can take the text far past MaxLength;
			// ShortJson does the final cut.
			OutText += Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
		}
	}

	std::string ShortJson(const nlohmann::json& Value)
	{
		std::string Text;
		AppendShortJson(Value, MaxShownValueLength, Text);
		if (Text.size() > MaxShownValueLength)
		{
			// Cut at a character's start, so the message stays UTF-8.
			size_t Cut = MaxShownValueLength;
			// Continuation bytes have the form 10xxxxxx. If a three-byte character starts at byte
			// 63, byte 64 is a continuation, so the cut moves back to 63 and drops the whole
			// character.
			while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
			{
				--Cut;
			}
			Text.resize(Cut);
			Text += "...";
		}
		return Text;
	}

	// Serves both directions, text to phase and phase to text. A phase left out here would be
	// rejected when parsed and shown as "None".
	constexpr std::pair<ELoadingPhase, const TCHAR*> PhaseNames[] = {
		{ELoadingPhase::EarliestPossible, TEXT("EarliestPossible")},
		{ELoadingPhase::PostConfigInit, TEXT("PostConfigInit")},
		{ELoadingPhase::PreDefault, TEXT("PreDefault")},
		{ELoadingPhase::Default, TEXT("Default")},
		{ELoadingPhase::PostDefault, TEXT("PostDefault")},
		{ELoadingPhase::PostEngineInit, TEXT("PostEngineInit")},
		{ELoadingPhase::None, TEXT("None")},
	};

	// The "Modules" array of a project or plugin descriptor.
	bool ReadModules(const nlohmann::json& Root, const FString& PluginName, TArray<FModuleDescriptor>& OutModules, FString& OutError)
	{
		// A descriptor without "Modules" is valid and yields no modules. On a JSON value that is
		// not an object, find also returns end, so that counts as having none.
		const auto Found = Root.find("Modules");
		if (Found == Root.end())
		{
			return true;
		}
		if (!Found->is_array())
		{
			OutError = TEXT("\"Modules\" is not an array");
			return false;
		}
		for (const nlohmann::json& Entry : *Found)
		{
			const auto Name = Entry.find("Name");
			if (!Entry.is_object() || Name == Entry.end() || !Name->is_string() || Name->get<std::string>().empty())
			{
				OutError = TEXT("a module entry has no \"Name\"");
				return false;
			}
			FModuleDescriptor Module;
			Module.Name = ToFString(Name->get<std::string>());
			Module.PluginName = PluginName;
			// "Type" is lenient: if it is missing or not a string, the module keeps its default
			// type.
			if (const auto Type = Entry.find("Type"); Type != Entry.end() && Type->is_string())
			{
				Module.Type = ToFString(Type->get<std::string>());
			}
			// "LoadingPhase" is strict: it may be left out, which keeps Default, but a value that
			// is not a known phase name fails the whole list.
			if (const auto Phase = Entry.find("LoadingPhase"); Phase != Entry.end())
			{
				if (!Phase->is_string() || !FProjectDescriptor::ParseLoadingPhase(ToFString(Phase->get<std::string>()), Module.LoadingPhase))
				{
					OutError = FString::Printf(TEXT("module %s has an unknown \"LoadingPhase\" %s"), *Module.Name,
						*ToFString(ShortJson(*Phase)));
					return false;
				}
			}
			OutModules.Add(Module);
		}
		return true;
	}
}

bool FProjectDescriptor::Load(const FString& Filename, FString& OutError)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Filename))
	{
		OutError = FString::Printf(TEXT("%s: cannot read the project descriptor"), *Filename);
		return false;
	}
	return Read(Text, Filename, OutError);
}

bool FProjectDescriptor::Read(const FString& Text, const FString& SourceName, FString& OutError)
{
	// The line number doubles as the flag, with 0 meaning no NUL. The conversion below passes a
	// zero-terminated string, so anything after a NUL would be dropped unnoticed.
	if (const int32 NulLine = FFileHelper::FindLineOfNulCharacter(Text))
	{
		OutError = FString::Printf(TEXT("%s:%d: a NUL character; not a JSON document"), *SourceName, NulLine);
		return false;
	}
	nlohmann::json Root;
	try
	{
		// The std::string takes a copy because the converted buffer lives only until the end of
		// this expression.
		Root = nlohmann::json::parse(std::string(TCHAR_TO_UTF8(*Text)));
	}
	catch (const nlohmann::json::exception& Error)
	{
		// Not only syntax: a number too large for JSON's doubles (1e999) is an out_of_range error.
		OutError = FString::Printf(TEXT("%s: not a JSON document: %s"), *SourceName, *ToFString(Error.what()));
		return false;
	}
	if (!Root.is_object())
	{
		OutError = FString::Printf(TEXT("%s: the descriptor is not a JSON object"), *SourceName);
		return false;
	}

	// Modules and plugins are collected in locals, so any failure return leaves the descriptor as
	// it was before the call.
	TArray<FModuleDescriptor> NewModules;
	FString Problem;
	if (!ReadModules(Root, FString(), NewModules, Problem))
	{
		OutError = FString::Printf(TEXT("%s: %s"), *SourceName, *Problem);
		return false;
	}

	TArray<FPluginReferenceDescriptor> NewPlugins;
	if (const auto Found = Root.find("Plugins"); Found != Root.end())
	{
		if (!Found->is_array())
		{
			OutError = FString::Printf(TEXT("%s: \"Plugins\" is not an array"), *SourceName);
			return false;
		}
		for (const nlohmann::json& Entry : *Found)
		{
			const auto Name = Entry.find("Name");
			if (!Entry.is_object() || Name == Entry.end() || !Name->is_string() || Name->get<std::string>().empty())
			{
				OutError = FString::Printf(TEXT("%s: a plugin entry has no \"Name\""), *SourceName);
				return false;
			}
			FPluginReferenceDescriptor Plugin;
			Plugin.Name = ToFString(Name->get<std::string>());
			// A plugin that is listed without a boolean "Enabled" stays enabled.
			if (const auto Enabled = Entry.find("Enabled"); Enabled != Entry.end() && Enabled->is_boolean())
			{
				Plugin.bEnabled = Enabled->get<bool>();
			}
			NewPlugins.Add(Plugin);
		}
	}

	Modules = MoveTemp(NewModules);
	Plugins = MoveTemp(NewPlugins);
	// The old plugin modules belonged to the previous plugin list; ResolvePluginModules has to be
	// called again to fill them.
	PluginModules.Reset();
	return true;
}

// Rebuilds the list from scratch, so it can be called repeatedly without duplicating entries.
void FProjectDescriptor::ResolvePluginModules(const FString& ProjectDir)
{
	PluginModules.Reset();
	for (const FPluginReferenceDescriptor& Plugin : Plugins)
	{
		if (!Plugin.bEnabled)
		{
			continue;
		}
		const FString FileName = Plugin.Name + TEXT(".uplugin");
		// Tried in order, and the first file that can be read wins. For a plugin ImGui,
		// Plugins/ImGui/ImGui.uplugin comes before Source/ImGui/ImGui.uplugin.
		const FString Candidates[] = {
			FPaths::Combine(ProjectDir, TEXT("Plugins"), Plugin.Name, FileName),
			FPaths::Combine(ProjectDir, TEXT("Source"), Plugin.Name, FileName),
		};
		bool bFound = false;
		for (const FString& Candidate : Candidates)
		{
			FString Text;
			if (!FPaths::FileExists(Candidate) || !FFileHelper::LoadFileToString(Text, *Candidate))
			{
				continue;
			}
			// Set before parsing, so a descriptor that exists but is malformed does not fall
			// through to the single-module default below.
			bFound = true;
			TArray<FModuleDescriptor> Found;
			FString Problem;
			try
			{
				const nlohmann::json Root = nlohmann::json::parse(std::string(TCHAR_TO_UTF8(*Text)));
				if (!ReadModules(Root, Plugin.Name, Found, Problem))
				{
					UE_LOG(LogProjectDescriptor, Error, TEXT("%s: %s; the plugin's modules are not loaded"), *Candidate, *Problem);
					// ReadModules may have added entries before it met the bad one; dropping them
					// makes a plugin's modules all or nothing.
					Found.Reset();
				}
			}
			catch (const nlohmann::json::exception& Error)
			{
				UE_LOG(LogProjectDescriptor, Error, TEXT("%s: not a JSON document (%s); the plugin's modules are not loaded"),
					*Candidate, *ToFString(Error.what()));
			}
			PluginModules.Append(Found);
			break;
		}
		if (!bFound)
		{
			FModuleDescriptor Module;
			Module.Name = Plugin.Name;
			Module.LoadingPhase = ELoadingPhase::PreDefault;
			Module.PluginName = Plugin.Name;
			PluginModules.Add(Module);
		}
	}
}

// Matches the phase exactly, so modules marked None are returned only to a caller that asks for
// None.
TArray<FModuleDescriptor> FProjectDescriptor::GetModulesForPhase(ELoadingPhase Phase) const
{
	TArray<FModuleDescriptor> Result;
	for (const TArray<FModuleDescriptor>* List : {&PluginModules, &Modules})
	{
		for (const FModuleDescriptor& Module : *List)
		{
			if (Module.LoadingPhase == Phase)
			{
				Result.Add(Module);
			}
		}
	}
	return Result;
}

// Ignores case, so "postdefault" gives PostDefault. OutPhase is left alone when the name is
// unknown, which lets callers keep a default in it.
bool FProjectDescriptor::ParseLoadingPhase(const FString& Text, ELoadingPhase& OutPhase)
{
	for (const auto& [Phase, Name] : PhaseNames)
	{
		if (Text.Equals(Name, ESearchCase::IgnoreCase))
		{
			OutPhase = Phase;
			return true;
		}
	}
	return false;
}

const TCHAR* FProjectDescriptor::LoadingPhaseToString(ELoadingPhase Phase)
{
	for (const auto& [Each, Name] : PhaseNames)
	{
		if (Each == Phase)
		{
			return Name;
		}
	}
	return TEXT("None");
}
