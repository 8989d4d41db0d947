#pragma once
#include "ui/Theme.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointF>

#include <functional>

class QPainter;
class QString;
class QToolButton;
class QWidget;

// A surface of 16 x 16 units on which an icon is drawn at whatever number of pixels it is asked
// for. Fills and boxes are laid on whole pixels, so that their edges stay sharp at every scale;
// lines and rings are anti-aliased. The colours are the theme's in effect when the icon is drawn.
class TIconCanvas {
public:
  TIconCanvas(QPainter& painter, double scale) : painter_(painter), scale_(scale) {}

  // Fills the cells x to x + w - 1 and y to y + h - 1 of the 16 x 16 grid.
  void Fill(int x, int y, int w, int h, TThemeColour colour);
  // A box over those cells: an outline of a cell's width (a whole number of pixels), filled.
  void Box(int x, int y, int w, int h, TThemeColour line, TThemeColour fill);
  // A line between two points, `width` units wide.
  void Line(QPointF from, QPointF to, double width, TThemeColour colour);
  // A circle's outline, `width` units wide.
  void Ring(QPointF centre, double radius, double width, TThemeColour colour);

private:
  // The pixel edge of a cell edge.
  int Edge(int cells) const;

  QPainter& painter_;
  double scale_;
};

// An icon that `render` makes at the size in pixels that the window system or a control asks
// for, at any device pixel ratio; it says it has the sizes `sizes`. The disabled look is the
// style's, from that image.
QIcon RenderedIcon(std::function<QImage(int pixels)> render, const QList<int>& sizes);
// An icon drawn by `draw` on a 16 x 16 canvas at the size asked for.
QIcon DrawnIcon(std::function<void(TIconCanvas&)> draw);
// The cross of the close buttons of the bars and panes.
QIcon CloseIcon();
// The close button of a bar or pane: the cross, raised under the mouse, with its name, tip and
// accessible name.
QToolButton* NewCloseButton(QWidget* parent, const char* objectName, const QString& toolTip,
                            const QString& accessibleName);
