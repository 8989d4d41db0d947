/*
 * Builds the read-only table that File > Compare With shows. The constructor writes both files'
 * names and the count of differences into a label, then fills one row per TDifference through Cell
 * and ValueCell. ShortValueText shortens long or multi-line values, and the full text then goes
 * into the cell's tool tip. The dialog deletes itself when closed.
 */
#include "app/CompareForm.h"

#include "ui/GameText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Values longer than this, or of more than one line (scripts), show their start and their length.
constexpr int ShownLength = 60;

QTableWidgetItem* Cell(const QString& text, const QString& toolTip = QString())
{
  auto* item = new QTableWidgetItem(text);
  // The flags leave out ItemIsEditable, so cells can be selected but not edited.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (!toolTip.isEmpty())
    item->setToolTip(toolTip);
  return item;
}

// A value, or for a record that one file lacks (no field), whether the file has it.
QTableWidgetItem* ValueCell(const Exchange::TDifference& d, const std::string& value, bool present)
{
  if (!present)
    return Cell(TCompareForm::tr("(missing)"));
  // An empty field means the whole record differs, so only whether the file has it is shown.
  if (d.Field.empty())
    return Cell(TCompareForm::tr("(present)"));
  const QString text = GameText(value);
  const QString shown = ShortValueText(value);
  // The tool tip is set only when the cell shows a shortened text.
  return Cell(shown, shown == text ? QString() : text);
}

}  // namespace

QString ShortValueText(const std::string& value)
{
  const QString text = GameText(value);
  // The first CR or LF ends the shown part; the index is -1 when there is none.
  const int lineEnd = static_cast<int>(text.indexOf(QRegularExpression("[\r\n]")));
  if (lineEnd < 0 && text.size() <= ShownLength)
    return text;
  const int cut = lineEnd < 0 ? ShownLength : std::min(lineEnd, ShownLength);
  // E.g. a 100-byte single-line ASCII value shows its first 60 characters, an ellipsis and "(100
  // bytes)"; a script whose first line ends at 12 shows 12 characters. The length counts the bytes
  // of `value`, not the characters of `text`.
  return text.left(cut) + QStringLiteral("\u2026 ") + TCompareForm::tr("(%1 bytes)").arg(value.size());
}

TCompareForm::TCompareForm(const QString& thisFile, const QString& otherFile,
                           const std::vector<Exchange::TDifference>& differences, QWidget* parent)
    : QDialog(parent)
{
  setObjectName("CompareForm");
  // With this flag the dialog frees itself on close, so no pointer to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Compare With - %1").arg(otherFile));
  resize(640, 400);
  auto* layout = new QVBoxLayout(this);

  const int count = static_cast<int>(differences.size());
  FilesLabel = new QLabel(this);
  FilesLabel->setObjectName("FilesLabel");
  // Plain text keeps markup-like characters in file names from being read as rich text.
  FilesLabel->setTextFormat(Qt::PlainText);
  FilesLabel->setText(tr("This file: %1 (as the window holds it, unsaved changes included)\n"
                         "Other file: %2\n%3 %4")
                          .arg(thisFile, otherFile)
                          .arg(count)
                          .arg(count == 1 ? tr("value differs.") : tr("values differ.")));
  layout->addWidget(FilesLabel);

  DifferenceTable = new QTableWidget(count, 4, this);
  DifferenceTable->setObjectName("DifferenceTable");
  DifferenceTable->setAccessibleName(tr("Differences"));
  DifferenceTable->setHorizontalHeaderLabels({tr("Record"), tr("Field"), tr("This File"), tr("Other File")});
  DifferenceTable->verticalHeader()->setVisible(false);
  // Rows are one line of the table's font plus 6 pixels high.
  DifferenceTable->verticalHeader()->setDefaultSectionSize(DifferenceTable->fontMetrics().height() + 6);
  DifferenceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DifferenceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  DifferenceTable->setWordWrap(false);
  DifferenceTable->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < count; ++row) {
    const Exchange::TDifference& d = differences[static_cast<size_t>(row)];
    const QString name = d.Record.empty() ? tr("(no name)") : GameText(d.Record);
    // A negative Index means this file lacks the record, so the tool tip gives its place in the
    // other file.
    const QString where =
        d.Index >= 0 ? tr("record %1").arg(d.Index) : tr("record %1 of the other file").arg(d.OtherIndex);
    DifferenceTable->setItem(row, RecordColumn, Cell(name, where));
    DifferenceTable->setItem(row, FieldColumn,
                             Cell(d.Field.empty() ? tr("(whole record)") : QString::fromStdString(d.Field)));
    // Each side counts as present when its own index is not negative.
    DifferenceTable->setItem(row, ThisColumn, ValueCell(d, d.This, d.Index >= 0));
    DifferenceTable->setItem(row, OtherColumn, ValueCell(d, d.Other, d.OtherIndex >= 0));
  }
  DifferenceTable->resizeColumnsToContents();
  layout->addWidget(DifferenceTable, 1);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button emits rejected, and close() then deletes the dialog through WA_DeleteOnClose.
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(Buttons);
}
