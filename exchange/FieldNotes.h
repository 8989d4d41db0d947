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
inline constexpr TReasonForm NotesNotJson = VELKORA_REASON("Reason", "the notes are not JSON: %1");
inline constexpr TReasonForm NoNotesList = VELKORA_REASON("Reason", "the file holds no \"notes\" list");
inline constexpr TReasonForm NoteIsObject =
    VELKORA_REASON("Reason", "a note is an object with a name, an offset and a type");
inline constexpr TReasonForm NoteHasNoName = VELKORA_REASON("Reason", "the note has no name");
inline constexpr TReasonForm NoteHasNoOffset = VELKORA_REASON("Reason", "\"%1\" has no offset inside the record");
inline constexpr TReasonForm NoteHasNoType =
    VELKORA_REASON("Reason", "\"%1\" has no type of uint8, uint16, int32, float32, bytes or text");
inline constexpr TReasonForm NoteNeedsSize = VELKORA_REASON("Reason", "\"%1\" is of type %2 and needs a size");
inline constexpr TReasonForm NoteRunsPast =
    VELKORA_REASON("Reason", "\"%1\" runs past the end of the record's %2 bytes");
inline constexpr TReasonForm NoteOverlapsField = VELKORA_REASON("Reason", "\"%1\" overlaps the field %2");
inline constexpr TReasonForm NoteOverlapsNote = VELKORA_REASON("Reason", "\"%1\" overlaps the note \"%2\"");
inline constexpr TReasonForm NoteNamesField = VELKORA_REASON("Reason", "\"%1\" is the name of a field");
inline constexpr TReasonForm NoteGivenTwice = VELKORA_REASON("Reason", "\"%1\" is given twice");
inline constexpr TReasonForm NoteMinNoNumber = VELKORA_REASON("Reason", "\"%1\" has a min that is no number");
inline constexpr TReasonForm NoteMaxNoNumber = VELKORA_REASON("Reason", "\"%1\" has a max that is no number");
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
