// The caption of every message box the wizard shows, on every system.
#pragma once

#include <string_view>

inline constexpr std::string_view kMessageCaption = "ファンブログハコビンガー";
