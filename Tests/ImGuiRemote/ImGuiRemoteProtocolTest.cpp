// The page's input messages: what decodes, and what is refused with a reason (which closes the
// sender's connection).
#include "ImGuiRemoteProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace
{
	// Checks both directions of the remote protocol: JSON text decoded into an input event, and a
	// buffer deflated for the page. Decode hands DecodeInput the bytes with their length, so a
	// text may be empty or hold invalid UTF-8. The tests look at the returned flag before the
	// event's fields or the reason, and need no server.
	bool Decode(const std::string& Text, FImGuiRemoteInput& Out, std::string& Error)
	{
		return ImGuiRemoteProtocol::DecodeInput(reinterpret_cast<const uint8*>(Text.data()), static_cast<int64>(Text.size()), Out, Error);
	}
}

TEST(ImGuiRemoteProtocol, WellFormedMessagesDecodeToTheirEvent)
{
	FImGuiRemoteInput Input;
	std::string Error;

	// Input is reused from message to message, so each group checks only fields that its own
	// message carries.
	ASSERT_TRUE(Decode(R"({"t":"down","c":1,"b":2,"x":10.5,"y":20})", Input, Error)) << Error;
	EXPECT_EQ(Input.Type, EImGuiRemoteInputType::MouseDown);
	EXPECT_EQ(Input.ContextIndex, 1);
	EXPECT_EQ(Input.Button, 2);
	EXPECT_FLOAT_EQ(Input.X, 10.5f);
	EXPECT_FLOAT_EQ(Input.Y, 20.0f);

	ASSERT_TRUE(Decode(R"({"t":"control","c":-1,"on":true})", Input, Error)) << Error;
	EXPECT_EQ(Input.Type, EImGuiRemoteInputType::Control);
	EXPECT_EQ(Input.ContextIndex, -1);
	EXPECT_TRUE(Input.bOn);

	ASSERT_TRUE(Decode(R"({"t":"key","c":0,"k":"Enter","down":false})", Input, Error)) << Error;
	// A key's "down" lands in bOn, the field that "on" set to true just above, so false here
	// proves it was written.
	EXPECT_EQ(Input.Key, "Enter");
	EXPECT_FALSE(Input.bOn);

	// Text beyond the basic plane becomes a surrogate pair, as TCHAR text carries it.
	ASSERT_TRUE(Decode("{\"t\":\"text\",\"c\":0,\"s\":\"a\xc3\xa9\xf0\x9f\x98\x80\"}", Input, Error)) << Error;
	// Seven UTF-8 bytes give four units: the last four bytes are U+1F600, and 0x1F600 - 0x10000 =
	// 0xF600 splits into 0xD800 + 0x3D and 0xDC00 + 0x200.
	EXPECT_EQ(Input.Text, (std::u16string{u'a', u'\u00e9', char16_t(0xD83D), char16_t(0xDE00)}));

	ASSERT_TRUE(Decode(R"({"t":"wheel","c":0,"d":-1,"x":0,"y":0})", Input, Error)) << Error;
	EXPECT_FLOAT_EQ(Input.Delta, -1.0f);
}

TEST(ImGuiRemoteProtocol, MalformedMessagesAreRefusedWithTheReason)
{
	// The 5000 blanks are no JSON object either, but the size must be the reason reported.
	const struct
	{
		std::string Text;
		const char* Reason;
	} Cases[] = {
		{"", "not a JSON object"},
		{"[1,2]", "not a JSON object"},
		{"{\"t\":\"move\",\"c\":0,\"x\":1,\"y\":2", "not a JSON object"},
		{R"({"c":0})", "\"t\" is missing or not a string"},
		{R"({"t":"jump","c":0})", "unknown message type"},
		{R"({"t":"move","x":1,"y":2})", "\"c\" is missing or not a context index"},
		{R"({"t":"move","c":"0","x":1,"y":2})", "\"c\" is missing or not a context index"},
		{R"({"t":"move","c":0,"x":1})", "\"y\" is missing or not a number"},
		{R"({"t":"move","c":0,"x":1e300,"y":2})", "\"x\" is out of range"},
		{R"({"t":"down","c":0,"b":7,"x":1,"y":2})", "\"b\" is missing or not a mouse button"},
		{R"({"t":"wheel","c":0,"d":1000,"x":1,"y":2})", "\"d\" is out of range"},
		{R"({"t":"key","c":0,"k":"","down":true})", "\"k\" is missing or not a key name"},
		{R"({"t":"key","c":0,"k":"A","down":1})", "\"down\" is missing or not true/false"},
		{R"({"t":"text","c":0,"s":5})", "\"s\" is missing or not a string"},
		{"{\"t\":\"text\",\"c\":0,\"s\":\"\xff\"}", "not a JSON object"},
		{std::string(5000, ' '), "the message is larger than 4096 bytes"},
	};
	for (const auto& Case : Cases)
	{
		// Fresh for each case, so a reason left by the previous one cannot pass.
		FImGuiRemoteInput Input;
		std::string Error;
		EXPECT_FALSE(Decode(Case.Text, Input, Error)) << Case.Text;
		EXPECT_EQ(Error, Case.Reason) << Case.Text;
	}
}

TEST(ImGuiRemoteProtocol, DeflatedMessagesInflateWithZlibAsThePageDoes)
{
	std::vector<uint8> Raw(10000);
	for (size_t Index = 0; Index < Raw.size(); ++Index)
	{
		// A period of seven bytes compresses well, so the result must stay under 1000 bytes.
		Raw[Index] = static_cast<uint8>(Index % 7);
	}
	std::vector<uint8> Compressed;
	ImGuiRemoteProtocol::Deflate(Raw, Compressed);
	ASSERT_LT(Compressed.size(), Raw.size() / 10);

	std::vector<uint8> Inflated(Raw.size());
	uLongf Size = static_cast<uLongf>(Inflated.size());
	// Size goes in as the buffer's capacity and comes back as the inflated length. uncompress
	// expects the zlib wrapper, so a bare deflate stream would fail here.
	ASSERT_EQ(uncompress(Inflated.data(), &Size, Compressed.data(), static_cast<uLong>(Compressed.size())), Z_OK);
	EXPECT_EQ(Size, Raw.size());
	EXPECT_EQ(Inflated, Raw);
}
