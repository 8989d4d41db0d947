#pragma once
#include <QChartView>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QChart;
class QCheckBox;
class QComboBox;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;
class TChartPane;
class TDocument;
struct TChartFields;

namespace Exchange {
class TRecordsAdapter;
}

// The chart's drawing: a point of the editable curve is dragged with the mouse, hovering shows a
// point's values, Page Up and Page Down pick a point and the arrows move it (Shift: further).
class TChartCanvas : public QChartView {
  Q_OBJECT
public:
  TChartCanvas(QChart* chart, TChartPane& pane);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Claims Ctrl+C from the window's Edit > Copy while the chart has the keyboard.
  bool event(QEvent* event) override;

private:
  TChartPane& pane_;
  int dragged_ = -1;
};

// A number a record's value stands for, or why it cannot be drawn: not a number, infinite,
// negative (unless `negativeDrawn`), or too large for a scale that still shows the others.
struct TChartValue {
  double Value = 0;
  const char* Undrawable = nullptr;  // the reason (translated in the context TChartPane), or null
};
TChartValue ChartValue(const Exchange::TRecordsAdapter& records, int record, int field, bool negativeDrawn = false);

// The chart of a document's records (the fields it declares, TDocument::ChartFields): the power
// band of each record selected, in its own colour, the stock file's curve dashed under it, the
// current record's marks and, switchable, the torque on a second axis; or the bars of the records'
// values side by side. The current record's points are dragged with the mouse, or picked with Page
// Up and Page Down and moved with the arrows; each move goes into the document as one undo step.
// Values that cannot be drawn are left out and listed under the chart with the reason.
class TChartPane : public QWidget {
  Q_OBJECT
public:
  explicit TChartPane(TDocument& document, QWidget* parent = nullptr);
  ~TChartPane() override;

  enum class TMode { PowerBand, Bars };
  void SetMode(TMode mode);
  TMode Mode() const { return mode_; }
  void SetTorqueShown(bool shown);
  bool TorqueShown() const { return torque_; }

  // Draws the records anew from the document.
  void Draw();
  // Draws anew after a change of values, when it touches a record drawn.
  void ValuesChanged(const std::vector<int>& records, bool all);

  // ---- What is drawn, for the tests and the commands
  QChart* Chart() const { return chart_; }
  TChartCanvas* Canvas() const { return canvas_; }
  // The records drawn, the current (editable) one first.
  const std::vector<int>& Records() const { return records_; }
  // The positions of a record's drawn curve (nullopt for a point not drawn), and its stock curve's.
  std::vector<std::optional<QPointF>> CurveOf(int record) const;
  std::vector<std::optional<QPointF>> StockCurveOf(int record) const;
  // The notes under the chart: what was not drawn and why.
  QStringList Notes() const { return notes_; }
  // Where on the canvas (its viewport's coordinates) a point of the editable curve is drawn.
  QPointF PointOnCanvas(int point) const;
  // The point picked for the keyboard, or -1.
  int Picked() const { return picked_; }
  // The text hovering over a canvas position shows (empty away from every point).
  QString HoverText(QPointF canvasPosition) const;
  // The drawn points as tab-separated text, a header line first.
  QString PointsText() const;
  // The chart as a picture.
  QImage Picture() const;
  // Asks for a file and writes the picture there as PNG; false when nothing was written.
  bool Export();
  // Puts the picture and the points on the clipboard.
  void Copy();

  // ---- Edits (the canvas calls them)
  // The nearest editable point within reach of a canvas position, or -1.
  int PointNear(QPointF canvasPosition) const;
  // Moves an editable point to `value` (RPM and kW), through the document as one undo step.
  void MovePoint(int point, QPointF value);
  void Pick(int point);
  // Moves the picked point by steps of its two values.
  void Nudge(int dx, int dy, bool large);
  // Shows a point where it is being dragged, before it is dropped.
  void ShowDragged(int point, QPointF value);

protected:
  // Draws anew in the colours of a new theme.
  void changeEvent(QEvent* event) override;

private:
  const Exchange::TRecordsAdapter* Stock() const;
  std::vector<std::optional<QPointF>> Curve(const Exchange::TRecordsAdapter& records, int record, const QString& name,
                                            bool note);
  // Makes the power band's series and axes, then fills them (FillPowerBand).
  void DrawPowerBand();
  // Gives the power band's series their points from the values, and the axes their ranges.
  void FillPowerBand();
  void ShowNotes();
  // Puts the marks' names along their lines, where the plot area has them now.
  void PlaceMarkLabels();
  void DrawBars();
  QColor Colour(int at) const;
  bool Dark() const;

  TDocument& document_;
  const TChartFields* fields_;
  QChart* chart_;
  TChartCanvas* canvas_;
  QComboBox* modeBox_;
  QCheckBox* torqueBox_;
  QLabel* caption_;
  QLabel* notesLabel_;
  QPushButton* exportButton_;
  QPushButton* copyButton_;

  TMode mode_ = TMode::PowerBand;
  bool torque_ = false;
  std::vector<int> records_;
  std::vector<std::vector<std::optional<QPointF>>> curves_;       // per record drawn
  std::vector<std::vector<std::optional<QPointF>>> stockCurves_;  // per record drawn (empty: none)
  QStringList names_;                                             // per record drawn
  QStringList notes_;
  QString overlaidNote_;                              // that only some of the records selected are drawn
  QLineSeries* editable_ = nullptr;                   // the current record's curve
  std::vector<QLineSeries*> curveSeries_;             // per record drawn
  std::vector<QLineSeries*> torqueSeries_;            // per record drawn, null without torque
  std::vector<QLineSeries*> markSeries_;              // per mark
  std::vector<QGraphicsSimpleTextItem*> markLabels_;  // per mark, the chart's
  QValueAxis* xAxis_ = nullptr;
  QValueAxis* yAxis_ = nullptr;
  QValueAxis* torqueAxis_ = nullptr;
  QPointF stockMax_;                 // the largest values of the stock curves drawn
  std::vector<int> editablePoints_;  // the point of each of its series' points
  QScatterSeries* pickedMark_ = nullptr;
  int picked_ = -1;
};
