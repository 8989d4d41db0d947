/*
 * Shows two numeric columns of the listed records as a scatter in a tool window over the editor.
 * TPlotView owns the window, shows and hides it, and redraws it on document signals only while
 * shown. TPlotWindow::Draw rebuilds the axes and an unseen anchor series, and fills drawn_ with
 * positions_ in parallel, plus stockMoves_. TPlotCanvas paints that data over the chart through
 * Paint, and turns clicks and hovering into RecordNear, Choose and HoverText. Until Draw has set
 * anchor_, painting and hit-testing find nothing.
 */
#include "views/chart/PlotView.h"

#include "exchange/Adapter.h"
#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "views/chart/ChartPane.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const TViewEntry Entry{"ViewPlotAction", QT_TRANSLATE_NOOP("TRecordActions", "P&lot Columns..."),
                       QT_TRANSLATE_NOOP("TRecordActions", "Plot any two numeric columns of every record"), 0};

// The fields of the document's table columns that hold numbers.
std::vector<int> NumericColumns(const TDocument& document)
{
  // Order follows the document's columns, so a combo box index is also an index into this list.
  std::vector<int> columns;
  const Exchange::TRecordsAdapter* records = document.Records();
  if (!records)
    return columns;
  for (const TFieldRow& row : document.Columns()) {
    const int field = records->FieldIndex(row.Key);
    // A column counts only when its key names a record field, it is edited as a number and the
    // field is not stored as text.
    if (field >= 0 && row.Editor == TValueEditor::Number && !records->IsText(field))
      columns.push_back(field);
  }
  return columns;
}

}  // namespace

// Needs at least two numeric columns, so that across and up can start on different ones.
const TViewFactory TPlotView::Factory{"plot",
                                      [](const TDocument& document) { return NumericColumns(document).size() >= 2; },
                                      &Entry, [](TEditorWin& window) -> TView* { return new TPlotView(window); }};

// ---- The canvas

TPlotCanvas::TPlotCanvas(QChart* chart, TPlotWindow& plot) : QChartView(chart), plot_(plot)
{
  setRenderHint(QPainter::Antialiasing);
  // Tracking delivers mouseMoveEvent without a pressed button, which the hover tooltips need.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TPlotCanvas::mousePressEvent(QMouseEvent* event)
{
  // Only a left click within reach of a point is taken; a miss or another button falls through to
  // the chart view's own handling.
  const int record = event->button() == Qt::LeftButton ? plot_.RecordNear(event->position()) : -1;
  if (record >= 0) {
    plot_.Choose(record);
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void TPlotCanvas::drawForeground(QPainter* painter, const QRectF& rect)
{
  // The chart's foreground comes first, so the points and lines land on top of it.
  QChartView::drawForeground(painter, rect);
  plot_.Paint(*painter);
}

void TPlotCanvas::mouseMoveEvent(QMouseEvent* event)
{
  const QString text = plot_.HoverText(event->position());
  // An empty text means no point is near, and the tooltip is hidden so it does not linger.
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  QChartView::mouseMoveEvent(event);
}

// ---- The window

TPlotWindow::TPlotWindow(TDocument& document, QWidget* parent)
    : QDialog(parent), document_(document), chart_(new QChart), columns_(NumericColumns(document))
{
  setObjectName("PlotWindow");
  setWindowTitle(tr("Plot Columns"));
  setAccessibleName(tr("Plot Columns"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  xBox_ = new QComboBox;
  xBox_->setObjectName("PlotXBox");
  yBox_ = new QComboBox;
  yBox_->setObjectName("PlotYBox");
  const Exchange::TRecordsAdapter* records = document.Records();
  // columns_ is empty when the document has no records, so records is only dereferenced when it is
  // set.
  for (int field : columns_) {
    const QString name = QString::fromStdString(records->Fields()[static_cast<size_t>(field)]);
    xBox_->addItem(name);
    yBox_->addItem(name);
  }
  auto* xLabel = new QLabel(tr("&Across:"));
  xLabel->setBuddy(xBox_);
  auto* yLabel = new QLabel(tr("&Up:"));
  yLabel->setBuddy(yBox_);
  form->addRow(xLabel, xBox_);
  form->addRow(yLabel, yBox_);
  layout->addLayout(form);
  canvas_ = new TPlotCanvas(chart_, *this);
  canvas_->setObjectName("PlotCanvas");
  canvas_->setAccessibleName(tr("Scatter of the records"));
  canvas_->viewport()->setAccessibleName(canvas_->accessibleName());
  // The minimum size is measured in font line heights, 30 across by 20 up.
  canvas_->setMinimumSize(fontMetrics().height() * 30, fontMetrics().height() * 20);
  layout->addWidget(canvas_, 1);
  notes_ = new QLabel;
  notes_->setObjectName("PlotNotes");
  notes_->setWordWrap(true);
  layout->addWidget(notes_);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  // Drawn when shown.
  xBox_->setCurrentIndex(0);
  // The first numeric column goes across and the second up; with a single column, both boxes show
  // it.
  yBox_->setCurrentIndex(columns_.size() > 1 ? 1 : 0);
  // Connected after the initial indices are set, so building the window draws nothing.
  connect(xBox_, &QComboBox::currentIndexChanged, this, [this] { Draw(); });
  connect(yBox_, &QComboBox::currentIndexChanged, this, [this] { Draw(); });
}

void TPlotWindow::changeEvent(QEvent* event)
{
  QDialog::changeEvent(event);
  // A hidden window is not redrawn here; it picks up the new colours when SetShown draws it before
  // showing.
  if (event->type() == QEvent::PaletteChange && isVisible())
    Draw();
}

void TPlotWindow::SetColumns(int x, int y)
{
  // With both boxes blocked, changing the two indices triggers a single Draw instead of two.
  const QSignalBlocker blockX(xBox_);
  const QSignalBlocker blockY(yBox_);
  xBox_->setCurrentIndex(x);
  yBox_->setCurrentIndex(y);
  Draw();
}

QString TPlotWindow::Notes() const { return notes_->text(); }

void TPlotWindow::Draw()
{
  // removeAllSeries deletes the series, anchor_ among them, so the stale pointer is reset below.
  chart_->removeAllSeries();
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);  // handed back to us
    // Once removed, an axis is no longer the chart's, so it is deleted here.
    delete axis;
  }
  anchor_ = nullptr;
  drawn_.clear();
  positions_.clear();
  stockMoves_.clear();
  // The palette counts as dark when the lightness of its base colour is below 128 of 255.
  const bool dark = palette().color(QPalette::Base).lightness() < 128;
  // A theme sets every colour and font of the chart anew: only when it changes.
  const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
  if (chart_->theme() != theme)
    chart_->setTheme(theme);
  // Set after the theme, because setTheme would reset them.
  chart_->setBackgroundBrush(palette().color(QPalette::Base));
  chart_->legend()->setLabelColor(palette().color(QPalette::Text));
  const Exchange::TRecordsAdapter* records = document_.Records();
  const int xAt = xBox_->currentIndex();
  const int yAt = yBox_->currentIndex();
  // With no records or an index out of range, the chart stays empty and anchor_ stays null.
  if (!records || xAt < 0 || yAt < 0 || xAt >= static_cast<int>(columns_.size()) ||
      yAt >= static_cast<int>(columns_.size())) {
    notes_->clear();
    return;
  }
  const int xf = columns_[static_cast<size_t>(xAt)];
  const int yf = columns_[static_cast<size_t>(yAt)];
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setTitleText(xBox_->currentText());
  yAxis->setTitleText(yBox_->currentText());
  xAxis->setLabelFormat("%g");
  yAxis->setLabelFormat("%g");
  chart_->addAxis(xAxis, Qt::AlignBottom);
  chart_->addAxis(yAxis, Qt::AlignLeft);
  int undrawable = 0;
  // The extremes start at zero, so the axis ranges include the origin even when all values are
  // positive.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto widen = [&](QPointF p) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  };
  const int count = records->Count();
  drawn_.reserve(static_cast<size_t>(count));
  positions_.reserve(static_cast<size_t>(count));
  for (int record = 0; record < count; ++record) {
    // Records filtered out of the list are not plotted.
    if (!records->Listed(record))
      continue;
    const TChartValue x = ChartValue(*records, record, xf, true);
    const TChartValue y = ChartValue(*records, record, yf, true);
    if (x.Undrawable || y.Undrawable) {
      ++undrawable;
      continue;
    }
    const QPointF p(x.Value, y.Value);
    drawn_.push_back(record);
    positions_.push_back(p);
    widen(p);
  }
  // What the mod changed: from each record's stock position to its position now.
  if (const Exchange::TRecordsAdapter* stock = document_.StockRecords()) {
    for (size_t at = 0; at < drawn_.size(); ++at) {
      // A negative pair means the record has no counterpart in the stock file.
      const int pair = document_.StockPair(drawn_[at]);
      if (pair < 0)
        continue;
      const TChartValue x = ChartValue(*stock, pair, xf, true);
      const TChartValue y = ChartValue(*stock, pair, yf, true);
      const QPointF from(x.Value, y.Value);
      // Records whose position is unchanged get no line.
      if (x.Undrawable || y.Undrawable || from == positions_[at])
        continue;
      stockMoves_.emplace_back(from, positions_[at]);
      widen(from);
    }
  }
  // The points and the lines are painted over the chart in one pass each (Paint); the chart
  // holds only an unseen series from corner to corner that its axes are attached to.
  const double xPad = (maxX - minX) * 0.05 + (maxX == minX ? 1 : 0);
  const double yPad = (maxY - minY) * 0.05 + (maxY == minY ? 1 : 0);
  xAxis->setRange(minX - (minX < 0 ? xPad : 0), maxX + xPad);
  yAxis->setRange(minY - (minY < 0 ? yPad : 0), maxY + yPad);
  xAxis->applyNiceNumbers();
  yAxis->applyNiceNumbers();
  anchor_ = new QLineSeries;
  anchor_->setPen(Qt::NoPen);
  // The anchor's corners are taken after applyNiceNumbers, so they match the final axis ranges.
  anchor_->append(xAxis->min(), yAxis->min());
  anchor_->append(xAxis->max(), yAxis->max());
  chart_->addSeries(anchor_);
  anchor_->attachAxis(xAxis);
  anchor_->attachAxis(yAxis);
  // The legend is hidden because its only series is the unseen anchor.
  chart_->legend()->hide();
  const QColor text = palette().color(QPalette::Text);
  for (QAbstractAxis* axis : chart_->axes()) {
    axis->setLabelsColor(text);
    axis->setTitleBrush(text);
  }
  QStringList notes;
  if (undrawable > 0)
    notes << tr("Records not drawn, a value being no number, infinite or too large: %1").arg(undrawable);
  if (!stockMoves_.empty())
    notes << tr("Each line runs from a record's position in the stock file to its position now.");
  notes_->setText(notes.join('\n'));
  notes_->setVisible(!notes.isEmpty());
  // The points are not chart series, so the viewport is repainted explicitly for Paint to show the
  // new data.
  canvas_->viewport()->update();
}

void TPlotWindow::Paint(QPainter& painter) const
{
  // Nothing is painted before Draw succeeds.
  if (!anchor_)
    return;
  // Values to scene positions, by the plot area's scale.
  const QPointF origin = chart_->mapToScene(chart_->mapToPosition(QPointF(0, 0), anchor_));
  // Value axes are linear, so scene = origin + value × unit. For example, if 0 maps to (50, 300)
  // and 1 to (52, 297), then (10, 20) maps to (70, 240); unit.y is negative because scene y grows
  // downward.
  const QPointF unit = chart_->mapToScene(chart_->mapToPosition(QPointF(1, 1), anchor_)) - origin;
  const auto scene = [&](QPointF value) {
    return QPointF(origin.x() + value.x() * unit.x(), origin.y() + value.y() * unit.y());
  };
  const bool dark = palette().color(QPalette::Base).lightness() < 128;
  painter.save();
  // Clipping to the plot area keeps lines and dots near the edges off the axes.
  painter.setClipRect(chart_->mapRectToScene(chart_->plotArea()));
  painter.setRenderHint(QPainter::Antialiasing);
  if (!stockMoves_.empty()) {
    QList<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(stockMoves_.size()));
    for (const auto& [from, to] : stockMoves_)
      lines.append(QLineF(scene(from), scene(to)));
    painter.setPen(QPen(dark ? QColor("#ffcc80") : QColor("#b35c00"), 1));
    painter.drawLines(lines);
  }
  // One dot drawn once, then stamped at every point in one call: stroking 10,000 round points
  // one by one costs many times more.
  const double size = fontMetrics().height() * 0.4;
  // The dot is rendered at the device's pixel ratio so it stays sharp on high-density screens; the
  // ratio is 1 without a device.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // A 1-pixel margin on each side keeps the antialiased edge of the circle inside the pixmap.
  QPixmap dot(QSize(qCeil(size * ratio) + 2, qCeil(size * ratio) + 2));
  dot.fill(Qt::transparent);
  {
    QPainter dotPainter(&dot);
    dotPainter.setRenderHint(QPainter::Antialiasing);
    dotPainter.setPen(Qt::NoPen);
    dotPainter.setBrush(PointColour());
    dotPainter.drawEllipse(QRectF(1, 1, size * ratio, size * ratio));
  }
  // With the ratio set, the pixmap is drawn at its logical size.
  dot.setDevicePixelRatio(ratio);
  std::vector<QPainter::PixmapFragment> stamps;
  stamps.reserve(positions_.size());
  for (const QPointF& position : positions_) {
    const QPointF at = scene(position);
    // Each fragment is centred on the point's scene position and takes the whole dot pixmap.
    stamps.push_back(QPainter::PixmapFragment::create(at, QRectF(QPointF(0, 0), QSizeF(dot.size()))));
  }
  painter.drawPixmapFragments(stamps.data(), static_cast<int>(stamps.size()), dot);
  // The ring appears only when the current record is among the drawn points; PositionOf gives NaN
  // otherwise.
  const QPointF current = PositionOf(document_.CurrentRecord());
  if (!std::isnan(current.x())) {
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.setBrush(Qt::NoBrush);
    // A radius of 1.2 × size circles the dot, whose radius is half the size.
    painter.drawEllipse(scene(current), size * 1.2, size * 1.2);
  }
  painter.restore();
}

QColor TPlotWindow::PointColour() const
{
  return palette().color(QPalette::Base).lightness() < 128 ? QColor("#64b5f6") : QColor("#1565c0");
}

QPointF TPlotWindow::PositionOf(int record) const
{
  // A linear search over the drawn records on each call.
  const auto at = std::find(drawn_.begin(), drawn_.end(), record);
  // NaN marks a record that is not drawn, being unlisted or undrawable.
  return at == drawn_.end() ? QPointF(qQNaN(), qQNaN()) : positions_[static_cast<size_t>(at - drawn_.begin())];
}

QPointF TPlotWindow::PointOnCanvas(int record) const
{
  const QPointF at = PositionOf(record);
  if (!anchor_ || std::isnan(at.x()))
    return QPointF(-1, -1);
  return canvas_->mapFromScene(chart_->mapToScene(chart_->mapToPosition(at, anchor_)));
}

int TPlotWindow::RecordNear(QPointF canvasPosition) const
{
  if (!anchor_ || drawn_.empty())
    return -1;
  // The click in values, then the nearest point in pixels among those within reach.
  const double reach = fontMetrics().height() * 0.6 + 2;
  const QPointF origin = chart_->mapToPosition(QPointF(0, 0), anchor_);
  // Chart pixels per value unit, used to turn value differences back into pixels, so the reach
  // does not depend on the axes' scales.
  const QPointF unit = chart_->mapToPosition(QPointF(1, 1), anchor_) - origin;
  const QPointF clicked =
      chart_->mapToValue(chart_->mapFromScene(canvas_->mapToScene(canvasPosition.toPoint())), anchor_);
  int nearest = -1;
  // Distances are compared squared, so no square root is needed.
  double best = reach * reach;
  for (size_t at = 0; at < positions_.size(); ++at) {
    const double dx = (positions_[at].x() - clicked.x()) * unit.x();
    const double dy = (positions_[at].y() - clicked.y()) * unit.y();
    const double distance = dx * dx + dy * dy;
    // With <=, the later of two equally near points wins, which is the one painted on top.
    if (distance <= best) {
      best = distance;
      nearest = drawn_[at];
    }
  }
  return nearest;
}

QString TPlotWindow::HoverText(QPointF canvasPosition) const
{
  const int record = RecordNear(canvasPosition);
  if (record < 0)
    return QString();
  const QString listed = document_.ListedName(record);
  const QPointF at = PositionOf(record);
  return tr("%1: %2 = %3, %4 = %5")
      .arg(listed.isEmpty() ? GameText(document_.Records()->Name(record)) : listed, xBox_->currentText(),
           QLocale().toString(at.x(), 'g', 7), yBox_->currentText(), QLocale().toString(at.y(), 'g', 7));
}

void TPlotWindow::Choose(int record)
{
  // Records the document does not hold are ignored.
  if (!document_.HoldsRecord(record))
    return;
  if (!document_.Shown(record))
    document_.Reveal(record, document_.CurrentField());
  else
    document_.SetCurrent(record);
  // The selection is then reduced to just this record.
  document_.SetSelectedRecords({record});
}

// ---- The view

TPlotView::TPlotView(TEditorWin& window) : document_(window.Document()), window_(new TPlotWindow(document_, &window))
{
  window_->setWindowFlag(Qt::Tool);
  window_->hide();
  // Closing the dialog by its own means ends in finished, which reports the view as hidden.
  connect(window_, &QDialog::finished, this, [this] { emit ShownChanged(false); });
  // Redraws are skipped while the window is hidden; SetShown draws before showing it.
  const auto draw = [this] {
    if (Shown())
      window_->Draw();
  };
  for (const auto signal : {&TDocument::RecordsReset, &TDocument::ChecksChanged, &TDocument::ListedChanged})
    connect(&document_, signal, this, draw);
  // Connected apart from the list because its parameter gives it a different type; the lambda
  // ignores the changes.
  connect(&document_, &TDocument::FieldsChanged, this, draw);
  // Only the current record's ring moves, so a repaint suffices and the data is not rebuilt.
  connect(&document_, &TDocument::CurrentChanged, this, [this] {
    if (Shown())
      window_->Canvas()->viewport()->update();
  });
}

TPlotView::~TPlotView() { delete window_; }

// The QPointer becomes null if the window is deleted with the editor window.
bool TPlotView::Shown() const { return window_ && !window_->isHidden(); }

void TPlotView::SetShown(bool shown)
{
  if (shown == Shown() || !window_)
    return;
  if (shown) {
    // Draws before showing, so the first paint already has data.
    window_->Draw();
    window_->show();
  } else {
    window_->hide();
  }
  emit ShownChanged(shown);
}
