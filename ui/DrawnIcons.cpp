/*
 * Draws icons in code at exactly the pixel size Qt asks for, instead of scaling a fixed bitmap.
 * DrawnIcon wraps a drawing function in a render step that makes a transparent square image and a
 * TIconCanvas scaled to that image. RenderedIcon hands the render step to a private icon engine,
 * which runs it for every pixmap request. The engine then applies the style's disabled look and
 * centres the square image in a non-square request. CloseIcon and NewCloseButton build the close
 * cross and its tool button on top of this.
 */
#include "ui/DrawnIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Makes each pixmap at the very size asked for, so that nothing is scaled after drawing. Qt asks
// for the size in device pixels (the logical size times the device pixel ratio).
class TRenderedIconEngine : public QIconEngine {
public:
  TRenderedIconEngine(std::function<QImage(int)> render, QList<int> sizes)
      : render_(std::move(render)), sizes_(std::move(sizes))
  {
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
  {
    // The square side is the smaller of width and height, and at least 1. For example, a 32 x 24
    // request renders a 24-pixel image, and a zero size still renders one pixel.
    const int pixels = std::max(1, std::min(size.width(), size.height()));
    QPixmap pixmap = QPixmap::fromImage(render_(pixels));
    if (mode == QIcon::Disabled) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    if (pixmap.size() == size)
      return pixmap;
    // A size that is not square: the square image in its middle.
    QPixmap placed(size);
    placed.fill(Qt::transparent);
    QPainter painter(&placed);
    // Continuing the 32 x 24 example, the 24-pixel image is drawn at offset (4, 0).
    painter.drawPixmap((size.width() - pixels) / 2, (size.height() - pixels) / 2, pixmap);
    return placed;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
  {
    // A painter with no device is treated as ratio 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // At ratio 2, a 16 x 16 logical rect asks for 32 x 32 device pixels; setting the ratio
    // afterwards makes that pixmap cover 16 logical units again.
    QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
  }

  // Any size can be rendered, so the requested size is reported unchanged.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
  {
    QList<QSize> sizes;
    for (const int size : sizes_)
      sizes << QSize(size, size);
    return sizes;
  }

  QIconEngine* clone() const override { return new TRenderedIconEngine(render_, sizes_); }
  QString key() const override { return QStringLiteral("VelkoraRendered"); }

private:
  std::function<QImage(int)> render_;
  QList<int> sizes_;
};

}  // namespace

// Each cell edge is rounded on its own, rather than each width, so neighbouring fills meet without
// gap or overlap. At scale 1.5, cell 5 becomes lround(7.5) = 8.
int TIconCanvas::Edge(int cells) const { return static_cast<int>(std::lround(cells * scale_)); }

void TIconCanvas::Fill(int x, int y, int w, int h, TThemeColour colour)
{
  // A QRect built from two corners includes both corners, so the far edge is one pixel before the
  // next cell's edge.
  painter_.fillRect(QRect(QPoint(Edge(x), Edge(y)), QPoint(Edge(x + w) - 1, Edge(y + h) - 1)), Theme::Colour(colour));
}

void TIconCanvas::Box(int x, int y, int w, int h, TThemeColour line, TThemeColour fill)
{
  // A cell's width rounded down from a quarter above: one pixel at 150 %, two at 200 %.
  const int width = std::max(1, static_cast<int>(std::floor(scale_ + 0.25)));
  const QRect outer(QPoint(Edge(x), Edge(y)), QPoint(Edge(x + w) - 1, Edge(y + h) - 1));
  painter_.fillRect(outer, Theme::Colour(line));
  // The inner rect is the outer one shrunk by the outline width on every side, so the line colour
  // stays visible only as the border.
  painter_.fillRect(outer.adjusted(width, width, -width, -width), Theme::Colour(fill));
}

void TIconCanvas::Line(QPointF from, QPointF to, double width, TThemeColour colour)
{
  // Save and restore keep the anti-aliasing and pen out of later Fill and Box calls, which draw on
  // whole pixels.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setPen(QPen(Theme::Colour(colour), width * scale_, Qt::SolidLine, Qt::RoundCap));
  painter_.drawLine(from * scale_, to * scale_);
  painter_.restore();
}

void TIconCanvas::Ring(QPointF centre, double radius, double width, TThemeColour colour)
{
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setPen(QPen(Theme::Colour(colour), width * scale_));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(centre * scale_, radius * scale_, radius * scale_);
  painter_.restore();
}

QIcon RenderedIcon(std::function<QImage(int pixels)> render, const QList<int>& sizes)
{
  return QIcon(new TRenderedIconEngine(std::move(render), sizes));
}

QIcon DrawnIcon(std::function<void(TIconCanvas&)> draw)
{
  return RenderedIcon(
      [draw = std::move(draw)](int pixels) {
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The canvas maps 16 units onto the image, so a 24-pixel image gets a scale of 1.5.
        TIconCanvas canvas(painter, pixels / 16.0);
        draw(canvas);
        return image;
      },
      {16, 24, 32});
}

QIcon CloseIcon()
{
  // Both strokes run from 4.5 to 11.5, so the cross is centred on the grid's midpoint of 8.
  return DrawnIcon([](TIconCanvas& c) {
    c.Line(QPointF(4.5, 4.5), QPointF(11.5, 11.5), 1.5, TThemeColour::IconLine);
    c.Line(QPointF(11.5, 4.5), QPointF(4.5, 11.5), 1.5, TThemeColour::IconLine);
  });
}

QToolButton* NewCloseButton(QWidget* parent, const char* objectName, const QString& toolTip,
                            const QString& accessibleName)
{
  auto* close = new QToolButton(parent);
  close->setObjectName(objectName);
  close->setIcon(CloseIcon());
  close->setAutoRaise(true);
  close->setToolTip(toolTip);
  close->setAccessibleName(accessibleName);
  return close;
}
