// The remote view's page: one HTML document with its script, served from memory. Plain JavaScript
// and WebGL, no build step and nothing fetched from elsewhere.
#pragma once

#include <string>

namespace ImGuiRemotePage
{
	const std::string& GetHtml();
}
