// The template as one literal, a line of the page per line here, and the template page's preparation of it.
#include "export_template.h"

#include <algorithm>

namespace {
// One literal per line; the source service fills the {$...$} tags for every article it renders.
constexpr char kTemplate[] =
    "TITLE: {$BlogEntryTitle$}\r\n"
    "AUTHOR: {$BlogEntryWriterName$}\r\n"
    "PRIMARY CATEGORY: {$BlogEntryCategory$}\r\n"
    "DATE: {$BlogEntryDate format=\"%m/%d/%Y %H:%M:00\"$}\r\n"
    "STATUS: Publish\r\n"
    "ALLOW COMMENTS: 1\r\n"
    "ALLOW PINGS: 1\r\n"
    "CONVERT BREAKS: 0\r\n"
    "-----\r\n"
    "BODY:\r\n"
    "{$BlogEntryBody$}\r\n"
    "-----\r\n"
    "EXTENDED BODY:\r\n"
    "{$BlogEntryExtend$}\r\n"
    "-----\r\n"
    "EXCERPT:\r\n"
    "\x01\r\n"
    "-----<BlogComments>COMMENT:\r\n"
    "AUTHOR: {$BlogCommentAuthor$}\r\n"
    "EMAIL: \r\n"
    "URL: \r\n"
    "DATE: {$BlogCommentDate format=\"%m/%d/%Y %H:%M:00\"$}\r\n"
    "\x01\r\n"
    "{$BlogCommentBody$}\r\n"
    "-----</BlogComments><BlogPings>PING:\r\n"
    "TITLE: {$BlogPingTitle$}\r\n"
    "URL: {$BlogPingUrl$}\r\n"
    "IP: 127.0.0.1\r\n"
    "BLOG NAME: {$BlogPingBlogName$}\r\n"
    "DATE: {$BlogPingDate  format=\"%m/%d/%Y %H:%M:00\"$}\r\n"
    "{$BlogPingExcerpt$}\r\n"
    "-----</BlogPings>\r\n"
    "--------\r\n";
}  // namespace

const std::string_view ExportTemplate(kTemplate, sizeof kTemplate - 1);

std::string PrepareTemplate(std::string_view text) {
  std::string prepared(text);
  std::replace(prepared.begin(), prepared.end(), '\x01', ' ');
  return prepared;
}
