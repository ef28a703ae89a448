// A view, a shell and a platform that write down what the pages ask of them, in one log.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drop_data.h"
#include "go_to_page.h"
#include "page_form.h"
#include "platform.h"

// Every call in the order made, as text: "SetEnabled Command1 1", "ShowMessage <text>", ...
using CallLog = std::vector<std::string>;

class FakeView final : public PageView {
 public:
  FakeView(const PageTable& table, CallLog& log);

  void SetEnabled(std::string_view control, bool enabled) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  std::vector<bool> OptionValues(std::string_view group) const override;
  void RefreshList(std::string_view control) override;
  std::vector<std::size_t> SelectedRows(std::string_view control) const override;
  void SetWaitCursor(bool shown) override;
  // Kept, not logged: a job sets it at every tick.
  void SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) override;
  void StartTimer(std::chrono::milliseconds interval) override;
  void StopTimer() override;
  WindowHandle Window() const override;

  std::pair<std::uint64_t, std::uint64_t> Progress(std::string_view control) const;
  bool TimerRunning() const { return timerRunning_; }

  // What a click on an option button does to its group: that one on, the others off.
  void Choose(std::string_view group, int index);
  bool Enabled(std::string_view control) const;
  void Select(std::string_view control, std::vector<std::size_t> rows) { selected_[std::string(control)] = std::move(rows); }

 private:
  CallLog& log_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> enabled_;
  std::map<std::string, std::vector<bool>, std::less<>> options_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> selected_;
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>, std::less<>> progress_;
  bool timerRunning_ = false;
};

class FakeShell final : public PageShell {
 public:
  explicit FakeShell(CallLog& log, PageCatalogue catalogue = kWizardPages) : log_(log), catalogue_(catalogue) {}

  bool Exists(PageId id) const override;
  PageForm* FormOf(PageId id) const override;
  PageForm& Make(PageId id) override;
  void Show(PageId to, std::optional<PageId> from) override;

  PageForm& Form(PageId id) const;
  FakeView& View(PageId id) const;

 private:
  struct Page {
    std::unique_ptr<FakeView> view;
    std::unique_ptr<PageForm> form;
  };
  CallLog& log_;
  PageCatalogue catalogue_;
  std::map<PageId, Page> pages_;
};

class FakePlatform final : public Platform {
 public:
  explicit FakePlatform(CallLog& log) : log_(log) {}

  using Platform::ShowMessage;
  void ShowMessage(std::string_view text, std::string_view details) override;
  // Logged; answers as told by AnswerAsks (はい unless told).
  bool Ask(std::string_view text) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  void OpenDocument(WindowHandle owner, std::string_view address) override;
  void StartProgram(std::string_view name) override;
  void EndProgram() override;
  void AnswerAsks(bool yes) { answer_ = yes; }

  // The details of the last message shown.
  const std::string& LastDetails() const { return lastDetails_; }

 private:
  CallLog& log_;
  std::string lastDetails_;
  bool answer_ = true;
};

// A drop as a test makes it: any format, any files.
class FakeDrop final : public DropData {
 public:
  FakeDrop(int format, std::vector<std::string> files) : format_(format), files_(std::move(files)) {}

  bool HasFormat(int format) const override { return format == format_; }
  int FileCount() const override { return static_cast<int>(files_.size()); }
  std::string FileAt(int i) const override {
    return i >= 1 && i <= FileCount() ? files_[static_cast<std::size_t>(i - 1)] : std::string();
  }

 private:
  int format_;
  std::vector<std::string> files_;
};

// The page name of an id, "Form1" to "Form8", "PlusDownload", "PlusImages".
std::string NameOf(PageId id);
