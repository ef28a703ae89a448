// The Qt look of every page: pixels from twips, the page font with its Japanese face.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "page_table.h"

// One pixel at 96 dpi; Qt's own high-DPI scaling turns pixels into device pixels.
inline constexpr int kTwipsPerPixel = kTwipsPerInch / 96;

int TwipsToPixels(int twips);
QRect ToPixels(TwipsRect rect);
QPoint ToPixels(TwipsPoint point);

// The font every page sets, with its Japanese face.
QString PageFontFamily();
QFont PageFont(FontSpec style);
QColor ToQColor(Rgb color);

// Lets machines without the Windows face draw a proportional Japanese Gothic of its metrics.
// Must run before the first widget is made.
void InstallFontSubstitutions();
