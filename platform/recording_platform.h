// RecordingPlatform: the stand-in of the tests, which writes down every call in order and never blocks.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform.h"

struct RecordedCall {
  std::string operation;          // the interface's name of the call, "ShowMessage" ...
  std::string argument;           // the text, address or program name; empty for calls without one
  WindowHandle owner = nullptr;   // OpenDocument's owner page
  std::string details{};          // ShowMessage's details; empty for the plain box

  bool operator==(const RecordedCall& other) const = default;
};

void PrintTo(const RecordedCall& call, std::ostream* out);

class RecordingPlatform final : public Platform {
 public:
  using Platform::ShowMessage;
  void ShowMessage(std::string_view text, std::string_view details) override;
  // Recorded; answers as told by AnswerAsks (はい unless told).
  bool Ask(std::string_view text) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  void OpenDocument(WindowHandle owner, std::string_view address) override;
  void StartProgram(std::string_view name) override;
  // Recorded instead of ending the test program.
  void EndProgram() override;

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  void AnswerAsks(bool yes) { answer_ = yes; }

 private:
  std::vector<RecordedCall> calls_;
  bool answer_ = true;
};
