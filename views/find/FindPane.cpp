/*
 * Builds the find pane's question bar, a summary line and the list of values found. The pane only
 * collects the question and shows answers: FindClicked tells the owner to search, and the owner
 * passes its results to SetEntries, or a message to Clear. Each line keeps its record and field in
 * item data, which activation sends out through Activated.
 */
#include "views/find/FindPane.h"

#include "ui/DrawnIcons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both values are stored on column 0 of each item under these roles and read back on activation.
constexpr int RecordRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole + 1;
// Matches the order of the header labels.
enum { NameColumn, FieldColumn, ValueColumn, StockColumn };

}  // namespace

TFindPane::TFindPane(QWidget* parent) : QWidget(parent)
{
  setObjectName("FindPane");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(4, 0, 2, 0);
  bar->addWidget(new QLabel(tr("<b>Find Value</b>"), this));
  ModeBox = new QComboBox(this);
  ModeBox->setObjectName("FindMode");
  // The item order must match TMode, since ShowMode compares the index against it.
  ModeBox->addItems({tr("equal to"), tr("within"), tr("differing from the stock file's by more than")});
  ModeBox->setAccessibleName(tr("Find the values"));
  bar->addWidget(ModeBox);
  ValueBox = new QLineEdit(this);
  ValueBox->setObjectName("FindValue");
  bar->addWidget(ValueBox, 1);
  ToLabel = new QLabel(tr("and"), this);
  bar->addWidget(ToLabel);
  ToBox = new QLineEdit(this);
  ToBox->setObjectName("FindTo");
  ToBox->setAccessibleName(tr("The range's other end"));
  ToLabel->setBuddy(ToBox);
  bar->addWidget(ToBox, 1);
  auto* fieldsLabel = new QLabel(tr("in fields named"), this);
  bar->addWidget(fieldsLabel);
  FieldsBox = new QLineEdit(this);
  FieldsBox->setObjectName("FindFields");
  FieldsBox->setPlaceholderText(tr("any"));
  FieldsBox->setAccessibleName(tr("Only the fields whose names contain"));
  FieldsBox->setToolTip(tr("Only the fields whose names contain this text (letter case ignored); empty for all"));
  fieldsLabel->setBuddy(FieldsBox);
  bar->addWidget(FieldsBox, 1);
  FindButton = new QPushButton(tr("Find"), this);
  FindButton->setObjectName("FindButton");
  FindButton->setAccessibleName(tr("Find the values"));
  bar->addWidget(FindButton);
  CloseButton = NewCloseButton(this, "FindClose", tr("Close the pane of values found"), tr("Close Find Value"));
  // Tabbing through the question skips the close button.
  CloseButton->setFocusPolicy(Qt::NoFocus);
  bar->addWidget(CloseButton);
  layout->addLayout(bar);

  Summary = new QLabel(this);
  Summary->setObjectName("FindSummary");
  Summary->setContentsMargins(4, 0, 4, 0);
  Summary->setWordWrap(true);
  Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Summary);

  List = new QTreeWidget(this);
  List->setObjectName("FindList");
  List->setAccessibleName(tr("Values found"));
  List->setHeaderLabels({tr("Record"), tr("Field"), tr("Value"), tr("Stock file's value")});
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setAlternatingRowColors(true);
  List->header()->setStretchLastSection(true);
  List->setMinimumHeight(List->fontMetrics().height() * 3);
  layout->addWidget(List, 1);
  // Focusing the pane puts the cursor in the value box.
  setFocusProxy(ValueBox);

  connect(ModeBox, &QComboBox::currentIndexChanged, this, [this] { ShowMode(); });
  for (QLineEdit* box : {ValueBox, ToBox, FieldsBox})
    connect(box, &QLineEdit::returnPressed, this, &TFindPane::FindClicked);
  connect(FindButton, &QPushButton::clicked, this, &TFindPane::FindClicked);
  connect(List, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    emit Activated(item->data(0, RecordRole).toInt(), item->data(0, FieldRole).toInt());
  });
  connect(CloseButton, &QToolButton::clicked, this, &TFindPane::CloseClicked);
  // Escape in the pane closes it, as the close button does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &TFindPane::CloseClicked);
  ShowMode();
  // SetEntries would say "No value found", so the summary is cleared afterwards and a fresh pane
  // says nothing.
  SetEntries({}, false);
  Summary->clear();
}

void TFindPane::ShowMode()
{
  const int mode = ModeBox->currentIndex();
  // The range's other end is shown only in the Within mode.
  ToLabel->setVisible(mode == Within);
  ToBox->setVisible(mode == Within);
  switch (mode) {
    case Within:
      ValueBox->setPlaceholderText(tr("from"));
      ValueBox->setAccessibleName(tr("The range's first end"));
      ToBox->setPlaceholderText(tr("to"));
      break;
    // The hidden ToBox keeps its placeholder text.
    case DiffersFromStock:
      ValueBox->setPlaceholderText(tr("amount"));
      ValueBox->setAccessibleName(tr("The difference from the stock file's value"));
      break;
    default:
      ValueBox->setPlaceholderText(tr("value"));
      ValueBox->setAccessibleName(tr("The value to find"));
      break;
  }
}

void TFindPane::FocusQuestion()
{
  ValueBox->setFocus(Qt::ShortcutFocusReason);
  // Selecting the text lets typing replace the previous question.
  ValueBox->selectAll();
}

void TFindPane::SetEntries(const std::vector<TEntry>& entries, bool withStock)
{
  // Updates are paused while the list is rebuilt, and the items are added in one call rather than
  // one by one.
  List->setUpdatesEnabled(false);
  List->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  for (const TEntry& entry : entries) {
    auto* item = new QTreeWidgetItem(QStringList{entry.Name, entry.FieldName, entry.Value, entry.Stock});
    item->setData(0, RecordRole, entry.Record);
    item->setData(0, FieldRole, entry.Field);
    items << item;
  }
  List->addTopLevelItems(items);
  List->setColumnHidden(StockColumn, !withStock);
  for (const int column : {NameColumn, FieldColumn, ValueColumn}) {
    List->resizeColumnToContents(column);
    // Each width is kept between 10 and 40 average characters: with 7-pixel characters, a column
    // fitted at 400 pixels becomes 280 and one fitted at 30 becomes 70.
    List->setColumnWidth(column,
                         std::max(std::min(List->columnWidth(column), List->fontMetrics().averageCharWidth() * 40),
                                  List->fontMetrics().averageCharWidth() * 10));
  }
  List->setUpdatesEnabled(true);
  if (!items.isEmpty() && !List->currentItem())
    List->setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
  Summary->setText(entries.empty()       ? tr("No value found")
                   : entries.size() == 1 ? tr("1 value found")
                                         : tr("%1 values found").arg(entries.size()));
  // The accessible name follows the text so that screen readers announce the count.
  Summary->setAccessibleName(Summary->text());
}

void TFindPane::Clear(const QString& text)
{
  // Column widths and the stock column's visibility are left as SetEntries set them.
  List->clear();
  Summary->setText(text);
  Summary->setAccessibleName(text);
}
