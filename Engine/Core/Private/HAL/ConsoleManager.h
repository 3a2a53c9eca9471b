// The process's console manager behind IConsoleManager::Get.
#pragma once

#include "HAL/IConsoleManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class FConsoleManager final : public IConsoleManager
{
public:
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
		uint32 Flags) override;
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
		uint32 Flags) override;
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command,
		uint32 Flags) override;
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags) override;
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags) override;
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags) override;

	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override;

	void UnregisterConsoleObject(IConsoleObject* ConsoleObject) override;
	void UnregisterConsoleObject(const TCHAR* Name) override;
	IConsoleObject* FindConsoleObject(const TCHAR* Name) const override;
	void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override;
	bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override;

private:
	struct FEntry
	{
		FString Name;  // as registered, for display
		std::shared_ptr<IConsoleObject> Object;
	};

	// Keys are the lower-case names: lookups ignore case and visits come out in alphabetical order.
	static std::u16string MakeKey(const TCHAR* Name);
	// Registers the object under the name; false (with a warning) when the name is empty or taken.
	bool AddObject(const TCHAR* Name, std::shared_ptr<IConsoleObject> Object);
	IConsoleCommand* AddCommand(const TCHAR* Name, std::shared_ptr<IConsoleCommand> Command);
	std::shared_ptr<IConsoleObject> FindShared(const TCHAR* Name) const;

	// Commands may be registered from libraries loaded on any thread; the lock is never held while
	// a command or visitor runs, so those may register and unregister freely.
	mutable std::mutex Mutex;
	std::map<std::u16string, FEntry> Objects;
};
