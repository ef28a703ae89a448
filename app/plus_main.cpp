// Starts ハコビンガー＋, the second window, on its download page.
#include "plus_pages.h"
#include "program_identity.h"
#include "qt_program.h"

int main(int argc, char* argv[]) { return RunQtProgram(argc, argv, PlusDesktopId, kPlusCatalogue, PageId::PlusDownload); }
