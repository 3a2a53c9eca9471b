/*
 * Makes the viewer token from random bytes or reads it from the user's ini, and checks a request's
 * query string against it. Both sources write OutToken only on success.
 */
#include "ImGuiRemoteToken.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <sys/random.h>

namespace
{
	const TCHAR* const SettingsSection = TEXT("/Script/ImGuiRemote.ImGuiRemoteSettings");
}

bool FImGuiRemoteToken::Generate(std::string& OutToken)
{
	uint8 Bytes[16];
	size_t Filled = 0;
	// getrandom may return fewer bytes than asked, so each pass continues at Filled.
	while (Filled < sizeof(Bytes))
	{
		const ssize_t Got = getrandom(Bytes + Filled, sizeof(Bytes) - Filled, 0);
		if (Got <= 0)
		{
			return false;
		}
		Filled += static_cast<size_t>(Got);
	}
	static const char Digits[] = "0123456789abcdef";
	OutToken.clear();
	for (const uint8 Byte : Bytes)
	{
		// High four bits first: 0xA7 becomes "a7".
		OutToken.push_back(Digits[Byte >> 4]);
		OutToken.push_back(Digits[Byte & 15]);
	}
	return true;
}

bool FImGuiRemoteToken::ReadUserToken(std::string& OutToken)
{
	const FString UserIni = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Config"), TEXT("ImGuiRemote.ini"));
	if (!GConfig || !FPaths::FileExists(UserIni))
	{
		return false;
	}
	FString Token;
	if (!GConfig->GetString(SettingsSection, TEXT("Token"), Token, UserIni) || Token.IsEmpty())
	{
		return false;
	}
	OutToken = TCHAR_TO_UTF8(*Token);
	return true;
}

bool FImGuiRemoteToken::QueryHasToken(const std::string& Query, const std::string& Expected)
{
	size_t Start = 0;
	bool bMatched = false;
	// For "a=1&token=x" the pairs end at 3 and 11; Start then becomes 12, past the size, and the
	// loop stops.
	while (Start <= Query.size())
	{
		const size_t End = std::min(Query.find('&', Start), Query.size());
		const std::string Pair = Query.substr(Start, End - Start);
		if (Pair.rfind("token=", 0) == 0)
		{
			// Every token parameter is compared, so their number alone decides nothing.
			bMatched = ConstantTimeEquals(Pair.substr(6), Expected) || bMatched;
		}
		Start = End + 1;
	}
	return bMatched;
}

bool FImGuiRemoteToken::ConstantTimeEquals(const std::string& A, const std::string& B)
{
	// An empty Expected matches nothing; without this check an empty token parameter would equal
	// it.
	if (A.size() != B.size() || B.empty())
	{
		return false;
	}
	// volatile keeps the compiler from leaving the loop at the first mismatch.
	volatile uint8 Difference = 0;
	for (size_t Index = 0; Index < A.size(); ++Index)
	{
		Difference = Difference | static_cast<uint8>(A[Index] ^ B[Index]);
	}
	return Difference == 0;
}
