// The secret a viewer must bring: the "token" parameter of the page's address and of its WebSocket.
//
// Either 128 bits from the operating system's random source, new for every run, or the value the
// user set in their own settings (Saved/Config/ImGuiRemote.ini, never the project's committed
// Config/). It is compared in constant time, so the time an answer takes says nothing of how much
// of a guess was right.
#pragma once

#include "CoreMinimal.h"

#include <string>

class FImGuiRemoteToken
{
public:
	// 32 hex digits from getrandom(); false when the source fails (the server then does not start).
	static bool Generate(std::string& OutToken);

	// The user's own token, if Saved/Config/ImGuiRemote.ini sets one.
	static bool ReadUserToken(std::string& OutToken);

	// Whether the query string ("a=1&token=...") carries exactly Expected as its token.
	static bool QueryHasToken(const std::string& Query, const std::string& Expected);

	// Every byte is looked at whatever the first difference; only the lengths leak.
	static bool ConstantTimeEquals(const std::string& A, const std::string& B);
};
