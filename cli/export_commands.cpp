// The export, notes and template commands of hakobinger-cli (placeholder until the export core lands).
#include "commands.h"

int RunExport(const Args&) { return UsageError("まだ使えません", "not available yet"); }
int RunNotes(const Args&) { return UsageError("まだ使えません", "not available yet"); }
int RunTemplate(const Args&) { return UsageError("まだ使えません", "not available yet"); }
