// The recording view, shell and platform of the page tests.
#include "fake_pages.h"

#include <stdexcept>

// Stands in for the window system in page tests and writes the calls that pages make to one
// CallLog, shared by reference, so a test can compare whole sequences. FakeShell::Make builds a
// FakeView from the catalogue's table and then the form that works on it. Show only logs, and
// queries answer from what the view's maps hold. Progress and message details are kept outside the
// log and read through their own accessors. The log must outlive the view, shell and platform that
// refer to it.
FakeView::FakeView(const PageTable& table, CallLog& log) : log_(log) {
  for (const Control& control : table.controls) {
    const std::string name(control.name);
    if (control.kind == ControlKind::OptionButton) {
      std::vector<bool>& group = options_[name];
      // The group grows to the highest index met, so the buttons may stand in any order in the
      // table: indexes 0 to 3 give four values, all false at the start.
      if (group.size() <= static_cast<std::size_t>(control.index)) group.resize(static_cast<std::size_t>(control.index) + 1);
      continue;
    }
    texts_[name] = control.caption;
    enabled_[name] = control.enabledAtStart;
  }
}

void FakeView::SetEnabled(std::string_view control, bool enabled) {
  log_.push_back("SetEnabled " + std::string(control) + (enabled ? " 1" : " 0"));
  enabled_[std::string(control)] = enabled;
}

// An unknown name reads as an empty string, just like an empty box, so a misspelt control does not
// fail here; Enabled and Choose throw instead.
std::string FakeView::Text(std::string_view control) const {
  const auto found = texts_.find(control);
  return found != texts_.end() ? found->second : std::string();
}

void FakeView::SetText(std::string_view control, std::string_view text) {
  log_.push_back("SetText " + std::string(control));
  texts_[std::string(control)] = text;
}

std::vector<bool> FakeView::OptionValues(std::string_view group) const {
  const auto found = options_.find(group);
  return found != options_.end() ? found->second : std::vector<bool>();
}

void FakeView::RefreshList(std::string_view control) { log_.push_back("RefreshList " + std::string(control)); }

std::vector<std::size_t> FakeView::SelectedRows(std::string_view control) const {
  const auto found = selected_.find(control);
  return found == selected_.end() ? std::vector<std::size_t>() : found->second;
}

void FakeView::SetWaitCursor(bool shown) { log_.push_back(shown ? "WaitCursor on" : "WaitCursor off"); }

void FakeView::SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) {
  progress_[std::string(control)] = {done, total};
}

std::pair<std::uint64_t, std::uint64_t> FakeView::Progress(std::string_view control) const {
  const auto found = progress_.find(control);
  return found != progress_.end() ? found->second : std::pair<std::uint64_t, std::uint64_t>{};
}

// The interval is dropped and nothing runs by itself: a test has to call the page's Tick while
// TimerRunning is true.
void FakeView::StartTimer(std::chrono::milliseconds) {
  log_.push_back("StartTimer");
  timerRunning_ = true;
}

void FakeView::StopTimer() {
  log_.push_back("StopTimer");
  timerRunning_ = false;
}

// The view's own address serves as the handle. It is never null, which is why OpenDocument logs
// "owned" when a page passes it on.
WindowHandle FakeView::Window() const { return const_cast<FakeView*>(this); }

// Neither logs nor tells the form. An index outside the group turns every button off, and a group
// that the table lacks throws.
void FakeView::Choose(std::string_view group, int index) {
  std::vector<bool>& values = options_.at(std::string(group));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i) == index;
}

bool FakeView::Enabled(std::string_view control) const { return enabled_.at(std::string(control)); }

bool FakeShell::Exists(PageId id) const { return pages_.contains(id); }

PageForm* FakeShell::FormOf(PageId id) const {
  const auto found = pages_.find(id);
  return found != pages_.end() ? found->second.form.get() : nullptr;
}

PageForm& FakeShell::Make(PageId id) {
  log_.push_back("Make " + NameOf(id));
  Page& page = pages_[id];
  // The view comes first because the form's factory is handed a reference to it.
  page.view = std::make_unique<FakeView>(catalogue_.table(id), log_);
  page.form = catalogue_.make(id, *page.view);
  return *page.form;
}

void FakeShell::Show(PageId to, std::optional<PageId> from) {
  log_.push_back("Show " + NameOf(to) + (from ? " from " + NameOf(*from) : std::string()));
}

PageForm& FakeShell::Form(PageId id) const { return *pages_.at(id).form; }
FakeView& FakeShell::View(PageId id) const { return *pages_.at(id).view; }

void FakePlatform::ShowMessage(std::string_view text, std::string_view details) {
  log_.push_back("ShowMessage " + std::string(text));
  lastDetails_ = details;
}

bool FakePlatform::Ask(std::string_view text) {
  log_.push_back("Ask " + std::string(text));
  return answer_;
}

void FakePlatform::ClearClipboard() { log_.push_back("ClearClipboard"); }
void FakePlatform::SetClipboardText(std::string_view text) { log_.push_back("SetClipboardText " + std::string(text)); }

void FakePlatform::OpenDocument(WindowHandle owner, std::string_view address) {
  log_.push_back("OpenDocument " + std::string(address) + (owner != nullptr ? " owned" : " unowned"));
}

void FakePlatform::StartProgram(std::string_view name) { log_.push_back("StartProgram " + std::string(name)); }
void FakePlatform::EndProgram() { log_.push_back("EndProgram"); }

std::string NameOf(PageId id) {
  if (id == PageId::PlusDownload) return "PlusDownload";
  if (id == PageId::PlusImages) return "PlusImages";
  return "Form" + std::to_string(static_cast<int>(id));
}
