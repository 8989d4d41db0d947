#include "ui/Document.h"

#include "exchange/Adapter.h"

#include <algorithm>

// ---- What changed

TRecordChanges TRecordChanges::Of(const std::vector<TEditHistory::TPlace>& places)
{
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
  if (history_)
    history_->Clear();
  baseline_.reset();
  savedSinceLoad_ = false;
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
  if (!baseline_.has_value() && records_)
    baseline_ = records_->Snapshot();
}

bool TDocument::Change(const std::string& name, const std::function<void()>& change)
{
  KeepBaseline();
  if (!history_) {
    change();
    emit FieldsChanged(TRecordChanges::Everything());
    return false;
  }
  if (!history_->RecordStep(name, change))
    return false;
  emit UndoChanged();
  emit FieldsChanged(TRecordChanges::Of(history_->LastPlaces()));
  return true;
}

void TDocument::Changed(const TRecordChanges& changes)
{
  if (!changes.Empty())
    emit FieldsChanged(changes);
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
  if (places.empty())
    return places;
  Modified = !history_->IsClean();
  emit FieldsChanged(TRecordChanges::Of(places));
  emit UndoChanged();
  return places;
}
