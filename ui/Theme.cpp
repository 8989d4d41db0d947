/*
 * Makes the program's themes, puts one into effect, and lists the colour pairs whose contrast the
 * themes must keep. Of builds a theme from a choice: a palette (PaletteOf for Light and Dark, the
 * desktop's for System) and one of the program's own colours per TThemeColour, light or dark by
 * the palette's window lightness. Apply saves the desktop's style and palettes once, stores the
 * new theme in the shared applied state, then switches style and palettes; Colour reads that
 * state. TextPairs and ControlPairs list the pairs a theme draws with, and ContrastRatio,
 * Luminance and Over measure them.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include <cmath>
#include <iterator>

namespace {

// The program's own colours, light and dark, as 0xAARRGGBB. Each text colour keeps a contrast of
// at least 4.5 to 1 against every background it is drawn on (TextPairs), in both themes.
struct TColourRow {
  TThemeColour Colour;
  // Light is taken when the palette's window colour is light, Dark when IsDark holds.
  QRgb Light;
  QRgb Dark;
};

// A row a line, as the formatter would pack them otherwise.
// clang-format off
const TColourRow ColourRows[] = {
    {TThemeColour::Difference, 0xFFFFF0C2, 0xFF3F3300},
    {TThemeColour::Problem, 0xFFFFDDE0, 0xFF4D1A1F},
    {TThemeColour::MergeChanged, 0xFFDCEAFF, 0xFF1B3553},
    {TThemeColour::MergeAgreed, 0xFFDCF2DC, 0xFF1D4023},
    {TThemeColour::MergeConflict, 0xFFFFD6D6, 0xFF551C22},
    {TThemeColour::MergeResolved, 0xFFFFEBCC, 0xFF4A3714},
    {TThemeColour::MergeText, 0xFF000000, 0xFFF0F0F0},
    {TThemeColour::RemovedLine, 0xFFFFDEDC, 0xFF4A1D20},
    {TThemeColour::AddedLine, 0xFFDCF5DC, 0xFF173D1C},
    {TThemeColour::CurrentLine, 0x1C1C5CA6, 0x1C6AAEFF},
    {TThemeColour::Comment, 0xFF2F6B2F, 0xFF8FCF8F},
    {TThemeColour::Quoted, 0xFFA31515, 0xFFF2A28A},
    {TThemeColour::Number, 0xFF086080, 0xFF7FD3EC},
    {TThemeColour::Name, 0xFF1A3FC4, 0xFFA8BFFF},
    {TThemeColour::ConflictMarker, 0xFFFFD8A8, 0xFF5A3300},
    {TThemeColour::ConflictMarkerText, 0xFF7A2E00, 0xFFFFD8A8},
    {TThemeColour::IconLine, 0xFF404040, 0xFFC8C8C8},
    {TThemeColour::IconPaper, 0xFFFFFFFF, 0xFFFFFFFF},
    {TThemeColour::IconRule, 0xFF808080, 0xFF808080},
    {TThemeColour::IconFrame, 0xFF202060, 0xFF8CA6E0},
    {TThemeColour::IconAccent, 0xFF0000A0, 0xFF5A8CFF},
    {TThemeColour::IconBoard, 0xFFC09050, 0xFFC09050},
    {TThemeColour::IconBoardLine, 0xFF604020, 0xFF604020},
    {TThemeColour::IconClip, 0xFFA0A0A0, 0xFFA0A0A0},
    {TThemeColour::ControlBorder, 0xFF767676, 0xFF8C8C8C},
};
// clang-format on
static_assert(std::size(ColourRows) == static_cast<size_t>(TThemeColour::Count), "a row for every colour");

// The palette roles of a theme of our own, and the disabled ones that differ.
struct TPaletteColours {
  // The order of these fields is the order of the bare values in LightColours and DarkColours:
  // adding or moving one shifts every value after it.
  QRgb Window, WindowText, Base, AlternateBase, Text, Button, ButtonText, Light, Midlight, Mid, Dark, Shadow, Highlight,
      HighlightedText, ToolTipBase, ToolTipText, PlaceholderText, Link, LinkVisited;
  // Only the Disabled group gets these; DisabledText serves the four text roles.
  QRgb DisabledText, DisabledHighlight, DisabledHighlightedText;
};

// Twenty-two values: the nineteen palette roles, then the three disabled ones, in field order.
const TPaletteColours LightColours = {
    0xFFEFEFEF, 0xFF1A1A1A, 0xFFFFFFFF, 0xFFF4F4F4, 0xFF1A1A1A, 0xFFE6E6E6, 0xFF1A1A1A, 0xFFFFFFFF,
    0xFFF6F6F6, 0xFFB8B8B8, 0xFF9F9F9F, 0xFF767676, 0xFF1C5CA6, 0xFFFFFFFF, 0xFFFFF8D0, 0xFF1A1A1A,
    0xFF666666, 0xFF0B57B0, 0xFF6A3A9C, 0xFF8C8C8C, 0xFFC8C8C8, 0xFF1A1A1A,
};

const TPaletteColours DarkColours = {
    0xFF2D2D2D, 0xFFE6E6E6, 0xFF1E1E1E, 0xFF262626, 0xFFE6E6E6, 0xFF3A3A3A, 0xFFE6E6E6, 0xFF4A4A4A,
    0xFF404040, 0xFF2A2A2A, 0xFF1A1A1A, 0xFF0F0F0F, 0xFF6AAEFF, 0xFF0A0A0A, 0xFF3D3A26, 0xFFF0F0F0,
    0xFF9A9A9A, 0xFF80BDFF, 0xFFC9A6FF, 0xFF7A7A7A, 0xFF505050, 0xFFCFCFCF,
};

// Roles not listed keep the colours of a default QPalette; BrightText is white in both themes.
QPalette PaletteOf(const TPaletteColours& c)
{
  QPalette palette;
  const struct {
    QPalette::ColorRole Role;
    QRgb Colour;
  } roles[] = {
      {QPalette::Window, c.Window},
      {QPalette::WindowText, c.WindowText},
      {QPalette::Base, c.Base},
      {QPalette::AlternateBase, c.AlternateBase},
      {QPalette::Text, c.Text},
      {QPalette::Button, c.Button},
      {QPalette::ButtonText, c.ButtonText},
      {QPalette::BrightText, 0xFFFFFFFF},
      {QPalette::Light, c.Light},
      {QPalette::Midlight, c.Midlight},
      {QPalette::Mid, c.Mid},
      {QPalette::Dark, c.Dark},
      {QPalette::Shadow, c.Shadow},
      {QPalette::Highlight, c.Highlight},
      {QPalette::HighlightedText, c.HighlightedText},
      {QPalette::ToolTipBase, c.ToolTipBase},
      {QPalette::ToolTipText, c.ToolTipText},
      {QPalette::PlaceholderText, c.PlaceholderText},
      {QPalette::Link, c.Link},
      {QPalette::LinkVisited, c.LinkVisited},
  };
  // Without a group, setColor sets every group alike, so the Disabled overrides below must come
  // after it.
  for (const auto& role : roles)
    palette.setColor(role.Role, QColor::fromRgba(role.Colour));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
    palette.setColor(QPalette::Disabled, role, QColor::fromRgba(c.DisabledText));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor::fromRgba(c.DisabledHighlight));
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor::fromRgba(c.DisabledHighlightedText));
  return palette;
}

// Lightness runs from 0 to 255: the dark window 0xFF2D2D2D has 45 and counts as dark, the light
// 0xFFEFEFEF has 239.
bool IsDark(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Window).lightness() < 128; }

// What the program found before it first set a theme: the desktop's style, palette and tool tips.
struct TDesktop {
  // Set by the first Apply, so the values are read before the program's own palette replaces the
  // application's.
  bool Captured = false;
  QString Style;
  QPalette Palette;
  QPalette ToolTips;
};

TDesktop& Desktop()
{
  // Made on first use and kept for the program's run, shared by every call.
  static TDesktop desktop;
  return desktop;
}

// The theme Apply last put into effect; Set stays false until the first Apply, and Colour checks
// it.
struct TApplied {
  bool Set = false;
  TThemeChoice Choice = TThemeChoice::System;
  TTheme Theme;
};

TApplied& State()
{
  static TApplied applied;
  return applied;
}

double Luminance(const QColor& colour)
{
  // The WCAG 2 linearisation of an sRGB component from 0 to 1; white gives a luminance of 1 and
  // black 0.
  const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

TTheme Theme::Of(TThemeChoice choice, const QPalette& desktop)
{
  TTheme theme;
  switch (choice) {
    case TThemeChoice::Light: theme.Palette = PaletteOf(LightColours); break;
    case TThemeChoice::Dark: theme.Palette = PaletteOf(DarkColours); break;
    case TThemeChoice::System: theme.Palette = desktop; break;
  }
  // For System the desktop's palette decides whether the light or dark colours go with it.
  theme.Dark = IsDark(theme.Palette);
  // Each row fills the slot of its own colour, so Colours has one entry per TThemeColour.
  for (const TColourRow& row : ColourRows)
    theme.Colours[static_cast<int>(row.Colour)] = QColor::fromRgba(theme.Dark ? row.Dark : row.Light);
  return theme;
}

void Theme::Apply(TThemeChoice choice)
{
  TDesktop& desktop = Desktop();
  // Only the first call saves the desktop: a System chosen after Dark must return to the desktop's
  // values, not to Dark's.
  if (!desktop.Captured) {
    desktop.Style = QApplication::style()->name();
    desktop.Palette = QApplication::palette();
    desktop.ToolTips = QToolTip::palette();
    desktop.Captured = true;
  }
  const bool system = choice == TThemeChoice::System;
  // The colours first: the windows take them as the palette's change reaches them.
  TApplied& applied = State();
  applied.Set = true;
  applied.Choice = choice;
  // The theme is made from the saved desktop palette, never from the one in effect, which after a
  // Light or Dark choice is the program's own.
  applied.Theme = Of(choice, desktop.Palette);
  const QString style = system ? desktop.Style : QStringLiteral("fusion");
  // The style changes only when its name differs, ignoring case, and only when the factory makes
  // it; a name it cannot make leaves the current style.
  if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0)
    if (QStyle* made = QStyleFactory::create(style))
      QApplication::setStyle(made);
  // An empty palette gives the application the desktop's again.
  QApplication::setPalette(system ? QPalette() : applied.Theme.Palette);
  // Tool tips keep a palette of their own, so it is set apart; System restores the one saved.
  QToolTip::setPalette(system ? desktop.ToolTips : applied.Theme.Palette);
}

// System before the first Apply, as TApplied starts.
TThemeChoice Theme::Applied() { return State().Choice; }

QColor Theme::Colour(TThemeColour colour)
{
  const TApplied& applied = State();
  // After Apply the stored theme answers, without looking at the palette again.
  if (applied.Set)
    return applied.Theme.Colour(colour);
  // Indexed by the colour's value, so ColourRows must keep the enum's order.
  const TColourRow& row = ColourRows[static_cast<int>(colour)];
  return QColor::fromRgba(IsDark(QApplication::palette()) ? row.Dark : row.Light);
}

// Per palette group (Active, then Inactive): 13 palette pairs, 4 marks, and 5 script texts on each
// of 4 editor backgrounds, 37 in all; then 4 merge states and the conflict marker once, as they
// use the program's colours alone. That makes 2 × 37 + 5 = 79 pairs.
std::vector<TThemeTextPair> Theme::TextPairs(const TTheme& theme)
{
  std::vector<TThemeTextPair> pairs;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // The suffix tells the two groups' pairs apart in their names.
    const QString state = group == QPalette::Active ? QStringLiteral(" (active)") : QStringLiteral(" (inactive)");
    const auto role = [&](QPalette::ColorRole r) { return theme.Palette.color(group, r); };
    const struct {
      const char* What;
      QPalette::ColorRole Text;
      QPalette::ColorRole Background;
    } palettePairs[] = {
        {"labels, menus, the status bar", QPalette::WindowText, QPalette::Window},
        {"lists, tables, fields", QPalette::Text, QPalette::Base},
        {"alternate rows", QPalette::Text, QPalette::AlternateBase},
        {"buttons", QPalette::ButtonText, QPalette::Button},
        {"the selection", QPalette::HighlightedText, QPalette::Highlight},
        {"tool tips, the notice bars", QPalette::ToolTipText, QPalette::ToolTipBase},
        {"an empty field's hint", QPalette::PlaceholderText, QPalette::Base},
        {"line numbers", QPalette::PlaceholderText, QPalette::Window},
        {"values that can be changed", QPalette::Highlight, QPalette::Base},
        {"values that can be changed, alternate rows", QPalette::Highlight, QPalette::AlternateBase},
        {"links", QPalette::Link, QPalette::Base},
        {"links on a window", QPalette::Link, QPalette::Window},
        {"links visited", QPalette::LinkVisited, QPalette::Base},
    };
    for (const auto& p : palettePairs)
      pairs.push_back({QString::fromLatin1(p.What) + state, role(p.Text), role(p.Background)});
    const struct {
      const char* What;
      QColor Text;
      TThemeColour Background;
    } markPairs[] = {
        {"a name or value that differs from the stock file", role(QPalette::Text), TThemeColour::Difference},
        {"a value that can be changed and differs from the stock file", role(QPalette::Highlight),
         TThemeColour::Difference},
        {"a name or value that fails a check", role(QPalette::Text), TThemeColour::Problem},
        {"a value that can be changed and fails a check", role(QPalette::Highlight), TThemeColour::Problem},
    };
    for (const auto& p : markPairs)
      pairs.push_back({QString::fromLatin1(p.What) + state, p.Text, theme.Colour(p.Background)});

    // The code editor's text and highlighting on its backgrounds.
    const QColor base = role(QPalette::Base);
    // The caret's line is translucent, so Over blends it onto Base first; ContrastRatio takes
    // opaque colours.
    const struct {
      const char* What;
      QColor Background;
    } lines[] = {
        {"a script", base},
        {"a line that the other text lacks", theme.Colour(TThemeColour::RemovedLine)},
        {"a line that stands in another's place", theme.Colour(TThemeColour::AddedLine)},
        {"the caret's line", Over(theme.Colour(TThemeColour::CurrentLine), base)},
    };
    const struct {
      const char* What;
      QColor Text;
    } scriptTexts[] = {
        {"text", role(QPalette::Text)},
        {"a comment", theme.Colour(TThemeColour::Comment)},
        {"quoted text", theme.Colour(TThemeColour::Quoted)},
        {"a number", theme.Colour(TThemeColour::Number)},
        {"a name", theme.Colour(TThemeColour::Name)},
    };
    // Every script text on every background: 5 × 4 pairs.
    for (const auto& line : lines)
      for (const auto& text : scriptTexts)
        pairs.push_back({QString::fromLatin1(text.What) + " in " + line.What + state, text.Text, line.Background});
  }

  const struct {
    const char* What;
    TThemeColour Background;
  } mergeStates[] = {
      {"a value changed by one mod", TThemeColour::MergeChanged},
      {"a value agreed or merged", TThemeColour::MergeAgreed},
      {"a value in conflict", TThemeColour::MergeConflict},
      {"a conflict resolved", TThemeColour::MergeResolved},
  };
  for (const auto& state : mergeStates)
    pairs.push_back(
        {QString::fromLatin1(state.What), theme.Colour(TThemeColour::MergeText), theme.Colour(state.Background)});
  pairs.push_back({QStringLiteral("a conflict marker"), theme.Colour(TThemeColour::ConflictMarkerText),
                   theme.Colour(TThemeColour::ConflictMarker)});
  return pairs;
}

// Six pairs per group, twelve in all: the border against five backgrounds, and the box's inside
// against the highlight.
std::vector<TThemeTextPair> Theme::ControlPairs(const TTheme& theme)
{
  std::vector<TThemeTextPair> pairs;
  // The same border colour is checked against every background.
  const QColor border = theme.Colour(TThemeColour::ControlBorder);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const QString state = group == QPalette::Active ? QStringLiteral(" (active)") : QStringLiteral(" (inactive)");
    const struct {
      const char* What;
      QColor Background;
    } backgrounds[] = {
        {"inside it", theme.Palette.color(group, QPalette::Base)},
        {"on a row", theme.Palette.color(group, QPalette::Base)},
        {"on an alternate row", theme.Palette.color(group, QPalette::AlternateBase)},
        {"on a value that differs from the stock file", theme.Colour(TThemeColour::Difference)},
        {"on a value that fails a check", theme.Colour(TThemeColour::Problem)},
    };
    for (const auto& b : backgrounds)
      pairs.push_back({QString::fromLatin1("a check box's border ") + b.What + state, border, b.Background});
    // On the selection the box's inside, the base colour, stands out from the highlight.
    pairs.push_back({"a check box on the selection" + state, theme.Palette.color(group, QPalette::Base),
                     theme.Palette.color(group, QPalette::Highlight)});
  }
  return pairs;
}

// (lighter + 0.05) / (darker + 0.05): white on black gives 1.05 / 0.05 = 21, a colour on itself
// gives 1.
double Theme::ContrastRatio(const QColor& a, const QColor& b)
{
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Theme::Over(const QColor& top, const QColor& under)
{
  const double alpha = top.alphaF();
  const auto mix = [alpha](double t, double u) { return t * alpha + u * (1 - alpha); };
  return QColor::fromRgbF(static_cast<float>(mix(top.redF(), under.redF())),
                          static_cast<float>(mix(top.greenF(), under.greenF())),
                          static_cast<float>(mix(top.blueF(), under.blueF())));
}
