// A glued head found by comparing what follows "-----" with each known head.
#include "section_heads.h"

#include "mt_format.h"

std::string_view GluedSectionHead(std::string_view line) {
  if (!line.starts_with(mt::kSectionEnd)) return {};
  const std::string_view head = line.substr(mt::kSectionEnd.size());
  // Only the two heads that the template glues to a separator; the rest stays as it was read.
  if (head == mt::kComment || head == mt::kPing) return head;
  return {};
}
