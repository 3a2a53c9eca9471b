// The token a viewer must bring: random per run, found in the query string, compared whole.
#include "ImGuiRemoteToken.h"

#include <gtest/gtest.h>

#include <set>

TEST(ImGuiRemoteToken, GeneratedTokensAre128BitsOfHexAndDifferEveryTime)
{
	std::set<std::string> Seen;
	for (int32 Run = 0; Run < 32; ++Run)
	{
		std::string Token;
		ASSERT_TRUE(FImGuiRemoteToken::Generate(Token));
		EXPECT_EQ(Token.size(), 32u);
		EXPECT_EQ(Token.find_first_not_of("0123456789abcdef"), std::string::npos) << Token;
		Seen.insert(Token);
	}
	EXPECT_EQ(Seen.size(), 32u);
}

TEST(ImGuiRemoteToken, OnlyTheWholeTokenInTheQueryIsAccepted)
{
	const std::string Token = "0123456789abcdef0123456789abcdef";
	const struct
	{
		std::string Query;
		bool bAccepted;
	} Cases[] = {
		{"token=" + Token, true},
		{"a=1&token=" + Token + "&b=2", true},
		{"token=wrong&token=" + Token, true},
		{"", false},
		{"token=", false},
		{"token=" + Token.substr(0, 31), false},
		{"token=" + Token + "0", false},
		{"token=" + Token.substr(0, 31) + "e", false},
		{"xtoken=" + Token, false},
		{"TOKEN=" + Token, false},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FImGuiRemoteToken::QueryHasToken(Case.Query, Token), Case.bAccepted) << Case.Query;
	}
	// An empty expected token never matches, not even an empty one.
	EXPECT_FALSE(FImGuiRemoteToken::QueryHasToken("token=", ""));
}
