// The pages by id, the shell that shows them, and GoToPage: the one way between pages.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

class PageForm;
class PageView;
struct PageTable;

// The wizard's eight pages, then the two of the second window, ハコビンガー＋.
enum class PageId { Form1 = 1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, PlusDownload, PlusImages };

// The wizard's pages.
inline constexpr PageId kAllPages[] = {PageId::Form1, PageId::Form2, PageId::Form3, PageId::Form4,
                                       PageId::Form5, PageId::Form6, PageId::Form7, PageId::Form8};
inline constexpr PageId kPlusPages[] = {PageId::PlusDownload, PageId::PlusImages};
// Every id, for a shell's one slot per page.
inline constexpr std::size_t kPageIdCount = std::size(kAllPages) + std::size(kPlusPages);
inline std::size_t PageSlot(PageId id) { return static_cast<std::size_t>(id) - 1; }

// The wizard page's table, from its unit.
const PageTable& PageTableOf(PageId id);
// The wizard page's handlers for a window the shell has just built from the table.
std::unique_ptr<PageForm> MakeForm(PageId id, PageView& view);

// Where a shell finds the tables and handlers of the pages it shows: the wizard's, or the second window's.
struct PageCatalogue {
  const PageTable& (*table)(PageId);
  std::unique_ptr<PageForm> (*make)(PageId, PageView&);
};
inline constexpr PageCatalogue kWizardPages{&PageTableOf, &MakeForm};

// The windows of one toolkit. It keeps the run's one window of each page.
class PageShell {
 public:
  virtual ~PageShell() = default;
  virtual bool Exists(PageId id) const = 0;
  // The form of a page made in this run, else null: for a page that reads what another one holds.
  virtual PageForm* FormOf(PageId id) const = 0;
  // Builds the page's window from its table, with its form; nothing is shown yet.
  virtual PageForm& Make(PageId id) = 0;
  // Makes the target the one visible page and the active window, and hides the page that was left
  // (none at start), in whatever order keeps the window system calm.
  virtual void Show(PageId to, std::optional<PageId> from) = 0;
};

// The shell must outlive every move made while it is current.
void SetCurrentShell(PageShell& shell);
PageShell& CurrentShell();

// Leaves the page that holds the button (none at start), makes the target the first time (its
// load-time work runs then), and shows it.
void GoToPage(const PageForm* from, PageId to);
