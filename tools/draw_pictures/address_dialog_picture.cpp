// GetHTMLW's dialog for the address to fetch, before anything is typed, for the step 5 page.
#include <QPainter>

#include "classic_look.h"
#include "pictures.h"

using namespace Qt::StringLiterals;

QImage DrawAddressDialogPicture() {
  QImage image(427, 96, QImage::Format_RGB32);
  QPainter p(&image);
  const QRect window = image.rect();
  classic::WindowFrame(p, window);
  classic::TitleBar(p, QRect(4, 4, window.width() - 8, 18), u"WebPage取得"_s, false, classic::CaptionButtons::HelpClose);

  p.setFont(classic::UiFont());
  classic::Text(p, QRect(14, 32, 30, 21), u"URL"_s, Qt::black);
  classic::ComboBox(p, QRect(46, 32, 367, 21));
  // Both stay greyed until an address is entered.
  classic::PushButton(p, QRect(46, 63, 84, 24), u"実行"_s, false);
  classic::PushButton(p, QRect(138, 63, 124, 24), u"条件設定して実行"_s, false);
  return image;
}
