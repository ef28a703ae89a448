// Records the pages' platform calls.
#include "recording_platform.h"

#include <ostream>

// Each override appends one RecordedCall to calls_, copying its text, so a test can compare whole
// sequences by value; GoogleTest finds PrintTo by its argument's type to print a mismatch.
void PrintTo(const RecordedCall& call, std::ostream* out) {
  *out << call.operation << "(\"" << call.argument << "\"";
  // Left out when null, so a plain call prints as Ask("text").
  if (call.owner != nullptr) *out << ", owner " << call.owner;
  if (!call.details.empty()) *out << ", details \"" << call.details << "\"";
  *out << ")";
}

void RecordingPlatform::ShowMessage(std::string_view text, std::string_view details) {
  // Members fill in declaration order, so nullptr holds the owner's place before details.
  calls_.push_back({"ShowMessage", std::string(text), nullptr, std::string(details)});
}

bool RecordingPlatform::Ask(std::string_view text) {
  calls_.push_back({"Ask", std::string(text)});
  // Clear empties the calls but keeps this answer.
  return answer_;
}

void RecordingPlatform::ClearClipboard() { calls_.push_back({"ClearClipboard", {}}); }

void RecordingPlatform::SetClipboardText(std::string_view text) {
  calls_.push_back({"SetClipboardText", std::string(text)});
}

void RecordingPlatform::OpenDocument(WindowHandle owner, std::string_view address) {
  calls_.push_back({"OpenDocument", std::string(address), owner});
}

void RecordingPlatform::StartProgram(std::string_view name) { calls_.push_back({"StartProgram", std::string(name)}); }

void RecordingPlatform::EndProgram() { calls_.push_back({"EndProgram", {}}); }
