// The DATE form of the MT import format: MM/DD/YYYY hh:mm:ss, optionally followed by AM or PM.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// For a value in that form that names a real calendar day and time, a number that sorts as the
// moments do (YYYYMMDDhhmmss on the 24-hour clock); nothing for any other text. With AM or PM the
// hour runs from 01 to 12, without from 00 to 23.
std::optional<std::uint64_t> ParseMtDate(std::string_view value);
