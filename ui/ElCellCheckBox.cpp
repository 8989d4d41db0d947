#include "ui/ElCellCheckBox.h"

#include "ui/ErrorReport.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Pixels left of the box for its focus mark.
constexpr int FocusMarkRoom = 3;

}  // namespace

TElCellCheckBox::TElCellCheckBox(QWidget* parent) : QCheckBox(parent)
{
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QCheckBox::clicked, this, [this] {
    if (OnClick)
      Guarded([this] { OnClick(this); });
  });
}

void TElCellCheckBox::SetBorderWidth(int width) { setContentsMargins(width, 0, width, 0); }

void TElCellCheckBox::SetChecked(bool checked)
{
  const QSignalBlocker block(this);
  setChecked(checked);
}

void TElCellCheckBox::SetFocusMark(bool shown)
{
  if (focusMark_ == shown)
    return;
  focusMark_ = shown;
  update();
}

void TElCellCheckBox::paintEvent(QPaintEvent*)
{
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect.adjust(FocusMarkRoom, 0, 0, 0);  // room for the focus mark on the left
  painter.drawControl(QStyle::CE_CheckBox, option);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  // Fusion, the style of the program's own themes, outlines the box a shade darker than the
  // window, which on a dark theme's base is all but invisible: the theme's border goes over it.
  if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
    painter.setPen(QPen(Theme::Colour(TThemeColour::ControlBorder), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(indicator.adjusted(0, 0, -1, -1));
  }
  if (!focusMark_)
    return;
  // A dotted frame around the box, seen on a selected row's highlight as well as off it.
  const QRect box = indicator.adjusted(-2, -2, 1, 1) & rect().adjusted(0, 0, -1, -1);
  painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
}
