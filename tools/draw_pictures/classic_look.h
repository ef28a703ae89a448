// Drawing pieces of a classic Windows 2000 style desktop, so the pictures read as screenshots of that era.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace classic {

inline const QColor Face{0xD4, 0xD0, 0xC8};
inline const QColor Shadow{0x80, 0x80, 0x80};
inline const QColor DarkShadow{0x40, 0x40, 0x40};
inline const QColor Light{0xFF, 0xFF, 0xFF};
inline const QColor Highlight{0x0A, 0x24, 0x6A};
inline const QColor TitleLeft{0x0A, 0x24, 0x6A};
inline const QColor TitleRight{0xA6, 0xCA, 0xF0};
inline const QColor GreyText{0x80, 0x80, 0x80};

// The system font of a Japanese desktop: a proportional Gothic at 9 pt (12 pixels), not smoothed.
QFont UiFont(bool bold = false);

// Two-pixel raised edge of a window or a button.
void RaisedEdge(QPainter& p, const QRect& r);
// Two-pixel sunken edge of a text field or a list.
void SunkenEdge(QPainter& p, const QRect& r);
// One-pixel sunken edge of a pressed menu title or a status bar pane.
void ThinSunkenEdge(QPainter& p, const QRect& r);

// An outer window frame filled with the face colour.
void WindowFrame(QPainter& p, const QRect& r);
// An active title bar with a gradient, an optional icon and caption buttons.
enum class CaptionButtons { MinMaxClose, HelpClose };
void TitleBar(QPainter& p, const QRect& r, const QString& caption, bool withIcon, CaptionButtons buttons);

// A push button; a disabled one shows its text embossed in grey.
void PushButton(QPainter& p, const QRect& r, const QString& text, bool enabled);
// An empty drop-down combo box.
void ComboBox(QPainter& p, const QRect& r);

// Text drawn left-aligned and vertically centred in a box.
void Text(QPainter& p, const QRect& r, const QString& text, const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter);

// A thick red arrow as drawn over a screenshot to point at something; the head is at `to`.
void RedArrow(QPainter& p, QPointF from, QPointF to);

}  // namespace classic
