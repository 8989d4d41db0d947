#include "app/Images.h"

#include "ui/DrawnIcons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStyle>

namespace {

// A page with lines of writing over the cells x to x + w - 1, y to y + h - 1.
void Page(TIconCanvas& c, int x, int y, int w, int h)
{
  c.Box(x, y, w, h, TThemeColour::IconLine, TThemeColour::IconPaper);
  for (int row = y + 3; row < y + h - 3; row += 2)
    c.Fill(x + 2, row, w - 5, 1, TThemeColour::IconRule);
}

// A window with its title bar over those cells.
void Window(TIconCanvas& c, int x, int y, int w, int h)
{
  c.Box(x, y, w, h, TThemeColour::IconFrame, TThemeColour::IconPaper);
  c.Fill(x + 1, y + 1, w - 2, 2, TThemeColour::IconAccent);
}

}  // namespace

QIcon ImageListIcon(int index)
{
  switch (index) {
    case 0:  // Cut: scissors
      return DrawnIcon([](TIconCanvas& c) {
        c.Line(QPointF(5, 1), QPointF(10, 10), 1.2, TThemeColour::IconLine);
        c.Line(QPointF(11, 1), QPointF(6, 10), 1.2, TThemeColour::IconLine);
        c.Ring(QPointF(4.5, 12.5), 2.5, 1.5, TThemeColour::IconAccent);
        c.Ring(QPointF(11.5, 12.5), 2.5, 1.5, TThemeColour::IconAccent);
      });
    case 1:  // Copy: two pages
      return DrawnIcon([](TIconCanvas& c) {
        Page(c, 1, 1, 9, 11);
        Page(c, 6, 5, 9, 11);
      });
    case 2:  // Paste: a page on a clipboard
      return DrawnIcon([](TIconCanvas& c) {
        c.Box(1, 2, 11, 14, TThemeColour::IconBoardLine, TThemeColour::IconBoard);
        c.Box(4, 1, 5, 3, TThemeColour::IconBoardLine, TThemeColour::IconClip);
        Page(c, 6, 6, 9, 10);
      });
    case 7: return QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton);
    case 8: return QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
    case 15:  // Tile Horizontally: one above the other
      return DrawnIcon([](TIconCanvas& c) {
        Window(c, 1, 1, 15, 7);
        Window(c, 1, 9, 15, 7);
      });
    case 16:  // Tile Vertically: side by side
      return DrawnIcon([](TIconCanvas& c) {
        Window(c, 1, 1, 7, 15);
        Window(c, 9, 1, 7, 15);
      });
    case 17:  // Cascade: overlapping windows
      return DrawnIcon([](TIconCanvas& c) {
        Window(c, 1, 1, 10, 9);
        Window(c, 3, 4, 10, 9);
        Window(c, 5, 7, 10, 9);
      });
    default: return QIcon();
  }
}

QIcon ProgramIcon()
{
  // Drawn at the size asked for (a window frame at 150 % asks for 24 pixels); its colours are
  // the program's own, whatever the theme.
  return RenderedIcon(
      [](int size) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(size / 16.0, size / 16.0);
        // The tile.
        p.setPen(QPen(QColor(16, 52, 92), 0.8));
        p.setBrush(QColor(34, 96, 160));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
        // Four rows of a label and a value, the values in the editable colour.
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 4; ++row) {
          const qreal y = 2.5 + row * 2.9;
          p.setBrush(QColor(225, 232, 240));
          p.drawRect(QRectF(2.5, y, 5, 1.9));
          p.setBrush(QColor(255, 196, 64));
          p.drawRect(QRectF(8.5, y, 5, 1.9));
        }
        return image;
      },
      {16, 24, 32, 48, 64, 128});
}
