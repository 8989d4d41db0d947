// The exchange code's view of a scene file: every call into TSceneFile is made here.
#include "scene/SceneAdapter.h"

#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "scene/Scene2File.h"

namespace Reasons {
inline constexpr TReasonForm RecordWithoutScript = VELKORA_REASON("Reason", "record %1 has no script");
inline constexpr TReasonForm ScriptTooShort = VELKORA_REASON(
    "Reason", "a script of %1 bytes is too short: one shorter than %2 bytes is no longer read as a script");
inline constexpr TReasonForm ScriptHoldsNul = VELKORA_REASON(
    "Reason", "the script holds a NUL character (U+0000), which would end it in the editor and the game");
inline constexpr TReasonForm ScriptWouldBeTooShort = VELKORA_REASON(
    "Reason", "the script would be shorter than %1 bytes, and so short a script is no longer read as a script");
inline constexpr TReasonForm SceneNotOpenedForScripts =
    VELKORA_REASON("Reason", "The file could not be opened, so no scripts could be read from it.");
inline constexpr TReasonForm SceneLengthDiffers =
    VELKORA_REASON("Reason",
                   "The file's header gives its length as %1 bytes, but it holds %2 bytes; only the records "
                   "inside both were read.");
}  // namespace Reasons

namespace Exchange {

namespace {

// The one value of a scene record: its script.
const std::vector<std::string>& SceneFields()
{
  static const std::vector<std::string> fields{"Script"};
  return fields;
}

// The most of a record's span the byte view is given.
constexpr int64_t SpanShown = 64 * 1024;

class TSceneAdapter : public TRecordsAdapterOf<TSceneFile> {
public:
  using TRecordsAdapterOf::TRecordsAdapterOf;

  const TFileKind& Kind() const override { return SceneKind; }
  const std::vector<std::string>& Fields() const override { return SceneFields(); }
  // Only a named record with a script is listed in the editor's tree with an editable text.
  bool Listed(int index) const override
  {
    return index >= 0 && index < Count() && Record(index).HasScript && !Record(index).Name.empty();
  }
  // Each record's span of the file, shown byte by byte but not edited so (a record's script is
  // edited as text, and its save rewrites the lengths around it).
  bool HasBytes() const override { return true; }
  std::string Bytes(int index) const override { return file_.SpanBytes(index, SpanShown); }
  int64_t Base(int index) const override { return index >= 0 && index < Count() ? Record(index).ObjectPos : -1; }

  // The script's bytes as the record holds them.
  std::string ValueOf(const SceneRecord& record, int) const override { return record.Script; }

  TCellCheck Check(int index, int, const std::string& text) const override
  {
    TCellCheck check;
    const SceneRecord& record = Record(index);
    if (text == record.Script)
      return check;
    const std::string stored = Stored(record, text);
    if (stored == record.Script)
      return check;
    check.Refused = true;
    if (stored.find('\0') != std::string::npos)
      check.Reason = TReason(Reasons::ScriptHoldsNul);
    else if (stored.size() < Scene::MinScriptLength)
      check.Reason = TReason(Reasons::ScriptWouldBeTooShort, {IntToStr(Scene::MinScriptLength)});
    else
      check.Refused = false;
    check.Changes = !check.Refused;
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    for (const TCell& cell : cells) {
      if (!Check(index, cell.Field, cell.Text).Changes)
        continue;
      SceneRecord& record = *file_.RecordAt(index);
      record.Script = Stored(record, cell.Text);
      record.ScriptChanged = true;
    }
  }

  // The script's bytes exactly, line ends included.
  bool SetValue(int index, int, const std::string& value, TReason* error) override
  {
    if (!Listed(index))
      return Fail(error, TReason(Reasons::RecordWithoutScript, {IntToStr(index)}));
    if (value.size() < Scene::MinScriptLength)
      return Fail(error, TReason(Reasons::ScriptTooShort, {IntToStr(value.size()), IntToStr(Scene::MinScriptLength)}));
    SceneRecord& record = *file_.RecordAt(index);
    if (record.Script != value) {
      record.Script = value;
      record.ScriptChanged = true;
    }
    return true;
  }

private:
  // What an imported `text` stores as the record's script: its lines ended as the record's script
  // ends them (CR LF or LF, so that a merge of two mods' scripts meets no change of line ends), or
  // as the text ends them where the script mixes both; a last line without a line end gets one.
  static std::string Stored(const SceneRecord& record, const std::string& text)
  {
    const std::string_view lineEnd = Scene::LineEndOf(record.Script);
    if (!lineEnd.empty())
      return Scene::ScriptFromEditor(text, lineEnd);
    if (text.empty() || text.back() == '\n' || text.back() == '\r')
      return text;
    const std::string_view own = Scene::LineEndOf(text);
    return text + std::string(own.empty() ? std::string_view("\r\n") : own);
  }
};

// A scene file whose length is not the one its header gives is damaged: only the records inside
// both were read.
class TSceneGameFile : public TGameFileOf<TSceneFile, TSceneAdapter> {
public:
  bool Load(const std::string& path, TReason* error, Files::TRecovery how = Files::TRecovery::Inspect) override
  {
    if (!TGameFileOf::Load(path, error, how))
      return false;
    const int64_t size = TBinaryFile::FileLength(path);
    if (size < 0)
      return Fail(error, TReason(Reasons::SceneNotOpenedForScripts));
    if (size != file_.TotalLength())
      return Fail(error, TReason(Reasons::SceneLengthDiffers, {IntToStr(file_.TotalLength()), IntToStr(size)}));
    return true;
  }
};

std::unique_ptr<TGameFile> NewSceneGameFile() { return std::make_unique<TSceneGameFile>(); }

// A scene file begins with the letter S.
bool IsSceneFile(const std::string& firstBytes) { return firstBytes[0] == 'S'; }

}  // namespace

std::unique_ptr<TRecordsAdapter> AdaptRecords(TSceneFile& file) { return std::make_unique<TSceneAdapter>(file); }

}  // namespace Exchange

const TFileKind SceneKind{
    "scene",                     // Name
    1,                           // Number
    Exchange::IsSceneFile,       // Matches
    "Scene2",                    // DialogName
    "scene2.bin",                // GameFileName
    "Scene2 Editor - ",          // CaptionPrefix
    Exchange::TextRecordsForm,   // Form
    Exchange::SceneFields,       // Fields
    Exchange::NewSceneGameFile,  // NewGameFile
};
