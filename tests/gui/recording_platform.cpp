// Records the pages' platform calls.
#include "recording_platform.h"

#include <ostream>

using namespace Qt::StringLiterals;

void PrintTo(const RecordedCall& call, std::ostream* out) {
  *out << call.operation.toStdString() << "(\"" << call.argument.toStdString() << "\"";
  if (call.owner != nullptr) *out << ", owner " << call.owner->objectName().toStdString();
  *out << ")";
}

void RecordingPlatform::ShowMessage(const QString& text) { calls_.push_back({u"ShowMessage"_s, text}); }

void RecordingPlatform::ClearClipboard() { calls_.push_back({u"ClearClipboard"_s, {}}); }

void RecordingPlatform::SetClipboardText(const QString& text) { calls_.push_back({u"SetClipboardText"_s, text}); }

void RecordingPlatform::OpenDocument(QWidget* owner, const QString& address) {
  calls_.push_back({u"OpenDocument"_s, address, owner});
}

void RecordingPlatform::StartProgram(const QString& name) { calls_.push_back({u"StartProgram"_s, name}); }

void RecordingPlatform::EndProgram() { calls_.push_back({u"EndProgram"_s, {}}); }
