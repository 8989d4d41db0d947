/*
 * Gives the exchange code a view of a missions file and registers the kind. The adapter turns a
 * record into field texts. It checks edits against a digits-only rule and passes accepted cells to
 * the file's ApplyValue. A kind is recognised by its first four bytes, "MISN". MissionsKind ties
 * together the name, number, matcher, dialog and file names, caption prefix, field list and
 * game-file factory.
 */
#include "tests/kinds/planted/missions/MissionsAdapter.h"

#include "binfile/Bytes.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/Text.h"

namespace {

const std::vector<std::string>& MissionsFields()
{
  static const std::vector<std::string> fields{"Reward", "Difficulty"};
  return fields;
}

class TMissionsAdapter : public Exchange::TRecordsAdapterOf<TMissionsFile> {
public:
  using TRecordsAdapterOf::TRecordsAdapterOf;
  const TFileKind& Kind() const override { return MissionsKind; }
  const std::vector<std::string>& Fields() const override { return MissionsFields(); }
  std::string ValueOf(const MissionRecord& record, int field) const override
  {
    // Field 0 is read as the integer Reward; every other index falls to the float Difficulty.
    return field == 0 ? IntToStr(record.Reward) : Exchange::FloatText(record.Difficulty);
  }
  Exchange::TCellCheck Check(int index, int field, const std::string& text) const override
  {
    Exchange::TCellCheck check;
    // Retyping the current text returns the default-constructed check unchanged.
    if (text == Value(index, field))
      return check;
    // Only non-empty digit strings pass, so "750" is a change, while "-5", "7.5" and "" are
    // refused with the reason below.
    check.Refused = text.empty() || text.find_first_not_of("0123456789") != std::string::npos;
    check.Reason = check.Refused ? TReason::Plain("a mission takes whole numbers") : TReason();
    check.Changes = !check.Refused;
    return check;
  }
  void Apply(int index, const std::vector<Exchange::TCell>& cells) override
  {
    for (const Exchange::TCell& cell : cells)
      file_.ApplyValue(index, cell.Field, cell.Text);
  }
};

std::unique_ptr<Exchange::TGameFile> NewMissionsGameFile()
{
  return std::make_unique<Exchange::TGameFileOf<TMissionsFile, TMissionsAdapter>>();
}

// Input shorter than four bytes compares unequal, so "MIS" is no match. Input that merely contains
// "MISN" later, as in "\x01\0\0\0MISN", is not a match either.
bool IsMissionsFile(const std::string& firstBytes) { return firstBytes.compare(0, 4, "MISN") == 0; }

}  // namespace

std::unique_ptr<Exchange::TRecordsAdapter> AdaptMissions(TMissionsFile& file)
{
  return std::make_unique<TMissionsAdapter>(file);
}

// The order of Fields, Reward then Difficulty, is the field order behind the indices 0 and 1 that
// ValueOf and ApplyValue use.
const TFileKind MissionsKind{
    "missions",                  // Name
    4,                           // Number
    IsMissionsFile,              // Matches
    "Missions",                  // DialogName
    "missions.dat",              // GameFileName
    "Missions Editor - ",        // CaptionPrefix
    Exchange::ValueRecordsForm,  // Form
    MissionsFields,              // Fields
    NewMissionsGameFile,         // NewGameFile
};
