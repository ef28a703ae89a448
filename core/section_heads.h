// Section heads as every MT importer reads them: "-----" and the next head each on a line of their own.
#pragma once

#include <string_view>

// For a line that is exactly "-----COMMENT:" or "-----PING:", as the service renders the export
// template's comment and ping blocks, the head that belongs on the next line ("COMMENT:" or
// "PING:"); for every other line an empty view. The line is without its terminator.
std::string_view GluedSectionHead(std::string_view line);
