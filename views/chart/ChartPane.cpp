/*
 * Charts the selected records from the fields named by the document's chart fields. In power band
 * mode each record is a line through its (X, Y) pairs, with its stock record dashed, optional
 * torque on a right axis and the current record's marks as vertical lines; bar mode groups one bar
 * per field for each record. ChartValue turns a cell into a number or the reason it is left out.
 * Draw() rebuilds the series and axes, while FillPowerBand() only refills points, and
 * ValuesChanged() chooses between them. records_, names_, curves_, stockCurves_, curveSeries_ and
 * torqueSeries_ share one index, with the current record first and the only one editable.
 * TChartCanvas turns the mouse and keys into Pick, ShowDragged, MovePoint and Nudge, and moves
 * reach the file only through the document's PlanValues and ApplyValues.
 */
#include "views/chart/ChartPane.h"

#include "binfile/FileSystem.h"
#include "binfile/WholeFile.h"
#include "exchange/Adapter.h"
#include "exchange/Text.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A value beyond this is left out of the chart: the scale shows the others readably.
constexpr double LargestDrawn = 1e7;

// The records drawn at most, however many are selected: a chart of more is unreadable and slow.
constexpr int MostOverlaid = 50;

// The legend names this many records at most.
constexpr int MostInLegend = 12;

// The mouse reaches a point this far away, in font heights.
constexpr double Reach = 0.75;

// Locale-formatted, with up to 7 significant digits.
QString Number(double value) { return QLocale().toString(value, 'g', 7); }

}  // namespace

// FloatFromText is tried before ReadNumber. Value is set even for an undrawable number, and the
// checks run in order: NaN, infinity, a negative number unless negativeDrawn, then a magnitude
// above LargestDrawn. So "-5" gives Value -5 with "is negative".
TChartValue ChartValue(const Exchange::TRecordsAdapter& records, int record, int field, bool negativeDrawn)
{
  TChartValue value;
  const std::string text = records.Value(record, field);
  float single = 0;
  double number = 0;
  if (Exchange::FloatFromText(text, single))
    number = single;
  else if (!Exchange::ReadNumber(text, number)) {
    // The reasons are left in source form, marked for the TChartPane context, and translated with
    // tr() where they are shown.
    value.Undrawable = QT_TRANSLATE_NOOP("TChartPane", "is not a number");
    return value;
  }
  value.Value = number;
  if (std::isnan(number))
    value.Undrawable = QT_TRANSLATE_NOOP("TChartPane", "is not a number");
  else if (std::isinf(number))
    value.Undrawable = QT_TRANSLATE_NOOP("TChartPane", "is infinite");
  else if (number < 0 && !negativeDrawn)
    value.Undrawable = QT_TRANSLATE_NOOP("TChartPane", "is negative");
  else if (std::abs(number) > LargestDrawn)
    value.Undrawable = QT_TRANSLATE_NOOP("TChartPane", "is too large to draw");
  return value;
}

// ---- The canvas

TChartCanvas::TChartCanvas(QChart* chart, TChartPane& pane) : QChartView(chart), pane_(pane)
{
  setRenderHint(QPainter::Antialiasing);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

// A left press in reach of a point picks it and starts a drag; any other press goes to the chart
// view.
void TChartCanvas::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    dragged_ = pane_.PointNear(event->position());
    if (dragged_ >= 0) {
      pane_.Pick(dragged_);
      setCursor(Qt::ClosedHandCursor);
      event->accept();
      return;
    }
  }
  QChartView::mousePressEvent(event);
}

// While dragging, the position is mapped from the widget to the scene, to the chart, and to a
// value. Only the drawn series moves; the document is untouched until the release.
void TChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
  if (dragged_ >= 0) {
    const QPointF value = chart()->mapToValue(chart()->mapFromScene(mapToScene(event->position().toPoint())));
    pane_.ShowDragged(dragged_, value);
    QToolTip::showText(event->globalPosition().toPoint(), pane_.HoverText(event->position()), this);
    return;
  }
  const QString text = pane_.HoverText(event->position());
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  // The open hand shows that a point is within reach.
  setCursor(pane_.PointNear(event->position()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
  QChartView::mouseMoveEvent(event);
}

void TChartCanvas::mouseReleaseEvent(QMouseEvent* event)
{
  // dragged_ is cleared before MovePoint, which may redraw the whole chart.
  if (dragged_ >= 0 && event->button() == Qt::LeftButton) {
    const int point = dragged_;
    dragged_ = -1;
    setCursor(Qt::ArrowCursor);
    const QPointF value = chart()->mapToValue(chart()->mapFromScene(mapToScene(event->position().toPoint())));
    pane_.MovePoint(point, value);
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

// Accepting the Copy shortcut override brings the key to keyPressEvent instead of letting a
// window-wide Copy action take it.
bool TChartCanvas::event(QEvent* event)
{
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->accept();
    return true;
  }
  return QChartView::event(event);
}

void TChartCanvas::keyPressEvent(QKeyEvent* event)
{
  const bool large = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    // Pick clamps and skips undrawn points, so stepping past the last point stays on it, and with
    // nothing picked (-1) Page Down picks point 0.
    case Qt::Key_PageDown: pane_.Pick(pane_.Picked() + 1); return;
    case Qt::Key_PageUp: pane_.Pick(std::max(0, pane_.Picked() - 1)); return;
    case Qt::Key_Left: pane_.Nudge(-1, 0, large); return;
    case Qt::Key_Right: pane_.Nudge(1, 0, large); return;
    // Up raises the value, the opposite of the screen's y direction; Shift takes the large steps
    // of Nudge.
    case Qt::Key_Up: pane_.Nudge(0, 1, large); return;
    case Qt::Key_Down: pane_.Nudge(0, -1, large); return;
    default: break;
  }
  if (event->matches(QKeySequence::Copy)) {
    pane_.Copy();
    return;
  }
  QChartView::keyPressEvent(event);
}

// ---- The pane

TChartPane::TChartPane(TDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), fields_(document.ChartFields()), chart_(new QChart)
{
  setObjectName("ChartPane");
  setAccessibleName(tr("Chart"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* controls = new QHBoxLayout;
  modeBox_ = new QComboBox;
  modeBox_->setObjectName("ChartModeBox");
  modeBox_->addItems({tr("Power band"), tr("Gears")});
  modeBox_->setAccessibleName(tr("What the chart shows"));
  torqueBox_ = new QCheckBox(tr("T&orque"));
  torqueBox_->setObjectName("ChartTorqueBox");
  torqueBox_->setToolTip(tr("Torque from power and RPM: N·m = 9549 × kW / RPM"));
  exportButton_ = new QPushButton(tr("E&xport..."));
  exportButton_->setObjectName("ChartExportButton");
  exportButton_->setToolTip(tr("Write the chart as a PNG picture"));
  copyButton_ = new QPushButton(tr("Cop&y"));
  copyButton_->setObjectName("ChartCopyButton");
  copyButton_->setToolTip(tr("Put the chart's picture and its points on the clipboard"));
  controls->addWidget(modeBox_);
  controls->addWidget(torqueBox_);
  controls->addStretch();
  controls->addWidget(exportButton_);
  controls->addWidget(copyButton_);
  layout->addLayout(controls);
  canvas_ = new TChartCanvas(chart_, *this);
  canvas_->setObjectName("ChartCanvas");
  canvas_->setAccessibleName(tr("Chart of the selected records"));
  canvas_->viewport()->setAccessibleName(canvas_->accessibleName());
  canvas_->setAccessibleDescription(tr("Page Up and Page Down pick a point; the arrows move it."));
  layout->addWidget(canvas_, 1);
  caption_ = new QLabel(tr("The file's points joined by straight lines: not the game's engine model."));
  caption_->setObjectName("ChartCaption");
  caption_->setWordWrap(true);
  layout->addWidget(caption_);
  notesLabel_ = new QLabel;
  notesLabel_->setObjectName("ChartNotes");
  notesLabel_->setWordWrap(true);
  notesLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notesLabel_->hide();
  layout->addWidget(notesLabel_);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->legend()->setShowToolTips(true);  // a name cut short in a narrow pane
  // Mark labels are placed in pixels, so they are placed again whenever the plot area moves or
  // resizes.
  connect(chart_, &QChart::plotAreaChanged, this, &TChartPane::PlaceMarkLabels);

  // activated fires only for the user's choice, so SetMode setting the box itself does not call
  // back into it.
  connect(modeBox_, &QComboBox::activated, this,
          [this](int index) { SetMode(index == 0 ? TMode::PowerBand : TMode::Bars); });
  connect(torqueBox_, &QCheckBox::toggled, this, &TChartPane::SetTorqueShown);
  connect(exportButton_, &QPushButton::clicked, this, &TChartPane::Export);
  connect(copyButton_, &QPushButton::clicked, this, &TChartPane::Copy);
}

TChartPane::~TChartPane() = default;

// Colours come from the palette, so a palette change redraws a visible chart.
void TChartPane::changeEvent(QEvent* event)
{
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && isVisible())
    Draw();
}

void TChartPane::SetMode(TMode mode)
{
  // The box is set before the early return so that a call from code also updates it; torque and
  // the caption apply only to the power band.
  modeBox_->setCurrentIndex(mode == TMode::PowerBand ? 0 : 1);
  if (mode == mode_)
    return;
  mode_ = mode;
  torqueBox_->setEnabled(mode == TMode::PowerBand);
  caption_->setVisible(mode == TMode::PowerBand);
  Draw();
}

void TChartPane::SetTorqueShown(bool shown)
{
  torqueBox_->setChecked(shown);
  if (shown == torque_)
    return;
  torque_ = shown;
  Draw();
}

// Dark when the base colour's lightness is below the middle of its 0 to 255 range.
bool TChartPane::Dark() const { return palette().color(QPalette::Base).lightness() < 128; }

// The eight colours repeat: the ninth record (at 8) takes the first colour again.
QColor TChartPane::Colour(int at) const
{
  // Distinct colours at a contrast of at least 3:1 against the chart's background.
  static const char* const light[] = {"#1565c0", "#c62828", "#2e7d32", "#6a1b9a",
                                      "#b35c00", "#00796b", "#ad1457", "#4e342e"};
  static const char* const dark[] = {"#64b5f6", "#ef9a9a", "#a5d6a7", "#ce93d8",
                                     "#ffcc80", "#80deea", "#f48fb1", "#bcaaa4"};
  const int n = static_cast<int>(std::size(light));
  return QColor(Dark() ? dark[at % n] : light[at % n]);
}

const Exchange::TRecordsAdapter* TChartPane::Stock() const { return document_.StockRecords(); }

// Gives one entry per pair in fields_->Points, empty where a field is missing or a value
// undrawable, so entry k always means pair k. Only drawn x values are checked for order, starting
// from -1. `note` is false for stock curves, which add no notes.
std::vector<std::optional<QPointF>> TChartPane::Curve(const Exchange::TRecordsAdapter& records, int record,
                                                      const QString& name, bool note)
{
  std::vector<std::optional<QPointF>> curve;
  double lastX = -1;
  bool ordered = true;
  for (const TChartPoint& point : fields_->Points) {
    const int xf = records.FieldIndex(point.X);
    const int yf = records.FieldIndex(point.Y);
    if (xf < 0 || yf < 0) {
      curve.emplace_back();
      continue;
    }
    const TChartValue x = ChartValue(records, record, xf);
    const TChartValue y = ChartValue(records, record, yf);
    for (const auto& [value, field] : {std::pair{x, xf}, std::pair{y, yf}})
      if (value.Undrawable && note)
        notes_ << tr("%1, %2 = %3 %4: not drawn.")
                      .arg(name, QString::fromStdString(records.Fields()[static_cast<size_t>(field)]),
                           QString::fromStdString(records.Value(record, field)), tr(value.Undrawable));
    if (x.Undrawable || y.Undrawable) {
      curve.emplace_back();
      continue;
    }
    if (x.Value < lastX)
      ordered = false;
    lastX = x.Value;
    curve.emplace_back(QPointF(x.Value, y.Value));
  }
  if (!ordered && note)
    notes_ << tr("%1: the points are out of order by %2, drawn in the file's order.").arg(name, fields_->XUnit);
  return curve;
}

// Starts from nothing: removeAllSeries deletes the series, including pickedMark_, and removed axes
// come back to be deleted, so every pointer into them is cleared.
void TChartPane::Draw()
{
  chart_->removeAllSeries();
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);  // handed back to us
    delete axis;
  }
  editable_ = nullptr;
  pickedMark_ = nullptr;
  xAxis_ = yAxis_ = torqueAxis_ = nullptr;
  // The mark labels are chart items, not series, and are deleted by hand.
  for (QGraphicsSimpleTextItem* label : markLabels_)
    delete label;
  markLabels_.clear();
  curveSeries_.clear();
  torqueSeries_.clear();
  markSeries_.clear();
  editablePoints_.clear();
  records_.clear();
  overlaidNote_.clear();
  curves_.clear();
  stockCurves_.clear();
  names_.clear();
  notes_.clear();
  // A theme sets every colour and font of the chart anew: only when it changes.
  const QChart::ChartTheme theme = Dark() ? QChart::ChartThemeDark : QChart::ChartThemeLight;
  if (chart_->theme() != theme)
    chart_->setTheme(theme);
  chart_->setBackgroundBrush(palette().color(QPalette::Base));
  chart_->legend()->setLabelColor(palette().color(QPalette::Text));
  const Exchange::TRecordsAdapter* records = document_.Records();
  // The current record comes first when the document holds it, then the other selected records up
  // to MostOverlaid in all. With 80 selected, the note reads "first 50 of the 80".
  if (fields_ && records) {
    const int current = document_.CurrentRecord();
    if (document_.HoldsRecord(current))
      records_.push_back(current);
    const std::vector<int> selected = document_.SelectedRecords();
    for (int record : selected)
      if (record != current && document_.HoldsRecord(record) && static_cast<int>(records_.size()) < MostOverlaid)
        records_.push_back(record);
    if (static_cast<int>(selected.size()) > MostOverlaid)
      overlaidNote_ = tr("The first %1 of the %2 records selected are drawn.").arg(MostOverlaid).arg(selected.size());
    for (int record : records_) {
      const QString listed = document_.ListedName(record);
      names_ << (listed.isEmpty() ? GameText(records->Name(record)) : listed);
    }
    // A legend of many names is unreadable and slow to lay out: past a few, hovering names a curve.
    chart_->legend()->setVisible(static_cast<int>(records_.size()) <= MostInLegend);
    if (mode_ == TMode::PowerBand)
      DrawPowerBand();
    else
      DrawBars();
  }
  ShowNotes();
}

// The note on overlaid records goes first, and the canvas's accessible description repeats all the
// notes.
void TChartPane::ShowNotes()
{
  if (!overlaidNote_.isEmpty())
    notes_.prepend(overlaidNote_);
  notesLabel_->setText(notes_.join('\n'));
  notesLabel_->setVisible(!notes_.isEmpty());
  canvas_->setAccessibleDescription(tr("Page Up and Page Down pick a point; the arrows move it.") +
                                    (notes_.isEmpty() ? QString() : QStringLiteral("\n") + notes_.join('\n')));
}

// Series are created empty for FillPowerBand to fill. Stock curves are drawn here only, dashed,
// and only the first record's stock curve and torque appear in the legend. torqueSeries_ holds
// null entries when torque is off, so it keeps the shared index.
void TChartPane::DrawPowerBand()
{
  const Exchange::TRecordsAdapter* stock = Stock();
  xAxis_ = new QValueAxis;
  yAxis_ = new QValueAxis;
  xAxis_->setTitleText(fields_->XUnit);
  yAxis_->setTitleText(fields_->YUnit);
  xAxis_->setLabelFormat("%g");
  yAxis_->setLabelFormat("%g");
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  chart_->addAxis(yAxis_, Qt::AlignLeft);
  torqueAxis_ = nullptr;
  if (torque_) {
    torqueAxis_ = new QValueAxis;
    torqueAxis_->setTitleText(tr("N·m"));
    torqueAxis_->setLabelFormat("%g");
    chart_->addAxis(torqueAxis_, Qt::AlignRight);
  }
  const auto add = [&](QLineSeries* series, QValueAxis* y, bool inLegend) {
    chart_->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(y);
    if (!inLegend)
      for (QLegendMarker* marker : chart_->legend()->markers(series))
        marker->setVisible(false);
  };
  // The largest stock values seed the axis ranges in FillPowerBand, so stock curves stay in view
  // after a refill.
  stockMax_ = QPointF(0, 0);
  for (size_t at = 0; at < records_.size(); ++at) {
    const int record = records_[at];
    const QString& name = names_[static_cast<int>(at)];
    const QColor colour = Colour(static_cast<int>(at));
    std::vector<std::optional<QPointF>> stockCurve;
    // A record without a stock partner (-1) gets an empty stock curve, and no series is drawn for
    // it.
    const int pair = stock ? document_.StockPair(record) : -1;
    if (pair >= 0)
      stockCurve = Curve(*stock, pair, name, false);
    if (!stockCurve.empty()) {
      auto* series = new QLineSeries;
      series->setName(tr("%1 (stock)").arg(name));
      series->setPen(QPen(colour, 1.5, Qt::DashLine));
      for (const auto& point : stockCurve)
        if (point) {
          series->append(*point);
          stockMax_ = QPointF(std::max(stockMax_.x(), point->x()), std::max(stockMax_.y(), point->y()));
        }
      add(series, yAxis_, at == 0);
    }
    stockCurves_.push_back(std::move(stockCurve));
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, at == 0 ? 2.5 : 1.5));
    series->setPointsVisible(true);
    add(series, yAxis_, true);
    curveSeries_.push_back(series);
    if (at == 0)
      editable_ = series;
    QLineSeries* torqueSeries = nullptr;
    if (torqueAxis_) {
      torqueSeries = new QLineSeries;
      torqueSeries->setName(tr("%1 torque").arg(name));
      torqueSeries->setPen(QPen(colour, 1.5, Qt::DotLine));
      add(torqueSeries, torqueAxis_, at == 0);
    }
    torqueSeries_.push_back(torqueSeries);
  }
  // The current record's marks, across the whole height.
  static const Qt::PenStyle styles[] = {Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
  const QColor markColour = Dark() ? QColor("#bdbdbd") : QColor("#616161");
  // One series and one label per mark, and none when no record is drawn.
  for (size_t m = 0; m < fields_->Marks.size() && !records_.empty(); ++m) {
    auto* series = new QLineSeries;
    series->setPen(QPen(markColour, 1, styles[m % std::size(styles)]));
    add(series, yAxis_, false);
    markSeries_.push_back(series);
    // Named along the line, at its top.
    auto* label = new QGraphicsSimpleTextItem(chart_);
    label->setBrush(markColour);
    // Turned -90 degrees, the label reads upward along the vertical line.
    label->setRotation(-90);
    label->setZValue(10);
    markLabels_.push_back(label);
  }
  const QColor text = palette().color(QPalette::Text);
  for (QAbstractAxis* axis : chart_->axes()) {
    axis->setLabelsColor(text);
    axis->setTitleBrush(text);
  }
  FillPowerBand();
}

// Recomputes every drawn curve and replaces only the series whose points differ. editablePoints_
// maps the first curve's series points to pair indexes: with pairs 0 to 3 and pair 1 undrawable it
// holds {0, 2, 3}. Torque is 9549 × y / x, for x > 0 only.
void TChartPane::FillPowerBand()
{
  const Exchange::TRecordsAdapter& records = *document_.Records();
  // Curve adds the notes again, so the old ones are dropped first.
  notes_.clear();
  // Only the series whose points moved are given them anew: each replace lays the chart out again.
  const std::vector<std::vector<std::optional<QPointF>>> before = std::move(curves_);
  curves_.clear();
  editablePoints_.clear();
  double maxX = stockMax_.x(), maxY = stockMax_.y(), maxTorque = 0;
  for (size_t at = 0; at < records_.size(); ++at) {
    std::vector<std::optional<QPointF>> curve = Curve(records, records_[at], names_[static_cast<int>(at)], true);
    QList<QPointF> points;
    QList<QPointF> torques;
    for (int k = 0; k < static_cast<int>(curve.size()); ++k) {
      const auto& point = curve[static_cast<size_t>(k)];
      if (!point)
        continue;
      points.append(*point);
      if (at == 0)
        editablePoints_.push_back(k);
      maxX = std::max(maxX, point->x());
      maxY = std::max(maxY, point->y());
      if (point->x() > 0) {
        const double torque = 9549 * point->y() / point->x();
        torques.append(QPointF(point->x(), torque));
        maxTorque = std::max(maxTorque, torque);
      }
    }
    // Right after Draw, `before` is empty and every series is filled.
    if (at >= before.size() || before[at] != curve) {
      curveSeries_[at]->replace(points);
      if (torqueSeries_[at])
        torqueSeries_[at]->replace(torques);
    }
    curves_.push_back(std::move(curve));
  }
  // The marks of the current record, its first.
  std::vector<std::optional<double>> marks;
  // Marks are x values of the current record only.
  for (const std::string& mark : records_.empty() ? std::vector<std::string>{} : fields_->Marks) {
    const int field = records.FieldIndex(mark);
    const TChartValue value = field < 0 ? TChartValue{} : ChartValue(records, records_.front(), field);
    if (field >= 0 && value.Undrawable) {
      notes_ << tr("%1, %2 = %3 %4: not drawn.")
                    .arg(names_.front(), QString::fromStdString(mark),
                         QString::fromStdString(records.Value(records_.front(), field)), tr(value.Undrawable));
    }
    if (field < 0 || value.Undrawable) {
      marks.emplace_back();
      continue;
    }
    marks.emplace_back(value.Value);
    maxX = std::max(maxX, value.Value);
  }
  // 5% beyond the largest x and 10% above the largest y, so 7000 becomes 7350 before nice numbers;
  // with nothing positive, 0 to 1000 and 0 to 100.
  xAxis_->setRange(0, maxX > 0 ? maxX * 1.05 : 1000);
  yAxis_->setRange(0, maxY > 0 ? maxY * 1.1 : 100);
  xAxis_->applyNiceNumbers();
  yAxis_->applyNiceNumbers();
  if (torqueAxis_) {
    torqueAxis_->setRange(0, maxTorque > 0 ? maxTorque * 1.1 : 100);
    torqueAxis_->applyNiceNumbers();
  }
  // A mark's line spans the y axis as it now stands, so the ranges must be set first; setting the
  // name and points only when they differ avoids laying the chart out again.
  for (size_t m = 0; m < markSeries_.size() && m < marks.size(); ++m) {
    const QString mark = QString::fromStdString(fields_->Marks[m]);
    const QString name = marks[m] ? QStringLiteral("%1 %2").arg(mark, Number(*marks[m])) : mark;
    if (markSeries_[m]->name() != name)
      markSeries_[m]->setName(name);
    const QList<QPointF> ends =
        marks[m] ? QList<QPointF>{QPointF(*marks[m], yAxis_->min()), QPointF(*marks[m], yAxis_->max())}
                 : QList<QPointF>{};
    if (markSeries_[m]->points() != ends)
      markSeries_[m]->replace(ends);
    markLabels_[m]->setText(name);
    markLabels_[m]->setVisible(marks[m].has_value());
  }
  PlaceMarkLabels();
  // Keeps the picked point after a refill, clamped to the last pair.
  if (editable_ && picked_ >= 0)
    Pick(std::min(picked_, static_cast<int>(fields_->Points.size()) - 1));
}

void TChartPane::PlaceMarkLabels()
{
  for (size_t m = 0; m < markLabels_.size() && m < markSeries_.size(); ++m) {
    const QList<QPointF> ends = markSeries_[m]->points();
    if (ends.size() != 2)
      continue;
    const QPointF top = chart_->mapToPosition(ends[1], markSeries_[m]);
    // The rotated text runs upward from its position, so placing it its own width plus 4 pixels
    // down ends it just below the line's top.
    markLabels_[m]->setPos(top + QPointF(2, markLabels_[m]->boundingRect().width() + 4));
  }
}

// One bar set per record and one category per Bars field. An undrawable value is drawn as 0 and
// noted.
void TChartPane::DrawBars()
{
  const Exchange::TRecordsAdapter& records = *document_.Records();
  auto* series = new QBarSeries;
  QStringList categories;
  for (const std::string& bar : fields_->Bars)
    categories << QString::fromStdString(bar);
  double maxValue = 0;
  for (size_t at = 0; at < records_.size(); ++at) {
    auto* set = new QBarSet(names_[static_cast<int>(at)]);
    set->setColor(Colour(static_cast<int>(at)));
    for (const std::string& bar : fields_->Bars) {
      const int field = records.FieldIndex(bar);
      const TChartValue value = field < 0 ? TChartValue{} : ChartValue(records, records_[at], field);
      if (value.Undrawable)
        notes_ << tr("%1, %2 = %3 %4: not drawn.")
                      .arg(names_[static_cast<int>(at)], QString::fromStdString(bar),
                           QString::fromStdString(records.Value(records_[at], field)), tr(value.Undrawable));
      const double shown = value.Undrawable ? 0 : value.Value;
      *set << shown;
      maxValue = std::max(maxValue, shown);
    }
    series->append(set);
  }
  chart_->addSeries(series);
  auto* axis = new QBarCategoryAxis;
  axis->append(categories);
  auto* values = new QValueAxis;
  // 10% above the tallest bar, or 0 to 1 when no bar is positive.
  values->setRange(0, maxValue > 0 ? maxValue * 1.1 : 1);
  values->applyNiceNumbers();
  chart_->addAxis(axis, Qt::AlignBottom);
  chart_->addAxis(values, Qt::AlignLeft);
  series->attachAxis(axis);
  series->attachAxis(values);
  const QColor text = palette().color(QPalette::Text);
  for (QAbstractAxis* a : chart_->axes()) {
    a->setLabelsColor(text);
    a->setTitleBrush(text);
  }
}

// Changes to records that are not drawn are ignored. In power band mode, a change to some records
// refills points; a change to all records, or bar mode, redraws.
void TChartPane::ValuesChanged(const std::vector<int>& records, bool all)
{
  if (!all && std::none_of(records.begin(), records.end(), [this](int record) {
        return std::find(records_.begin(), records_.end(), record) != records_.end();
      }))
    return;
  // The same records in the same series: only their points move.
  if (mode_ == TMode::PowerBand && !all && editable_ && document_.Records()) {
    FillPowerBand();
    ShowNotes();
  } else {
    Draw();
  }
}

// Empty for a record that is not drawn, and in bar mode.
std::vector<std::optional<QPointF>> TChartPane::CurveOf(int record) const
{
  const auto at = std::find(records_.begin(), records_.end(), record);
  return at == records_.end() || mode_ != TMode::PowerBand ? std::vector<std::optional<QPointF>>{}
                                                           : curves_[static_cast<size_t>(at - records_.begin())];
}

std::vector<std::optional<QPointF>> TChartPane::StockCurveOf(int record) const
{
  const auto at = std::find(records_.begin(), records_.end(), record);
  return at == records_.end() || mode_ != TMode::PowerBand ? std::vector<std::optional<QPointF>>{}
                                                           : stockCurves_[static_cast<size_t>(at - records_.begin())];
}

// Only the first curve's points are placed: value to chart position, to scene, to canvas. (-1, -1)
// means the point is not drawn.
QPointF TChartPane::PointOnCanvas(int point) const
{
  if (!editable_ || curves_.empty() || point < 0 || point >= static_cast<int>(curves_.front().size()) ||
      !curves_.front()[static_cast<size_t>(point)])
    return QPointF(-1, -1);
  const QPointF scene =
      chart_->mapToScene(chart_->mapToPosition(*curves_.front()[static_cast<size_t>(point)], editable_));
  return canvas_->mapFromScene(scene);
}

int TChartPane::PointNear(QPointF canvasPosition) const
{
  if (!editable_ || curves_.empty())
    return -1;
  // The reach is 0.75 font heights plus 2 pixels: 14 pixels for a 16-pixel font. Distances are
  // compared squared, and with <= a later point wins a tie.
  const double reach = fontMetrics().height() * Reach + 2;
  int nearest = -1;
  double best = reach * reach;
  for (int k = 0; k < static_cast<int>(curves_.front().size()); ++k) {
    if (!curves_.front()[static_cast<size_t>(k)])
      continue;
    const QPointF d = PointOnCanvas(k) - canvasPosition;
    const double distance = d.x() * d.x() + d.y() * d.y();
    if (distance <= best) {
      best = distance;
      nearest = k;
    }
  }
  return nearest;
}

// Searches every curve, mapping through the first curve's axes, which all curves share, and
// returns the first point within reach together with its torque.
QString TChartPane::HoverText(QPointF canvasPosition) const
{
  if (mode_ != TMode::PowerBand)
    return QString();
  const double reach = fontMetrics().height() * Reach + 2;
  for (size_t at = 0; at < curves_.size(); ++at)
    for (size_t k = 0; k < curves_[at].size(); ++k) {
      const auto& point = curves_[at][k];
      if (!point)
        continue;
      const QPointF shown = canvas_->mapFromScene(chart_->mapToScene(chart_->mapToPosition(*point, editable_)));
      const QPointF d = shown - canvasPosition;
      if (d.x() * d.x() + d.y() * d.y() > reach * reach)
        continue;
      QString text = tr("%1: %2 = %3, %4 = %5")
                         .arg(names_[static_cast<int>(at)], QString::fromStdString(fields_->Points[k].X),
                              Number(point->x()), QString::fromStdString(fields_->Points[k].Y), Number(point->y()));
      if (point->x() > 0)
        text += tr(" (%1 N·m)").arg(Number(9549 * point->y() / point->x()));
      return text;
    }
  return QString();
}

void TChartPane::Pick(int point)
{
  if (!editable_ || curves_.empty())
    return;
  // Clamps, then searches forward and then back for a drawn point: with [A, -, -, B], Pick(1)
  // gives 3, and with [A, B, -, -], Pick(3) gives 1.
  const auto& curve = curves_.front();
  // Only a point drawn is picked: the next one drawn from `point` on.
  const int count = static_cast<int>(curve.size());
  point = std::clamp(point, 0, std::max(0, count - 1));
  int found = -1;
  for (int k = point; k < count && found < 0; ++k)
    if (curve[static_cast<size_t>(k)])
      found = k;
  for (int k = point; k >= 0 && found < 0; --k)
    if (curve[static_cast<size_t>(k)])
      found = k;
  picked_ = found;
  // Draw deletes the marker, so it is made again here on the editable series' axes and kept out of
  // the legend.
  if (!pickedMark_) {
    pickedMark_ = new QScatterSeries;
    pickedMark_->setMarkerSize(fontMetrics().height() * 0.9);
    pickedMark_->setColor(Qt::transparent);
    pickedMark_->setBorderColor(palette().color(QPalette::Text));
    chart_->addSeries(pickedMark_);
    for (QAbstractAxis* axis : editable_->attachedAxes())
      pickedMark_->attachAxis(axis);
    for (QLegendMarker* marker : chart_->legend()->markers(pickedMark_))
      marker->setVisible(false);
  }
  pickedMark_->clear();
  if (found >= 0)
    pickedMark_->append(*curve[static_cast<size_t>(found)]);
}

// Series points skip undrawn pairs, so the pair index is turned into its series position first.
void TChartPane::ShowDragged(int point, QPointF value)
{
  const auto at = std::find(editablePoints_.begin(), editablePoints_.end(), point);
  if (!editable_ || at == editablePoints_.end())
    return;
  editable_->replace(static_cast<int>(at - editablePoints_.begin()), value);
  if (pickedMark_) {
    pickedMark_->clear();
    pickedMark_->append(value);
  }
}

void TChartPane::MovePoint(int point, QPointF value)
{
  const Exchange::TRecordsAdapter* records = document_.Records();
  // A point that cannot be moved is drawn back where it was.
  if (!records || records_.empty() || curves_.empty() || point < 0 ||
      point >= static_cast<int>(fields_->Points.size()) || !curves_.front()[static_cast<size_t>(point)]) {
    Draw();
    return;
  }
  const QPointF was = *curves_.front()[static_cast<size_t>(point)];
  const int record = records_.front();
  const TChartPoint& fields = fields_->Points[static_cast<size_t>(point)];
  std::vector<Exchange::TCellValue> values;
  // A coordinate moved less than the step a value takes keeps its value as it is.
  const auto add = [&](const std::string& field, double to, double from) {
    to = std::max(0.0, to);
    if (fields_->Whole) {
      to = std::round(to);
      if (std::abs(to - from) < 0.5)
        return;
      values.push_back({record, records->FieldIndex(field), QString::number(static_cast<qint64>(to)).toStdString()});
    } else if (to != from) {
      values.push_back({record, records->FieldIndex(field), Exchange::FloatText(static_cast<float>(to))});
    }
  };
  add(fields.X, value.x(), was.x());
  add(fields.Y, value.y(), was.y());
  const Exchange::TCellPlan plan = document_.PlanValues(values);
  // The first refusal is shown and noted, and the redraw puts the point back.
  if (!plan.Refused.empty()) {
    const QString refused = ShownReason(Exchange::RefusalText(*records, plan.Refused.front()), document_.Window());
    notes_ << refused;
    ShowMessage(refused);
    Draw();
    return;
  }
  // Taken by the document, which tells the views (this one draws anew then); unchanged, the
  // point goes back where it was.
  if (!document_.ApplyValues(fields.X + ", " + fields.Y, plan))
    Draw();
}

// Steps of 10 on x and 1 on y, or 100 and 10 with Shift: Shift+Right from 3000 moves to 3100.
void TChartPane::Nudge(int dx, int dy, bool large)
{
  if (picked_ < 0)
    Pick(0);
  if (picked_ < 0 || curves_.empty())
    return;
  const QPointF was = *curves_.front()[static_cast<size_t>(picked_)];
  const double xStep = large ? 100 : 10;
  const double yStep = large ? 10 : 1;
  MovePoint(picked_, QPointF(was.x() + dx * xStep, was.y() + dy * yStep));
}

// Tab-separated text. Power band mode lists each drawn point with a 1-based number; bar mode gives
// the cells' text as stored.
QString TChartPane::PointsText() const
{
  QString text;
  if (mode_ == TMode::PowerBand) {
    text = tr("Name") + '\t' + tr("Point") + '\t' + fields_->XUnit + '\t' + fields_->YUnit + '\n';
    for (size_t at = 0; at < curves_.size(); ++at)
      for (size_t k = 0; k < curves_[at].size(); ++k)
        if (curves_[at][k])
          text += names_[static_cast<int>(at)] + '\t' + QString::number(k + 1) + '\t' +
                  QString::number(curves_[at][k]->x(), 'g', 9) + '\t' + QString::number(curves_[at][k]->y(), 'g', 9) +
                  '\n';
    return text;
  }
  const Exchange::TRecordsAdapter* records = document_.Records();
  text = tr("Name");
  for (const std::string& bar : fields_->Bars)
    text += '\t' + QString::fromStdString(bar);
  text += '\n';
  for (size_t at = 0; records && at < records_.size(); ++at) {
    text += names_[static_cast<int>(at)];
    for (const std::string& bar : fields_->Bars)
      text += '\t' + QString::fromStdString(records->Value(records_[at], records->FieldIndex(bar)));
    text += '\n';
  }
  return text;
}

QImage TChartPane::Picture() const { return canvas_->grab().toImage(); }

// Refuses a path that is the document's file or its stock file. The PNG is encoded in memory and
// written in one go.
bool TChartPane::Export()
{
  const QString path = ChooseSaveFile(tr("Export Chart"), tr("PNG picture (*.png)"));
  if (path.isEmpty())
    return false;
  for (const QString& input : {QString::fromStdString(document_.FileName), document_.StockPath()})
    if (!input.isEmpty() && Files::SameFile(path.toStdString(), input.toStdString())) {
      ShowMessage(tr("%1 is the file %2 read: the picture would replace it. Nothing was written.").arg(path, input));
      return false;
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Picture().save(&buffer, "PNG");
  TReason why;
  if (!Files::WriteWholeFile(path.toStdString(), bytes.toStdString(), &why)) {
    ShowMessage(tr("%1 cannot be written (%2).").arg(path, QString::fromStdString(why.English())));
    return false;
  }
  return true;
}

// Puts both the picture and the points on the clipboard, which takes ownership of the mime data.
void TChartPane::Copy()
{
  auto* data = new QMimeData;
  data->setImageData(Picture());
  data->setText(PointsText());
  QApplication::clipboard()->setMimeData(data);
}
