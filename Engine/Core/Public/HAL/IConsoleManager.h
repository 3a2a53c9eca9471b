// The console: named commands that a user types (or a key binding sends) as a line of text, and
// named variables that the line sets or shows.
//
// A command is registered under a name, matched case-insensitively, and runs with the words that
// follow the name on the line. A variable's name followed by a value sets the variable, its name
// alone shows its value. The console manager owns the objects; FAutoConsoleCommand and
// TAutoConsoleVariable register one for exactly as long as they live. The console runs on the game
// thread.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"

#include <type_traits>

class FOutputDevice;
class IConsoleCommand;
class IConsoleObject;
class IConsoleVariable;
class UWorld;

enum EConsoleVariableFlags
{
	ECVF_Default = 0x0,
	// Only available in development builds, for testing.
	ECVF_Cheat = 0x1,
	ECVF_CreatedFromIni = 0x2,
	ECVF_ReadOnly = 0x4,
	ECVF_Unregistered = 0x8,
	ECVF_RenderThreadSafe = 0x10,
	ECVF_Scalability = 0x20,
	ECVF_ScalabilityGroup = 0x40,
};

// What a command is bound to: with nothing, with the words after its name, with the world it was
// typed in, or with the output device that receives its answer.
DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithWorldDelegate, UWorld*);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithOutputDeviceDelegate, FOutputDevice&);
DECLARE_DELEGATE_ThreeParams(FConsoleCommandWithWorldArgsAndOutputDeviceDelegate, const TArray<FString>&, UWorld*, FOutputDevice&);

// Visits console objects by their registered name.
DECLARE_DELEGATE_TwoParams(FConsoleObjectVisitor, const TCHAR*, IConsoleObject*);

class IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;

	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* InHelp) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	virtual void SetFlags(const EConsoleVariableFlags InFlags) = 0;

	virtual IConsoleCommand* AsCommand() { return nullptr; }
	virtual IConsoleVariable* AsVariable() { return nullptr; }
};

// A value the console sets and shows. The stand-in's variables hold numbers.
class IConsoleVariable : public IConsoleObject
{
public:
	// Sets the value from its text, as typed after the variable's name; false, with the value
	// unchanged, when the text is no number.
	virtual bool Set(const TCHAR* InValue) = 0;
	virtual void Set(float InValue) = 0;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;
};

class IConsoleCommand : public IConsoleObject
{
public:
	// Runs the command with the words that followed its name; true if it ran.
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;
};

class CORE_API IConsoleManager
{
public:
	static IConsoleManager& Get();

	virtual ~IConsoleManager() = default;

	// Registers a command; null (with a warning) if the name is empty or already taken.
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithWorldDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default) = 0;

	// Registers a variable holding a number; null (with a warning) if the name is empty or taken.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
		uint32 Flags = ECVF_Default) = 0;

	// Removes and deletes a registered object; unknown or null objects are ignored.
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name) = 0;

	// The object registered under the name (any case), or null.
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;
	// The variable registered under the name, or null (also for a command of that name).
	IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const
	{
		IConsoleObject* Object = FindConsoleObject(Name);
		return Object ? Object->AsVariable() : nullptr;
	}

	// Visits, in alphabetical order, every object whose name starts with the text (any case).
	virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor,
		const TCHAR* ThatStartsWith = TEXT("")) const = 0;

	// Runs a typed line: the first word names the command, the remaining words are its arguments.
	// A variable's name with a value sets it, alone shows it; either way Ar gets
	// "<name> = \"<value>\"" (a value that is no number is refused with a message, and false).
	// An unknown command writes "Command not recognized: <line>" to Ar and answers false.
	virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld = nullptr) = 0;
};

// Registers a console object for the lifetime of this object.
class CORE_API FAutoConsoleObject
{
public:
	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

	// The registered object; null if the registration was refused.
	IConsoleObject* AsConsoleObject() const { return Target; }

protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget) : Target(InTarget) {}
	virtual ~FAutoConsoleObject();

private:
	IConsoleObject* Target;
};

// A console command that exists exactly as long as this object: registered by the constructor,
// unregistered by the destructor.
class CORE_API FAutoConsoleCommand : private FAutoConsoleObject
{
public:
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
		uint32 Flags = ECVF_Default);
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
		uint32 Flags = ECVF_Default);
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command,
		uint32 Flags = ECVF_Default);
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command,
		uint32 Flags = ECVF_Default);

	using FAutoConsoleObject::AsConsoleObject;
};

// A console variable that exists exactly as long as this object; the stand-in has float variables.
template <typename T>
class TAutoConsoleVariable : private FAutoConsoleObject
{
	static_assert(std::is_same_v<T, float>, "The stand-in's console variables hold floats.");

public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	// Null when the registration was refused.
	IConsoleVariable* AsVariable() const
	{
		IConsoleObject* Object = AsConsoleObject();
		return Object ? Object->AsVariable() : nullptr;
	}

	T GetValueOnGameThread() const
	{
		IConsoleVariable* Variable = AsVariable();
		return Variable ? Variable->GetFloat() : T();
	}

	using FAutoConsoleObject::AsConsoleObject;
};
