/*
 * Builds the Merge Mods dialog, where the user names a stock file and an ordered list of mods.
 * RunMerge loads them through LoadMergeFiles, builds a TMerge, and TMergeModel shows its fields as
 * a table that TMergeFilter narrows by conflict state and record name. Any edit of the inputs goes
 * through InputsChanged, which detaches the model before the merge and the loaded files are
 * dropped, so the table never reads freed data. Taking a cell calls TMerge::Choose through the
 * model, whose dataChanged refreshes the status line and the side-by-side value panes. OpenResult
 * refuses while conflicts stay unresolved, then copies the stock file to the target, opens it and
 * applies the merge as one undo step.
 */
#include "app/MergeForm.h"

#include "app/CompareForm.h"
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/SafeReplacement.h"
#include "kinds/FileKinds.h"
#include "kinds/KindWindows.h"
#include "ui/CodeEditor.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/EditorHost.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "ui/SideBySide.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <filesystem>
#include <map>
#include <system_error>

using namespace Exchange;

namespace {

// Only marked for translation here; AddMods runs it through tr() in the TMergeForm context when it
// builds the file filters.
const char* const PatchFilter = QT_TRANSLATE_NOOP("TMergeForm", "Change Patch (*.json)");

// The theme's colour of a field's state: changed by one mod, agreed or merged, a conflict, a
// resolved one.
QColor StateColour(const TMergeField& field)
{
  // The non-conflict states have fixed colours; only a conflict falls out of the switch, and
  // Decided() then picks between the resolved and the conflict colour.
  switch (field.State) {
    case TMergeState::Changed: return Theme::Colour(TThemeColour::MergeChanged);
    case TMergeState::Agreed:
    case TMergeState::Merged: return Theme::Colour(TThemeColour::MergeAgreed);
    case TMergeState::Conflict: break;
  }
  return Theme::Colour(field.Decided() ? TThemeColour::MergeResolved : TThemeColour::MergeConflict);
}

QString StateText(const TMergeField& field)
{
  switch (field.State) {
    // For the non-conflict states the "chosen" suffix follows Resolved; a conflict falls through
    // to Decided() below instead.
    case TMergeState::Changed: return field.Resolved ? TMergeModel::tr("changed, chosen") : TMergeModel::tr("changed");
    case TMergeState::Agreed: return field.Resolved ? TMergeModel::tr("agreed, chosen") : TMergeModel::tr("agreed");
    case TMergeState::Merged:
      return field.Resolved ? TMergeModel::tr("merged, chosen") : TMergeModel::tr("merged line by line");
    case TMergeState::Conflict: break;
  }
  return field.Decided() ? TMergeModel::tr("conflict, resolved") : TMergeModel::tr("conflict");
}

bool ChangedBy(const TMergeField& field, int mod)
{
  // `mod` is an index into the merge's mods, the same number SourceOf returns for a mod column;
  // data uses this so only the mods that really changed the value get coloured.
  for (const TModValue& change : field.Changes)
    if (change.Mod == mod)
      return true;
  return false;
}

// The names the mods' columns show: the file name; for mods that share one, the folder too; the
// whole path for those that share that as well.
std::vector<std::string> ColumnNames(const QStringList& paths)
{
  // Takes the last `parts` pieces after turning backslashes into slashes, e.g. C:\mods\b\x.esp
  // with 2 parts gives b/x.esp; a path with fewer pieces gives all of them.
  const auto tail = [](const QString& path, int parts) {
    const QStringList pieces = QDir::fromNativeSeparators(path).split('/', Qt::SkipEmptyParts);
    return pieces.mid(std::max(0, static_cast<int>(pieces.size()) - parts)).join('/');
  };
  std::vector<std::string> names;
  for (const QString& path : paths) {
    QString name = path;
    // Tries the file name, then folder/file, and keeps the first that no other path shares (the
    // count includes the path itself, so 1 means unique). Example: a/x.esp, b/x.esp and c/y.esp
    // give a/x.esp, b/x.esp and y.esp; two identical paths both keep the full path.
    for (int parts = 1; parts <= 2; ++parts) {
      const QString candidate = tail(path, parts);
      int same = 0;
      for (const QString& other : paths)
        same += tail(other, parts) == candidate;
      if (same == 1) {
        name = candidate;
        break;
      }
    }
    names.push_back(name.toStdString());
  }
  return names;
}

// Whether `a` and `b` name the same file (both existing).
QPushButton* Button(const QString& text, const char* name, const QString& accessible, QWidget* parent)
{
  // The object name lets the button be found with findChild, and the accessible name is what
  // screen readers announce; the parent owns and frees the button.
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAccessibleName(accessible);
  return button;
}

}  // namespace

// ---- the model

void TMergeModel::SetMerge(TMerge* merge)
{
  // The reset brackets the pointer swap so that views drop every index into the old merge before
  // the caller may free it.
  beginResetModel();
  merge_ = merge;
  endResetModel();
}

int TMergeModel::ResultColumn() const
{
  // The Result column comes right after the mod columns: with 3 mods they are columns 4 to 6 and
  // Result is 7; with no merge it is 4.
  return FirstModColumn + (merge_ ? static_cast<int>(merge_->Mods().size()) : 0);
}

int TMergeModel::SourceOf(int column) const
{
  // Mod columns map to 0-based mod indexes (column 5 is mod 1). Record, Field and State, and any
  // column past Result, give FromLines, which Choose rejects.
  if (column == StockColumn)
    return FromStock;
  if (column == ResultColumn())
    return FromNone;
  if (column >= FirstModColumn && column < ResultColumn())
    return column - FirstModColumn;
  return FromLines;
}

bool TMergeModel::Choose(const QModelIndex& index)
{
  if (!merge_ || !index.isValid())
    return false;
  const int source = SourceOf(index.column());
  const size_t row = static_cast<size_t>(index.row());
  // A mod cell can be taken only when that mod has the record (ModValue holds a value); Stock and
  // Result always go through to TMerge::Choose.
  if (source == FromLines || (source >= 0 && !merge_->ModValue(row, source)))
    return false;
  merge_->Choose(row, source);
  // The whole row is refreshed, because a choice changes the State text, the Result value and the
  // bold mark in several of its columns.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ResultColumn()));
  return true;
}

int TMergeModel::rowCount(const QModelIndex& parent) const
{
  // A flat table: only the invisible root has rows, so views never look for children.
  return merge_ && !parent.isValid() ? static_cast<int>(merge_->Fields().size()) : 0;
}

int TMergeModel::columnCount(const QModelIndex& parent) const
{
  return merge_ && !parent.isValid() ? ResultColumn() + 1 : 0;
}

QVariant TMergeModel::data(const QModelIndex& index, int role) const
{
  if (!merge_ || !index.isValid())
    return QVariant();
  const size_t row = static_cast<size_t>(index.row());
  const TMergeField& field = merge_->Fields()[row];
  const TRecordsAdapter& stock = merge_->Stock();
  const int column = index.column();
  const int source = SourceOf(column);

  // The value the cell shows: the stock value, a mod's (none when it lacks the record), the
  // merged one (for an unresolved script conflict its text with the markers).
  std::optional<std::string> value;
  if (source == FromStock)
    value = field.Stock;
  else if (source >= 0)
    value = merge_->ModValue(row, source);
  else if (source == FromNone && (field.Decided() || !field.Lines.empty()))
    value = field.Decided() ? field.Result : field.Lines;
  // A cell is bold when field.From names its source: the mod's index, FromStock, or, for the
  // Result cell, FromLines or FromValue, the merge's own line-by-line or decided value.
  const bool taken = (source >= 0 && field.From == source) || (source == FromStock && field.From == FromStock) ||
                     (source == FromNone && (field.From == FromLines || field.From == FromValue));
  // The Result and State cells are always coloured, a mod cell only if that mod changed the field;
  // Record, Field, Stock and the mods that left the value alone stay plain.
  const bool coloured = source == FromNone || column == StateColumn || (source >= 0 && ChangedBy(field, source));

  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      if (column == RecordColumn) {
        const std::string name = stock.Name(field.Record);
        // An empty stock name shows "(no name)"; any other goes through GameText for display.
        return name.empty() ? tr("(no name)") : GameText(name);
      }
      if (column == FieldColumn)
        return QString::fromStdString(stock.Fields()[static_cast<size_t>(field.Field)]);
      if (column == StateColumn)
        return StateText(field);
      // No value in a mod column means the mod lacks the record; in the Result column it means
      // nothing is decided and no line-by-line text exists.
      if (!value)
        return source >= 0 ? tr("(no record)") : tr("(unresolved)");
      // An undecided Result that has merged lines still reads "(unresolved)" in the table; its
      // text with the markers reaches only ValueRole and the tooltip.
      if (source == FromNone && !field.Decided())
        return tr("(unresolved)");
      // Screen readers cannot see bold, so the taken mark is spelled out in the accessible text.
      if (role == Qt::AccessibleTextRole && taken)
        return tr("%1, taken").arg(ShortValueText(*value));
      return ShortValueText(*value);
    case Qt::ToolTipRole:
      if (column == RecordColumn)
        return tr("record %1").arg(field.Record);
      // A tooltip appears only when the short form differs from the full text, so unshortened
      // values get none.
      if (value && ShortValueText(*value) != GameText(*value))
        return GameText(*value);
      return QVariant();
    // ValueRole gives the full text, which ShowCurrentValue puts in the side-by-side panes.
    case ValueRole: return value ? GameText(*value) : QString();
    case Qt::BackgroundRole:
      if (coloured)
        return StateColour(field);
      return QVariant();
    case Qt::ForegroundRole:
      if (coloured)
        return Theme::Colour(TThemeColour::MergeText);
      return QVariant();
    case Qt::FontRole:
      if (taken) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return QVariant();
    default: return QVariant();
  }
}

QVariant TMergeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  // Rows have no headers; vertical sections and other roles go to the base class.
  if (orientation != Qt::Horizontal || !merge_ || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
    return QAbstractTableModel::headerData(section, orientation, role);
  const int source = SourceOf(section);
  if (source >= 0) {
    const std::string& name = merge_->Mods()[static_cast<size_t>(source)].Name;
    // The header shows the 1-based load position before the name, e.g. "2 x.esp" for mod index 1;
    // the tooltip shows the name alone.
    return role == Qt::ToolTipRole ? QString::fromStdString(name)
                                   : QStringLiteral("%1 %2").arg(source + 1).arg(QString::fromStdString(name));
  }
  switch (section) {
    case RecordColumn: return tr("Record");
    case FieldColumn: return tr("Field");
    case StateColumn: return tr("State");
    case StockColumn: return tr("Stock");
    // The default branch serves the Result column, the only one left once the mod columns are
    // handled above.
    default: return tr("Result");
  }
}

// ---- the filter

void TMergeFilter::SetOnlyConflicts(bool only)
{
  onlyConflicts_ = only;
  // Makes the proxy run filterAcceptsRow again over every source row.
  invalidateFilter();
}

void TMergeFilter::SetRecordText(const QString& text)
{
  // Trimmed, so a stray space does not hide every record.
  recordText_ = text.trimmed();
  invalidateFilter();
}

bool TMergeFilter::filterAcceptsRow(int row, const QModelIndex&) const
{
  const auto* model = qobject_cast<const TMergeModel*>(sourceModel());
  const TMerge* merge = model ? model->Merge() : nullptr;
  // Without a merge no row passes; the model has none anyway.
  if (!merge)
    return false;
  const TMergeField& field = merge->Fields()[static_cast<size_t>(row)];
  if (onlyConflicts_ && field.State != TMergeState::Conflict)
    return false;
  // A row needs both tests: the conflict state when asked for, and a case-insensitive match in the
  // record's display name; an empty text matches every record.
  return recordText_.isEmpty() ||
         GameText(merge->Stock().Name(field.Record)).contains(recordText_, Qt::CaseInsensitive);
}

// ---- the form

TMergeForm::TMergeForm(TEditorHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
  setObjectName("MergeForm");
  // The form frees itself when closed, so the destructor runs at close time and not with its
  // parent.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::Window);
  setWindowTitle(tr("Merge Mods"));
  resize(820, 560);
  auto* layout = new QVBoxLayout(this);

  // The stock file and the mods.
  auto* inputs = new QGridLayout;
  auto* stockLabel = new QLabel(tr("&Stock file:"), this);
  StockEdit = new QLineEdit(this);
  StockEdit->setObjectName("StockEdit");
  StockEdit->setAccessibleName(tr("Stock file"));
  stockLabel->setBuddy(StockEdit);
  StockButton = Button(tr("&Browse..."), "StockButton", tr("Browse for the stock file"), this);
  inputs->addWidget(stockLabel, 0, 0);
  inputs->addWidget(StockEdit, 0, 1);
  inputs->addWidget(StockButton, 0, 2);
  auto* modsLabel = new QLabel(tr("Mods, in &load order\n(the last one goes over the others):"), this);
  ModList = new QListWidget(this);
  ModList->setObjectName("ModList");
  ModList->setAccessibleName(tr("Mods in load order"));
  // Dragging reorders the load order in place; the rowsMoved, rowsInserted and rowsRemoved
  // connections below reset the merge after it.
  ModList->setDragDropMode(QAbstractItemView::InternalMove);
  ModList->setSelectionMode(QAbstractItemView::SingleSelection);
  ModList->setMaximumHeight(110);
  modsLabel->setBuddy(ModList);
  auto* modButtons = new QVBoxLayout;
  AddButton = Button(tr("&Add..."), "AddButton", tr("Add mods"), this);
  RemoveButton = Button(tr("&Remove"), "RemoveButton", tr("Remove the selected mod"), this);
  UpButton = Button(tr("Move &Up"), "UpButton", tr("Move the selected mod up (Ctrl+Up)"), this);
  DownButton = Button(tr("Move &Down"), "DownButton", tr("Move the selected mod down (Ctrl+Down)"), this);
  for (QPushButton* b : {AddButton, RemoveButton, UpButton, DownButton})
    modButtons->addWidget(b);
  modButtons->addStretch();
  inputs->addWidget(modsLabel, 1, 0, Qt::AlignTop);
  inputs->addWidget(ModList, 1, 1);
  inputs->addLayout(modButtons, 1, 2);
  layout->addLayout(inputs);
  MergeButton = Button(tr("&Merge"), "MergeButton", tr("Merge the mods"), this);
  auto* mergeRow = new QHBoxLayout;
  mergeRow->addWidget(MergeButton);
  mergeRow->addStretch();
  layout->addLayout(mergeRow);

  // The fields.
  auto* filterRow = new QHBoxLayout;
  OnlyConflicts = new QCheckBox(tr("Only &conflicts"), this);
  OnlyConflicts->setObjectName("OnlyConflicts");
  OnlyConflicts->setAccessibleName(tr("Show only conflicts"));
  auto* filterLabel = new QLabel(tr("R&ecord:"), this);
  RecordFilter = new QLineEdit(this);
  RecordFilter->setObjectName("RecordFilter");
  RecordFilter->setAccessibleName(tr("Show the records whose name holds"));
  AddClearButton(*RecordFilter, tr("Clear the record filter"));
  filterLabel->setBuddy(RecordFilter);
  PreviousButton = Button(tr("&Previous Conflict"), "PreviousButton", tr("Previous conflict (Shift+F8)"), this);
  NextButton = Button(tr("&Next Conflict"), "NextButton", tr("Next conflict (F8)"), this);
  filterRow->addWidget(OnlyConflicts);
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(RecordFilter, 1);
  filterRow->addWidget(PreviousButton);
  filterRow->addWidget(NextButton);
  layout->addLayout(filterRow);

  Model = new TMergeModel(this);
  Filter = new TMergeFilter(this);
  Filter->setSourceModel(Model);
  FieldTable = new QTableView(this);
  FieldTable->setObjectName("FieldTable");
  FieldTable->setAccessibleName(tr("Values the mods change"));
  FieldTable->setModel(Filter);
  FieldTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FieldTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FieldTable->setSelectionBehavior(QAbstractItemView::SelectItems);
  FieldTable->setWordWrap(false);
  FieldTable->verticalHeader()->setVisible(false);
  // Rows are one text line high plus a little padding, since word wrap is off.
  FieldTable->verticalHeader()->setDefaultSectionSize(FieldTable->fontMetrics().height() + 6);
  FieldTable->horizontalHeader()->setStretchLastSection(true);
  // The filter turns Enter, Return and Space on the table into taking the current cell; see
  // eventFilter.
  FieldTable->installEventFilter(this);
  Values = new TSideBySide(tr("The stock value and the chosen cell's"), tr("The stock value"),
                           tr("The chosen cell's whole value"), this);
  StockValueView = Values->LeftView;
  StockValueView->setObjectName("StockValueView");
  ValueView = Values->RightView;
  ValueView->setObjectName("ValueView");
  // A conflicting script shows its markers; F8 in it goes to its next conflict, and past its last
  // one to the next conflicting value.
  ValueView->MarkConflicts = true;
  // When F8 in the editor goes past the script's last or first conflict, the next conflicting row
  // is chosen, which replaces the shown text; focus then returns to the editor and it jumps to the
  // first conflict of the new text in the same direction.
  connect(ValueView, &TCodeEditor::ConflictsEnded, this, [this](bool forward) {
    NextConflict(forward ? 1 : -1);
    ValueView->setFocus(Qt::OtherFocusReason);
    ValueView->GoToConflict(forward);
  });
  auto* splitter = new TSplitter(Qt::Vertical, this);
  splitter->setAccessibleName(tr("Values and the chosen one"));
  splitter->addWidget(FieldTable);
  splitter->addWidget(Values);
  // Extra height is shared three parts to the table for each part to the value panes.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  Legend = new QLabel(this);
  Legend->setObjectName("Legend");
  Legend->setTextFormat(Qt::RichText);
  Legend->setWordWrap(true);
  // Filled once here and again on each palette change, since its colours are written into the
  // text.
  ShowLegend();
  layout->addWidget(Legend);
  auto* bottom = new QHBoxLayout;
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName("StatusLabel");
  OpenButton = Button(tr("&Open Result..."), "OpenButton", tr("Save the merged file and open it"), this);
  auto* closeButton = Button(tr("Close"), "CloseButton", tr("Close"), this);
  bottom->addWidget(StatusLabel, 1);
  bottom->addWidget(OpenButton);
  bottom->addWidget(closeButton);
  layout->addLayout(bottom);

  connect(StockButton, &QPushButton::clicked, this, [this] { BrowseStock(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddMods(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveMod(); });
  connect(UpButton, &QPushButton::clicked, this, [this] { MoveMod(-1); });
  connect(DownButton, &QPushButton::clicked, this, [this] { MoveMod(1); });
  connect(MergeButton, &QPushButton::clicked, this, [this] { RunMerge(); });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { NextConflict(-1); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextConflict(1); });
  connect(OpenButton, &QPushButton::clicked, this, [this] { OpenResult(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  connect(StockEdit, &QLineEdit::textEdited, this, [this] { InputsChanged(); });
  // A drag in the list moves a row or takes it out and puts it in again.
  connect(ModList->model(), &QAbstractItemModel::rowsMoved, this, [this] { InputsChanged(); });
  // Adding and removing items also resets, whether it comes from a drag or from the buttons.
  connect(ModList->model(), &QAbstractItemModel::rowsInserted, this, [this] { InputsChanged(); });
  connect(ModList->model(), &QAbstractItemModel::rowsRemoved, this, [this] { InputsChanged(); });
  // The filter controls act only on the proxy, so they keep the merge and its choices.
  connect(OnlyConflicts, &QCheckBox::toggled, Filter, &TMergeFilter::SetOnlyConflicts);
  connect(RecordFilter, &QLineEdit::textChanged, Filter, &TMergeFilter::SetRecordText);
  connect(FieldTable, &QTableView::doubleClicked, this, [this] { ChooseCurrent(); });
  connect(FieldTable->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrentValue(); });
  // After every choice the State column may need more width ("conflict, resolved"), the counts
  // change and the panes must show the new result.
  connect(Model, &QAbstractItemModel::dataChanged, this, [this] {
    FieldTable->resizeColumnToContents(TMergeModel::StateColumn);
    ShowStatus();
    ShowCurrentValue();
  });
  auto* next = new QShortcut(QKeySequence(Qt::Key_F8), this);
  // The shortcuts belong to the whole window, so F8 and Shift+F8 work from any of its widgets.
  connect(next, &QShortcut::activated, this, [this] { NextConflict(1); });
  auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this);
  connect(previous, &QShortcut::activated, this, [this] { NextConflict(-1); });
  ModList->installEventFilter(this);
  // Enter in the form's fields does not close it.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  // Starts in the empty state: navigation and Open disabled, and the prompt shown.
  InputsChanged();
}

TMergeForm::~TMergeForm()
{
  // The model lets go of the merge before the merge goes.
  Model->SetMerge(nullptr);
}

bool TMergeForm::eventFilter(QObject* watched, QEvent* event)
{
  // Only key presses are handled; every other event goes on to the dialog.
  if (event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Plain Enter, Return or Space takes the cell; with a modifier the keys keep their usual table
  // behaviour.
  if (watched == FieldTable && key->modifiers() == Qt::NoModifier &&
      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
    ChooseCurrent();
    return true;
  }
  // Returning true keeps the list from also moving its current row with the same key.
  if (watched == ModList && key->modifiers() == Qt::ControlModifier &&
      (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    MoveMod(key->key() == Qt::Key_Up ? -1 : 1);
    return true;
  }
  // Delete removes the selected mod whatever modifiers are held.
  if (watched == ModList && key->key() == Qt::Key_Delete) {
    RemoveMod();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TMergeForm::changeEvent(QEvent* event)
{
  QDialog::changeEvent(event);
  // The legend's colours are baked into its rich text, so it is rebuilt when the palette changes.
  if (event->type() == QEvent::PaletteChange)
    ShowLegend();
}

void TMergeForm::ShowLegend()
{
  // Each swatch is the text padded with non-breaking spaces on the theme colour, in the merge text
  // colour that the table uses too.
  const auto swatch = [](TThemeColour colour, const QString& text) {
    return QStringLiteral("<span style=\"background-color:%1; color:%2\">&nbsp;%3&nbsp;</span>")
        .arg(Theme::Colour(colour).name(), Theme::Colour(TThemeColour::MergeText).name(), text);
  };
  Legend->setText(swatch(TThemeColour::MergeChanged, tr("changed by one mod")) + " " +
                  swatch(TThemeColour::MergeAgreed, tr("agreed or merged")) + " " +
                  swatch(TThemeColour::MergeConflict, tr("conflict")) + " " +
                  swatch(TThemeColour::MergeResolved, tr("resolved")) + " &nbsp; " +
                  tr("Enter, Space or a double click takes a cell's value (Result: the merge's own); bold: "
                     "the value taken."));
}

void TMergeForm::BrowseStock()
{
  const QString path = ChooseOpenFile(tr("Stock File"), KindWindows::OpenFilters());
  // An empty path means the dialog was cancelled; the inputs then stay as they were.
  if (path.isEmpty())
    return;
  // setText does not emit textEdited, so the reset is called here directly.
  StockEdit->setText(path);
  InputsChanged();
}

void TMergeForm::AddMods()
{
  const QString filters = KindWindows::OpenFilters() + ";;" + tr(PatchFilter);
  // Each chosen file goes to the end of the load order and becomes current; the closing
  // InputsChanged runs even when the dialog was cancelled.
  for (const QString& path : ChooseOpenFiles(tr("Add Mods"), filters)) {
    auto* item = new QListWidgetItem(path, ModList);
    item->setToolTip(path);
    ModList->setCurrentItem(item);
  }
  InputsChanged();
}

void TMergeForm::RemoveMod()
{
  // Deleting the item takes it out of the list and fires rowsRemoved; with no current item,
  // nothing is deleted.
  delete ModList->currentItem();
  InputsChanged();
}

void TMergeForm::MoveMod(int by)
{
  const int row = ModList->currentRow();
  const int to = row + by;
  // Moves past either end do nothing, e.g. Up on row 0 gives -1.
  if (row < 0 || to < 0 || to >= ModList->count())
    return;
  // Taking and inserting the item fires rowsRemoved and rowsInserted; the item is then made
  // current again so repeated moves keep working on it.
  QListWidgetItem* item = ModList->takeItem(row);
  ModList->insertItem(to, item);
  ModList->setCurrentItem(item);
  InputsChanged();
}

void TMergeForm::InputsChanged()
{
  // Order matters: the model lets go first, then the merge goes before files_, from whose records
  // it was built.
  Model->SetMerge(nullptr);
  merge_.reset();
  files_ = TMergeFiles();
  const bool any = ModList->count() > 0;
  RemoveButton->setEnabled(any);
  UpButton->setEnabled(any);
  DownButton->setEnabled(any);
  // Merge needs at least one mod and a stock path that is not blank.
  MergeButton->setEnabled(any && !StockEdit->text().trimmed().isEmpty());
  OpenButton->setEnabled(false);
  PreviousButton->setEnabled(false);
  NextButton->setEnabled(false);
  Values->Clear();
  StatusLabel->setText(tr("Choose the stock file and the mods, then Merge."));
}

void TMergeForm::RunMerge()
{
  // The inputs are read before InputsChanged clears the previous merge.
  const QString stock = StockEdit->text().trimmed();
  QStringList paths;
  for (int i = 0; i < ModList->count(); ++i)
    paths << ModList->item(i)->text();
  InputsChanged();
  if (stock.isEmpty() || paths.isEmpty()) {
    ShowMessage(tr("Choose the stock file and at least one mod first."));
    return;
  }
  std::vector<std::string> mods;
  for (const QString& path : paths)
    mods.push_back(path.toStdString());
  TReason error;
  // On failure files_ is emptied again, so nothing LoadMergeFiles filled stays behind.
  if (!LoadMergeFiles(stock.toStdString(), mods, Kinds::Detect, Kinds::All(), files_, &error)) {
    files_ = TMergeFiles();
    ShowMessage(ShownReason(error));
    return;
  }
  // The column names are set on files_ before the merge is built from it.
  files_.ModNames = ColumnNames(paths);
  merge_ = std::make_unique<TMerge>(files_.Stock->Records(), files_.MergeMods());
  Model->SetMerge(merge_.get());
  FieldTable->resizeColumnsToContents();
  OpenButton->setEnabled(true);
  // Conflict navigation is only offered when there is a conflict to go to.
  PreviousButton->setEnabled(merge_->Conflicts() > 0);
  NextButton->setEnabled(merge_->Conflicts() > 0);
  ShowStatus();
  FieldTable->setFocus();
  if (merge_->Fields().empty()) {
    ShowMessage(tr("The mods change no value of the stock file."));
    return;
  }
  // Starts on the first row's first mod cell; if that row is not a conflict while others are, it
  // jumps to the first conflict.
  FieldTable->setCurrentIndex(Filter->index(0, TMergeModel::FirstModColumn));
  if (merge_->Conflicts() > 0 && merge_->Fields().front().State != TMergeState::Conflict)
    NextConflict(1);
}

void TMergeForm::ShowStatus()
{
  if (!merge_)
    return;
  const int fields = static_cast<int>(merge_->Fields().size());
  // Gives, e.g., "12 values changed by the mods, 2 conflicts (1 unresolved)."
  QString text = tr("%1 %2 changed by the mods, %3 %4 (%5 unresolved)")
                     .arg(fields)
                     .arg(fields == 1 ? tr("value") : tr("values"))
                     .arg(merge_->Conflicts())
                     .arg(merge_->Conflicts() == 1 ? tr("conflict") : tr("conflicts"))
                     .arg(merge_->Unresolved());
  // Each note of the merge is counted as a mod record that the stock file lacks.
  const int leftOut = static_cast<int>(merge_->Notes().size());
  if (leftOut > 0)
    text += tr("; %1 %2 that the stock file lacks left out")
                .arg(leftOut)
                .arg(leftOut == 1 ? tr("record of a mod") : tr("records of the mods"));
  StatusLabel->setText(text + ".");
}

void TMergeForm::ShowCurrentValue()
{
  const QModelIndex current = FieldTable->currentIndex();
  // Left pane: the full value of the row's Stock cell; right: the current cell's. With no current
  // cell both indexes are invalid and both panes get empty text.
  Values->SetTexts(current.sibling(current.row(), TMergeModel::StockColumn).data(TMergeModel::ValueRole).toString(),
                   current.data(TMergeModel::ValueRole).toString());
}

void TMergeForm::NextConflict(int step)
{
  if (!merge_)
    return;
  const int rows = Filter->rowCount();
  // With no current cell the search starts just before row 0 going forward, so row 0 is tried
  // first, or at row 0 going back, so the last row is tried first.
  const int current = FieldTable->currentIndex().isValid() ? FieldTable->currentIndex().row() : (step > 0 ? -1 : 0);
  for (int i = 1; i <= rows; ++i) {
    // Wraps both ways: with 5 rows, current 4 and step 1, i = 1 gives row 0; current 0 and step -1
    // gives ((-1 % 5) + 5) % 5 = 4. The current row is tried last, and with no rows the loop never
    // runs.
    const int row = ((current + step * i) % rows + rows) % rows;
    // Rows of the proxy are mapped back, since the merge's field index is the source model's row.
    const size_t field = static_cast<size_t>(Filter->mapToSource(Filter->index(row, 0)).row());
    const TMergeField& found = merge_->Fields()[field];
    if (found.State != TMergeState::Conflict)
      continue;
    // On the first mod that changed it, ready to take a value.
    const int column = TMergeModel::FirstModColumn + found.Changes.front().Mod;
    FieldTable->setCurrentIndex(Filter->index(row, column));
    FieldTable->scrollTo(FieldTable->currentIndex());
    FieldTable->setFocus();
    return;
  }
}

void TMergeForm::ChooseCurrent()
{
  const QModelIndex current = FieldTable->currentIndex();
  // The proxy index is mapped to the model's before Choose, which ignores the Record, Field and
  // State columns and mods that lack the record.
  if (current.isValid())
    Model->Choose(Filter->mapToSource(current));
}

void TMergeForm::OpenResult()
{
  if (!merge_)
    return;
  // Saving is blocked while any conflict is unresolved; the user is taken to the next one.
  if (const int unresolved = merge_->Unresolved(); unresolved > 0) {
    ShowMessage(unresolved == 1
                    ? tr("1 conflict is not resolved yet: take a value for each (F8 goes to the next conflict).")
                    : tr("%1 conflicts are not resolved yet: take a value for each (F8 goes to the next conflict).")
                          .arg(unresolved));
    NextConflict(1);
    return;
  }
  const TFileKind& kind = files_.Stock->Kind();
  const QString path =
      ChooseSaveFile(tr("Save Merged File As"), QString::fromStdString(kind.Filter()) + tr(";;All files (*)"));
  if (path.isEmpty())
    return;
  const std::string target = path.toStdString();
  const std::string stock = StockEdit->text().trimmed().toStdString();
  // The target is checked with Files::SameFile against the stock file and each mod, since it is
  // about to be overwritten by the stock copy.
  bool input = Files::SameFile(target, stock);
  for (int i = 0; i < ModList->count(); ++i)
    input = input || Files::SameFile(target, ModList->item(i)->text().toStdString());
  if (input) {
    ShowMessage(
        tr("The merged file cannot take the place of the stock file or of a mod it is made of: choose another "
           "name."));
    return;
  }
  // A window already showing the target would hold another copy of that file, so the save is
  // refused.
  for (const TEditorWin* editor : host_.EditorWindows())
    if (Files::SameFile(editor->FileName, target)) {
      ShowMessage(tr("%1 is open in a window: close it first, or choose another name.").arg(path));
      return;
    }
  // The file there is kept as its backup, then a copy of the stock file takes its place.
  TReason why;
  // The error_code form of exists does not throw; a failure counts as no file there.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::u8path(target), ec) &&
      !Files::CopyFileSafely(target, TFileGuard::BackupPath(target), nullptr, &why)) {
    ShowWarning(tr("%1 is left as it was: its backup could not be made (%2).")
                    .arg(path, QString::fromStdString(why.English())));
    return;
  }
  // The target first gets a plain copy of the stock file; the merged values go in only through the
  // editor below.
  if (!Files::CopyFileSafely(stock, target, nullptr, &why)) {
    ShowWarning(tr("%1 cannot be written (%2).").arg(path, QString::fromStdString(why.English())));
    return;
  }
  // The merge is applied only when the active editor holds exactly the target path; otherwise the
  // copy stays as opened.
  host_.OpenFile(path);
  TEditorWin* editor = host_.ActiveEditor();
  if (!editor || editor->FileName != target)
    return;
  // A null adapter leaves applied false, which leads to the reload and the warning below.
  const std::unique_ptr<TRecordsAdapter> records = editor->ExchangeRecords();
  TReason error;
  bool applied = false;
  // One undo step, as an import is: taking it back leaves the stock file's values.
  if (records)
    editor->Document().Change("Merge Mods", [&] { applied = merge_->ApplyTo(*records, &error); });
  if (!applied) {
    // The reload drops whatever a failed apply left in the window, so it shows the stock copy on
    // disk.
    editor->ReloadFile();
    ShowWarning(tr("The merged values could not be put into the window: %1")
                    .arg(ShownReason(error, editor->Document().Window())));
    return;
  }
  // Left modified and unsaved: the disk holds only the stock copy until the user saves.
  editor->Modified = true;
  editor->ShowChangedRecords();
  // Closing also deletes the form, since it was set to delete on close.
  close();
}
