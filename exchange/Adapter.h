#pragma once
#include "kinds/FileKinds.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

class TVehiclesFile;
class TWeaponsFile;
class TSceneFile;

// The records of a loaded game file as the exchange code sees them: names, value texts by the
// grid's row labels, and edits made through the editor's own rules. Every call into a kind's
// file class is made in that kind's adapter file (VehiclesAdapter.cpp, WeaponsAdapter.cpp,
// SceneAdapter.cpp); nothing else here knows the file classes.
namespace Exchange {

// What a value text would do to a record's field if the editor applied it now.
struct TCellCheck {
  bool Refused = false;  // the editor would not take it; Reason says why
  std::string Reason;
  bool Changes = false;  // taken, and the field's value would change
};

// A value for one field of a record: the field's position in Fields(), and its text (8-bit).
struct TCell {
  int Field = 0;
  std::string Text;
};

class TRecordsAdapter {
public:
  virtual ~TRecordsAdapter() = default;

  virtual TFileKind Kind() const = 0;
  // The labels of the values, in the grid's row order; the record index and name come first in
  // exported data and are not among them.
  virtual const std::vector<std::string>& Fields() const = 0;
  // Records held, in file order; an index is a record's position among them.
  virtual int Count() const = 0;
  // Whether the record takes part in exports and comparisons (a scene record: only when it has a
  // script and a name).
  virtual bool Listed(int index) const { return index >= 0 && index < Count(); }
  virtual std::string Name(int index) const = 0;
  // The full value of a field as text: floats in their shortest round-trip form, table values
  // by name, check boxes as the byte or 16-bit number the record holds.
  virtual std::string Value(int index, int field) const = 0;

  // What applying `text` to the field would do now, by the grid's entry rules and change test.
  // A text equal to Value() never changes anything.
  virtual TCellCheck Check(int index, int field, const std::string& text) const = 0;
  // Applies the cells of one record through the editor's ApplyValue, skipping those that would
  // change nothing now. The same-name rule applies: other records of the record's name change too.
  virtual void Apply(int index, const std::vector<TCell>& cells) = 0;
  // Whether the record now holds what `text` asked for; `before` is the field's Value() before
  // any cell was applied.
  virtual bool Holds(int index, int field, const std::string& text, const std::string& before) const;

  // A copy of every record, and putting such a copy back: a refused or previewed import leaves
  // the records exactly as they were.
  virtual std::any Snapshot() const = 0;
  virtual void Restore(const std::any& snapshot) = 0;

  // The position of `label` in Fields(), or -1.
  int FieldIndex(const std::string& label) const;
};

// The value labels of a kind's records (empty for Unknown), as Fields() gives them.
const std::vector<std::string>& FieldsOf(TFileKind kind);
const std::vector<std::string>& VehiclesFields();
const std::vector<std::string>& WeaponsFields();
const std::vector<std::string>& SceneFields();

// Why the grid's number entry test (digits and points only, not empty) refuses `entry`, in plain
// words beginning with the quoted entry; empty when it passes.
std::string EntryRefusal(const std::string& entry);

std::unique_ptr<TRecordsAdapter> AdaptRecords(TVehiclesFile& file);
std::unique_ptr<TRecordsAdapter> AdaptRecords(TWeaponsFile& file);
std::unique_ptr<TRecordsAdapter> AdaptRecords(TSceneFile& file);

// A game file of any kind, loaded and saved through its file class, with its records' adapter:
// what the command-line tool and the tests work on.
class TGameFile {
public:
  virtual ~TGameFile() = default;
  virtual TFileKind Kind() const = 0;
  // Reads the file. False when it could not be opened; Problem() then says so. A file that
  // opens but is damaged loads what it can and returns true, with Problem() saying what is wrong.
  virtual bool Load(const std::string& path) = 0;
  const std::string& Problem() const { return problem_; }
  // Writes the changed records with the file class's save, the one the windows use.
  virtual bool Save() = 0;
  virtual TRecordsAdapter& Records() = 0;

protected:
  std::string problem_;
};

// A file object of `kind` (not Unknown), not yet loaded.
std::unique_ptr<TGameFile> NewGameFile(TFileKind kind);
std::unique_ptr<TGameFile> NewVehiclesGameFile();
std::unique_ptr<TGameFile> NewWeaponsGameFile();
std::unique_ptr<TGameFile> NewSceneGameFile();

}  // namespace Exchange
