/*
 * Reads and writes a JSON list of notes, each naming a span of record bytes that no layout field
 * covers, and turns a note's bytes into text and back. ReadFieldNotes checks every note against
 * the layout, the existing field names and the earlier notes. WriteFieldNotes writes the same
 * keys, so its output reads back. NoteValue and NoteBytes are inverse conversions. TNotedRecords
 * puts them to work: it shows each note as an extra field after the wrapped adapter's own and
 * routes reads, checks and writes of those fields to the raw bytes.
 */
#include "exchange/FieldNotes.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/JsonRead.h"
#include "exchange/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace Exchange {

namespace {

// A bound of a note as JSON writes it.
std::string NumberText(double value)
{
  // 17 significant digits are enough for a double to read back as the same value.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool LineFail(TReason* error, int line, const TReason& why)
{
  // Wraps the reason with the line it concerns, through Reasons::OnLine.
  return Fail(error, TReason(Reasons::OnLine, {IntToStr(line), why}));
}

// A whole number written in JSON, or none.
std::optional<int64_t> WholeNumber(const TJsonNode* node)
{
  // An absent key (null node) or a non-number gives none.
  if (!node || node->Type != TJsonNode::Number)
    return std::nullopt;
  int64_t value = 0;
  // The whole text must be consumed, so "12.5" is refused: from_chars stops at the "." after
  // reading 12.
  const auto [end, ec] = std::from_chars(node->Text.data(), node->Text.data() + node->Text.size(), value);
  if (ec != std::errc() || end != node->Text.data() + node->Text.size())
    return std::nullopt;
  return value;
}

}  // namespace

bool ReadFieldNotes(std::string_view json, const TRecordLayout& layout, const std::vector<std::string>& fields,
                    std::vector<TFieldNote>& notes, TReason* error)
{
  // Cleared first and filled only at the end from `read`, so any failure leaves `notes` empty.
  notes.clear();
  TJsonNode root;
  int line = 0;
  TReason why;
  if (!ParseJson(json, root, {}, &line, &why))
    return LineFail(error, line, TReason(Reasons::NotesNotJson, {why}));
  const TJsonNode* list = root.Type == TJsonNode::Object ? root.Find("notes") : nullptr;
  if (!list || list->Type != TJsonNode::Array)
    return LineFail(error, root.Line, TReason(Reasons::NoNotesList));
  std::vector<TFieldNote> read;
  for (const TJsonNode& item : list->Items) {
    const int at = item.Line;
    if (item.Type != TJsonNode::Object)
      return LineFail(error, at, TReason(Reasons::NoteIsObject));
    TFieldNote note;
    const TJsonNode* name = item.Find("name");
    if (!name || name->Type != TJsonNode::String || name->Text.empty())
      return LineFail(error, at, TReason(Reasons::NoteHasNoName));
    note.Name = name->Text;
    const std::optional<int64_t> offset = WholeNumber(item.Find("offset"));
    // An offset equal to layout.Size passes here but is refused below, since every note's size is
    // at least 1.
    if (!offset || *offset < 0 || *offset > layout.Size)
      return LineFail(error, at, TReason(Reasons::NoteHasNoOffset, {note.Name}));
    note.Offset = static_cast<int32_t>(*offset);
    const TJsonNode* type = item.Find("type");
    if (!type || type->Type != TJsonNode::String || !SpanTypeOf(type->Text, note.Type))
      return LineFail(error, at, TReason(Reasons::NoteHasNoType, {note.Name}));
    // A type without a fixed size needs an explicit positive "size" no larger than the layout.
    note.Size = SpanTypeSize(note.Type);
    if (note.Size == 0) {
      const std::optional<int64_t> size = WholeNumber(item.Find("size"));
      if (!size || *size <= 0 || *size > layout.Size)
        return LineFail(error, at, TReason(Reasons::NoteNeedsSize, {note.Name, type->Text}));
      note.Size = static_cast<int32_t>(*size);
    }
    // Widened to 64 bits so that offset plus size cannot overflow. For example, offset 8 with size
    // 4 in a 10-byte layout gives 12 > 10 and is refused.
    if (int64_t(note.Offset) + note.Size > layout.Size)
      return LineFail(error, at, TReason(Reasons::NoteRunsPast, {note.Name, IntToStr(layout.Size)}));
    // Each byte of the span is looked up, so touching any byte of any field refuses the note.
    for (int32_t byte = note.Offset; byte < note.Offset + note.Size; ++byte)
      if (const TFieldSpan* field = layout.At(byte))
        return LineFail(error, at, TReason(Reasons::NoteOverlapsField, {note.Name, FieldArgument(field->Name)}));
    // Half-open ranges: a note at 4 of size 4 covers bytes 4..7, so one at 8 does not overlap it.
    for (const TFieldNote& other : read)
      if (note.Offset < other.Offset + other.Size && other.Offset < note.Offset + note.Size)
        return LineFail(error, at, TReason(Reasons::NoteOverlapsNote, {note.Name, other.Name}));
    // A note's name must differ from every field and from every earlier note, since it becomes a
    // field name in TNotedRecords.
    for (const std::string& field : fields)
      if (field == note.Name)
        return LineFail(error, at, TReason(Reasons::NoteNamesField, {note.Name}));
    for (const TFieldNote& other : read)
      if (other.Name == note.Name)
        return LineFail(error, at, TReason(Reasons::NoteGivenTwice, {note.Name}));
    // Optional; a description that is not a string is ignored rather than refused.
    if (const TJsonNode* description = item.Find("description"); description && description->Type == TJsonNode::String)
      note.Description = description->Text;
    // A present "min" or "max" must be a number; the failure is reported at the value's own line,
    // not the note's.
    for (const auto& [key, bound, refused] : {std::tuple{"min", &note.Min, &Reasons::NoteMinNoNumber},
                                              std::tuple{"max", &note.Max, &Reasons::NoteMaxNoNumber}})
      if (const TJsonNode* value = item.Find(key)) {
        double number = 0;
        if (value->Type != TJsonNode::Number || !ReadNumber(value->Text, number))
          return LineFail(error, value->Line, TReason(*refused, {note.Name}));
        *bound = number;
      }
    read.push_back(std::move(note));
  }
  notes = std::move(read);
  return true;
}

std::string WriteFieldNotes(const std::vector<TFieldNote>& notes)
{
  // Notes are written one per line, and an empty list becomes "[]".
  std::string out = "{\n  \"notes\": [";
  for (size_t i = 0; i < notes.size(); ++i) {
    const TFieldNote& note = notes[i];
    out += i ? ",\n    {" : "\n    {";
    out += "\"name\": ";
    AppendJsonString(out, note.Name);
    out += ", \"offset\": " + IntToStr(note.Offset) + ", \"type\": \"" + SpanTypeName(note.Type) + "\"";
    // "size" is written only for types without a fixed size, matching what ReadFieldNotes demands.
    if (SpanTypeSize(note.Type) == 0)
      out += ", \"size\": " + IntToStr(note.Size);
    if (!note.Description.empty()) {
      out += ", \"description\": ";
      AppendJsonString(out, note.Description);
    }
    if (note.Min)
      out += ", \"min\": " + NumberText(*note.Min);
    if (note.Max)
      out += ", \"max\": " + NumberText(*note.Max);
    out += "}";
  }
  out += notes.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

std::string NoteValue(const TFieldNote& note, const std::string& record)
{
  // A record too short for the span gives an empty text.
  if (int64_t(note.Offset) + note.Size > int64_t(record.size()))
    return std::string();
  const size_t at = static_cast<size_t>(note.Offset);
  switch (note.Type) {
    case TSpanType::UInt8:
    case TSpanType::UInt16: return IntToStr(int64_t(GetLE(record, at, note.Size)));
    // Reinterpreted as signed, so bytes FF FF FF FF give -1.
    case TSpanType::Int32: return IntToStr(int64_t(static_cast<int32_t>(GetLE(record, at))));
    case TSpanType::Float32: return FloatText(BitsToFloat(GetLE(record, at)));
    case TSpanType::Text: {
      const std::string text = record.substr(at, static_cast<size_t>(note.Size));
      // Text ends at the first NUL, or fills the whole span when there is none.
      return text.substr(0, text.find('\0'));
    }
    case TSpanType::Bytes: break;
  }
  // Bytes become uppercase hex, two digits per byte; for example, 0x3A gives "3A".
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (int32_t k = 0; k < note.Size; ++k) {
    const auto byte = static_cast<uint8_t>(record[at + static_cast<size_t>(k)]);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Inverse of NoteValue: text in the form NoteValue gives becomes exactly the note's bytes, or the
// call fails with one shared reason naming the text, type and note.
bool NoteBytes(const TFieldNote& note, const std::string& text, std::string& bytes, TReason* error)
{
  bytes.clear();
  const TReason refused(Reasons::NoNoteValue, {text, SpanTypeName(note.Type), note.Name});
  switch (note.Type) {
    case TSpanType::Float32: {
      float value = 0;
      if (!ReadFloat32(text, value))
        return Fail(error, refused);
      AppendLE(bytes, FloatToBits(value));
      return true;
    }
    case TSpanType::UInt8:
    case TSpanType::UInt16:
    case TSpanType::Int32: {
      int64_t value = 0;
      // The whole text must parse as an integer within the type's range. For example, "256" is
      // refused for UInt8, and "-1" for UInt16.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      const int64_t lowest = note.Type == TSpanType::Int32 ? std::numeric_limits<int32_t>::min() : 0;
      const int64_t highest = note.Type == TSpanType::Int32   ? std::numeric_limits<int32_t>::max()
                              : note.Type == TSpanType::UInt8 ? 0xFF
                                                              : 0xFFFF;
      if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return Fail(error, refused);
      AppendLE(bytes, static_cast<uint32_t>(value), note.Size);
      return true;
    }
    case TSpanType::Text:
      // Text longer than the span is refused, and so is text with a NUL, since NoteValue would cut
      // it there. Shorter text is padded with NULs to the span's size.
      if (text.size() > static_cast<size_t>(note.Size) || text.find('\0') != std::string::npos)
        return Fail(error, refused);
      bytes = text;
      bytes.resize(static_cast<size_t>(note.Size), '\0');
      return true;
    case TSpanType::Bytes:
      // Exactly two hex digits per byte. from_chars in base 16 takes either letter case.
      if (text.size() != static_cast<size_t>(note.Size) * 2)
        return Fail(error, refused);
      for (size_t k = 0; k < text.size(); k += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + k, text.data() + k + 2, value, 16);
        if (ec != std::errc() || end != text.data() + k + 2)
          return Fail(error, refused);
        bytes += static_cast<char>(value);
      }
      return true;
  }
  // Reached only for a type value the switch does not list.
  return Fail(error, refused);
}

namespace {

// A records' adapter with the notes' fields after its own.
class TNotedRecords : public TRecordsAdapter {
public:
  TNotedRecords(TRecordsAdapter& records, std::vector<TFieldNote> notes)
      : records_(records), notes_(std::move(notes)), fields_(records.Fields())
  {
    // own_ splits the field indices: below it they belong to the wrapped adapter, and from it on
    // field own_ + k is note k.
    own_ = static_cast<int>(fields_.size());
    for (const TFieldNote& note : notes_)
      fields_.push_back(note.Name);
  }

  const TFileKind& Kind() const override { return records_.Kind(); }
  const std::vector<std::string>& Fields() const override { return fields_; }
  int Count() const override { return records_.Count(); }
  bool Listed(int index) const override { return records_.Listed(index); }
  std::string Name(int index) const override { return records_.Name(index); }
  std::string Value(int index, int field) const override
  {
    // A note's value is read fresh from the record's bytes each time.
    return field < own_ ? records_.Value(index, field) : NoteValue(Note(field), records_.Bytes(index));
  }
  bool IsText(int field) const override
  {
    return field < own_ ? records_.IsText(field) : Note(field).Type == TSpanType::Text;
  }
  TCellCheck Check(int index, int field, const std::string& text) const override
  {
    if (field < own_)
      return records_.Check(index, field, text);
    TCellCheck check;
    std::string bytes;
    // The note's value is refused when the text does not convert. Otherwise it counts as a change
    // only when the new bytes differ from those held at the note's offset.
    if (!NoteBytes(Note(field), text, bytes, &check.Reason)) {
      check.Refused = true;
    } else
      check.Changes = records_.Bytes(index).compare(static_cast<size_t>(Note(field).Offset), bytes.size(), bytes) != 0;
    return check;
  }
  // Note cells are written directly as bytes, and a cell whose text does not convert is skipped
  // without a reason. The adapter's own cells are then applied together in one call.
  void Apply(int index, const std::vector<TCell>& cells) override
  {
    std::vector<TCell> own;
    for (const TCell& cell : cells) {
      if (cell.Field < own_) {
        own.push_back(cell);
        continue;
      }
      std::string bytes;
      if (NoteBytes(Note(cell.Field), cell.Text, bytes, nullptr))
        records_.SetBytes(index, Note(cell.Field).Offset, bytes, nullptr);
    }
    if (!own.empty())
      records_.Apply(index, own);
  }
  // The records' own snapshot, and every record's bytes for the notes' values.
  struct TSnapshot {
    std::any Records;
    std::vector<std::string> Bytes;
  };
  std::any Snapshot() const override
  {
    // Copies every record's bytes, so a snapshot grows with the record count.
    TSnapshot snapshot{records_.Snapshot(), {}};
    for (int i = 0; i < Count(); ++i)
      snapshot.Bytes.push_back(records_.Bytes(i));
    return snapshot;
  }
  void Restore(const std::any& snapshot) override
  {
    // Only the wrapped adapter's snapshot is restored; the copied bytes are read by ChangedValues.
    records_.Restore(std::any_cast<const TSnapshot&>(snapshot).Records);
  }
  int ChangedValues(int index, const std::any& snapshot) const override
  {
    // The snapshot must come from this adapter, with a byte copy at `index`.
    const TSnapshot& before = std::any_cast<const TSnapshot&>(snapshot);
    int changed = records_.ChangedValues(index, before.Records);
    const std::string now = records_.Bytes(index);
    for (const TFieldNote& note : notes_)
      changed += NoteValue(note, before.Bytes[static_cast<size_t>(index)]) != NoteValue(note, now);
    return changed;
  }
  const TRecordLayout* Layout() const override { return records_.Layout(); }
  std::string Bytes(int index) const override { return records_.Bytes(index); }
  void BytesInto(int index, std::string& bytes) const override { records_.BytesInto(index, bytes); }
  int64_t Base(int index) const override { return records_.Base(index); }
  bool SetBytes(int index, int32_t offset, const std::string& bytes, TReason* error) override
  {
    return records_.SetBytes(index, offset, bytes, error);
  }

private:
  // Precondition: field is at least own_ and names a note.
  const TFieldNote& Note(int field) const { return notes_[static_cast<size_t>(field - own_)]; }

  // Held by reference: the wrapped adapter must outlive this one.
  TRecordsAdapter& records_;
  std::vector<TFieldNote> notes_;
  std::vector<std::string> fields_;
  int own_ = 0;
};

}  // namespace

// The returned adapter refers to `records`, which must outlive it.
std::unique_ptr<TRecordsAdapter> WithNotes(TRecordsAdapter& records, std::vector<TFieldNote> notes)
{
  return std::make_unique<TNotedRecords>(records, std::move(notes));
}

}  // namespace Exchange
