#pragma once
#include "ui/View.h"

#include <QChartView>
#include <QDialog>
#include <QPointer>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineSeries;
class TDocument;
class TEditorWin;
class TPlotWindow;

// The plot's drawing: the points painted over the chart in one pass; a click on a point makes
// its record the current one.
class TPlotCanvas : public QChartView {
  Q_OBJECT
public:
  TPlotCanvas(QChart* chart, TPlotWindow& plot);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
  TPlotWindow& plot_;
};

// Any two numeric columns of every record as a scatter (View > Plot Columns...), in a window of
// its own over the editor: a point clicked makes its record the document's current one; with a
// stock file compared, a line goes from each record's stock position to its position now.
class TPlotWindow : public QDialog {
  Q_OBJECT
public:
  TPlotWindow(TDocument& document, QWidget* parent);

  // Chooses the columns, by their position among the numeric ones.
  void SetColumns(int x, int y);
  // Draws the records anew from the document.
  void Draw();

  // ---- What is drawn, for the tests
  QChart* Chart() const { return chart_; }
  TPlotCanvas* Canvas() const { return canvas_; }
  // The numeric columns offered, by their fields' positions.
  const std::vector<int>& Columns() const { return columns_; }
  // The records drawn, in the order of the scatter's points, and their positions.
  const std::vector<int>& Drawn() const { return drawn_; }
  QPointF PositionOf(int record) const;
  // Where on the canvas a record's point is drawn.
  QPointF PointOnCanvas(int record) const;
  // The record of the point nearest to a canvas position within reach, or -1.
  int RecordNear(QPointF canvasPosition) const;
  // The number of lines from the stock positions drawn, and the notes under the plot.
  int StockLines() const { return static_cast<int>(stockMoves_.size()); }
  QString Notes() const;
  QString HoverText(QPointF canvasPosition) const;
  // Makes a record current, as a click on its point does.
  void Choose(int record);
  // Paints the points, the current record's ring and the lines from the stock positions.
  void Paint(QPainter& painter) const;
  QColor PointColour() const;

protected:
  // Draws anew in the colours of a new theme.
  void changeEvent(QEvent* event) override;

private:
  TDocument& document_;
  QChart* chart_;
  TPlotCanvas* canvas_;
  QComboBox* xBox_;
  QComboBox* yBox_;
  QLabel* notes_;
  QLineSeries* anchor_ = nullptr;  // unseen, from corner to corner: the axes' series
  std::vector<int> columns_;
  std::vector<int> drawn_;
  std::vector<QPointF> positions_;                       // parallel to drawn_
  std::vector<std::pair<QPointF, QPointF>> stockMoves_;  // from the stock position to the position now
};

// The plot as a view on the document: its window shown and hidden from the View menu, drawn anew
// when the values, the records or the stock file change.
class TPlotView : public TView {
  Q_OBJECT
public:
  explicit TPlotView(TEditorWin& window);
  ~TPlotView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;
  TPlotWindow* Window() const { return window_.data(); }

  static const TViewFactory Factory;

private:
  TDocument& document_;
  QPointer<TPlotWindow> window_;  // the editor window's child, deleted with it at the latest
};
