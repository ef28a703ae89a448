// A page described as data: its window and each of its controls, in twips, UTF-8 and plain numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// 1/1440 inch: 15 twips are one pixel at 96 dpi.
inline constexpr int kTwipsPerInch = 1440;

// The pixels of a length in twips at the given dots per inch, to the nearest pixel.
int TwipsToPixels(int twips, int dpi);

// A place and size in twips: left, top, width, height.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const TwipsRect&) const = default;
};

struct TwipsPoint {
  int x = 0;
  int y = 0;

  bool operator==(const TwipsPoint&) const = default;
};

// Every font a page sets has this face, in the Japanese character set.
inline constexpr std::string_view kPageFontFace = "ＭＳ Ｐゴシック";
inline constexpr int kPageFontCharset = 128;  // SHIFTJIS_CHARSET

// A font of a page: size, weight and face (always the page face, in kPageFontCharset).
struct FontSpec {
  double points;
  bool bold;
  std::string_view face = kPageFontFace;

  bool operator==(const FontSpec&) const = default;
};

inline constexpr FontSpec kTitleFont{15.75, true};
inline constexpr FontSpec kButtonFont{12.0, true};
inline constexpr FontSpec kStepFont{9.75, false};
inline constexpr FontSpec kStepBoldFont{9.75, true};
inline constexpr FontSpec kSmallFont{8.25, false};
// Controls that set no font take the page's own.
inline constexpr FontSpec kPageDefaultFont{9.0, false};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kTitleColor{128, 128, 255};
inline constexpr Rgb kWarningColor{255, 0, 0};

enum class ControlKind {
  Label,          // static text
  CommandButton,  // a push button
  TextBox,        // an edit box
  ListBox,        // a list of names
  OptionButton,   // one button of an exclusive group
  Line,           // a straight line between two points
  Image,          // a picture the program carries
  ProgressBar,    // how far a long job is, from empty to full
};

// What a control does beyond its kind's plain form.
enum ControlFlag : unsigned {
  kNoFlags = 0,
  kLocked = 1u << 0,       // text box: the user may select and copy, never change
  kMultiLine = 1u << 1,    // text box: several lines, CR LF between them
  kScrollBars = 1u << 2,   // text box: both scroll bars, always there, and no wrapping
  kSorted = 1u << 3,       // list box: shows its entries in the page's list order
  kAcceptsFiles = 1u << 4, // list box: takes files dropped on it from the file manager
  kGroup = 1u << 5,        // option button: the first of its group
  kCentred = 1u << 6,      // label: text centred in its width
  kSingleLine = 1u << 7,   // label: the text stays on one line; without, longer text wraps inside
  kOnTop = 1u << 8,        // stands over the controls it overlaps and takes their clicks
  kStretch = 1u << 9,      // image: fills its box; without, it shows at its own size from the top left
  kNoHideSelection = 1u << 10,  // text box: the selection stays highlighted when the focus leaves
};
// A text box without kMultiLine is a one-line field that the user types or pastes into.

inline constexpr unsigned operator|(ControlFlag a, ControlFlag b) {
  return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}

// One control of a page's table.
struct Control {
  std::string_view name{};    // "Command1", "Label2", ...; the buttons of an option group share one name
  int index = -1;             // the element of an option group, 0 up; -1 for a single control
  ControlKind kind = ControlKind::Label;
  std::string caption{};      // UTF-8; a text box's text with CR LF between lines; unused by lines and images
  TwipsRect rect{};           // unused by lines
  TwipsPoint from{};          // a line's two end points
  TwipsPoint to{};
  std::optional<FontSpec> font{};  // none: the page's default font
  std::optional<Rgb> color{};      // the text colour; none: the system's
  unsigned flags = kNoFlags;
  bool enabledAtStart = true;
  int tabIndex = -1;          // the place in the keyboard focus order, 0 first; -1 takes no focus
  std::string_view picture{};  // an image's picture: "step4" or "step5"
  // What assistive tools call a control without a caption of its own (a box: the label that asks for it).
  std::string accessibleName{};

  bool Has(ControlFlag flag) const { return (flags & flag) != 0; }
};

// One page: its name (also its window title), its client size and its controls in the order they
// are made. The focus starts on the enabled control with the lowest tab index.
struct PageTable {
  std::string_view name;
  int widthTwips = 0;
  int heightTwips = 0;
  std::vector<Control> controls;
  // The window's title when it is not the page's name.
  std::string_view title{};

  std::string_view WindowTitle() const { return title.empty() ? name : title; }

  // The control of that name (and element), or null.
  const Control* Find(std::string_view controlName, int index = -1) const;
  // The option buttons of a group in element order.
  std::vector<const Control*> Group(std::string_view groupName) const;
};

// The client size of the main menu and of every other page.
inline constexpr int kPageWidthTwips = 4755;
inline constexpr int kMenuHeightTwips = 5430;
inline constexpr int kStepHeightTwips = 5760;

inline constexpr TwipsRect kTitleRect{0, 120, 4800, 375};
inline constexpr TwipsRect kBackButtonRect{120, 4920, 2000, 615};
inline constexpr TwipsRect kNextButtonRect{2640, 4920, 2000, 615};
// The height of a label of one line; two-line labels are taller.
inline constexpr int kOneLineLabelTwips = 255;

// "◆　" + title + "　◆".
std::string TitleText(std::string_view title);

// The rows every page builds from: its centred title label Label1, labels, buttons, the back button
// "戻る" and the next (or exit) button of the step pages and of the final page.
Control TitleLabel(std::string_view title);
Control LabelRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                 std::optional<Rgb> color = std::nullopt);
// A label of the instruction pages: one line high keeps its text on that line (a wrapped second
// line would fall below the label's bottom and vanish); taller labels wrap inside.
Control StepLabelRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                     std::optional<Rgb> color = std::nullopt);
Control ButtonRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                  int tabIndex);
Control BackButtonRow(std::string_view name, int tabIndex);
Control NextButtonRow(std::string_view name, std::string caption, int tabIndex);
// The row with kOnTop: a button that stands on a label's row.
Control OnTop(Control row);
