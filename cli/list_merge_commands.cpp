// The list and merge commands of hakobinger-cli (placeholder until the merge core lands).
#include "commands.h"

int RunList(const Args&) { return UsageError("まだ使えません", "not available yet"); }
int RunMerge(const Args&) { return UsageError("まだ使えません", "not available yet"); }
