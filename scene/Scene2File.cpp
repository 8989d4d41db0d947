#include "scene/Scene2File.h"

#include "binfile/Bytes.h"
#include "binfile/CodePage.h"
#include "binfile/FileBytes.h"
#include "binfile/FileGuard.h"
#include "binfile/FileSystem.h"
#include "binfile/Leftovers.h"
#include "binfile/Progress.h"
#include "binfile/SafeReplacement.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>

namespace Scene {

namespace {

// The little-endian 32-bit number at `bytes`.
uint32_t Int32At(const char* bytes)
{
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return value;
}

// The text of a field up to its first zero byte (the whole field when it has none).
std::string TextBeforeZero(const char* field, size_t width)
{
  const void* zero = std::memchr(field, '\0', width);
  return std::string(field, zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : width);
}

// The bytes a walk reads, all of them in memory.
class TMemoryBytes {
public:
  explicit TMemoryBytes(const std::string& bytes) : bytes_(bytes) {}
  uint64_t Size() const { return bytes_.size(); }
  // The `count` bytes at `pos`; the caller keeps them inside Size().
  const char* At(uint64_t pos, uint64_t) { return bytes_.data() + pos; }
  // The position of the first `byte` at or after `from` and before `to` (at most Size()), or `to`.
  uint64_t Find(uint64_t from, uint64_t to, char byte)
  {
    if (from >= to)
      return to;
    const void* found = std::memchr(bytes_.data() + from, byte, static_cast<size_t>(to - from));
    return found ? static_cast<uint64_t>(static_cast<const char*>(found) - bytes_.data()) : to;
  }
  std::string Copy(uint64_t pos, uint64_t count) { return bytes_.substr(static_cast<size_t>(pos), count); }

private:
  const std::string& bytes_;
};

// Reads the definition at walk position p into `r`; false when the definition runs past the
// end of the file (the record then keeps what was found and has no script). Its name, type and
// script are looked for only inside its own chunk: that keeps the whole walk linear in the
// file's length and each record's memory within its own bytes, whatever a damaged or crafted
// file holds. A definition whose parts do not lie inside its chunk keeps the name found there
// and has no script.
template <class Bytes>
bool ReadDefinition(Bytes& bytes, uint64_t p, SceneRecord& r)
{
  const uint64_t fileEnd = bytes.Size();
  r.ObjectLength = Int32At(bytes.At(p + 6, 4));
  const uint64_t chunkEnd = std::min<uint64_t>(fileEnd, p + 4 + uint64_t(r.ObjectLength));

  // Name scan: bytes from p + 16 up to and including the first 0x22 byte.
  const uint64_t nameStart = std::min(p + 16, chunkEnd);
  const uint64_t typeByte = bytes.Find(nameStart, chunkEnd, static_cast<char>(TypeSubChunkByte));
  const bool found = typeByte < chunkEnd;
  const uint64_t scanEnd = found ? typeByte + 1 : chunkEnd;
  // The name is the scanned bytes up to the first zero byte; only those are copied.
  r.Name = bytes.Copy(nameStart, bytes.Find(nameStart, scanEnd, '\0') - nameStart);
  if (!found)
    return chunkEnd < fileEnd;  // no type sub-chunk in the chunk; the walk ends when the file does

  const uint64_t k = scanEnd - p;  // offset just after the 0x22 byte
  if (p + k + 9 > fileEnd)
    return false;
  if (p + k + 9 > chunkEnd)
    return true;
  r.DefinitionType = static_cast<int32_t>(Int32At(bytes.At(p + k + 5, 4)));
  r.DataLengthOffset = static_cast<int32_t>(k + 11);

  uint64_t lengthPos = 0;
  if (r.DefinitionType == TypeScript5)
    lengthPos = p + k + 25;
  else if (r.DefinitionType == TypeScript27)
    lengthPos = p + k + 94;
  else
    return true;
  if (lengthPos + 4 > fileEnd)
    return false;
  if (lengthPos + 4 > chunkEnd)
    return true;
  const uint32_t length = Int32At(bytes.At(lengthPos, 4));
  if (length < MinScriptLength)
    return true;
  if (lengthPos + 4 + length > fileEnd)
    return false;
  if (lengthPos + 4 + length > chunkEnd)
    return true;
  r.HasScript = true;
  r.ScriptLength = length;
  r.ScriptLengthPos = static_cast<uint32_t>(lengthPos);
  r.Script = bytes.Copy(lengthPos + 4, length);
  return true;
}

template <class Bytes>
std::vector<SceneRecord> Walk(Bytes& bytes, uint32_t totalLength,
                              const std::function<void(const SceneRecord&)>& onRecord)
{
  std::vector<SceneRecord> records;
  const uint64_t bound = std::min<uint64_t>(totalLength, bytes.Size());
  uint64_t p = WalkStart;
  // p + 120 < bound keeps every fixed-offset read of a step (up to p + 36) inside the file.
  while (p + 120 < bound) {
    SceneRecord r;
    const char* head = bytes.At(p, 36);
    r.ObjectPos = static_cast<uint32_t>(p);
    r.Kind = static_cast<uint8_t>(head[4]);
    r.ObjectLength = Int32At(head);
    bool complete = true;
    if (r.Kind == KindObjectData)
      r.Name = TextBeforeZero(head + 10, 16);
    else if (r.Kind == KindObject)
      r.Name = TextBeforeZero(head + 20, 16);
    else if (r.Kind == KindDefinition)
      complete = ReadDefinition(bytes, p, r);
    const uint64_t next = p + r.ObjectLength;
    records.push_back(std::move(r));
    if (onRecord)
      onRecord(records.back());
    if (!complete || next == p || next >= bound)
      break;  // damaged definition, zero step, or the end of the file reached
    p = next;
  }
  records.shrink_to_fit();
  return records;
}

}  // namespace

std::vector<SceneRecord> WalkRecords(const std::string& bytes, uint32_t totalLength,
                                     const std::function<void(const SceneRecord&)>& onRecord)
{
  TMemoryBytes memory(bytes);
  return Walk(memory, totalLength, onRecord);
}

std::string ScriptForEditor(const std::string& script) { return script.substr(0, script.find('\0')); }

std::string ScriptFromEditor(const std::string& text, std::string_view lineEnd)
{
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t lineStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    out.append(text, lineStart, i - lineStart);
    out += lineEnd;
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    lineStart = i;
  }
  if (lineStart < text.size()) {
    out.append(text, lineStart, std::string::npos);
    out += lineEnd;
  }
  return out;
}

std::string_view LineEndOf(std::string_view script)
{
  // Found with memchr, which passes over the text far faster than a look at each byte.
  const char* const begin = script.data();
  const char* const end = begin + script.size();
  size_t lf = 0;    // lone LF
  size_t crlf = 0;  // CR LF
  for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))));
       ++at)
    ++(at > begin && at[-1] == '\r' ? crlf : lf);
  size_t cr = 0;
  for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(end - at))));
       ++at)
    ++cr;
  if (cr != crlf || (crlf > 0 && lf > 0))
    return std::string_view();  // a lone CR, or both kinds
  return lf > 0 ? "\n" : "\r\n";
}

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The length of the line break that begins at `at`: 2 for CR LF, else 1.
size_t BreakAt(std::string_view text, size_t at)
{
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The length of the line break that ends just before `end`, not reaching before `from`.
size_t BreakBefore(std::string_view text, size_t end, size_t from)
{
  return text[end - 1] == '\n' && end - 1 > from && text[end - 2] == '\r' ? 2 : 1;
}

}  // namespace

std::string EditedScript(const std::string& script, const std::string& text)
{
  const std::string_view shown(script.data(), std::min(script.find('\0'), script.size()));
  // What the edit left alone at the start and at the end: line breaks are alike whatever their bytes.
  const auto same = [](char a, char b) { return IsBreak(a) ? IsBreak(b) : a == b; };
  size_t a = 0;  // in shown
  size_t b = 0;  // in text
  while (a < shown.size() && b < text.size() && same(shown[a], text[b])) {
    a += IsBreak(shown[a]) ? BreakAt(shown, a) : 1;
    b += IsBreak(text[b]) ? BreakAt(text, b) : 1;
  }
  if (a == shown.size() && b == text.size())
    return script;
  size_t endA = shown.size();
  size_t endB = text.size();
  while (endA > a && endB > b && same(shown[endA - 1], text[endB - 1])) {
    const bool lineBreak = IsBreak(shown[endA - 1]);
    endA -= lineBreak ? BreakBefore(shown, endA, a) : 1;
    endB -= lineBreak ? BreakBefore(text, endB, b) : 1;
  }
  // The line end of a line break typed in.
  std::string_view lineEnd = LineEndOf(shown);
  if (lineEnd.empty()) {
    size_t at = shown.find_first_of("\r\n", a);
    if (at == std::string_view::npos && a > 0) {
      at = shown.find_last_of("\r\n", a - 1);
      if (at != std::string_view::npos && shown[at] == '\n' && at > 0 && shown[at - 1] == '\r')
        --at;
    }
    lineEnd = at == std::string_view::npos ? std::string_view("\r\n") : shown.substr(at, BreakAt(shown, at));
  }
  std::string out;
  out.reserve(script.size() + (endB - b) + 2);
  out.append(shown.substr(0, a));
  for (size_t i = b; i < endB; i += IsBreak(text[i]) ? BreakAt(text, i) : 1) {
    if (IsBreak(text[i]))
      out.append(lineEnd);
    else
      out += text[i];
  }
  out.append(shown.substr(endA));
  if (shown.size() < script.size())
    out.append(script, shown.size(), std::string::npos);
  else if (!out.empty() && !IsBreak(out.back()))
    out.append(lineEnd);
  return out;
}

ScriptSavePlan PlanScriptSave(const SceneRecord& record)
{
  ScriptSavePlan plan;
  plan.Start = record.ScriptLengthPos + 4;
  plan.End = record.ScriptLengthPos + record.ScriptLength + 4;
  plan.NewScriptLength = static_cast<uint32_t>(record.Script.size());
  plan.NewObjectLength = plan.NewScriptLength + record.ObjectLength - record.ScriptLength;
  if (record.DefinitionType == TypeScript5) {
    plan.WritesDataLength = true;
    plan.NewDataLength = plan.NewScriptLength + 20;
  } else if (record.DefinitionType == TypeScript27) {
    plan.WritesDataLength = true;
    plan.NewDataLength = plan.NewScriptLength + 89;
  }
  return plan;
}

bool ShareCopy(const SceneRecord& earlier, const SceneRecord& later)
{
  // The definition length at ObjectPos + 6 is the first of the fields a script save writes.
  return later.ObjectPos > earlier.ObjectPos && int64_t(later.ObjectPos) + 6 >= int64_t(PlanScriptSave(earlier).End);
}

}  // namespace Scene

// ---- TSceneFile

namespace {
// Steps of the walk between two repaints of the window.
constexpr size_t kRepaintInterval = 512;
// How long a save waits for another program to let go of the scene: a virus scanner or an indexer
// holds a file for a moment after it was written.
constexpr std::chrono::milliseconds kHoldWait{5000};
}  // namespace

bool TSceneFile::Load(const std::string& path, Files::TRecovery how)
{
  notice_ = TReason();
  Files::TOpening opening;
  // A scene's save keeps no journal: none beside it is applied.
  busy_ = opening.Begin(path, how, false) == Files::TOpening::TState::Busy;
  if (busy_) {
    Close();
    fileName_ = path;
    guard_.Opened(path, TFileFingerprint());
    return Fail(opening.Notice());
  }
  const bool loaded = ReadFile(path);
  opening.End();
  notice_ = opening.Notice();
  return loaded;
}

bool TSceneFile::ReadFile(const std::string& path)
{
  fileName_ = path;
  ClearError();
  if (File.IsOpen())
    File.Close();
  // The old records go first, so that they and the new ones are never held together.
  records_.clear();
  records_.shrink_to_fit();
  TProgress& progress = Progress();
  progress.SetCaption("Reading Objects");
  const bool opened = File.Open(path) == 1;
  if (!opened) {
    guard_.Opened(path);
    totalLength_ = 0;
    return Fail(Reasons::SceneNotOpened);
  }
  totalLength_ = static_cast<uint32_t>(File.ReadInt(0, Scene::TotalLengthPos));
  // A file too large for the memory at hand is told in plain words, not by the library's text.
  try {
    // The file's length and time before it is read; with the hash of its bytes, read once with
    // the records, they are what a save checks the file against.
    const TFileFingerprint stamp = Files::FileStamp(path);
    // The walk reads the file a piece at a time into memory, not a value at a time.
    TFileBytes bytes(File, uint64_t(File.Size));
    size_t steps = 0;
    records_ = Scene::Walk(bytes, totalLength_, [&](const SceneRecord& r) {
      if (Repaint && ++steps % kRepaintInterval == 0)
        Repaint();
      if (r.Kind == Scene::KindObjectData || r.Kind == Scene::KindObject || r.Kind == Scene::KindDefinition)
        progress.SetStatus("Object " + r.Name);
    });
    guard_.Opened(path, bytes.Fingerprint(stamp));
  } catch (const std::bad_alloc&) {
    std::vector<SceneRecord>().swap(records_);
    // Nothing was read: no write is let through against this file (and nothing more allocated).
    guard_.Opened(path, TFileFingerprint());
    return Fail(Reasons::SceneTooLarge);
  }
  return true;
}

void TSceneFile::Close()
{
  File.Close();
  guard_.Close();
  fileName_.clear();
  totalLength_ = 0;
  records_.clear();
  records_.shrink_to_fit();
  ClearError();
  written_ = false;
}

std::string TSceneFile::SpanBytes(int index, int64_t limit)
{
  const SceneRecord* record = RecordAt(index);
  if (!record)
    return std::string();
  return File.ReadImage(record->ObjectPos, std::min<int64_t>(record->ObjectLength, limit)).Bytes();
}

SceneRecord* TSceneFile::RecordAt(int index)
{
  if (index < 0 || index >= Count())
    return nullptr;
  return &records_[static_cast<size_t>(index)];
}

bool TSceneFile::Fail(const TReason& why)
{
  error_ = why;
  return false;
}

void TSceneFile::ClearError() { error_ = TReason(); }

bool TSceneFile::ScriptsNotSaved(const std::vector<SceneRecord>& records, const TReason& why)
{
  // "A", "A and B", "A, B and C".
  TReasonArgument names = TCodePage::Game().ToUtf8(records.front().Name);
  for (size_t i = 1; i < records.size(); ++i)
    names = TReason(i + 1 == records.size() ? Reasons::ListLast : Reasons::ListNext,
                    {names, TCodePage::Game().ToUtf8(records[i].Name)});
  if (!File.IsOpen())
    File.Open(fileName_);
  return Fail(TReason(records.size() == 1 ? Reasons::ScriptNotSaved : Reasons::ScriptsNotSaved, {names, why}));
}

bool TSceneFile::SaveScripts(const std::vector<SceneRecord>& records)
{
  ClearError();
  if (records.empty())
    return true;
  // Before anything else: the file is still the one read.
  if (!guard_.CheckUnchanged())
    return ScriptsNotSaved(records, guard_.Error());
  const int64_t oldLength = TBinaryFile::FileLength(fileName_);
  // The copy takes the new texts and, at their places in the old file, the new length fields, so
  // that it is complete (and on the disk) before it replaces the file: TotalLength first, then per
  // record its definition length, data length, script length and text, all in file order.
  std::vector<TBlockReplacement> replacements(1);
  const auto field = [&](uint32_t pos, uint32_t value) {
    std::string bytes;
    AppendLE(bytes, value);
    replacements.push_back({static_cast<int32_t>(pos), static_cast<int32_t>(pos + 4), std::move(bytes)});
  };
  int64_t expected = oldLength;
  for (size_t i = 0; i < records.size(); ++i) {
    const SceneRecord& record = records[i];
    if (!record.HasScript)
      return ScriptsNotSaved({record}, Reasons::RecordHasNoScript);
    if (i > 0 && !Scene::ShareCopy(records[i - 1], record))
      return ScriptsNotSaved(records, Reasons::PlacesOverlap);
    const Scene::ScriptSavePlan plan = Scene::PlanScriptSave(record);
    if (oldLength < 0 || plan.End > oldLength)
      return ScriptsNotSaved({record}, Reasons::ScriptNoLongerFits);
    expected += int64_t(plan.NewScriptLength) - (int64_t(plan.End) - plan.Start);
    field(record.ObjectPos + 6, plan.NewObjectLength);
    if (plan.WritesDataLength)
      field(record.ObjectPos + static_cast<uint32_t>(record.DataLengthOffset), plan.NewDataLength);
    field(record.ScriptLengthPos, plan.NewScriptLength);
    replacements.push_back({static_cast<int32_t>(plan.Start), static_cast<int32_t>(plan.End), record.Script});
  }
  if (expected > std::numeric_limits<int32_t>::max())
    return ScriptsNotSaved(records, records.size() == 1 ? Reasons::ScriptNoLongerFits : Reasons::ScriptsNoLongerFit);
  replacements.front() = {int32_t(Scene::TotalLengthPos), int32_t(Scene::TotalLengthPos + 4), std::string()};
  AppendLE(replacements.front().Block, static_cast<uint32_t>(expected));

  // The reading handle goes first: a name of the file left by an earlier attempt is then removed at
  // once, not only when the last handle on the file closes (Windows without POSIX deletion).
  File.Close();
  // A file this user may not write is not replaced either, as a save in place could not write it:
  // the new file would be writable, and this user's.
  if (!guard_.CheckWritable())
    return ScriptsNotSaved(records, guard_.Error());
  // The copy goes next to the file the path leads to (through a link, the link stays a link).
  TSafeReplacement copy(fileName_);
  // Another program that holds the file without sharing its deletion (the game; a virus scanner
  // or an indexer for a moment after a write) keeps the copy from taking its place: a short hold
  // is waited out, the pop-up telling it; one that lasts stops the save before anything is
  // written, naming the file.
  if (!WaitUntil([&] { return Files::CanReplace(copy.Target()); },
                 fileName_ + " is in use by another program; waiting for it to let go of the file", kHoldWait))
    return ScriptsNotSaved(records, TReason(Reasons::InUseByAnother, {fileName_}));
  // The copy's name is taken first, so that a folder that takes no changes stops the save before
  // the backup below makes the file a second name. While it is being written, other runs of this
  // program leave the file and its backups alone (its mark, Files::TOpening); no handle on the
  // file itself is held meanwhile, which would keep a rename over its second name from working on
  // some systems.
  TReason why;
  if (!copy.Open(&why)) {
    TReason denied;
    if (copy.FolderDenied(&denied))
      return ScriptsNotSaved(records, TReason(Reasons::SceneFolderTakesNoFiles,
                                              {copy.TemporaryPath(), Files::FolderOf(copy.Target()), denied}));
    return ScriptsNotSaved(records, TReason(Reasons::CopyNotMade, {why}));
  }
  // The first write to the file since it was opened is preceded by its backup: as the copy takes
  // the file's place, the file itself becomes the backup where the volume allows.
  if (!guard_.BackUpBeforeReplacing())
    return ScriptsNotSaved(records, guard_.Error());
  // A save that fails from here leaves nothing of itself: the copy goes (one that cannot is named),
  // and the backup is again what it was before the save (the next save makes it anew).
  const auto notReplaced = [&](const TReason& failure) {
    TReason whyNot;
    const bool discarded = copy.Discard(&whyNot);
    guard_.ReplacementAbandoned();
    return ScriptsNotSaved(
        records, discarded ? failure : TReason(Reasons::CopyNotRemoved, {failure, copy.TemporaryPath(), whyNot}));
  };
  uint64_t copyHash = 0;
  int64_t copyLength = -1;
  if (File.ReplaceBlocks(replacements, copy.File(), &copyHash) != 1)
    return notReplaced(Reasons::CopyNotWritten);
  replacements.clear();
  if (!copy.File().Size(copyLength) || copyLength != expected)
    return notReplaced(Reasons::CopyIncomplete);
  // The copy is on the disk before it takes the file's place: a crash after the rename must not
  // leave a half-written scene.
  if (!copy.Flush(&why))
    return notReplaced(TReason(Reasons::CopyNotFlushed, {why}));
  if (!copy.Commit(&why))
    return notReplaced(TReason(Reasons::CopyNotCommitted, {why}));
  File.Open(fileName_);
  guard_.Written(expected, copyHash);
  return true;
}

int TSceneFile::Find(const Identity& identity) const
{
  // Walk positions strictly increase, so the table is ordered by ObjectPos.
  const auto it = std::lower_bound(records_.begin(), records_.end(), identity.ObjectPos,
                                   [](const SceneRecord& r, uint32_t pos) { return r.ObjectPos < pos; });
  if (it == records_.end() || it->ObjectPos != identity.ObjectPos || it->Kind != identity.Kind ||
      it->Name != identity.Name)
    return -1;
  return static_cast<int>(it - records_.begin());
}

bool TSceneFile::Save(std::optional<int>* shownIndex)
{
  ClearError();
  written_ = false;
  bool failed = false;
  TProgressScope popUp;
  TProgress& progress = Progress();
  progress.SetCaption("Saving Objects");
  for (int i = 0; i < Count();) {
    // The changed scripts from i on that one copy of the file can take.
    std::vector<int> batch;
    int next = i;
    for (; next < Count(); ++next) {
      const SceneRecord& record = records_[static_cast<size_t>(next)];
      if (record.Name.empty() || !record.ScriptChanged)
        continue;
      if (record.HasScript && !batch.empty() && !Scene::ShareCopy(records_[static_cast<size_t>(batch.back())], record))
        break;  // it goes into the next copy
      progress.SetStatus(record.Name);
      if (record.HasScript)
        batch.push_back(next);
    }
    if (batch.empty())
      break;

    // The re-read after the write replaces the table: keep the other edits and the shown
    // record by identity, to put them back onto the fresh records.
    std::vector<SceneRecord> saved;
    for (int index : batch)
      saved.push_back(records_[static_cast<size_t>(index)]);
    struct Carried {
      Identity Id;
      std::string Script;
    };
    std::vector<Carried> carried;
    for (int j = 0; j < Count(); ++j) {
      const SceneRecord& record = records_[static_cast<size_t>(j)];
      if (record.ScriptChanged && std::find(batch.begin(), batch.end(), j) == batch.end())
        carried.push_back({IdentityOf(record), record.Script});
    }
    std::optional<Identity> shown;
    if (shownIndex && *shownIndex && RecordAt(**shownIndex))
      shown = IdentityOf(*RecordAt(**shownIndex));

    if (!SaveScripts(saved)) {
      failed = true;
      break;
    }
    written_ = true;

    popUp.Show();  // the block replacement hid it
    // The scripts are written: a re-read that cannot open the file leaves an empty index, as a
    // load would, but does not make the save fail.
    Load(fileName_);
    ClearError();
    progress.SetCaption("Saving Objects");

    // Records after a written text moved by the change of its length.
    auto shifted = [&](Identity id) {
      int64_t delta = 0;
      for (const SceneRecord& s : saved)
        if (id.ObjectPos > s.ObjectPos)
          delta += static_cast<int64_t>(s.Script.size()) - s.ScriptLength;
      id.ObjectPos = static_cast<uint32_t>(static_cast<int64_t>(id.ObjectPos) + delta);
      return id;
    };
    for (const Carried& c : carried) {
      const int index = Find(shifted(c.Id));
      if (index >= 0) {
        records_[static_cast<size_t>(index)].Script = c.Script;
        records_[static_cast<size_t>(index)].ScriptChanged = true;
      }
    }
    if (shown) {
      const int index = Find(shifted(*shown));
      *shownIndex = index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    i = next;
  }
  return !failed;
}
