// Records the pages' platform calls.
#include "recording_platform.h"

#include <ostream>

#include "qt_text.h"

using namespace Qt::StringLiterals;

// Stands in for the real platform: each request is appended to calls_ in the order it came, with
// its operation name and its text as a QString, and nothing is shown, copied or started. Tests
// then compare the list. GoogleTest finds PrintTo by itself and uses it to print a call when a
// comparison fails; owner and details appear only when set.
void PrintTo(const RecordedCall& call, std::ostream* out) {
  *out << call.operation.toStdString() << "(\"" << call.argument.toStdString() << "\"";
  if (call.owner != nullptr) *out << ", owner " << call.owner->objectName().toStdString();
  if (!call.details.isEmpty()) *out << ", details \"" << call.details.toStdString() << "\"";
  *out << ")";
}

void RecordingPlatform::ShowMessage(std::string_view text, std::string_view details) {
  // The null owner is spelled out because the details come after it in the initialiser.
  calls_.push_back({u"ShowMessage"_s, ToQString(text), nullptr, ToQString(details)});
}

void RecordingPlatform::ClearClipboard() { calls_.push_back({u"ClearClipboard"_s, {}}); }

void RecordingPlatform::SetClipboardText(std::string_view text) {
  calls_.push_back({u"SetClipboardText"_s, ToQString(text)});
}

void RecordingPlatform::OpenDocument(WindowHandle owner, std::string_view address) {
  // The Qt shell's pages are QWidgets.
  calls_.push_back({u"OpenDocument"_s, ToQString(address), static_cast<const QWidget*>(owner)});
}

void RecordingPlatform::StartProgram(std::string_view name) { calls_.push_back({u"StartProgram"_s, ToQString(name)}); }

void RecordingPlatform::EndProgram() { calls_.push_back({u"EndProgram"_s, {}}); }
