/*
 * Shows one record's bytes and lets the user read, edit and annotate them. TBytesModel lays the
 * bytes out 16 to a row, with a text column, and colours each byte either by its field or by how
 * much the records vary there. TBytesView puts that table beside a list of fields and gaps (or of
 * varying words), a typed inspector and the notes buttons. Show() pulls the current record from
 * the document, then calls List() and Inspect(), and it reuses the variation until a records,
 * checks or fields signal clears variationKnown_. Hex typing, inspector entries and notes all go
 * through the document, whose signals bring the pane up to date.
 */
#include "views/bytes/BytesView.h"

#include "binfile/Bytes.h"
#include "binfile/WholeFile.h"
#include "exchange/Adapter.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The View menu's entry for this view: its action's object name, its translatable text and tip,
// and Ctrl+Shift+B combined into a single int.
const TViewEntry Entry{"ViewBytesAction", QT_TRANSLATE_NOOP("TRecordActions", "&Bytes"),
                       QT_TRANSLATE_NOOP("TRecordActions", "Show the bytes of the record, its fields and what varies"),
                       (Qt::CTRL | Qt::SHIFT | Qt::Key_B).toCombined()};

// The inspector's types: their names and the bytes they read.
struct TInspected {
  // Labels the inspector's form row and keys both inspector_ and the lookup in WriteValue, so each
  // name appears only once in Inspected.
  const char* Type;
  int Width;  // 0: the text up to the first zero byte
  // Chooses sign extension when reading (0xFF shows as -1 for int8 and 255 for uint8) and the
  // allowed range when writing.
  bool Signed;
  // A float row reads and writes its 4 bytes as the bits of a float32 rather than as an integer.
  bool Float;
};
// The rows of the inspector's form, in this order.
constexpr TInspected Inspected[] = {
    {"int8", 1, true, false},  {"uint8", 1, false, false},  {"int16", 2, true, false},   {"uint16", 2, false, false},
    {"int32", 4, true, false}, {"uint32", 4, false, false}, {"float32", 4, false, true}, {"text", 0, false, false},
};
// The longest text the inspector reads.
constexpr int TextLength = 32;

// Upper-case hex, zero-padded to at least `digits` characters: Hex(10, 2) is "0A" and Hex(0x1234,
// 2) is "1234", because the width is only a minimum.
QString Hex(int64_t value, int digits)
{
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Nine significant digits are enough to give back any float32 exactly, so 0.1f shows as
// 0.100000001.
QString FloatText(float value) { return QString::number(static_cast<double>(value), 'g', 9); }

// A count of distinct values as the list shows it: "16+" where counting stopped at the cap.
QString CountText(int values)
{
  // Counting stops at TByteVariation::CountCap, so a count that reached the cap may stand for more
  // values and is shown with a "+".
  return values >= TByteVariation::CountCap ? QStringLiteral("%1+").arg(values) : QString::number(values);
}

}  // namespace

// ---- TBytesModel

void TBytesModel::SetRecord(std::string bytes, int64_t base, const TRecordLayout* layout)
{
  // Rows are counted by rounding up: 40 and 48 bytes both make 3 rows and only need dataChanged,
  // which keeps the current cell, while 49 bytes make 4 rows and force a model reset.
  const bool sameShape =
      (bytes.size() + BytesPerRow - 1) / BytesPerRow == (bytes_.size() + BytesPerRow - 1) / BytesPerRow;
  // The reset must begin before bytes_ changes, because views query rowCount() between the begin
  // and the end.
  if (!sameShape)
    beginResetModel();
  bytes_ = std::move(bytes);
  base_ = base;
  layout_ = layout;
  if (!sameShape)
    endResetModel();
  else if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // The row headers show base_ plus the row's offset, so they change whenever the base does, even
  // when the shape stays the same; std::max keeps the last row at 0 when the record is empty.
  emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

// The row count does not change here, so dataChanged is enough; an empty `distinct` switches
// data() back to colouring by field.
void TBytesModel::SetVariation(std::vector<int> distinct, std::vector<bool> changed)
{
  distinct_ = std::move(distinct);
  changed_ = std::move(changed);
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Only byte cells give an offset. With 20 bytes, row 1 column 5 is offset 21, which is past the
// end and gives -1, and the text column always gives -1.
int32_t TBytesModel::OffsetOf(const QModelIndex& index) const
{
  if (!index.isValid() || index.column() >= BytesPerRow)
    return -1;
  const int64_t offset = int64_t(index.row()) * BytesPerRow + index.column();
  return offset < static_cast<int64_t>(bytes_.size()) ? static_cast<int32_t>(offset) : -1;
}

// The inverse of OffsetOf: offset 37 is row 2, column 5, and an offset outside the bytes gives an
// invalid index.
QModelIndex TBytesModel::IndexOf(int32_t offset) const
{
  if (offset < 0 || offset >= static_cast<int32_t>(bytes_.size()))
    return QModelIndex();
  return index(offset / BytesPerRow, offset % BytesPerRow);
}

// Nothing is editable without a layout. With one, bytes outside any field are editable, and a
// field's bytes are editable only when that field allows it.
bool TBytesModel::Editable(int32_t offset) const
{
  const TFieldSpan* field = FieldAt(offset);
  return offset >= 0 && layout_ && (!field || field->Editable);
}

int TBytesModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>((bytes_.size() + BytesPerRow - 1) / BytesPerRow);
}

// One column per byte, plus the text column.
int TBytesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : BytesPerRow + 1; }

QVariant TBytesModel::data(const QModelIndex& index, int role) const
{
  // The text column has display and accessible text only. Bytes below 0x20 and 0x7F show as dots,
  // and every other byte goes through GameText on its own.
  if (index.column() == TextColumn) {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
      return QVariant();
    const size_t from = static_cast<size_t>(index.row()) * BytesPerRow;
    QString text;
    for (size_t at = from; at < from + BytesPerRow && at < bytes_.size(); ++at) {
      const auto byte = static_cast<uint8_t>(bytes_[at]);
      text += byte < 0x20 || byte == 0x7F ? QStringLiteral(".") : GameText(std::string(1, bytes_[at]));
    }
    return text;
  }
  const int32_t offset = OffsetOf(index);
  if (offset < 0)
    return QVariant();
  const auto byte = static_cast<uint8_t>(bytes_[static_cast<size_t>(offset)]);
  const TFieldSpan* field = FieldAt(offset);
  // The variation vectors are set only while "What varies" is on, so a non-empty distinct_ selects
  // the variation colouring.
  const bool mapped = !distinct_.empty();
  // An offset past the end of distinct_ counts as 0 values, so it gets no variation colour.
  const int values = offset < static_cast<int32_t>(distinct_.size()) ? distinct_[static_cast<size_t>(offset)] : 0;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Hex(byte, 2);
    // A byte changed against the stock file takes precedence over its count. More than 4 distinct
    // values gets the stronger colour, 2 to 4 gets the lighter one, and a single value gets none.
    case Qt::BackgroundRole:
      if (mapped) {
        if (offset < static_cast<int32_t>(changed_.size()) && changed_[static_cast<size_t>(offset)])
          return Theme::Colour(TThemeColour::Difference);
        if (values > 1)
          return Theme::Colour(values > 4 ? TThemeColour::ByteVariesMuch : TThemeColour::ByteVaries);
        return QVariant();
      }
      if (!field)
        return QVariant();
      // Neighbouring fields alternate between two colours.
      return Theme::Colour((field - layout_->Fields.data()) % 2 ? TThemeColour::ByteFieldOther
                                                                : TThemeColour::ByteField);
    case Qt::ForegroundRole:
      // Uninterpreted bytes are dimmed only when colouring by field with a layout, where the other
      // bytes carry field colours.
      if (!field && !mapped && layout_)
        return QPalette().color(QPalette::PlaceholderText);
      return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
    // Builds the byte's description. The accessible text puts the offset and byte in front so that
    // a cell read on its own makes sense, and the tooltip gives both offsets in decimal: offset 20
    // with base 1000 reads "Offset 20 (1020 in the file)".
    case Qt::AccessibleDescriptionRole: {
      QString what =
          field ? QStringLiteral("%1 (%2)").arg(GameText(field->Name), QLatin1String(SpanTypeName(field->Type)))
                : tr("uninterpreted");
      if (mapped)
        what += QStringLiteral(", ") + (values >= TByteVariation::CountCap
                                            ? tr("%1 or more values across the records").arg(values)
                                            : tr("%n value(s) across the records", nullptr, values));
      if (role == Qt::AccessibleTextRole)
        return QStringLiteral("%1 %2, ").arg(Hex(offset, 4), Hex(byte, 2)) + what;
      return tr("Offset %1 (%2 in the file): %3").arg(offset).arg(base_ + offset).arg(what);
    }
    default: return QVariant();
  }
}

// Column headers are single hex digits 0 to F. A row header is the file offset in 8 hex digits,
// then the record offset in 4: base 0x100, row 2 gives "00000120  0020".
QVariant TBytesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Horizontal)
    return section == TextColumn ? tr("Text") : Hex(section, 1);
  const int64_t offset = int64_t(section) * BytesPerRow;
  return QStringLiteral("%1  %2").arg(Hex(base_ + offset, 8), Hex(offset, 4));
}

Qt::ItemFlags TBytesModel::flags(const QModelIndex& index) const
{
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (Editable(OffsetOf(index)))
    flags |= Qt::ItemIsEditable;
  return flags;
}

// Accepts one or two hex digits after trimming, so "1FF" fails on its length and empty text fails
// to parse. It returns true without touching bytes_, because the new byte arrives later through
// SetRecord.
bool TBytesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  const int32_t offset = OffsetOf(index);
  if (role != Qt::EditRole || !Editable(offset))
    return false;
  bool ok = false;
  const QString typed = value.toString().trimmed();
  const uint value8 = typed.toUInt(&ok, 16);
  if (!ok || typed.size() > 2 || value8 > 0xFF)
    return false;
  // The document tells the views of the change, this one too.
  emit Edited(offset, std::string(1, static_cast<char>(value8)));
  return true;
}

// ---- TBytesView

const TViewFactory TBytesView::Factory{
    "bytes", [](const TDocument& document) { return document.Records() && document.Records()->HasBytes(); }, &Entry,
    [](TEditorWin& window) -> TView* { return new TBytesView(window); }};

// The view owns pane_ and deletes it in its destructor; model_ is a child of the view.
TBytesView::TBytesView(TEditorWin& window)
    : document_(window.Document()),
      pane_(new QWidget),
      header_(new QLabel),
      varies_(new QCheckBox),
      hex_(new QTableView),
      model_(new TBytesModel(this)),
      spans_(new QTreeWidget),
      message_(new QLabel),
      noteType_(new QComboBox)
{
  // Shown() reads isHidden(), so the view starts out not shown until SetShown(true).
  pane_->hide();  // until shown
  pane_->setObjectName(QStringLiteral("BytesPane"));
  auto* layout = new QVBoxLayout(pane_);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  header_->setWordWrap(true);
  top->addWidget(header_, 1);
  varies_->setText(tr("&What varies"));
  varies_->setToolTip(
      tr("Colour each offset by how many values the records hold there, and mark what differs from "
         "the stock file"));
  top->addWidget(varies_);
  layout->addLayout(top);

  auto* body = new QHBoxLayout;
  hex_->setModel(model_);
  hex_->setAccessibleName(tr("Bytes of the record"));
  hex_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  hex_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With AnyKeyPressed, typing a hex digit over a cell starts editing it straight away.
  hex_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed);
  hex_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  hex_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Tab moves focus out of the table instead of from cell to cell.
  hex_->setTabKeyNavigation(false);
  body->addWidget(hex_, 3);

  auto* side = new QVBoxLayout;
  spans_->setAccessibleName(tr("Fields of the record"));
  spans_->setRootIsDecorated(false);
  spans_->setColumnCount(4);
  side->addWidget(spans_, 1);
  auto* form = new QFormLayout;
  // One line edit per Inspected row. The type's name is copied into the lambda, so each edit
  // writes its own type.
  for (const TInspected& type : Inspected) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Inspect_%1").arg(QLatin1String(type.Type)));
    edit->setAccessibleName(tr("The bytes at the cursor as %1").arg(QLatin1String(type.Type)));
    form->addRow(QLatin1String(type.Type), edit);
    inspector_.emplace_back(type.Type, edit);
    const std::string name = type.Type;
    connect(edit, &QLineEdit::returnPressed, this, [this, name, edit] { WriteValue(name, edit->text()); });
  }
  side->addLayout(form);
  auto* notes = new QHBoxLayout;
  // The types a note may take; index 3 makes float32 the default.
  for (const char* type : {"uint8", "uint16", "int32", "float32"})
    noteType_->addItem(QLatin1String(type));
  noteType_->setCurrentIndex(3);
  noteType_->setAccessibleName(tr("Type of the bytes to name"));
  notes->addWidget(noteType_);
  // Each button runs a member function; its bool result is ignored when the button is clicked.
  const std::pair<QString, bool (TBytesView::*)()> buttons[] = {{tr("&Name..."), &TBytesView::NameBytes},
                                                                {tr("&Open Notes..."), &TBytesView::OpenNotes},
                                                                {tr("Save Notes &As..."), &TBytesView::SaveNotesAs}};
  for (const auto& [text, run] : buttons) {
    auto* button = new QPushButton(text);
    // C++17 cannot capture a structured binding, so `run` is copied by an init-capture.
    connect(button, &QPushButton::clicked, this, [this, run = run] { (this->*run)(); });
    notes->addWidget(button);
  }
  // A kind without a layout shows its records' spans of the file, and edits them otherwise.
  auto* notesBar = new QWidget;
  notesBar->setLayout(notes);
  notes->setContentsMargins(0, 0, 0, 0);
  side->addWidget(notesBar);
  // Show() works out variation only when there is a layout, and with the checkbox hidden the user
  // cannot turn it on here.
  if (!document_.Records() || !document_.Records()->Layout()) {
    notesBar->hide();
    varies_->hide();
    for (const auto& [name, edit] : inspector_)
      edit->setReadOnly(true);
  }
  body->addLayout(side, 2);
  layout->addLayout(body, 1);
  message_->setWordWrap(true);
  layout->addWidget(message_);

  // The kind's notes, as last kept.
  if (TReason error; !document_.ReadKeptNotes(&error))
    message_->setText(tr("The notes were not read: %1").arg(ShownReason(error, document_.Window())));

  // Puts the pane below the records; the splitter's name and title are what AddBelow uses.
  window.AddBelow(pane_, QStringLiteral("SplitterBytes"), tr("Bytes of the record"));

  connect(model_, &TBytesModel::Edited, this, &TBytesView::Edit);
  // Each move of the cursor reads the new position into the inspector.
  connect(hex_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Inspect(); });
  connect(spans_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // Each list item holds its offset in column 0's UserRole. IndexOf returns an invalid index for
    // an offset outside the bytes.
    hex_->setCurrentIndex(model_->IndexOf(item->data(0, Qt::UserRole).toInt()));
    hex_->setFocus();
  });
  // Toggling only shows the record again; a variation already worked out is reused.
  connect(varies_, &QCheckBox::toggled, this, [this] { Show(); });
  connect(&document_, &TDocument::NotesChanged, this, [this] { List(); });
  connect(&document_, &TDocument::CurrentChanged, this, [this] { Show(); });
  // New records or checks make the saved variation stale, so the next Show() works it out again.
  for (const auto signal : {&TDocument::RecordsReset, &TDocument::ChecksChanged})
    connect(&document_, signal, this, [this] {
      variationKnown_ = false;
      Show();
    });
  connect(&document_, &TDocument::FieldsChanged, this, [this] {
    variationKnown_ = false;
    Show();
  });
}

TBytesView::~TBytesView() { delete pane_; }

bool TBytesView::Shown() const { return !pane_->isHidden(); }

// Show() returns early while the pane is hidden, so a pane that is being shown catches up here
// after changes it missed.
void TBytesView::SetShown(bool shown)
{
  if (shown == Shown())
    return;
  pane_->setVisible(shown);
  Show();
  emit ShownChanged(shown);
}

// A linear search by name, returning the first match.
QLineEdit* TBytesView::Inspector(const char* type) const
{
  for (const auto& [name, edit] : inspector_)
    if (name == type)
      return edit;
  return nullptr;
}

// -1 when there is no current cell or it is in the text column.
int32_t TBytesView::Cursor() const { return model_->OffsetOf(hex_->currentIndex()); }

void TBytesView::Show()
{
  if (!Shown())
    return;
  Exchange::TRecordsAdapter* records = document_.Records();
  const int record = document_.CurrentRecord();
  // The cursor is kept only on the same record; a new record starts at offset 0. record_ is set
  // first because Edit and WriteValue write to it.
  const int32_t cursor = record == record_ ? Cursor() : 0;
  record_ = record;
  // With no record, the model is emptied and given no layout, so nothing is editable and the
  // inspector is cleared.
  if (!records || !document_.HoldsRecord(record)) {
    model_->SetRecord(std::string(), 0, nullptr);
    header_->setText(tr("No record is selected."));
    List();
    Inspect();
    return;
  }
  const TRecordLayout* layout = records->Layout();
  std::string bytes = records->Bytes(record);
  const auto size = static_cast<int32_t>(bytes.size());
  model_->SetRecord(std::move(bytes), records->Base(record), layout);
  // The header's coverage: 48 named bytes of a 64-byte record reads 75.0 %, and a size of 0 gives
  // 0.0 instead of dividing by zero.
  const int32_t named = layout ? layout->NamedBytes() : 0;
  const int32_t whole = layout ? layout->Size : 0;
  const QString name =
      document_.ListedName(record).isEmpty() ? GameText(records->Name(record)) : document_.ListedName(record);
  if (layout)
    header_->setText(tr("%1: %2 bytes at offset %3 of the file. The fields name %4 of the %5 bytes of a record (%6 %).")
                         .arg(name)
                         .arg(size)
                         .arg(records->Base(record))
                         .arg(named)
                         .arg(whole)
                         .arg(whole > 0 ? 100.0 * named / whole : 0.0, 0, 'f', 1));
  else
    header_->setText(tr("%1: %2 bytes at offset %3 of the file, as saved. They are shown, not edited, here.")
                         .arg(name.isEmpty() ? tr("Record %1").arg(record) : name)
                         .arg(size)
                         .arg(records->Base(record)));
  // Worked out once after each invalidation. The pairs are the stock partner of every record and
  // are left empty when there is no stock file. VaryingBytes fills `changed` through its pointer.
  if (varies_->isChecked() && layout) {
    if (!variationKnown_) {
      const Exchange::TRecordsAdapter* stockRecords = document_.StockRecords();
      std::vector<int> pairs;
      for (int i = 0; i < records->Count() && stockRecords; ++i)
        pairs.push_back(document_.StockPair(i));
      std::vector<bool> changed;
      variation_ = Exchange::VaryingBytes(*records, stockRecords, pairs, &changed);
      model_->SetVariation(variation_.Distinct, std::move(changed));
      variationKnown_ = true;
    }
  } else {
    model_->SetVariation({}, {});
  }
  List();
  // A cursor of -1 becomes offset 0; the index is invalid when the record is empty. The current
  // index is set only when it differs, and Inspect() runs either way.
  const QModelIndex at = model_->IndexOf(std::max(cursor, 0));
  if (at.isValid() && at != hex_->currentIndex())
    hex_->setCurrentIndex(at);
  Inspect();
}

// Items are built first and added at the end. With no layout or no bytes, the list is only
// cleared.
void TBytesView::List()
{
  spans_->clear();
  const TRecordLayout* layout = document_.Records() ? document_.Records()->Layout() : nullptr;
  const auto size = static_cast<int32_t>(model_->Bytes().size());
  std::vector<QTreeWidgetItem*> items;
  const auto add = [&](int32_t offset, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, offset);
    items.push_back(item);
  };
  if (!layout || size == 0) {
  } else if (varies_->isChecked()) {
    spans_->setHeaderLabels({tr("Offset"), tr("Values"), QStringLiteral("float32"), QStringLiteral("int32")});
    for (const TByteVariation::TWord& word : variation_.Words)
      add(word.Offset,
          {QString::number(word.Offset),
           CountText(*std::max_element(variation_.Distinct.begin() + word.Offset,
                                       variation_.Distinct.begin() + word.Offset + 4)),
           word.HasFloat ? QStringLiteral("%1 … %2").arg(FloatText(word.MinFloat), FloatText(word.MaxFloat))
                         : QString(),
           QStringLiteral("%1 … %2").arg(word.MinInt).arg(word.MaxInt)});
  } else {
    // Fields that begin inside the record and the gaps are sorted by offset; when a gap and a
    // field share an offset, the gap's null pointer sorts first. Notes are added to the list
    // before all of them.
    spans_->setHeaderLabels({tr("Offset"), tr("Size"), tr("Field"), tr("Type")});
    std::vector<std::pair<int32_t, const TFieldSpan*>> spans;
    for (const TFieldSpan& field : layout->Fields)
      if (field.Offset < size)
        spans.emplace_back(field.Offset, &field);
    for (const TRecordLayout::TGap& gap : layout->Gaps(size))
      spans.emplace_back(gap.Offset, nullptr);
    std::sort(spans.begin(), spans.end());
    const std::vector<TRecordLayout::TGap> gaps = layout->Gaps(size);
    for (const Exchange::TFieldNote& note : document_.Notes())
      if (note.Offset < size)
        add(note.Offset,
            {QString::number(note.Offset), QString::number(note.Size),
             tr("%1 (note)").arg(QString::fromStdString(note.Name)), QLatin1String(SpanTypeName(note.Type))});
    for (const auto& [offset, field] : spans) {
      // A field's length is its Size; a gap's length comes from the gap that starts at the same
      // offset.
      int32_t length = 0;
      if (field)
        length = field->Size;
      else
        for (const TRecordLayout::TGap& gap : gaps)
          if (gap.Offset == offset)
            length = gap.Size;
      add(offset,
          {QString::number(offset), QString::number(length), field ? GameText(field->Name) : tr("(uninterpreted)"),
           QLatin1String(SpanTypeName(field ? field->Type : TSpanType::Bytes))});
    }
  }
  for (QTreeWidgetItem* item : items)
    spans_->addTopLevelItem(item);
}

// Reads each type from the cursor onward. With 6 bytes and the cursor at 4, there are 2 bytes
// left: the 8- and 16-bit rows show values, while the 32-bit and float rows stay empty and are
// disabled.
void TBytesView::Inspect()
{
  const std::string& bytes = model_->Bytes();
  const int32_t at = Cursor();
  for (const TInspected& type : Inspected) {
    QLineEdit* edit = Inspector(type.Type);
    const size_t from = static_cast<size_t>(std::max(at, 0));
    const size_t left = at < 0 ? 0 : bytes.size() - from;
    QString text;
    // Text reads at most TextLength bytes and stops at the first zero byte; find returns npos when
    // there is none, and then substr keeps everything.
    if (type.Width == 0 && left > 0) {
      const std::string held = bytes.substr(from, std::min<size_t>(left, TextLength));
      text = GameText(held.substr(0, held.find('\0')));
    } else if (type.Width > 0 && left >= static_cast<size_t>(type.Width)) {
      const uint32_t value = GetLE(bytes, from, type.Width);
      if (type.Float)
        text = FloatText(BitsToFloat(value));
      else if (!type.Signed)
        text = QString::number(value);
      else
        text = QString::number(type.Width == 1   ? int64_t(static_cast<int8_t>(value))
                               : type.Width == 2 ? int64_t(static_cast<int16_t>(value))
                                                 : int64_t(static_cast<int32_t>(value)));
    }
    edit->setText(text);
    edit->setEnabled(type.Width == 0 ? left > 0 : left >= static_cast<size_t>(type.Width));
  }
}

// The value is written at the cursor of record_. Text is converted untrimmed because its spaces
// are characters, and it must give at least one byte.
bool TBytesView::WriteValue(const std::string& type, const QString& text)
{
  const TInspected* inspected = nullptr;
  for (const TInspected& t : Inspected)
    if (type == t.Type)
      inspected = &t;
  const int32_t at = Cursor();
  if (!inspected || at < 0)
    return false;
  std::string bytes;
  bool ok = false;
  const QString typed = text.trimmed();
  if (inspected->Float) {
    float value = 0;
    ok = Exchange::ReadFloat32(typed.toStdString(), value);
    if (ok)
      AppendLE(bytes, FloatToBits(value));
  } else if (inspected->Width == 0) {
    ok = GameBytes(text, &bytes) && !bytes.empty();
  } else {
    // Integers must fit the width: int16 takes -32768 to 32767 and uint8 takes 0 to 255, so "300"
    // is refused for uint8.
    const qlonglong value = typed.toLongLong(&ok);
    const int bits = 8 * inspected->Width;
    const qlonglong lowest = inspected->Signed ? -(qlonglong(1) << (bits - 1)) : 0;
    const qlonglong highest = inspected->Signed ? (qlonglong(1) << (bits - 1)) - 1 : (qlonglong(1) << bits) - 1;
    ok = ok && value >= lowest && value <= highest;
    if (ok)
      AppendLE(bytes, static_cast<uint32_t>(value), inspected->Width);
  }
  if (!ok) {
    message_->setText(tr("\"%1\" is no %2 value.").arg(typed, QLatin1String(inspected->Type)));
    return false;
  }
  TReason error;
  if (!document_.SetBytes(record_, at, bytes, &error)) {
    message_->setText(ShownReason(error, document_.Window()));
    return false;
  }
  message_->clear();
  return true;
}

// Refusals from the document appear in the message line; a successful edit clears it.
void TBytesView::Edit(int32_t offset, const std::string& bytes)
{
  // An editor left open commits when it loses the keyboard, also to a main window going away:
  // that is no edit.
  if (pane_->window()->isHidden())
    return;
  TReason error;
  if (document_.SetBytes(record_, offset, bytes, &error))
    message_->clear();
  else
    message_->setText(ShownReason(error, document_.Window()));
}

QString TBytesView::NotesPath() const { return document_.NotesPath(); }

const std::vector<Exchange::TFieldNote>& TBytesView::Notes() const { return document_.Notes(); }

// The text must parse against the kind's layout and field names. On failure the reason fills
// `failed`'s %1 and the document's notes stay as they were.
bool TBytesView::TakeNotes(const std::string& json, const QString& failed)
{
  const Exchange::TRecordsAdapter* records = document_.Records();
  std::vector<Exchange::TFieldNote> notes;
  TReason error;
  if (!records || !records->Layout() ||
      !Exchange::ReadFieldNotes(json, *records->Layout(), records->Fields(), notes, &error)) {
    message_->setText(failed.arg(ShownReason(error, document_.Window())));
    return false;
  }
  message_->clear();
  document_.SetNotes(std::move(notes));
  return true;
}

// The note needs a cursor and a non-empty name, and takes its size from the chosen type. The whole
// list is written out and read back through TakeNotes, so a new note is checked the same way as a
// file before it is kept.
bool TBytesView::NameBytes()
{
  const int32_t at = Cursor();
  if (at < 0)
    return false;
  const QString type = noteType_->currentText();
  QString name;
  if (!AskText(tr("Name the Bytes"), tr("Name of the %1 at offset %2:").arg(type).arg(at), &name) ||
      name.trimmed().isEmpty())
    return false;
  Exchange::TFieldNote note;
  note.Name = name.trimmed().toStdString();
  note.Offset = at;
  SpanTypeOf(type.toStdString(), note.Type);
  note.Size = SpanTypeSize(note.Type);
  std::vector<Exchange::TFieldNote> notes = document_.Notes();
  notes.push_back(note);
  if (!TakeNotes(Exchange::WriteFieldNotes(notes), tr("The bytes were not named: %1")))
    return false;
  return KeepNotes();
}

// The settings folder may not exist yet, so it is created before the write.
bool TBytesView::KeepNotes()
{
  TReason error;
  QDir().mkpath(QFileInfo(NotesPath()).absolutePath());
  if (!Files::WriteWholeFile(NotesPath().toStdString(), Exchange::WriteFieldNotes(document_.Notes()), &error)) {
    message_->setText(tr("The notes were not saved: %1").arg(QString::fromStdString(error.English())));
    return false;
  }
  return true;
}

// Cancelling gives false without changing anything. Notes that are taken replace the document's
// notes and are kept in the kind's file.
bool TBytesView::OpenNotes()
{
  const QString path = ChooseOpenFile(tr("Open Notes"), tr("Field notes (*.json);;All files (*)"));
  if (path.isEmpty())
    return false;
  std::string json;
  TReason error;
  if (!Files::ReadWholeFile(path.toStdString(), json, &error)) {
    message_->setText(tr("The notes were not read: %1").arg(QString::fromStdString(error.English())));
    return false;
  }
  return TakeNotes(json, tr("The notes were not read: %1")) && KeepNotes();
}

// Writes the document's notes to the chosen file; NotesPath() and the kept file stay unchanged.
bool TBytesView::SaveNotesAs()
{
  const QString path = ChooseSaveFile(tr("Save Notes"), tr("Field notes (*.json);;All files (*)"));
  if (path.isEmpty())
    return false;
  TReason error;
  if (!Files::WriteWholeFile(path.toStdString(), Exchange::WriteFieldNotes(document_.Notes()), &error)) {
    message_->setText(tr("The notes were not saved: %1").arg(QString::fromStdString(error.English())));
    return false;
  }
  return true;
}
