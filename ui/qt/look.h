// The look that every page shares: twips, the page font, the title label, labels and buttons, the page window.
#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <optional>
#include <span>

class QFont;
class QLabel;
class QPushButton;

// One pixel at 96 dpi; Qt's own high-DPI scaling turns pixels into device pixels.
inline constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(int twips);

// A place and size in twips: left, top, width, height.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

QRect ToPixels(TwipsRect rect);

// A size and weight of the page font.
struct FontSpec {
  double points;
  bool bold;
};

inline constexpr FontSpec kTitleFont{15.75, true};
inline constexpr FontSpec kButtonFont{12.0, true};
inline constexpr FontSpec kStepFont{9.75, false};
inline constexpr FontSpec kStepBoldFont{9.75, true};
inline constexpr FontSpec kSmallFont{8.25, false};
// Controls that set no font take the page's own.
inline constexpr FontSpec kPageDefaultFont{9.0, false};

// The font every page sets, with its Japanese face.
QString PageFontFamily();
QFont PageFont(FontSpec style);

// Lets machines without the Windows face draw a proportional Japanese Gothic of its metrics.
// Must run before the first widget is made.
void InstallFontSubstitutions();

// The title colour, red 128, green 128, blue 255.
inline constexpr QRgb kTitleColor = qRgb(128, 128, 255);
inline constexpr QRgb kWarningColor = qRgb(255, 0, 0);

// "◆　" + title + "　◆".
QString TitleText(QStringView title);

// A label row of a page's table; no font means the page's own.
struct LabelRow {
  const char* name;
  QStringView text;
  TwipsRect rect;
  std::optional<FontSpec> font;
  std::optional<QRgb> color = std::nullopt;
};

// A left-aligned label whose longer text wraps inside it.
QLabel* MakeLabel(QWidget* page, const LabelRow& row);
void MakeLabels(QWidget* page, std::span<const LabelRow> rows);
// The page's centred title label Label1.
QLabel* MakeTitleLabel(QWidget* page, QStringView title);
// The page's picture Image1 from the images resource; the page says how it is fitted.
QLabel* MakePicture(QWidget* page, TwipsRect rect, const QString& resource);

QPushButton* MakeButton(QWidget* page, const char* name, QStringView text, TwipsRect rect,
                        std::optional<FontSpec> font);
// The back button "戻る" and the next (or exit) button of the step pages and of the final page.
QPushButton* MakeBackButton(QWidget* page, const char* name);
QPushButton* MakeNextButton(QWidget* page, const char* name, QStringView text);

inline constexpr TwipsRect kBackButtonRect{120, 4920, 2000, 615};
inline constexpr TwipsRect kNextButtonRect{2640, 4920, 2000, 615};

// A page window: its name as object name and title, a fixed client size, no control box.
class Page : public QWidget {
  Q_OBJECT

 public:
  Page(const char* name, int clientWidthTwips, int clientHeightTwips);

  // The page's load-time work; runs once, right after creation and before the page is first shown.
  virtual void Load() {}

 protected:
  // A close that gets past the missing close box (Alt+F4, the window manager) ends the program, as
  // "終わりャー" does, so that it never runs on with no page visible.
  void closeEvent(QCloseEvent* event) override;
};

// The client size of the main menu and of every other page.
inline constexpr int kPageWidthTwips = 4755;
inline constexpr int kMenuHeightTwips = 5430;
inline constexpr int kStepHeightTwips = 5760;
