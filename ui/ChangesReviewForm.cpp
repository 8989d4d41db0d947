/*
 * Shows the proposed value changes in a read-only table and ends with Apply (accept) or Cancel
 * (reject). The constructor orders the changes so that every change with a non-empty Note comes
 * first. This lets the check box hide the unmarked rows by row index alone. The marked count also
 * decides which button is the default and whether the Note column is shown.
 */
#include "ui/ChangesReviewForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Items can be selected but not edited. The tool tip falls back to the cell's text, so a value cut
// off by the column width can still be read whole.
QTableWidgetItem* Cell(const QString& text, const QString& tip = QString())
{
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setToolTip(tip.isEmpty() ? text : tip);
  return item;
}

}  // namespace

TChangesReviewForm::TChangesReviewForm(const QString& text, const std::vector<TChangeLine>& changes, QWidget* parent)
    : QDialog(parent)
{
  setObjectName("ChangesReviewForm");
  setWindowTitle(tr("Values That Would Change"));
  auto* layout = new QVBoxLayout(this);
  TextLabel = DialogText(text, this);
  layout->addWidget(TextLabel);

  // The marked changes first, each group in the order given.
  std::vector<const TChangeLine*> ordered;
  // There are two passes over `changes`: first the changes with a Note, then those without, each
  // pass keeping the input order. The pointers into `changes` are used only inside this
  // constructor.
  for (const bool marked : {true, false})
    for (const TChangeLine& change : changes)
      if (change.Note.isEmpty() != marked)
        ordered.push_back(&change);
  // The marked changes therefore fill rows 0 to markedCount - 1, which is what the check box's
  // handler relies on.
  const auto markedCount = static_cast<int>(
      std::count_if(changes.begin(), changes.end(), [](const TChangeLine& change) { return !change.Note.isEmpty(); }));

  ChangesTable = new QTableWidget(static_cast<int>(ordered.size()), 5, this);
  ChangesTable->setObjectName("ChangesTable");
  ChangesTable->setAccessibleName(tr("Values that would change"));
  ChangesTable->setHorizontalHeaderLabels(
      {tr("Record"), tr("Field"), tr("Old"), tr("New"), tr("Looks like a misreading")});
  ChangesTable->verticalHeader()->hide();
  ChangesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  ChangesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChangesTable->setWordWrap(false);
  for (int row = 0; row < static_cast<int>(ordered.size()); ++row) {
    const TChangeLine& change = *ordered[static_cast<size_t>(row)];
    ChangesTable->setItem(row, 0, Cell(change.Record, tr("%1 (record %2)").arg(change.Record).arg(change.Index)));
    ChangesTable->setItem(row, 1, Cell(change.Field));
    ChangesTable->setItem(row, 2, Cell(ShownValue(change.Old), change.Old));
    ChangesTable->setItem(row, 3, Cell(ShownValue(change.New), change.New));
    ChangesTable->setItem(row, 4, Cell(change.Note));
    // A marked change is shown in bold in all five columns.
    if (!change.Note.isEmpty())
      for (int column = 0; column < 5; ++column) {
        QFont font = ChangesTable->item(row, column)->font();
        font.setBold(true);
        ChangesTable->item(row, column)->setFont(font);
      }
  }
  // The values take the room they need; the reason gets the rest (whole in its tool tip).
  for (int column = 0; column < 4; ++column)
    ChangesTable->resizeColumnToContents(column);
  ChangesTable->horizontalHeader()->setStretchLastSection(true);
  // With nothing marked, the reason column would be empty in every row, so it is hidden.
  if (markedCount == 0)
    ChangesTable->hideColumn(4);
  layout->addWidget(ChangesTable, 1);

  MarkedOnlyBox = new QCheckBox(tr("&Only the marked changes (%1)").arg(markedCount), this);
  MarkedOnlyBox->setObjectName("MarkedOnlyBox");
  MarkedOnlyBox->setVisible(markedCount > 0);
  // Hides or shows every row from markedCount to the end. Example: with 3 marked changes out of
  // 10, rows 3 to 9 toggle.
  connect(MarkedOnlyBox, &QCheckBox::toggled, this, [this, markedCount](bool only) {
    for (int row = markedCount; row < ChangesTable->rowCount(); ++row)
      ChangesTable->setRowHidden(row, only);
  });
  layout->addWidget(MarkedOnlyBox);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  Buttons->setObjectName("Buttons");
  ApplyButton = Buttons->addButton(tr("&Apply"), QDialogButtonBox::AcceptRole);
  ApplyButton->setObjectName("ApplyButton");
  // Nothing is applied by a stray Enter when something looks wrong.
  ApplyButton->setDefault(markedCount == 0);
  Buttons->button(QDialogButtonBox::Cancel)->setDefault(markedCount > 0);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  // The height grows by 24 per row from a base of 200, capped at 560. Example: 10 rows give 440,
  // and 15 or more rows give 560.
  resize(760, std::min(560, 200 + static_cast<int>(ordered.size()) * 24));
}
