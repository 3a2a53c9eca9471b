/*
 * Keeps the process's console commands and variables in one map and runs typed lines against it.
 * Each registration overload wraps its delegate in a shared object and passes it to AddObject,
 * which refuses empty and taken names. ProcessUserConsoleInput splits a line into words, finds the
 * object by the first one, then either reads or sets a variable or executes a command. The map is
 * touched only under the mutex, while commands and visitors run on shared references taken
 * beforehand, so an object stays alive even if it is unregistered in the middle of a call.
 */
#include "HAL/ConsoleManager.h"

#include "HAL/ConsoleCommand.h"
#include "HAL/ConsoleVariable.h"
#include "Logging/LogMacros.h"
#include "Misc/Char.h"
#include "Misc/OutputDevice.h"

#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

IConsoleManager& IConsoleManager::Get()
{
	// Never destroyed: console commands that are statics of libraries unregister during the static
	// destruction at exit, in whatever order the libraries go.
	static FConsoleManager* Manager = new FConsoleManager();
	return *Manager;
}

// Unregisters by pointer, not by name: when a second registration of a name is refused, its owner
// must not remove the entry of the first. The manager ignores a null pointer, which is what a
// refused registration returns.
FAutoConsoleObject::~FAutoConsoleObject()
{
	IConsoleManager::Get().UnregisterConsoleObject(Target);
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
	uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

// A null name gives an empty key. AddObject rejects that key, while the prefix search treats it as
// matching every object.
std::u16string FConsoleManager::MakeKey(const TCHAR* Name)
{
	std::u16string Key;
	for (const TCHAR* Char = Name; Char && *Char; ++Char)
	{
		Key.push_back(FChar::ToLower(*Char));
	}
	return Key;
}

// The inner scope frees the mutex before the duplicate warning is logged. The mutex is not
// recursive, so an output device calling back into the manager would otherwise deadlock.
bool FConsoleManager::AddObject(const TCHAR* Name, std::shared_ptr<IConsoleObject> Object)
{
	const std::u16string Key = MakeKey(Name);
	if (Key.empty())
	{
		UE_LOG(LogConsoleManager, Warning, TEXT("A console object needs a name; the registration is ignored."));
		return false;
	}
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (Objects.find(Key) == Objects.end())
		{
			Objects.emplace(Key, FEntry{FString(Name), std::move(Object)});
			return true;
		}
	}
	UE_LOG(LogConsoleManager, Warning, TEXT("Console object named '%s' already exists; the new registration is ignored."), Name);
	return false;
}

IConsoleCommand* FConsoleManager::AddCommand(const TCHAR* Name, std::shared_ptr<IConsoleCommand> Command)
{
	// The raw pointer is read before the move empties Command. The map owns the object, so callers
	// get a pointer that is good only while the object stays registered.
	IConsoleCommand* Result = Command.get();
	return AddObject(Name, std::move(Command)) ? Result : nullptr;
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags)
{
	std::shared_ptr<FConsoleVariableFloat> Variable = std::make_shared<FConsoleVariableFloat>(DefaultValue, Help, Flags);
	IConsoleVariable* Result = Variable.get();
	// If the name is refused, the new variable is destroyed with its last reference and the caller
	// gets null, not the object already holding the name.
	return AddObject(Name, std::move(Variable)) ? Result : nullptr;
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
	uint32 Flags)
{
	return AddCommand(Name, std::make_shared<TConsoleCommand<FConsoleCommandDelegate>>(Help, Command, Flags));
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithArgsDelegate& Command, uint32 Flags)
{
	return AddCommand(Name, std::make_shared<TConsoleCommand<FConsoleCommandWithArgsDelegate>>(Help, Command, Flags));
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithWorldDelegate& Command, uint32 Flags)
{
	return AddCommand(Name, std::make_shared<TConsoleCommand<FConsoleCommandWithWorldDelegate>>(Help, Command, Flags));
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
{
	return AddCommand(Name, std::make_shared<TConsoleCommand<FConsoleCommandWithWorldAndArgsDelegate>>(Help, Command, Flags));
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags)
{
	return AddCommand(Name, std::make_shared<TConsoleCommand<FConsoleCommandWithOutputDeviceDelegate>>(Help, Command, Flags));
}

IConsoleCommand* FConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags)
{
	return AddCommand(Name,
		std::make_shared<TConsoleCommand<FConsoleCommandWithWorldArgsAndOutputDeviceDelegate>>(Help, Command, Flags));
}

// The map is ordered by name, so finding an object by its address takes a walk through the
// entries. An address that is not registered changes nothing.
void FConsoleManager::UnregisterConsoleObject(IConsoleObject* ConsoleObject)
{
	if (!ConsoleObject)
	{
		return;
	}
	// Released outside the lock: a command being run right now keeps its own reference.
	std::shared_ptr<IConsoleObject> Removed;
	// Locals are destroyed in reverse order, so declaring the lock after Removed frees the mutex
	// first and lets the object's destructor run without it.
	std::lock_guard<std::mutex> Lock(Mutex);
	for (auto It = Objects.begin(); It != Objects.end(); ++It)
	{
		if (It->second.Object.get() == ConsoleObject)
		{
			Removed = std::move(It->second.Object);
			Objects.erase(It);
			return;
		}
	}
}

void FConsoleManager::UnregisterConsoleObject(const TCHAR* Name)
{
	// Must stay declared before the lock, for the same destruction order as in the overload taking
	// a pointer.
	std::shared_ptr<IConsoleObject> Removed;
	std::lock_guard<std::mutex> Lock(Mutex);
	const auto It = Objects.find(MakeKey(Name));
	if (It != Objects.end())
	{
		Removed = std::move(It->second.Object);
		Objects.erase(It);
	}
}

// Copies the reference while the lock is held, so the caller's object survives a concurrent
// unregistration.
std::shared_ptr<IConsoleObject> FConsoleManager::FindShared(const TCHAR* Name) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	const auto It = Objects.find(MakeKey(Name));
	return It != Objects.end() ? It->second.Object : nullptr;
}

IConsoleObject* FConsoleManager::FindConsoleObject(const TCHAR* Name) const
{
	// The temporary reference ends with this statement; from then on only the registration, or
	// another holder, keeps the object alive.
	return FindShared(Name).get();
}

// Collects the matches under the lock and calls the visitor after releasing it. An object that an
// earlier visit unregisters is therefore still visited, and one registered meanwhile is not.
void FConsoleManager::ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const
{
	const std::u16string Prefix = MakeKey(ThatStartsWith);
	std::vector<std::pair<FString, std::shared_ptr<IConsoleObject>>> Matches;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// Keys sharing a prefix are adjacent in the sorted map: for "ab" the walk starts at the
		// first key not below "ab", passes "ab" and "abc", and stops at "b".
		for (auto It = Objects.lower_bound(Prefix); It != Objects.end() && It->first.compare(0, Prefix.size(), Prefix) == 0; ++It)
		{
			Matches.emplace_back(It->second.Name, It->second.Object);
		}
	}
	for (const auto& [Name, Object] : Matches)
	{
		Visitor.ExecuteIfBound(*Name, Object.get());
	}
}

bool FConsoleManager::ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld)
{
	const FString Line = FString(Input ? Input : TEXT("")).TrimStartAndEnd();
	if (Line.IsEmpty())
	{
		return false;
	}

	// Words are separated by any run of whitespace; the first names the command.
	TArray<FString> Words;
	FString Word;
	for (const TCHAR Char : Line)
	{
		if (FChar::IsWhitespace(Char))
		{
			if (!Word.IsEmpty())
			{
				Words.Add(Word);
				Word.Reset();
			}
		}
		else
		{
			Word.AppendChar(Char);
		}
	}
	// The trimmed line does not end in whitespace, so the loop leaves the last word pending here.
	if (!Word.IsEmpty())
	{
		Words.Add(Word);
	}

	// This reference is held until the function returns, so a command may unregister itself while
	// it executes.
	const std::shared_ptr<IConsoleObject> Object = FindShared(*Words[0]);
	if (IConsoleVariable* Variable = Object ? Object->AsVariable() : nullptr)
	{
		// A name alone prints the value; a second word sets it first, and further words are
		// ignored. "Foo 2 3" sets Foo to 2.
		if (Words.Num() > 1 && !Variable->Set(*Words[1]))
		{
			Ar.Logf(TEXT("%s: '%s' is no number; the value stays \"%s\""), *Words[0], *Words[1], *Variable->GetString());
			return false;
		}
		Ar.Logf(TEXT("%s = \"%s\""), *Words[0], *Variable->GetString());
		return true;
	}
	IConsoleCommand* Command = Object ? Object->AsCommand() : nullptr;
	if (!Command)
	{
		Ar.Logf(TEXT("Command not recognized: %s"), *Line);
		return false;
	}
	// Commands receive only their arguments: "Foo a b" executes with "a" and "b".
	Words.RemoveAt(0);
	return Command->Execute(Words, InWorld, Ar);
}
