/*
 * Builds the Problems pane: a bar with a title, a summary label, a margin spin box in percent and
 * a close button, over a two-column list of record name and reason. Each line keeps its record and
 * field indices as item data on column 0, and activating it sends them out through Activated.
 * SetEntries replaces the whole list and chooses the summary; SetMargin sets the spin box with its
 * signals blocked, so the view can show the document's margin without MarginEdited coming back.
 */
#include "views/problems/ProblemsPane.h"

#include "ui/DrawnIcons.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The indices ride on column 0 under user roles, apart from Qt's own roles.
constexpr int RecordRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole + 1;

}  // namespace

TProblemsPane::TProblemsPane(QWidget* parent) : QWidget(parent)
{
  setObjectName("ProblemsPane");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(4, 0, 2, 0);
  auto* title = new QLabel(tr("<b>Problems</b>"), this);
  bar->addWidget(title);
  Summary = new QLabel(this);
  Summary->setObjectName("ProblemsSummary");
  bar->addWidget(Summary, 1);
  auto* marginLabel = new QLabel(tr("&Margin beyond the stock file's range:"), this);
  bar->addWidget(marginLabel);
  MarginBox = new QDoubleSpinBox(this);
  MarginBox->setObjectName("ProblemsMargin");
  MarginBox->setAccessibleName(tr("Margin beyond the stock file's range, in percent"));
  // The spin box's text field takes the keyboard: it says the same.
  for (QLineEdit* text : MarginBox->findChildren<QLineEdit*>())
    text->setAccessibleName(MarginBox->accessibleName());
  MarginBox->setToolTip(
      tr("How far a value may lie beyond the range the stock file spans, in percent of the range's ends"));
  // Whole percents from 0 to 10000.
  MarginBox->setRange(0, 10000);
  MarginBox->setDecimals(0);
  MarginBox->setSuffix(" %");
  // valueChanged, and so MarginEdited, comes once typing is done or an arrow is used: typing "25"
  // sends 25 alone, not 2 and then 25.
  MarginBox->setKeyboardTracking(false);
  // The "&M" in the label takes the keyboard to the spin box with Alt+M.
  marginLabel->setBuddy(MarginBox);
  bar->addWidget(MarginBox);
  CloseButton = NewCloseButton(this, "ProblemsClose", tr("Close the Problems pane"), tr("Close Problems"));
  // Clicking close leaves the keyboard where it was.
  CloseButton->setFocusPolicy(Qt::NoFocus);
  bar->addWidget(CloseButton);
  layout->addLayout(bar);

  List = new QTreeWidget(this);
  List->setObjectName("ProblemsList");
  List->setAccessibleName(tr("Problems"));
  List->setHeaderLabels({tr("Record"), tr("Problem")});
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setAlternatingRowColors(true);
  List->header()->setStretchLastSection(true);
  // At least three lines of text high.
  List->setMinimumHeight(List->fontMetrics().height() * 3);
  layout->addWidget(List, 1);

  connect(List, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    emit Activated(item->data(0, RecordRole).toInt(), item->data(0, FieldRole).toInt());
  });
  connect(MarginBox, &QDoubleSpinBox::valueChanged, this, &TProblemsPane::MarginEdited);
  connect(CloseButton, &QToolButton::clicked, this, &TProblemsPane::CloseClicked);
}

void TProblemsPane::SetEntries(const std::vector<TEntry>& entries, bool checked)
{
  // The list is emptied and filled in one addTopLevelItems, without repainting between.
  List->setUpdatesEnabled(false);
  List->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  for (const TEntry& entry : entries) {
    auto* item = new QTreeWidgetItem(QStringList{entry.Name, entry.Reason});
    item->setData(0, RecordRole, entry.Record);
    item->setData(0, FieldRole, entry.Field);
    // The tooltip holds the whole reason where the column cuts it off.
    item->setToolTip(1, entry.Reason);
    items << item;
  }
  List->addTopLevelItems(items);
  // The names whole, unless they would leave the reasons too little room.
  List->resizeColumnToContents(0);
  // At most about 40 characters: with an average width of 7 pixels the names get 280 at most.
  List->setColumnWidth(0, std::min(List->columnWidth(0), List->fontMetrics().averageCharWidth() * 40));
  List->setUpdatesEnabled(true);
  // With no checks that message wins, whatever entries there are; else the count with its plural.
  if (!checked)
    Summary->setText(
        tr("No checks: compare with the stock file (File > Compare With Stock...) or load a rules file "
           "(File > Load Rules...)"));
  else if (entries.empty())
    Summary->setText(tr("No value lies outside the checks"));
  else
    Summary->setText(entries.size() == 1 ? tr("1 value lies outside the checks")
                                         : tr("%1 values lie outside the checks").arg(entries.size()));
}

void TProblemsPane::SetMargin(double percent)
{
  // The blocker lets the spin box signal again when it goes out of scope.
  const QSignalBlocker block(MarginBox);
  MarginBox->setValue(percent);
}
