#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;
class QSplitter;
class QWidget;
class TElTree;

namespace Exchange {
class TRecordsAdapter;
}

// What the record views and the record table use of the editor frame (ui/EditorFrame.h, which
// says what each is): its widgets, its records and the table's texts. They know the frame by
// this alone.
class TRecordFrame {
public:
  QSplitter* SplitterH = nullptr;
  QLineEdit* ObjectFilter = nullptr;
  TElTree* ObjectTree = nullptr;
  TElTree* StringTree = nullptr;

  // The frame as a widget.
  virtual QWidget& FrameWidget() = 0;
  virtual std::unique_ptr<Exchange::TRecordsAdapter> ExchangeRecords() = 0;
  virtual void ShowChangedRecords() = 0;

protected:
  ~TRecordFrame() = default;
};
