// The step pages' pictures: PNG resources of the program, decoded and fitted to their box.
#pragma once

#include <windows.h>

#include <string_view>

// The bitmap of a table's picture ("step4", "step5"): stretched to width × height pixels, or at its own
// size at the dpi (its pixels at 96 dpi). Null when the picture is unknown or cannot be decoded. The
// caller owns it. COM must be set up on this thread.
HBITMAP LoadPicture(HINSTANCE module, std::string_view picture, int width, int height, bool stretch, UINT dpi);
