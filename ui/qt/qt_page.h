// QtPage: one page's window, built by Qt from the page's table, with the page's form behind it.
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

#include "go_to_page.h"
#include "page_table.h"
#include "page_view.h"

class PageForm;

// A page window: its name as object name and title, a fixed client size, no control box. Each
// control's object name is its table name ("Option1_2" for element 2 of Option1).
class QtPage final : public QWidget, public PageView {
  Q_OBJECT

 public:
  explicit QtPage(PageId id, PageCatalogue catalogue = kWizardPages);
  ~QtPage() override;

  PageId Id() const { return id_; }
  PageForm& Form() const { return *form_; }

  void SetEnabled(std::string_view control, bool enabled) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  std::vector<bool> OptionValues(std::string_view group) const override;
  void RefreshList(std::string_view control) override;
  std::vector<std::size_t> SelectedRows(std::string_view control) const override;
  void SetWaitCursor(bool shown) override;
  void SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) override;
  void StartTimer(std::chrono::milliseconds interval) override;
  void StopTimer() override;
  WindowHandle Window() const override;

 protected:
  // A close that gets past the missing close box (Alt+F4, the window manager) goes to the form.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build(const PageTable& table);
  QWidget* MakeControl(const Control& row);
  QWidget* FindControl(std::string_view name) const;

  PageId id_;
  std::unique_ptr<PageForm> form_;
  QTimer* timer_ = nullptr;
  // The list views read the form's lists; they go before the form does.
  std::vector<QObject*> listParts_;
};

// The object name of a control of the table.
QString ControlObjectName(const Control& row);
