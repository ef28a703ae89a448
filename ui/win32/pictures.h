// The step pages' pictures: PNG resources of the program, decoded and fitted to their box.
#pragma once

#include <windows.h>

// A bitmap of exactly width × height pixels from the PNG resource with the given number, or null when the
// resource is missing or cannot be decoded. The caller owns it. COM must be set up on this thread.
HBITMAP LoadPicture(HINSTANCE module, int resource, int width, int height);
