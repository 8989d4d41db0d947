#pragma once
#include <QColor>
#include <QPalette>
#include <QString>

#include <vector>

// The themes of Edit > Preferences... "Theme", as the settings store keeps them.
enum class TThemeChoice { System = 0, Light = 1, Dark = 2 };

// The colours the program sets itself, beside the window palette. Each theme has one of each.
enum class TThemeColour {
  Difference,          // background of a value that differs from the stock file
  Problem,             // background of a value that fails a check
  MergeChanged,        // backgrounds of the merge's states: changed by one mod,
  MergeAgreed,         //   agreed or merged,
  MergeConflict,       //   in conflict,
  MergeResolved,       //   resolved
  MergeText,           // the text on them
  RemovedLine,         // background of lines that the other text lacks or changed, side by side
  AddedLine,           // background of the lines that stand in their place
  CurrentLine,         // the caret's line in the code editor: translucent, over the text's background
  Comment,             // the code editor's highlighting: comments,
  Quoted,              //   quoted text,
  Number,              //   numbers,
  Name,                //   the names that lead to records
  ConflictMarker,      // background of a conflict marker's line
  ConflictMarkerText,  // its text
  IconLine,            // the images drawn by the program: lines and outlines on the tool bar,
  IconPaper,           //   a page,
  IconRule,            //   the lines of writing on it,
  IconFrame,           //   a window's frame,
  IconAccent,          //   a window's title bar, the scissors' handles,
  IconBoard,           //   a clipboard,
  IconBoardLine,       //   its outline,
  IconClip,            //   its clip
  ControlBorder,       // the border of a check box in the grid, drawn over the style's own
  Count
};

// A theme: the palette of the windows and the program's own colours that go with it.
struct TTheme {
  bool Dark = false;
  QPalette Palette;
  QColor Colours[static_cast<int>(TThemeColour::Count)];

  QColor Colour(TThemeColour colour) const { return Colours[static_cast<int>(colour)]; }
};

// A text colour and the background it is drawn on somewhere in the program.
struct TThemeTextPair {
  QString What;
  QColor Text;
  QColor Background;
};

namespace Theme {

// The theme of `choice`. System takes `desktop`, the desktop's palette, with the program's light
// or dark colours by the lightness of its window colour; Light and Dark have palettes of their own.
TTheme Of(TThemeChoice choice, const QPalette& desktop);

// Puts the theme of `choice` into effect at once, in the open windows too: Light and Dark with
// the Fusion style, which draws with the palette on every platform (Windows' own style does not),
// System with the desktop's style and palette.
void Apply(TThemeChoice choice);
// The choice in effect (System until Apply is called).
TThemeChoice Applied();
// A colour of the theme in effect. Until Apply is called: the light or dark ones by the
// application's palette.
QColor Colour(TThemeColour colour);

// Every pair of a text colour and a background that the program draws text of the theme with:
// the palette's, and the program's own colours.
std::vector<TThemeTextPair> TextPairs(const TTheme& theme);

// Every pair of a control's outline (Text) and a colour it is seen against (Background), which
// needs 3:1 to be seen: the check box of the grid against its inside and the rows it stands on.
std::vector<TThemeTextPair> ControlPairs(const TTheme& theme);

// The contrast ratio of two opaque colours, from 1 to 21, by their relative luminance (WCAG 2).
double ContrastRatio(const QColor& a, const QColor& b);
// `top` (translucent) painted over the opaque `under`.
QColor Over(const QColor& top, const QColor& under);

}  // namespace Theme
