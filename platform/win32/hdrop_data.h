// What a WM_DROPFILES delivers: the paths of its HDROP, read once while the drop is valid.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// The UTF-8 paths of the drop, in the drop's order.
std::vector<std::string> DroppedPaths(HDROP drop);
