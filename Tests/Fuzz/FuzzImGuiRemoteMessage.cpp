// Arbitrary bytes as a message from a remote view page: every input decodes or is refused with a
// reason (no exception, no crash), and what decodes is something the host can hand on: a known
// type, a context index in range, finite positions within the display limit, a mouse button of
// the three, a key name of 1 to 64 characters.
#include "ImGuiRemoteProtocol.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FImGuiRemoteInput Input;
	std::string Error;
	if (!ImGuiRemoteProtocol::DecodeInput(Data, static_cast<int64>(Size), Input, Error))
	{
		if (Error.empty())
		{
			std::abort();
		}
		return 0;
	}
	if (Size > static_cast<size_t>(ImGuiRemoteProtocol::MaxInputMessageBytes) || Input.ContextIndex < -1
		|| static_cast<uint8>(Input.Type) > static_cast<uint8>(EImGuiRemoteInputType::Text))
	{
		std::abort();
	}
	if (!std::isfinite(Input.X) || !std::isfinite(Input.Y) || std::fabs(Input.X) > 65536.0f || std::fabs(Input.Y) > 65536.0f
		|| !std::isfinite(Input.Delta) || Input.Button < 0 || Input.Button > 2)
	{
		std::abort();
	}
	if (Input.Type == EImGuiRemoteInputType::Key && (Input.Key.empty() || Input.Key.size() > 64))
	{
		std::abort();
	}
	return 0;
}
