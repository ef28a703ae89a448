// PageForm: a page's handlers and the state it keeps for the run, the same under every shell.
#pragma once

#include <string_view>

#include "drop_data.h"
#include "go_to_page.h"
#include "page_table.h"
#include "page_view.h"

class ArchivePageList;

// A shell makes one form per page window, from the page's table, and routes the window's events
// here. The view's controls exist once the constructor has run; only the handlers use them.
class PageForm {
 public:
  PageForm(PageId id, PageView& view) : id_(id), view_(view) {}
  virtual ~PageForm() = default;
  PageForm(const PageForm&) = delete;
  PageForm& operator=(const PageForm&) = delete;

  PageId Id() const { return id_; }

  // The page's load-time work: once, right after the window is made and before it is first shown.
  virtual void Load() {}
  // A click on a button or an option button; index is its element in an option group, else -1.
  virtual void Click(std::string_view control, int index) = 0;
  // A completed drop on a list box that accepts files.
  virtual void DragDrop(std::string_view control, const DropData& drop) {
    static_cast<void>(control);
    static_cast<void>(drop);
  }
  // The Delete key on a list box.
  virtual void DeleteKey(std::string_view control) { static_cast<void>(control); }
  // The page's timer (PageView::StartTimer) has run out once more.
  virtual void Tick() {}
  // A close that gets past the missing close box (Alt+F4, the window manager): the program ends, as
  // "終わりャー" does, so that it never runs on with no page visible. A page with a job asks first.
  virtual void CloseRequested() { CurrentPlatform().EndProgram(); }
  // The list that a list box shows; null for a page without one.
  virtual const ArchivePageList* ListOf(std::string_view control) const {
    static_cast<void>(control);
    return nullptr;
  }

 protected:
  PageView& View() const { return view_; }

 private:
  PageId id_;
  PageView& view_;
};

// The click handlers of one page by control name, for its Click to look up.
template <typename Form>
struct ClickHandler {
  std::string_view control;
  void (Form::*handler)();
};

// Calls the handler of the named control; a control without one does nothing.
template <typename Form, std::size_t N>
void DispatchClick(Form& form, const ClickHandler<Form> (&handlers)[N], std::string_view control) {
  for (const ClickHandler<Form>& entry : handlers) {
    if (entry.control == control) {
      (form.*entry.handler)();
      return;
    }
  }
}
