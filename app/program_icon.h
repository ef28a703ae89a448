// The program's icon, every size of it, from the resources.
#pragma once

#include <QIcon>

// Holds each drawn size, so the window list and the taskbar need not scale one picture.
QIcon ProgramIcon();
