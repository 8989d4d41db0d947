#pragma once
#include "ui/ElTree.h"

#include <QString>

class QTreeWidgetItem;
class TElTreeInplaceEditor;

namespace Exchange {
class TRecordsAdapter;
}

// What the record table asks of the record views (ui/RecordViews.h, which says what each does):
// the records, the grid's rows and editors, and a check box's toggle.
// The table knows the views by this alone.
class TTableViews {
public:
  virtual Exchange::TRecordsAdapter* Records() const = 0;
  virtual int FieldOf(const QString& caption) const = 0;
  virtual QTreeWidgetItem* GridRow(const QString& caption) const = 0;
  virtual TElTreeInplaceEditor* EditorFor(int record, const QString& caption) = 0;
  virtual void Toggle(int record, const QString& caption) = 0;

protected:
  ~TTableViews() = default;
};
