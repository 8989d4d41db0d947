#pragma once
#include "binfile/RecordLayout.h"
#include "exchange/Adapter.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Field notes: names a modder gives to uninterpreted spans of a kind's records, kept in a small
// JSON file to share:
//   {"notes": [{"name": "Brake bias", "offset": 200, "type": "float32",
//               "description": "...", "min": 0, "max": 1}]}
// "type" is one of uint8, uint16, int32, float32, or bytes or text with a "size"; "description",
// "min" and "max" may be left out.
namespace Reasons {
inline constexpr TReasonForm NoNoteValue = VELKORA_REASON("Reason", "\"%1\" is no %2 value of \"%3\"");
}  // namespace Reasons

namespace Exchange {

struct TFieldNote {
  std::string Name;  // UTF-8
  int32_t Offset = 0;
  TSpanType Type = TSpanType::Bytes;
  int32_t Size = 0;
  std::string Description;         // UTF-8
  std::optional<double> Min, Max;  // the range of sensible values
};

// Reads a notes file for records of `layout`. False, with `error` ("line N: ..." in plain words)
// and no notes, when it is no JSON, a note lacks its name, offset or type, has a type of no such
// name, runs past the record, overlaps a field or another note, or is named like a field.
bool ReadFieldNotes(std::string_view json, const TRecordLayout& layout, const std::vector<std::string>& fields,
                    std::vector<TFieldNote>& notes, TReason* error);
// The notes as a notes file.
std::string WriteFieldNotes(const std::vector<TFieldNote>& notes);

// The value a note's bytes make in a record's bytes, as text (empty where the record is too short).
std::string NoteValue(const TFieldNote& note, const std::string& record);
// The bytes a value text makes for a note; false with `error` when it is no value of the note's type.
bool NoteBytes(const TFieldNote& note, const std::string& text, std::string& bytes, TReason* error);

// `records` with one more field after its own for each note: exported and imported as the others,
// read from and written to the record's bytes. `records` lives as long as the result.
std::unique_ptr<TRecordsAdapter> WithNotes(TRecordsAdapter& records, std::vector<TFieldNote> notes);

}  // namespace Exchange
