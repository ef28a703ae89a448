// The one way between pages, and the run's one instance of each page, made the first time it is shown.
#pragma once

class Page;
class QWidget;

enum class PageId { Form1 = 1, Form2, Form3, Form4, Form5, Form6, Form7, Form8 };

// Hides the page that holds the button (none at start), makes the target the first time (its
// load-time work runs then), and shows and activates it.
void GoToPage(QWidget* from, PageId to);

// The page if it has been made in this run, else null.
Page* ExistingPage(PageId id);

// Lets every page go: at the end of a run, and between test cases.
void DestroyPages();
