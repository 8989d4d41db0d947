/*
 * Builds a view's marks from a document: a background colour and a tool tip. A value gets the
 * difference colour when it differs from the stock file and the problem colour when it fails a
 * check. When both hold, the problem colour wins because it is set second. A differing record is
 * described as absent from the stock file, or by how many of its values differ.
 */
#include "ui/Marks.h"

#include "ui/Document.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QStringList>

TElCellMark ValueMark(const TDocument& document, int record, int field)
{
  TElCellMark mark;
  if (field < 0)
    return mark;
  QStringList tip;
  if (const std::optional<std::string> stock = document.StockValue(record, field)) {
    mark.Background = Theme::Colour(TThemeColour::Difference);
    tip << QCoreApplication::translate("TRecordViews", "Stock value: %1").arg(GameText(*stock));
  }
  if (TReason problem; !document.Passes(record, field, &problem)) {
    mark.Background = Theme::Colour(TThemeColour::Problem);
    tip << ShownReason(problem, document.Window());
  }
  mark.ToolTip = tip.join('\n');
  return mark;
}

TElCellMark RecordMark(const TDocument& document, int record)
{
  TElCellMark mark;
  if (!document.RecordDiffers(record))
    return mark;
  mark.Background = Theme::Colour(TThemeColour::Difference);
  // A negative pair is a record with no counterpart in the stock file.
  if (document.StockPair(record) < 0) {
    mark.ToolTip = QCoreApplication::translate("TRecordViews", "Not in the stock file");
    return mark;
  }
  int count = 0;
  for (int field = 0; field < static_cast<int>(document.Records()->Fields().size()); ++field)
    count += document.StockValue(record, field).has_value();
  mark.ToolTip = count == 1
                     ? QCoreApplication::translate("TRecordViews", "1 value differs from the stock file")
                     : QCoreApplication::translate("TRecordViews", "%1 values differ from the stock file").arg(count);
  return mark;
}
