// What the remote view's page and the host say to each other.
//
// Host to page: binary messages, each deflated with zlib (the page inflates them with the
// browser's DecompressionStream("deflate")). The first byte names the message; numbers are
// little-endian.
//   1 context list:  u32 count, then per context: i32 index, u16 name length, UTF-8 name
//   2 texture:       u32 texture id, u32 width, u32 height, width*height RGBA bytes; width and
//                    height 0: no texture has that id now (the page draws it with the fallback)
//   3 frame:         i32 context index, f32 width, f32 height, u32 list count, then per list a u8:
//                    0 the list is the one this viewer last received at this place (nothing follows),
//                    1 new geometry: u32 vertices, u32 indices, u32 commands, the commands (f32 clip
//                    left, top, right, bottom, u32 texture id, u32 element count), the vertices
//                    (f32 x, y, u, v, u32 colour) and the 16-bit indices,
//                    2 changed bytes: u32 length, then that many bytes to XOR with the bytes of the
//                    list last received at this place (which are as long): the new list, as after 1
//   4 control:       i32 context index the viewer now controls, or -1
//
// Page to host: text messages, one JSON object each, {"t": type, "c": context index, ...}:
//   control {"on": bool}, move {"x","y"}, down/up {"b": 0 left, 1 right, 2 middle, "x","y"},
//   wheel {"d": lines, "x","y"}, key {"k": key name, "down": bool}, text {"s": string}
// Anything else is malformed: the decoder says so and the connection that sent it is closed.
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

#include <string>
#include <vector>

enum class EImGuiRemoteInputType : uint8
{
	Control,
	MouseMove,
	MouseDown,
	MouseUp,
	MouseWheel,
	Key,
	Text,
};

struct FImGuiRemoteInput
{
	EImGuiRemoteInputType Type = EImGuiRemoteInputType::MouseMove;
	int32 ContextIndex = 0;
	float X = 0.0f;
	float Y = 0.0f;
	float Delta = 0.0f;
	// 0 left, 1 right, 2 middle.
	int32 Button = 0;
	bool bOn = false;
	// The key's name as the engine names keys ("A", "Enter", "BackSpace", ...).
	std::string Key;
	std::u16string Text;
};

namespace ImGuiRemoteProtocol
{
	// What follows a list's marker in a frame message.
	enum EListMarker : uint8
	{
		SameList = 0,
		NewList = 1,
		ChangedBytes = 2,
	};

	enum EMessageType : uint8
	{
		ContextList = 1,
		Texture = 2,
		Frame = 3,
		Control = 4,
	};

	// The largest message a page sends (typed text included).
	constexpr int64 MaxInputMessageBytes = 4096;

	// One text message from the page; false with the reason when it is malformed.
	bool DecodeInput(const uint8* Data, int64 Bytes, FImGuiRemoteInput& OutInput, std::string& OutError);

	// zlib's deflate of the whole of Raw into OutCompressed (its capacity kept between calls).
	void Deflate(const std::vector<uint8>& Raw, std::vector<uint8>& OutCompressed);

	// Appending little-endian values.
	void PutU8(std::vector<uint8>& Out, uint8 Value);
	void PutU16(std::vector<uint8>& Out, uint16 Value);
	void PutU32(std::vector<uint8>& Out, uint32 Value);
	void PutI32(std::vector<uint8>& Out, int32 Value);
	void PutF32(std::vector<uint8>& Out, float Value);
	void PutBytes(std::vector<uint8>& Out, const void* Data, size_t Bytes);

	// One draw list as the frame message carries it after its u8 marker.
	void EncodeDrawList(const ImVector<ImDrawCmd>& Commands, const ImVector<ImDrawIdx>& Indices,
		const ImVector<ImDrawVert>& Vertices, std::vector<uint8>& Out);
}
