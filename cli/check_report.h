// The check's result as text for a person and as one JSON document for scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import_check.h"

// The summary, every finding with its reasons in both languages, then the totals; lines end in LF.
std::string CheckReportText(std::string_view fileName, const CheckResult& result, const std::vector<TargetBlog>& targets);

// The same as one JSON object, with the findings' stable codes; ends in LF.
std::string CheckReportJson(std::string_view fileName, const CheckResult& result, const std::vector<TargetBlog>& targets);
