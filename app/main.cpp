// Starts the wizard on its main menu; nothing else happens at start.
#include "program_identity.h"
#include "qt_program.h"

int main(int argc, char* argv[]) { return RunQtProgram(argc, argv, DesktopId, kWizardPages, PageId::Form1); }
