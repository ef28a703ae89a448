// GetHTMLW's main window with its 取得 menu pulled down and two red arrows, for the step 4 page.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "classic_look.h"
#include "pictures.h"

using namespace Qt::StringLiterals;

namespace {

struct MenuItem {
  QString text;      // empty for a separator
  QString shortcut;
};

// The fetch commands of the 取得 menu, WebPage取得 first.
const MenuItem kFetchMenu[] = {
    {u"WebPage取得(W)..."_s, u"Ctrl+W"_s},
    {u"リンク先一括取得(L)..."_s, u"Ctrl+L"_s},
    {u"更新分だけ取得(U)"_s, u"Ctrl+U"_s},
    {u"再取得(R)"_s, u"F5"_s},
    {{}, {}},
    {u"取得中止(S)"_s, u"Esc"_s},
    {{}, {}},
    {u"終了(X)"_s, {}},
};

const QString kMenuTitles[] = {u"取得(G)"_s, u"表示(V)"_s, u"設定(S)"_s, u"ツール(T)"_s, u"ヘルプ(H)"_s};

constexpr int kMenuBarTop = 22;
constexpr int kMenuBarHeight = 19;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;

void Toolbar(QPainter& p, const QRect& r) {
  using namespace classic;
  // The etched line between menu bar and toolbar.
  p.setPen(Shadow);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.setPen(Light);
  p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
  // A few flat buttons with simple glyphs: new, open, fetch, stop, settings.
  const QColor glyphColours[] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xE0, 0xC0, 0x40), QColor(0x30, 0x90, 0xE0),
                                 QColor(0xD0, 0x20, 0x20), QColor(0x60, 0x60, 0x60)};
  int x = r.left() + 4;
  for (int i = 0; i < 5; ++i) {
    const QRect glyph(x + 4, r.top() + 6, 14, 13);
    p.setPen(Qt::black);
    p.setBrush(glyphColours[i]);
    if (i == 2) {
      p.drawEllipse(glyph.adjusted(0, 0, -1, -1));
    } else if (i == 3) {
      p.drawRect(glyph.adjusted(2, 2, -3, -3));
    } else {
      p.drawRect(glyph.adjusted(1, 0, -2, -1));
    }
    p.setBrush(Qt::NoBrush);
    x += 23;
    if (i == 1 || i == 3) {
      p.setPen(Shadow);
      p.drawLine(x + 2, r.top() + 5, x + 2, r.top() + 21);
      p.setPen(Light);
      p.drawLine(x + 3, r.top() + 5, x + 3, r.top() + 21);
      x += 8;
    }
  }
}

void ListView(QPainter& p, const QRect& r) {
  using namespace classic;
  p.fillRect(r, Light);
  SunkenEdge(p, r);
  const QString headers[] = {u"タイトル"_s, u"URL"_s, u"状態"_s, u"サイズ"_s};
  const int widths[] = {90, 120, 50, 200};
  int x = r.left() + 2;
  p.setFont(UiFont());
  for (int i = 0; i < 4; ++i) {
    const QRect header(x, r.top() + 2, widths[i], 17);
    p.fillRect(header, Face);
    RaisedEdge(p, header);
    Text(p, header.adjusted(5, 0, 0, 0), headers[i], Qt::black);
    x += widths[i];
  }
}

void StatusBar(QPainter& p, const QRect& r) {
  using namespace classic;
  p.setFont(UiFont());
  const QRect text(r.left(), r.top(), r.width() - 80, r.height());
  ThinSunkenEdge(p, text);
  Text(p, text.adjusted(3, 0, 0, 0), u"レディ"_s, Qt::black);
  ThinSunkenEdge(p, QRect(text.right() + 3, r.top(), r.right() - text.right() - 3, r.height()));
}

// The menu bar; returns the box of the first title, which stands pressed because its menu is open.
QRect MenuBar(QPainter& p, const QRect& r) {
  using namespace classic;
  p.setFont(UiFont());
  const QFontMetrics metrics(p.font());
  int x = r.left() + 1;
  QRect first;
  for (const QString& title : kMenuTitles) {
    const QRect box(x, r.top() + 1, metrics.horizontalAdvance(title) + 14, r.height() - 2);
    if (first.isNull()) {
      first = box;
      ThinSunkenEdge(p, box);
      Text(p, box.translated(1, 1), title, Qt::black, Qt::AlignCenter);
    } else {
      Text(p, box, title, Qt::black, Qt::AlignCenter);
    }
    x += box.width();
  }
  return first;
}

// The pulled-down 取得 menu below `title`; returns the box of its first item.
QRect FetchMenu(QPainter& p, const QRect& title) {
  using namespace classic;
  p.setFont(UiFont());
  const QFontMetrics metrics(p.font());
  int height = 6;
  int textWidth = 0;
  int shortcutWidth = 0;
  for (const MenuItem& item : kFetchMenu) {
    height += item.text.isEmpty() ? kSeparatorHeight : kItemHeight;
    textWidth = std::max(textWidth, metrics.horizontalAdvance(item.text));
    shortcutWidth = std::max(shortcutWidth, metrics.horizontalAdvance(item.shortcut));
  }
  // Shortcuts stand in a column of their own, as the menus of the time set them.
  const int shortcutLeft = 17 + textWidth + 14;
  const QRect menu(title.left(), title.bottom() + 1, 3 + shortcutLeft + shortcutWidth + 18 + 3, height);
  p.fillRect(menu, Face);
  RaisedEdge(p, menu);

  int y = menu.top() + 3;
  QRect first;
  for (const MenuItem& item : kFetchMenu) {
    if (item.text.isEmpty()) {
      p.setPen(Shadow);
      p.drawLine(menu.left() + 2, y + 3, menu.right() - 3, y + 3);
      p.setPen(Light);
      p.drawLine(menu.left() + 2, y + 4, menu.right() - 3, y + 4);
      y += kSeparatorHeight;
      continue;
    }
    const QRect row(menu.left() + 3, y, menu.width() - 6, kItemHeight);
    QColor colour = Qt::black;
    if (first.isNull()) {
      // The pointer rests on the first item, so it is highlighted.
      first = row;
      p.fillRect(row, Highlight);
      colour = Light;
    }
    Text(p, row.adjusted(17, 0, 0, 0), item.text, colour);
    Text(p, row.adjusted(shortcutLeft, 0, 0, 0), item.shortcut, colour);
    y += kItemHeight;
  }
  return first;
}

}  // namespace

QImage DrawMainWindowPicture() {
  QImage image(323, 240, QImage::Format_RGB32);
  QPainter p(&image);
  const QRect window = image.rect();
  classic::WindowFrame(p, window);
  classic::TitleBar(p, QRect(4, 4, window.width() - 8, 18), u"GetHTMLW"_s, true, classic::CaptionButtons::MinMaxClose);
  const QRect menuBar(4, kMenuBarTop, window.width() - 8, kMenuBarHeight);
  Toolbar(p, QRect(4, menuBar.bottom() + 1, window.width() - 8, 28));
  ListView(p, QRect(4, 70, window.width() - 8, 148));
  StatusBar(p, QRect(4, 220, window.width() - 8, 16));
  const QRect title = MenuBar(p, menuBar);
  const QRect firstItem = FetchMenu(p, title);

  // Straight down between the window icon and the caption, so both stay readable.
  const QPointF titleTop(23, title.top() + 3);
  classic::RedArrow(p, QPointF(titleTop.x(), 0), titleTop);
  const QPointF itemRight(firstItem.right() + 8, firstItem.center().y() + 0.5);
  classic::RedArrow(p, itemRight + QPointF(62, 0), itemRight);
  return image;
}
