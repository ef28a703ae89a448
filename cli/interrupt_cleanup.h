// On Ctrl+C, SIGTERM or a closed terminal: remove the temporary file of a save in progress, then end by that signal.
#pragma once

// Installs the handlers once, at the start. A signal that the caller ignores stays ignored
// (a job started with nohup, or in the background of a shell without job control).
void RemoveTemporaryFileOnInterrupt();
