// The MT entry test of a saved article page: the merge's own.
#include "mt_page.h"

#include "page_findings.h"

bool IsMtEntryPage(std::string_view bytes) { return HoldsMtEntry(bytes); }
