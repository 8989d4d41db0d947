#pragma once
#include "binfile/FileGuard.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"
#include "binfile/Reason.h"
#include "binfile/RecordLayout.h"
#include "exchange/FileKind.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The records of a loaded game file as the exchange code sees them: names, value texts by the
// grid's row labels, and edits made through the editor's own rules. Each kind implements it in
// its own folder (vehicles/VehiclesAdapter.cpp, weapons/WeaponsAdapter.cpp,
// scene/SceneAdapter.cpp); nothing here knows a kind's file class.
namespace Reasons {
inline constexpr TReasonForm NoNumber = VELKORA_REASON("Reason", "%1 is no number");
inline constexpr TReasonForm NoWholeNumber =
    VELKORA_REASON("Reason", "%1 is no whole number, and %2 takes whole numbers only");
// Why an imported number cannot be read (ReadNumber, ReadFloat32).
inline constexpr TReasonForm EmptyNumber = VELKORA_REASON("Reason", "an empty value is not taken: give a number");
inline constexpr TReasonForm CommaInNumber =
    VELKORA_REASON("Reason", "%1 is no number: the decimal point is \".\", not \",\"");
inline constexpr TReasonForm NumberOutOfRange =
    VELKORA_REASON("Reason", "%1 is beyond the range of the numbers this value holds");
// Why a formula's result cannot go into a field (NumberEntry).
inline constexpr TReasonForm ResultNotANumber = VELKORA_REASON("Reason", "the result is not a number");
inline constexpr TReasonForm ResultInfinite = VELKORA_REASON("Reason", "the result is infinite");
inline constexpr TReasonForm FieldHoldsText = VELKORA_REASON("Reason", "%1 holds text, not a number");
inline constexpr TReasonForm ResultNotWhole =
    VELKORA_REASON("Reason", "the result %1 is no whole number, and %2 takes whole numbers only (round() makes one)");
inline constexpr TReasonForm ResultTooLarge = VELKORA_REASON("Reason", "the result %1 is too large for %2");
inline constexpr TReasonForm ResultNoCheckBoxValue =
    VELKORA_REASON("Reason", "the result %1 is no value of a check box: 1 (checked) or 0 (not checked)");
inline constexpr TReasonForm ResultNoNamedNumber = VELKORA_REASON("Reason", "the result %1 is no number of a %2");
inline constexpr TReasonForm ResultOfNoName = VELKORA_REASON("Reason", "the result %1 is the number of no %2 name");
// Why SetValue refused a value: the value, the field, and what the field holds (one of the Holds
// forms).
inline constexpr TReasonForm NotSet = VELKORA_REASON("Reason", "%1 cannot be set to %2");
inline constexpr TReasonForm NotSetBecause = VELKORA_REASON("Reason", "%1 cannot be set to %2: %3");
inline constexpr TReasonForm NoValueOfField = VELKORA_REASON("Reason", "%1 is no value of %2: it holds %3");
inline constexpr TReasonForm HoldsNumber = VELKORA_REASON("Reason", "a number");
inline constexpr TReasonForm HoldsWholeNumber = VELKORA_REASON("Reason", "a whole number");
inline constexpr TReasonForm HoldsWholeNumberUpTo = VELKORA_REASON("Reason", "a whole number from 0 to %1");
inline constexpr TReasonForm HoldsShortText = VELKORA_REASON("Reason", "a text of up to %1 characters");
// Why an imported or planned value is refused by a kind's rules.
inline constexpr TReasonForm NegativeValue =
    VELKORA_REASON("Reason", "%1 is negative, and the editor takes no negative numbers here");
inline constexpr TReasonForm TooLargeForValue = VELKORA_REASON("Reason", "%1 is too large for this value");
}  // namespace Reasons

namespace Exchange {

// What a value text would do to a record's field if the editor applied it now.
struct TCellCheck {
  bool Refused = false;  // the editor would not take it; Reason says why
  TReason Reason;
  bool Changes = false;  // taken, and the field's value would change
};

// How a field's values take part in conditions and formulas (exchange/Expression.h).
enum class TNumberForm {
  Text,      // no number: a name, an object, a script
  Real,      // a number as the field's float holds it
  Whole,     // whole numbers only
  CheckBox,  // 1 when checked, 0 when not
  Named,     // a number the field shows by a name from a table
};

// A value for one field of a record: the field's position in Fields(), and its text (8-bit).
struct TCell {
  int Field = 0;
  std::string Text;
};

class TRecordsAdapter {
public:
  virtual ~TRecordsAdapter() = default;

  virtual const TFileKind& Kind() const = 0;
  // The labels of the values, in the grid's row order; the record index and name come first in
  // exported data and are not among them.
  virtual const std::vector<std::string>& Fields() const = 0;
  // Records held, in file order; an index is a record's position among them.
  virtual int Count() const = 0;
  // Whether the record takes part in exports and comparisons (a scene record: only when it has a
  // script and a name).
  virtual bool Listed(int index) const { return index >= 0 && index < Count(); }
  virtual std::string Name(int index) const = 0;
  // Whether the record at `index` bears the name of record `otherIndex` of `other` (an adapter of
  // the same kind); a kind may answer without copying the names.
  virtual bool NamedAs(int index, const TRecordsAdapter& other, int otherIndex) const
  {
    return Name(index) == other.Name(otherIndex);
  }
  // The full value of a field as text: floats in their shortest round-trip form, table values
  // by name, check boxes as the byte or 16-bit number the record holds.
  virtual std::string Value(int index, int field) const = 0;
  // Whether the field holds text (a name, an object, a name from a table) rather than a number:
  // CSV exports quote its values, so that a spreadsheet keeps them as text.
  virtual bool IsText(int field) const
  {
    (void)field;
    return false;
  }

  // How the field's values take part in conditions and formulas. By default a text field (and
  // every field of records that are texts of many lines) is Text, any other Real.
  virtual TNumberForm NumberForm(int field) const;
  // The value of a field that is no Text as a number: a check box 1 when checked and 0 when not,
  // a named value its number. By default Value() read as a number (not-a-number when it is none).
  virtual double Number(int index, int field) const;
  // The text that gives the field the number `value` (a formula's result) through Check and
  // Apply: a Real field's nearest float32 in its shortest form, a whole number's digits; a check
  // box's own number for 1 and 0, a named value's name. False with `reason` (naming the result)
  // when the field cannot take the number as it is: not finite, beyond a float32, a fraction for
  // a whole number, a check box's other than 1 or 0, a number without a name. The field's rules
  // (Check) judge the text further.
  virtual bool NumberEntry(int field, double value, std::string& entry, TReason* reason) const;

  // What applying `text` to the field would do now, by the grid's entry rules and change test.
  // A text equal to Value() never changes anything.
  virtual TCellCheck Check(int index, int field, const std::string& text) const = 0;
  // Applies the cells of one record through the editor's ApplyValue, skipping those that would
  // change nothing now. The same-name rule applies: other records of the record's name change too.
  virtual void Apply(int index, const std::vector<TCell>& cells) = 0;
  // Whether every field of the record at `index` holds what record `otherIndex` of `other` (an
  // adapter of the same kind) holds, by Value(); a kind may answer faster.
  virtual bool SameValues(int index, const TRecordsAdapter& other, int otherIndex) const;
  // The fields, in order, in which the record at `index` and record `otherIndex` of `other` (an
  // adapter of the same kind) differ by Value(), into `fields`; a kind may answer without making
  // the texts.
  virtual void DifferingFields(int index, const TRecordsAdapter& other, int otherIndex, std::vector<int>& fields) const;
  // Sets the field of the one record at `index` to `value` as Value() gives it (a value that this
  // or another file of the kind holds), exactly: no entry rule applies and no other record of the
  // name changes. What a merge takes from each of its files. False with `error` when `value` is
  // no value of the field; nothing changes then. The default applies it through Apply(), by the
  // editor's rules (records of the name change with it), and checks that the field holds it then.
  virtual bool SetValue(int index, int field, const std::string& value, TReason* error);

  // A copy of every record, and putting such a copy back: a refused or previewed import leaves
  // the records exactly as they were.
  virtual std::any Snapshot() const = 0;
  virtual void Restore(const std::any& snapshot) = 0;
  // How many values of the record at `index` differ from those its copy in `snapshot` holds.
  virtual int ChangedValues(int index, const std::any& snapshot) const = 0;

  // A record's bytes, for a kind whose records are fixed records of a file: which bytes each field
  // covers (null for a kind without such records), the record's bytes as a save leaves them in the
  // file (empty without), where the record begins in the file (-1), and an edit of its bytes (the
  // file class's SetRecordBytes: false, changing nothing, with `error` when it is refused).
  virtual const TRecordLayout* Layout() const { return nullptr; }
  // Whether Bytes() and Base() give each record's bytes in the file: a kind with a Layout(), or one
  // whose records are spans of the file that are shown, not edited, byte by byte.
  virtual bool HasBytes() const { return Layout() != nullptr; }
  virtual std::string Bytes(int index) const
  {
    (void)index;
    return std::string();
  }
  // Bytes() into `bytes`, whose memory a caller going through every record uses again.
  virtual void BytesInto(int index, std::string& bytes) const { bytes = Bytes(index); }
  virtual int64_t Base(int index) const
  {
    (void)index;
    return -1;
  }
  virtual bool SetBytes(int index, int32_t offset, const std::string& bytes, TReason* error);

  // The position of `label` in Fields(), or -1.
  int FieldIndex(const std::string& label) const;
  // The listed records that bear the name of the listed record at `index`, itself among them, in
  // file order (none for a record that is not listed): from an index of the names made once, so
  // that applying many rows does not search every record for each. It is made again when it no
  // longer fits the records; the list given stays valid until then.
  const std::vector<int>& SameName(int index) const;
  // Makes SameName's index anew from the records as they are now: for a caller about to apply
  // rows, as the records may have been loaded anew under the same adapter since it was made.
  void IndexNames() const;

private:
  // SameName's index: per record, the group of records of its name (-1 when not listed); per
  // group, the name and its records.
  mutable std::vector<int> groupOf_;
  mutable std::vector<std::pair<std::string, std::vector<int>>> groups_;
  mutable int namesCount_ = -1;  // Count() when it was made
};

// The variation map of the records' bytes by their layout, each record's bytes gathered in turn
// into one buffer; with `stock`, `changed` gets the offsets at which a record differs from its
// pair there (`pairs[i]`, -1 for none).
TByteVariation VaryingBytes(const TRecordsAdapter& records, const TRecordsAdapter* stock, const std::vector<int>& pairs,
                            std::vector<bool>* changed);

// What the adapters of all kinds share, on a file class `File` that holds its records (each with
// a Name) in file order: Count(), Records() and RecordAt(index).
// Whether records of type T can be compared with ==.
template <class T, class = void>
struct THasEquality : std::false_type {
};
template <class T>
struct THasEquality<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>> : std::true_type {
};

template <class File>
class TRecordsAdapterOf : public TRecordsAdapter {
public:
  using TRecord = typename std::decay_t<decltype(std::declval<const File&>().Records())>::value_type;

  explicit TRecordsAdapterOf(File& file) : file_(file) {}

  int Count() const override { return file_.Count(); }
  std::string Name(int index) const override { return Record(index).Name; }
  bool NamedAs(int index, const TRecordsAdapter& other, int otherIndex) const override
  {
    if (typeid(other) != typeid(*this))
      return TRecordsAdapter::NamedAs(index, other, otherIndex);
    return Record(index).Name == static_cast<const TRecordsAdapterOf&>(other).Record(otherIndex).Name;
  }
  std::string Value(int index, int field) const override { return ValueOf(Record(index), field); }
  std::any Snapshot() const override { return file_.Records(); }
  void Restore(const std::any& snapshot) override
  {
    const auto& records = std::any_cast<const std::vector<TRecord>&>(snapshot);
    for (int i = 0; i < Count() && i < static_cast<int>(records.size()); ++i)
      *file_.RecordAt(i) = records[static_cast<size_t>(i)];
  }
  int ChangedValues(int index, const std::any& snapshot) const override
  {
    const TRecord& before = std::any_cast<const std::vector<TRecord>&>(snapshot)[static_cast<size_t>(index)];
    int changed = 0;
    for (int f = 0; f < static_cast<int>(Fields().size()); ++f)
      changed += ValueOf(before, f) != ValueOf(Record(index), f);
    return changed;
  }
  // Records that compare equal (a kind's == compares every value it holds) hold the same values.
  bool SameValues(int index, const TRecordsAdapter& other, int otherIndex) const override
  {
    if constexpr (THasEquality<TRecord>::value)
      if (const auto* same = dynamic_cast<const TRecordsAdapterOf*>(&other))
        if (Record(index) == same->Record(otherIndex))
          return true;
    return TRecordsAdapter::SameValues(index, other, otherIndex);
  }

protected:
  // Value() of a record.
  virtual std::string ValueOf(const TRecord& record, int field) const = 0;
  const TRecord& Record(int index) const { return file_.Records()[static_cast<size_t>(index)]; }

  File& file_;
};

// Reads an imported number `entry` (trimmed) as spreadsheets and JSON write them: an optional
// sign, digits with at most one point, an optional exponent ("1700", "1700.0", "1.7e3", "-0.0",
// ".5", "1.1754944E-038"). ReadNumber gives the nearest double, ReadFloat32 the nearest float32
// (each read once, so that a spelling of a value held reads back to its very bits). False with
// `reason` (naming the quoted entry) when it is no such number or lies beyond
// the type's range. The grid's own entry rules are not these: import takes any spelling of a
// number, and judges the value it stands for.
bool ReadNumber(std::string_view entry, double& value, TReason* reason = nullptr);
bool ReadFloat32(std::string_view entry, float& value, TReason* reason = nullptr);
// A formula's result in messages: the shortest text that reads back as the same double.
std::string ShortestText(double value);
// Why a changed value is refused for being negative, as the editor takes no negative numbers.
TReason NegativeRefusal(std::string_view entry);
// What SetValue gives for a value its field cannot hold: false, with `error` (may be null) saying
// that `value` is no value of the field `label` and what the field holds (`holds`, a Holds form).
bool RefuseValue(const std::string& value, const std::string& label, const TReason& holds, TReason* error);

// A game file of any kind, loaded and saved through its file class, with its records' adapter:
// what the command-line tool and the tests work on.
class TGameFile {
public:
  virtual ~TGameFile() = default;
  virtual const TFileKind& Kind() const = 0;
  // Reads the file, with the progress pop-up shown while it does. False when it could not be
  // opened or is damaged, with `error` saying what is wrong; a damaged file is loaded as far as
  // it could be read, and its records can be used. `how` says whether what interrupted runs left
  // beside the file is set right (a command that changes the file) or only looked at, changing
  // nothing (Files::TOpening); a save of it stopped part-way fails the load either way, and so
  // does another run's save of it going on.
  virtual bool Load(const std::string& path, TReason* error, Files::TRecovery how = Files::TRecovery::Inspect) = 0;
  // Writes the changed records with the file class's save, the one the windows use. False with
  // Error() saying why.
  virtual bool Save() = 0;
  // Why the last Load or Save failed; empty after a success.
  virtual const TReason& Error() const = 0;
  // Whether the last Load read nothing because another run was saving the file.
  virtual bool Busy() const = 0;
  virtual TRecordsAdapter& Records() = 0;
  // The file class's checks and backup: what the file was when it was read (Fingerprint()).
  virtual TFileGuard& Guard() = 0;
  // Makes the file loaded stand for `copy`, a new, empty file of this run's own: a later Save fills
  // the copy with the file's bytes, read again, and the records' values (a refusal of Guard()
  // Changed when the file no longer holds the bytes read), and makes no backup of it. False where
  // the kind's save cannot be sent elsewhere: the copy is then made and loaded for its own records.
  virtual bool StandFor(const std::string& copy)
  {
    (void)copy;
    return false;
  }
  // With `only`, the next loads may read only what the records' names and values need (a file
  // read to be compared, or saved only into a copy that stands for it; with `inPlace`, saved in
  // place too): TRecordFile::ReadValuesOnly where the kind has it.
  virtual void ReadValuesOnly(bool only, bool inPlace = false)
  {
    (void)only;
    (void)inPlace;
  }
};

// The game file of a kind: its file class `File` (Load, Save and Error) and its records'
// adapter `Adapter`, made on that file.
template <class File, class Adapter>
class TGameFileOf : public TGameFile {
public:
  TGameFileOf() : adapter_(file_) {}

  const TFileKind& Kind() const override { return adapter_.Kind(); }
  bool Load(const std::string& path, TReason* error, Files::TRecovery how = Files::TRecovery::Inspect) override
  {
    const TProgressScope shown;
    return file_.Load(path, how) || Fail(error, file_.Error());
  }
  bool Save() override { return file_.Save(); }
  const TReason& Error() const override { return file_.Error(); }
  bool Busy() const override { return file_.Busy(); }
  TRecordsAdapter& Records() override { return adapter_; }
  TFileGuard& Guard() override { return file_.Guard(); }
  bool StandFor(const std::string& copy) override { return StandFor(file_, copy, 0); }
  void ReadValuesOnly(bool only, bool inPlace = false) override { ReadValuesOnly(file_, only, inPlace, 0); }

protected:
  File file_;
  Adapter adapter_;

private:
  // A file class of records (TRecordFile) saves where its guard points; another cannot stand in.
  template <class F>
  static auto StandFor(F& file, const std::string& copy, int) -> decltype(file.StandFor(copy), bool())
  {
    file.StandFor(copy);
    return true;
  }
  template <class F>
  static bool StandFor(F&, const std::string&, long)
  {
    return false;
  }
  template <class F>
  static auto ReadValuesOnly(F& file, bool only, bool inPlace, int) -> decltype(file.ReadValuesOnly(only, inPlace))
  {
    file.ReadValuesOnly(only, inPlace);
  }
  template <class F>
  static void ReadValuesOnly(F&, bool, bool, long)
  {
  }
};

}  // namespace Exchange
