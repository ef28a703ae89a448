// The two downloader pictures the instruction pages show, each drawn into a fresh image.
#pragma once

#include <QImage>

// GetHTMLW's main window with its 取得 menu pulled down, 323 x 240 pixels.
QImage DrawMainWindowPicture();
// GetHTMLW's address dialog with an empty URL field and two greyed buttons, 427 x 96 pixels.
QImage DrawAddressDialogPicture();
