/*
 * Checks and decodes the page's JSON messages into FImGuiRemoteInput, and builds the bytes that go
 * back to it. DecodeInput bounds the message, finds its type and context, then reads just the
 * fields that type needs through the small Read helpers, so a failure anywhere ends with a reason
 * in OutError. In the other direction the Put functions append to a byte vector, EncodeDrawList
 * lays out one draw list with them, and Deflate compresses a finished message. Nothing here keeps
 * state between calls.
 */
#include "ImGuiRemoteProtocol.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cmath>
#include <cstring>

namespace
{
	struct FTypeName
	{
		const char* Name;
		EImGuiRemoteInputType Type;
	};
	// The words "t" may hold. They are compared exactly, so "Move" is unknown. A new entry also
	// needs a case in DecodeInput's switch.
	constexpr FTypeName TypeNames[] = {
		{"control", EImGuiRemoteInputType::Control},
		{"move", EImGuiRemoteInputType::MouseMove},
		{"down", EImGuiRemoteInputType::MouseDown},
		{"up", EImGuiRemoteInputType::MouseUp},
		{"wheel", EImGuiRemoteInputType::MouseWheel},
		{"key", EImGuiRemoteInputType::Key},
		{"text", EImGuiRemoteInputType::Text},
	};

	// Positions far outside any display are refused rather than handed on.
	constexpr double MaxCoordinate = 65536.0;

	// Object must already be known to be a JSON object. Limit applies to both signs: with 65536,
	// the value -65536 passes and 65537 is refused. Out is written on success only.
	bool ReadNumber(const nlohmann::json& Object, const char* Key, double Limit, float& Out, std::string& OutError)
	{
		const auto Found = Object.find(Key);
		if (Found == Object.end() || !Found->is_number())
		{
			OutError = std::string("\"") + Key + "\" is missing or not a number";
			return false;
		}
		const double Value = Found->get<double>();
		if (!std::isfinite(Value) || std::fabs(Value) > Limit)
		{
			OutError = std::string("\"") + Key + "\" is out of range";
			return false;
		}
		Out = static_cast<float>(Value);
		return true;
	}

	bool ReadPosition(const nlohmann::json& Object, FImGuiRemoteInput& Out, std::string& OutError)
	{
		// x is read first and a failure there skips y, so OutError names the first bad field. When
		// y fails, Out.X has already been written.
		return ReadNumber(Object, "x", MaxCoordinate, Out.X, OutError) && ReadNumber(Object, "y", MaxCoordinate, Out.Y, OutError);
	}

	// Takes a JSON true or false and nothing that merely resembles one: 1 and "true" are refused.
	bool ReadBool(const nlohmann::json& Object, const char* Key, bool& Out, std::string& OutError)
	{
		const auto Found = Object.find(Key);
		if (Found == Object.end() || !Found->is_boolean())
		{
			OutError = std::string("\"") + Key + "\" is missing or not true/false";
			return false;
		}
		Out = Found->get<bool>();
		return true;
	}

	// UTF-8 to UTF-16; the JSON parser has checked that the text is valid UTF-8.
	std::u16string ToUtf16(const std::string& Text)
	{
		std::u16string Result;
		for (size_t Index = 0; Index < Text.size();)
		{
			const uint8 Lead = static_cast<uint8>(Text[Index]);
			// The lead byte alone tells the sequence's length, and the mask below strips its
			// length bits. The euro sign E2 82 AC has length 3 and starts as 2, then becomes 0x82
			// and finally 0x20AC.
			const int32 Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
			uint32 Code = Length == 1 ? Lead : Length == 2 ? (Lead & 0x1F) : Length == 3 ? (Lead & 0x0F) : (Lead & 0x07);
			for (int32 Next = 1; Next < Length && Index + Next < Text.size(); ++Next)
			{
				Code = (Code << 6) | (static_cast<uint8>(Text[Index + Next]) & 0x3F);
			}
			Index += Length;
			// Code points above 0xFFFF need a surrogate pair. For U+1F600 the remainder is 0xF600:
			// its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
			if (Code >= 0x10000)
			{
				Code -= 0x10000;
				Result.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
				Result.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
			}
			else
			{
				Result.push_back(static_cast<char16_t>(Code));
			}
		}
		return Result;
	}
}

// On false OutInput may be partly filled and must not be used. On success the fields that the type
// does not carry keep whatever the caller had in them.
bool ImGuiRemoteProtocol::DecodeInput(const uint8* Data, int64 Bytes, FImGuiRemoteInput& OutInput, std::string& OutError)
{
	// Tested before parsing, so the parser's work is bounded: 4096 bytes pass, 4097 do not.
	if (Bytes > MaxInputMessageBytes)
	{
		OutError = "the message is larger than " + std::to_string(MaxInputMessageBytes) + " bytes";
		return false;
	}
	// The last argument turns exceptions off. Broken JSON then yields a discarded value, which is
	// not an object, so the one test below refuses both bad syntax and arrays or bare values.
	const nlohmann::json Object = nlohmann::json::parse(Data, Data + Bytes, nullptr, false);
	if (!Object.is_object())
	{
		OutError = "not a JSON object";
		return false;
	}
	const auto Type = Object.find("t");
	if (Type == Object.end() || !Type->is_string())
	{
		OutError = "\"t\" is missing or not a string";
		return false;
	}
	bool bKnown = false;
	for (const FTypeName& Each : TypeNames)
	{
		if (Type->get_ref<const std::string&>() == Each.Name)
		{
			OutInput.Type = Each.Type;
			bKnown = true;
		}
	}
	if (!bKnown)
	{
		OutError = "unknown message type";
		return false;
	}
	const auto Context = Object.find("c");
	// The type test comes first because get would throw on a string. The value is compared as 64
	// bits, before it is narrowed below; -1 to 1048576 passes, while 1.0 is a float and is
	// refused.
	if (Context == Object.end() || !Context->is_number_integer() || Context->get<int64>() < -1 || Context->get<int64>() > 1 << 20)
	{
		OutError = "\"c\" is missing or not a context index";
		return false;
	}
	OutInput.ContextIndex = static_cast<int32>(Context->get<int64>());

	switch (OutInput.Type)
	{
	case EImGuiRemoteInputType::Control:
		return ReadBool(Object, "on", OutInput.bOn, OutError);
	case EImGuiRemoteInputType::MouseMove:
		return ReadPosition(Object, OutInput, OutError);
	case EImGuiRemoteInputType::MouseDown:
	case EImGuiRemoteInputType::MouseUp:
	{
		const auto Button = Object.find("b");
		if (Button == Object.end() || !Button->is_number_integer() || Button->get<int64>() < 0 || Button->get<int64>() > 2)
		{
			OutError = "\"b\" is missing or not a mouse button";
			return false;
		}
		OutInput.Button = static_cast<int32>(Button->get<int64>());
		return ReadPosition(Object, OutInput, OutError);
	}
	case EImGuiRemoteInputType::MouseWheel:
		return ReadNumber(Object, "d", 100.0, OutInput.Delta, OutError) && ReadPosition(Object, OutInput, OutError);
	case EImGuiRemoteInputType::Key:
	{
		const auto Key = Object.find("k");
		// The size is in bytes, 1 to 64. Whether the engine knows such a key is not checked here.
		if (Key == Object.end() || !Key->is_string() || Key->get_ref<const std::string&>().empty()
			|| Key->get_ref<const std::string&>().size() > 64)
		{
			OutError = "\"k\" is missing or not a key name";
			return false;
		}
		OutInput.Key = Key->get<std::string>();
		// bOn serves two types: pressed or released for a key, taken or given up for control.
		return ReadBool(Object, "down", OutInput.bOn, OutError);
	}
	case EImGuiRemoteInputType::Text:
	{
		const auto Text = Object.find("s");
		if (Text == Object.end() || !Text->is_string())
		{
			OutError = "\"s\" is missing or not a string";
			return false;
		}
		OutInput.Text = ToUtf16(Text->get_ref<const std::string&>());
		return true;
	}
	}
	// Reached only if a type gets into TypeNames without a case above.
	OutError = "unknown message type";
	return false;
}

void ImGuiRemoteProtocol::Deflate(const std::vector<uint8>& Raw, std::vector<uint8>& OutCompressed)
{
	// compressBound gives the worst case for this input, so compress2 cannot run out of room. Size
	// goes in as the room available and comes out as the length written, to which the vector is
	// then cut.
	uLongf Size = compressBound(static_cast<uLong>(Raw.size()));
	if (OutCompressed.size() < Size)
	{
		OutCompressed.resize(Size);
	}
	// Level 1: most of the gain for little of the time, on a thread of each viewer's own.
	const int Result = compress2(OutCompressed.data(), &Size, Raw.data(), static_cast<uLong>(Raw.size()), 1);
	checkf(Result == Z_OK, TEXT("zlib's compress2 failed with %d for %d bytes (ImGuiRemoteProtocol.cpp)."), Result,
		static_cast<int32>(Raw.size()));
	OutCompressed.resize(Size);
}

void ImGuiRemoteProtocol::PutU8(std::vector<uint8>& Out, uint8 Value)
{
	Out.push_back(Value);
}

void ImGuiRemoteProtocol::PutU16(std::vector<uint8>& Out, uint16 Value)
{
	PutBytes(Out, &Value, sizeof(Value));
}

void ImGuiRemoteProtocol::PutU32(std::vector<uint8>& Out, uint32 Value)
{
	PutBytes(Out, &Value, sizeof(Value));
}

void ImGuiRemoteProtocol::PutI32(std::vector<uint8>& Out, int32 Value)
{
	PutBytes(Out, &Value, sizeof(Value));
}

// The float's four bytes go out as they lie in memory: 1.0 becomes 00 00 80 3F.
void ImGuiRemoteProtocol::PutF32(std::vector<uint8>& Out, float Value)
{
	PutBytes(Out, &Value, sizeof(Value));
}

void ImGuiRemoteProtocol::PutBytes(std::vector<uint8>& Out, const void* Data, size_t Bytes)
{
	// The host is little-endian, as the page expects.
	const uint8* Begin = static_cast<const uint8*>(Data);
	Out.insert(Out.end(), Begin, Begin + Bytes);
}

// Appends to Out without clearing it. The counts come first so that a reader can work out where
// each array starts: 4 vertices, 6 indices and 1 command take 12 + 24 + 80 + 12 = 128 bytes. Lists
// with equal counts thus have equal sizes.
void ImGuiRemoteProtocol::EncodeDrawList(const ImVector<ImDrawCmd>& Commands, const ImVector<ImDrawIdx>& Indices,
	const ImVector<ImDrawVert>& Vertices, std::vector<uint8>& Out)
{
	static_assert(sizeof(ImDrawIdx) == 2, "the page reads 16-bit indices");
	static_assert(sizeof(ImDrawVert) == 20, "the page reads vertices of 20 bytes");
	PutU32(Out, static_cast<uint32>(Vertices.Size));
	PutU32(Out, static_cast<uint32>(Indices.Size));
	PutU32(Out, static_cast<uint32>(Commands.Size));
	for (const ImDrawCmd& Command : Commands)
	{
		PutF32(Out, Command.ClipRect.x);
		PutF32(Out, Command.ClipRect.y);
		PutF32(Out, Command.ClipRect.z);
		PutF32(Out, Command.ClipRect.w);
		// Only the low 32 bits of the id are sent. The texture messages cut their ids the same
		// way, and the two must keep matching.
		PutU32(Out, static_cast<uint32>(reinterpret_cast<uintptr_t>(Command.TextureId)));
		PutU32(Out, Command.ElemCount);
	}
	// An empty ImVector may have a null Data, so the copy is skipped.
	if (Vertices.Size > 0)
	{
		PutBytes(Out, Vertices.Data, sizeof(ImDrawVert) * Vertices.Size);
	}
	if (Indices.Size > 0)
	{
		PutBytes(Out, Indices.Data, sizeof(ImDrawIdx) * Indices.Size);
	}
}
