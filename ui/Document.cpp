/*
 * Implements the shared document of one open file. Every edit goes through Change, which keeps a
 * baseline snapshot, records one undo step in the history when there is one, and reports the
 * touched records and fields through Changed, which also drops the cached stock comparison for
 * them. Undo and Redo come back through StepTaken, which sets Modified from the history's clean
 * mark and reports the same way. The record list is fetched lazily from the listing callback and
 * filtered by name, while the condition is worked out once into per-record marks. Stock pairs feed
 * both the difference cache and the checks, and field notes add rows read from and written into
 * record bytes.
 */
#include "ui/Document.h"

#include "binfile/Convert.h"
#include "binfile/WholeFile.h"
#include "exchange/Adapter.h"
#include "exchange/Exchange.h"
#include "exchange/Expression.h"
#include "exchange/FileKind.h"
#include "ui/GameText.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// ---- What changed

TRecordChanges TRecordChanges::Of(const std::vector<TEditHistory::TPlace>& places)
{
  // Sorts and deduplicates both lists, which the binary searches of Touches and TouchesField need.
  // Example: places (3,"Mass"), (1,"Mass"), (3,"Grip") give Records {1,3} and Fields
  // {"Grip","Mass"}.
  TRecordChanges changes;
  for (const TEditHistory::TPlace& place : places) {
    changes.Records.push_back(place.Record);
    changes.Fields.push_back(place.Field);
  }
  std::sort(changes.Records.begin(), changes.Records.end());
  changes.Records.erase(std::unique(changes.Records.begin(), changes.Records.end()), changes.Records.end());
  std::sort(changes.Fields.begin(), changes.Fields.end());
  changes.Fields.erase(std::unique(changes.Fields.begin(), changes.Fields.end()), changes.Fields.end());
  return changes;
}

TRecordChanges TRecordChanges::Everything()
{
  TRecordChanges changes;
  // With All set, Empty is false even though Records is empty, so Changed still reports it and
  // Forget clears the whole difference cache.
  changes.All = true;
  return changes;
}

bool TRecordChanges::Touches(int record) const
{
  return All || std::binary_search(Records.begin(), Records.end(), record);
}

bool TRecordChanges::TouchesField(const std::string& field) const
{
  return All || std::binary_search(Fields.begin(), Fields.end(), field);
}

// ---- The document

TDocument::TDocument(QObject* parent) : QObject(parent) {}

TDocument::~TDocument() = default;

void TDocument::SetRecords(std::unique_ptr<Exchange::TRecordsAdapter> records) { records_ = std::move(records); }

void TDocument::Loaded()
{
  // Steps from before the read would otherwise undo into records of another load.
  if (history_)
    history_->Clear();
  baseline_.reset();
  savedSinceLoad_ = false;
  namesIndexed_ = false;
  differs_.clear();
  PairStock();
  // A current index past the new count falls back to none; a lower index stays, even if it now
  // names another record.
  if (records_ && current_ >= records_->Count())
    current_ = -1;
  selected_.clear();
  // The condition is worked out again over the new records; one that no longer reads is dropped.
  if (!condition_.isEmpty() && !Recondition(nullptr))
    condition_.clear();
  emit UndoChanged();
  emit RecordsReset();
}

void TDocument::SavedFile()
{
  Modified = false;
  if (history_)
    history_->MarkClean();
  baseline_.reset();
  savedSinceLoad_ = true;
  emit Saved();
}

void TDocument::KeepBaseline()
{
  // Only the first change after a load or save takes a snapshot, so the baseline stays the loaded
  // or saved state.
  if (!baseline_.has_value() && records_)
    baseline_ = records_->Snapshot();
}

bool TDocument::Change(const std::string& name, const std::function<void()>& change)
{
  KeepBaseline();
  // Without a history nothing tells which places the change touched, so every record is reported;
  // false says no step exists.
  if (!history_) {
    change();
    Changed(TRecordChanges::Everything());
    return false;
  }
  // When the history records no step, no signal is emitted and the views are not told.
  if (!history_->RecordStep(name, change))
    return false;
  emit UndoChanged();
  Changed(TRecordChanges::Of(history_->LastPlaces()));
  return true;
}

bool TDocument::SetBytes(int record, int32_t offset, const std::string& bytes, TReason* error)
{
  if (!HoldsRecord(record))
    return Fail(error, TReason(Reasons::BytesOfNoRecord));
  bool taken = false;
  // The return value is the adapter's answer, while Modified is set only when a step was recorded.
  if (Change("Bytes", [&] { taken = records_->SetBytes(record, offset, bytes, error); }))
    Modified = true;
  return taken;
}

void TDocument::Changed(const TRecordChanges& changes)
{
  if (changes.Empty())
    return;
  // Forget runs before the signal, so a view that asks RecordDiffers in its slot gets a fresh
  // comparison.
  Forget(changes);
  emit FieldsChanged(changes);
}

Exchange::TCellPlan TDocument::PlanValues(const std::vector<Exchange::TCellValue>& values) const
{
  return records_ ? Exchange::PlanValues(*records_, values) : Exchange::TCellPlan();
}

bool TDocument::ApplyValues(const std::string& name, const Exchange::TCellPlan& plan, bool exact)
{
  if (!records_ || plan.Changes.empty())
    return false;
  // The records of one name change together, by the names as the file was loaded.
  if (!namesIndexed_) {
    // Indexed once per load, before the first plan applies; Loaded clears the flag.
    records_->IndexNames();
    namesIndexed_ = true;
  }
  Change(name, [&] {
    // The exact path writes each value with SetValue and no error sink; the other path leaves
    // grouping by name to ApplyPlan.
    if (!exact)
      Exchange::ApplyPlan(*records_, plan);
    else
      for (const Exchange::TCellValue& change : plan.Changes)
        records_->SetValue(change.Index, change.Field, change.Text, nullptr);
  });
  // Set whenever the plan has changes, whatever Change returned.
  Modified = true;
  return true;
}

bool TDocument::CanUndo() const { return history_ && history_->CanUndo(); }

bool TDocument::CanRedo() const { return history_ && history_->CanRedo(); }

std::string TDocument::UndoName() const { return history_ ? history_->UndoName() : std::string(); }

std::string TDocument::RedoName() const { return history_ ? history_->RedoName() : std::string(); }

std::vector<TEditHistory::TPlace> TDocument::Undo()
{
  return history_ ? StepTaken(history_->Undo()) : std::vector<TEditHistory::TPlace>();
}

std::vector<TEditHistory::TPlace> TDocument::Redo()
{
  return history_ ? StepTaken(history_->Redo()) : std::vector<TEditHistory::TPlace>();
}

std::vector<TEditHistory::TPlace> TDocument::StepTaken(std::vector<TEditHistory::TPlace> places)
{
  // Empty means the history had nothing to take: Modified and the signals are left alone.
  if (places.empty())
    return places;
  // Follows the history's clean mark. Example: save, one edit, undo; IsClean is then true and
  // Modified becomes false.
  Modified = !history_->IsClean();
  Changed(TRecordChanges::Of(places));
  emit UndoChanged();
  return places;
}

// ---- Where the user is

int TDocument::CurrentFieldIndex() const
{
  return records_ && !currentField_.empty() ? records_->FieldIndex(currentField_) : -1;
}

void TDocument::SetCurrent(int record) { SetCurrent(record, currentField_); }

void TDocument::SetCurrent(int record, const std::string& field)
{
  // No signal when neither part changes, so a view setting the place it already shows does not
  // trigger itself again.
  if (record == current_ && field == currentField_)
    return;
  current_ = record;
  currentField_ = field;
  emit CurrentChanged();
}

void TDocument::SetCurrentField(const std::string& field) { SetCurrent(current_, field); }

std::vector<int> TDocument::SelectedRecords() const
{
  // A view's selection wins; otherwise the current record alone, or none when current is -1.
  if (!selected_.empty())
    return selected_;
  return current_ >= 0 ? std::vector<int>{current_} : std::vector<int>();
}

void TDocument::SetSelectedRecords(std::vector<int> records)
{
  // Sorted and deduplicated so {5,2,5} and {2,5} compare equal and emit nothing.
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  if (records == selected_)
    return;
  selected_ = std::move(records);
  emit SelectionChanged();
}

void TDocument::Reveal(int record, const std::string& field)
{
  // The name filter is cleared first; the condition is cleared only if the record is still hidden.
  if (!Shown(record)) {
    SetFilter(QString());
    if (!Shown(record))
      SetCondition(QString(), nullptr);
  }
  SetCurrent(record, field);
  emit Revealed(record, field);
}

// ---- The records the windows list

void TDocument::SetListed(std::function<std::vector<TListed>()> list)
{
  list_ = std::move(list);
  // The list is built on first query, not here.
  listedKnown_ = false;
  // A filter shows the records it shows among the records listed now.
  if (!filter_.trimmed().isEmpty())
    KnowListed();
  emit ListedChanged();
}

void TDocument::KnowListed() const
{
  // listedKnown_ starts true, so until SetListed runs the list stays empty.
  if (listedKnown_)
    return;
  listedKnown_ = true;
  listed_ = list_ ? list_() : std::vector<TListed>();
  listedAt_.clear();
  // Maps each record index to its list position; entries with a negative record stay in listed_
  // without a slot. Example: records 4 then 1 give listedAt_ {-1,1,-1,-1,0}.
  for (size_t i = 0; i < listed_.size(); ++i) {
    const int record = listed_[i].Record;
    if (record < 0)
      continue;
    if (static_cast<size_t>(record) >= listedAt_.size())
      listedAt_.resize(static_cast<size_t>(record) + 1, -1);
    listedAt_[static_cast<size_t>(record)] = static_cast<int>(i);
  }
  // Keeps shown_ sized to the new listedAt_.
  Refilter();
}

const std::vector<TDocument::TListed>& TDocument::Listed() const
{
  KnowListed();
  return listed_;
}

bool TDocument::IsListed(int record) const
{
  KnowListed();
  return record >= 0 && static_cast<size_t>(record) < listedAt_.size() && listedAt_[static_cast<size_t>(record)] >= 0;
}

QString TDocument::ListedName(int record) const
{
  return IsListed(record) ? listed_[static_cast<size_t>(listedAt_[static_cast<size_t>(record)])].Name : QString();
}

void TDocument::SetFilter(const QString& text)
{
  if (text == filter_)
    return;
  filter_ = text;
  if (listedKnown_)
    Refilter();
  else
    KnowListed();  // which filters them too
  emit FilterChanged();
}

void TDocument::Refilter() const
{
  // A blank filter leaves shown_ empty, which Shown reads as showing every record.
  const QString wanted = filter_.trimmed();
  shown_.clear();
  if (wanted.isEmpty())
    return;
  // listedAt_ covers every listed index, so the marks below stay in range.
  shown_.assign(listedAt_.size(), 0);
  for (const TListed& listed : listed_)
    if (listed.Record >= 0 && listed.Name.contains(wanted, Qt::CaseInsensitive))
      shown_[static_cast<size_t>(listed.Record)] = 1;
}

bool TDocument::Shown(int record) const
{
  // An empty mark vector restricts nothing; otherwise only in-range records marked nonzero pass.
  // The filter and the condition must both pass.
  const auto in = [record](const std::vector<char>& marks) {
    return marks.empty() ||
           (record >= 0 && static_cast<size_t>(record) < marks.size() && marks[static_cast<size_t>(record)]);
  };
  return in(shown_) && in(holds_);
}

int TDocument::ShownCount() const
{
  // Only listed records are counted, whatever Shown says of the others.
  int count = 0;
  for (const TListed& listed : Listed())
    count += listed.Record >= 0 && Shown(listed.Record);
  return count;
}

bool TDocument::SetCondition(const QString& text, TReason* error)
{
  const QString before = condition_;
  condition_ = text.trimmed();
  // A failed read clears the condition and its marks, so the previous condition never stays in
  // force.
  const bool read = condition_.isEmpty() || Recondition(error);
  if (!read)
    condition_.clear();
  if (condition_.isEmpty())
    holds_.clear();
  // Also emitted on a failed read with unchanged text, since the marks were cleared.
  if (condition_ != before || !read)
    emit FilterChanged();
  return read;
}

namespace {
constexpr TReasonForm NoNumbersToTest = VELKORA_REASON("Reason", "the records of this file hold no numbers to test");
}  // namespace

bool TDocument::Recondition(TReason* error)
{
  TReason why;
  Exchange::TExpression condition;
  // Script kinds and documents without records refuse every condition.
  if (!records_ || Scripts()) {
    why = TReason(NoNumbersToTest);
  } else if (condition.Read(condition_.toStdString(), *records_, &why)) {
    // One mark per record of the file, unlike shown_, which spans the listed ones.
    holds_.assign(static_cast<size_t>(records_->Count()), 0);
    for (const int record : Exchange::MatchRecords(*records_, condition).Records)
      holds_[static_cast<size_t>(record)] = 1;
    return true;
  }
  holds_.clear();
  return Fail(error, why);
}

// ---- The stock file and the checks

void TDocument::SetStock(std::unique_ptr<Exchange::TGameFile> stock, const QString& path)
{
  stock_ = std::move(stock);
  // A null stock file forgets its path too; pairs, checks and the difference cache depend on it
  // and are all redone.
  stockPath_ = stock_ ? path : QString();
  PairStock();
  RebuildChecks();
  differs_.clear();
  emit ChecksChanged();
}

Exchange::TRecordsAdapter* TDocument::StockRecords() const { return stock_ ? &stock_->Records() : nullptr; }

int TDocument::StockPair(int record) const
{
  return record >= 0 && static_cast<size_t>(record) < pairs_.size() ? pairs_[static_cast<size_t>(record)] : -1;
}

void TDocument::PairStock()
{
  pairs_.clear();
  if (stock_ && records_)
    pairs_ = Exchange::PairByName(*records_, stock_->Records());
}

bool TDocument::SetRules(const std::string& json, const QString& path, TReason* error)
{
  Exchange::TValueChecks test;
  // Tried on a scratch checks object first, so a refused file leaves rules_ and checks_ as they
  // were.
  if (!records_ || !test.AddRules(json, *records_, error))
    return false;
  rules_ = json;
  rulesPath_ = path;
  RebuildChecks();
  emit ChecksChanged();
  return true;
}

void TDocument::SetMargin(double percent)
{
  if (percent == margin_)
    return;
  margin_ = percent;
  RebuildChecks();
  emit ChecksChanged();
}

void TDocument::RebuildChecks()
{
  // Rebuilt from nothing: stock ranges at the current margin, then the stored rules, already
  // accepted by SetRules.
  checks_ = Exchange::TValueChecks();
  if (stock_)
    checks_.AddStockRanges(stock_->Records(), margin_);
  if (!rules_.empty() && records_)
    checks_.AddRules(rules_, *records_, nullptr);
}

void TDocument::Forget(const TRecordChanges& changes)
{
  if (changes.All) {
    differs_.clear();
    return;
  }
  // Only touched records go back to unknown; indices past the cache are not cached yet.
  for (const int record : changes.Records)
    if (record >= 0 && static_cast<size_t>(record) < differs_.size())
      differs_[static_cast<size_t>(record)] = -1;
}

std::optional<std::string> TDocument::StockValue(int record, int field) const
{
  if (!stock_ || record < 0 || record >= static_cast<int>(pairs_.size()) || field < 0)
    return std::nullopt;
  const int pair = pairs_[static_cast<size_t>(record)];
  // A record not held (any more: the records are read again before the pairs are made anew).
  if (pair < 0 || field >= static_cast<int>(records_->Fields().size()) || !records_->Listed(record) ||
      !stock_->Records().Listed(pair))
    return std::nullopt;
  std::string theirs = stock_->Records().Value(pair, field);
  // Equal values give nullopt, so a result always means a difference.
  if (records_->Value(record, field) == theirs)
    return std::nullopt;
  return theirs;
}

bool TDocument::RecordDiffers(int record) const
{
  if (!stock_ || record < 0 || record >= static_cast<int>(pairs_.size()) || !records_->Listed(record))
    return false;
  // The cache grows to the pairing's length, new slots unknown.
  differs_.resize(pairs_.size(), -1);
  signed char& differs = differs_[static_cast<size_t>(record)];
  if (differs < 0) {
    // A record without a stock pair differs whatever its values; otherwise the first differing
    // field settles it.
    bool any = pairs_[static_cast<size_t>(record)] < 0;
    for (int field = 0; !any && field < static_cast<int>(records_->Fields().size()); ++field)
      any = StockValue(record, field).has_value();
    differs = any ? 1 : 0;
  }
  return differs == 1;
}

bool TDocument::Passes(int record, int field, TReason* why) const
{
  // No checks, no field, no records or an unlisted record all count as passing.
  if (checks_.Empty() || field < 0 || !records_ || !records_->Listed(record))
    return true;
  return checks_.Passes(*records_, field, records_->Value(record, field), why);
}

std::vector<Exchange::TValueProblem> TDocument::Problems() const
{
  return records_ ? Exchange::CheckValues(*records_, checks_) : std::vector<Exchange::TValueProblem>();
}

// ---- Field notes

QString TDocument::NotesPath() const
{
  const TFileKind* kind = Kind();
  // One notes file per kind, named after the kind, or "none" without one.
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/notes-%1.json").arg(QLatin1String(kind ? kind->Name : "none"));
}

bool TDocument::ReadKeptNotes(TReason* error)
{
  // Once read or set, the file is not read again; a failure leaves the flag unset so the next call
  // retries.
  if (notesRead_)
    return true;
  // No layout or no file counts as read, with no notes.
  if (!records_ || !records_->Layout() || !QFileInfo::exists(NotesPath())) {
    notesRead_ = true;
    return true;
  }
  std::string json;
  std::vector<Exchange::TFieldNote> notes;
  if (TReason unread; !Files::ReadWholeFile(NotesPath().toStdString(), json, &unread))
    return Fail(error, unread);
  if (!Exchange::ReadFieldNotes(json, *records_->Layout(), records_->Fields(), notes, error))
    return false;
  SetNotes(std::move(notes));
  return true;
}

void TDocument::SetNotes(std::vector<Exchange::TFieldNote> notes)
{
  notesRead_ = true;
  notes_ = std::move(notes);
  emit NotesChanged();
}

void TDocument::SetNotesShown(bool shown)
{
  if (shown == notesShown_)
    return;
  notesShown_ = shown;
  // The read's outcome is not used here; a refused file simply leaves no notes.
  if (shown)
    ReadKeptNotes(nullptr);  // a file refused shows no notes; the byte view tells why
  emit NotesChanged();
}

namespace {

// The row key of a note: its name as game text (a character the code page cannot hold becomes '?').
std::string NoteKey(const Exchange::TFieldNote& note) { return GameBytes(QString::fromStdString(note.Name)); }

}  // namespace

const Exchange::TFieldNote* TDocument::NoteOf(const std::string& key) const
{
  if (!notesShown_)
    return nullptr;
  // A linear search; when two notes give the same game-text key, the first wins. Hidden notes
  // match nothing, so callers fall back to the kind's own fields.
  for (const Exchange::TFieldNote& note : notes_)
    if (NoteKey(note) == key)
      return &note;
  return nullptr;
}

namespace {
// The rule a note's row tells when a value is refused.
constexpr TReasonForm NoteTakesValue = VELKORA_REASON("Reason", "%1 takes a %2 value");
constexpr TReasonForm NoteTakesText = VELKORA_REASON("Reason", "%1 takes a %2 value of at most %3 characters");
constexpr TReasonForm NoteTakesBytes =
    VELKORA_REASON("Reason", "%1 takes a %2 value of %3 bytes in hexadecimal digits");
}  // namespace

std::vector<TFieldRow> TDocument::WithNotes(std::vector<TFieldRow> rows) const
{
  // No note rows without the kind's own rows to follow.
  if (!notesShown_ || rows.empty())
    return rows;
  for (const Exchange::TFieldNote& note : notes_) {
    TFieldRow row;
    row.Key = NoteKey(note);
    // Every note is typed in a line editor, whatever its type.
    row.Editor = TValueEditor::Number;
    const std::string type = SpanTypeName(note.Type);
    // The size is quoted only for text and byte notes.
    row.Rule = note.Type == TSpanType::Text    ? TReason(NoteTakesText, {row.Key, type, IntToStr(note.Size)})
               : note.Type == TSpanType::Bytes ? TReason(NoteTakesBytes, {row.Key, type, IntToStr(note.Size)})
                                               : TReason(NoteTakesValue, {row.Key, type});
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TFieldRow> TDocument::ShownRows(int record) const { return WithNotes(Rows(record)); }

std::vector<TFieldRow> TDocument::ShownColumns() const { return WithNotes(Columns()); }

QString TDocument::ShownText(int record, const std::string& key) const
{
  const Exchange::TFieldNote* note = NoteOf(key);
  if (!note)
    return Text(record, key);
  // Decoded from the record's whole bytes; an index the file does not hold shows empty.
  return HoldsRecord(record) ? GameText(Exchange::NoteValue(*note, records_->Bytes(record))) : QString();
}

bool TDocument::TakeShownEntry(int record, const std::string& key, TEntry& entry)
{
  const Exchange::TFieldNote* note = NoteOf(key);
  if (!note)
    return TakeEntry(record, key, entry);
  // Text notes keep their spaces as typed; other types are trimmed.
  const QString typed = note->Type == TSpanType::Text ? entry.Typed : entry.Typed.trimmed();
  entry.Shown = typed;
  entry.PutBack = entry.Current.trimmed();
  std::string text, bytes;
  // A record not held, text the code page cannot hold, or bytes the note refuses reject the entry;
  // the rule is told only for a held record.
  if (!HoldsRecord(record) || !GameBytes(typed, &text) || !Exchange::NoteBytes(*note, text, bytes, nullptr)) {
    entry.TellRule = HoldsRecord(record);
    return false;
  }
  bool taken = false;
  if (Change(NoteKey(*note), [&] { taken = records_->SetBytes(record, note->Offset, bytes, nullptr); }))
    Modified = true;
  // A refusal by SetBytes tells the rule too.
  entry.TellRule = !taken;
  return taken;
}
