#include "scene/Scene2File.h"

#include "binfile/Bytes.h"
#include "binfile/Platform.h"
#include "binfile/Progress.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Scene {

namespace {

// The text of a 16-byte name field: its bytes up to the first zero byte.
std::string Field16(const std::string& bytes, uint64_t pos)
{
  std::string field = bytes.substr(static_cast<size_t>(pos), 16);
  const size_t zero = field.find('\0');
  if (zero != std::string::npos)
    field.resize(zero);
  return field;
}

// Reads the definition at walk position p into `r`; false when the definition runs past the
// end of the file (the record then keeps what was found and has no script). Its name, type and
// script are looked for only inside its own chunk: that keeps the whole walk linear in the
// file's length and each record's memory within its own bytes, whatever a damaged or crafted
// file holds. A definition whose parts do not lie inside its chunk keeps the name found there
// and has no script.
bool ReadDefinition(const std::string& bytes, uint64_t p, SceneRecord& r)
{
  const uint64_t fileEnd = bytes.size();
  r.ObjectLength = GetLE(bytes, static_cast<size_t>(p + 6));
  const uint64_t chunkEnd = std::min<uint64_t>(fileEnd, p + 4 + uint64_t(r.ObjectLength));

  // Name scan: bytes from p + 16 up to and including the first 0x22 byte.
  const uint64_t nameStart = std::min(p + 16, chunkEnd);
  const char* first = bytes.data() + nameStart;
  const void* found = std::memchr(first, TypeSubChunkByte, static_cast<size_t>(chunkEnd - nameStart));
  const uint64_t scanEnd = found ? static_cast<uint64_t>(static_cast<const char*>(found) - bytes.data()) + 1 : chunkEnd;
  const void* zero = std::memchr(first, '\0', static_cast<size_t>(scanEnd - nameStart));
  const size_t nameLength =
      zero ? static_cast<size_t>(static_cast<const char*>(zero) - first) : static_cast<size_t>(scanEnd - nameStart);
  r.Name.assign(first, nameLength);
  if (!found)
    return chunkEnd < fileEnd;  // no type sub-chunk in the chunk; the walk ends when the file does

  const uint64_t k = scanEnd - p;  // offset just after the 0x22 byte
  if (p + k + 9 > fileEnd)
    return false;
  if (p + k + 9 > chunkEnd)
    return true;
  r.DefinitionType = static_cast<int32_t>(GetLE(bytes, static_cast<size_t>(p + k + 5)));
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
  const uint32_t length = GetLE(bytes, static_cast<size_t>(lengthPos));
  if (length < MinScriptLength)
    return true;
  if (lengthPos + 4 + length > fileEnd)
    return false;
  if (lengthPos + 4 + length > chunkEnd)
    return true;
  r.HasScript = true;
  r.ScriptLength = length;
  r.ScriptLengthPos = static_cast<uint32_t>(lengthPos);
  r.Script = bytes.substr(static_cast<size_t>(lengthPos + 4), length);
  return true;
}

}  // namespace

std::vector<SceneRecord> WalkRecords(const std::string& bytes, uint32_t totalLength,
                                     const std::function<void(const SceneRecord&)>& onRecord)
{
  std::vector<SceneRecord> records;
  const uint64_t bound = std::min<uint64_t>(totalLength, bytes.size());
  uint64_t p = WalkStart;
  // p + 120 < bound keeps every fixed-offset read of a step (up to p + 36) inside the file.
  while (p + 120 < bound) {
    SceneRecord r;
    r.ObjectPos = static_cast<uint32_t>(p);
    r.Kind = static_cast<uint8_t>(bytes[static_cast<size_t>(p) + 4]);
    r.ObjectLength = GetLE(bytes, static_cast<size_t>(p));
    bool complete = true;
    if (r.Kind == KindObjectData)
      r.Name = Field16(bytes, p + 10);
    else if (r.Kind == KindObject)
      r.Name = Field16(bytes, p + 20);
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
  return records;
}

std::string ScriptForEditor(const std::string& script) { return script.substr(0, script.find('\0')); }

std::string ScriptFromEditor(const std::string& text)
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
    out += "\r\n";
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    lineStart = i;
  }
  if (lineStart < text.size()) {
    out.append(text, lineStart, std::string::npos);
    out += "\r\n";
  }
  return out;
}

std::string EditorWholeText(const std::string& text)
{
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += c;
    }
  }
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

}  // namespace Scene

// ---- TSceneFile

namespace {
// Steps of the walk between two repaints of the window.
constexpr size_t kRepaintInterval = 512;
}  // namespace

bool TSceneFile::Load(const std::string& path)
{
  fileName_ = path;
  error_.clear();
  if (File.IsOpen())
    File.Close();
  TProgress& progress = Progress();
  progress.SetCaption("Reading Objects");
  records_.clear();
  std::string bytes;
  const bool opened = File.Open(path) == 1;
  if (!opened) {
    totalLength_ = 0;
    error_ = "The file could not be opened, so no objects or scripts could be read from it.";
    guard_.Opened(path);
    return false;
  }
  totalLength_ = static_cast<uint32_t>(File.ReadInt(0, Scene::TotalLengthPos));
  // A file too large for the memory at hand is told in plain words, not by the library's text.
  try {
    // One read of the whole file; the walk then works on memory instead of seeking per field.
    bytes = File.ReadBlock(0, File.Size);
    // What the file is: a save checks the file against it.
    guard_.Opened(path, bytes);
    size_t steps = 0;
    records_ = Scene::WalkRecords(bytes, totalLength_, [&](const SceneRecord& r) {
      if (Repaint && ++steps % kRepaintInterval == 0)
        Repaint();
      if (r.Kind == Scene::KindObjectData || r.Kind == Scene::KindObject || r.Kind == Scene::KindDefinition)
        progress.SetStatus("Object " + r.Name);
    });
    records_.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    std::vector<SceneRecord>().swap(records_);
    error_ =
        "The file is too large to be read into the memory available, so no objects or scripts could be read "
        "from it.";
    return false;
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
  error_.clear();
  written_ = false;
}

SceneRecord* TSceneFile::RecordAt(int index)
{
  if (index < 0 || index >= Count())
    return nullptr;
  return &records_[static_cast<size_t>(index)];
}

bool TSceneFile::ScriptNotSaved(const SceneRecord& record, const std::string& why)
{
  error_ = "The script of " + record.Name + " could not be saved: " + why + ". The file was not changed.";
  if (!File.IsOpen())
    File.Open(fileName_);
  return false;
}

bool TSceneFile::SaveScript(const SceneRecord& record)
{
  error_.clear();
  if (!record.HasScript)
    return ScriptNotSaved(record, "the record has no script");
  // Before any write: the file is still the one read.
  if (!guard_.CheckUnchanged())
    return ScriptNotSaved(record, guard_.Why());
  const Scene::ScriptSavePlan plan = Scene::PlanScriptSave(record);
  const int64_t oldLength = TBinaryFile::FileLength(fileName_);
  const int64_t expected = oldLength - (int64_t(plan.End) - plan.Start) + plan.NewScriptLength;
  if (oldLength < 0 || plan.End > oldLength || expected > std::numeric_limits<int32_t>::max())
    return ScriptNotSaved(record, "the script no longer fits the file");
  if (!guard_.BackUpOnce())
    return ScriptNotSaved(record, guard_.Why());

  // Through a link, the copy goes next to the file the link leads to, and replaces that one.
  const std::string target = ResolveLinks(fileName_);
  File.Path = target;
  if (File.ReplaceBlock(static_cast<int32_t>(plan.Start), static_cast<int32_t>(plan.End), record.Script) != 1)
    return ScriptNotSaved(record, "the copy could not be written");
  const std::string copyPath = target + ".NEW";
  if (TBinaryFile::FileLength(copyPath) != expected)
    return ScriptNotSaved(record, "the copy is incomplete");

  // The length fields all lie before the text, so they have the same positions in the copy.
  TBinaryFile copy;
  copy.Path = copyPath;
  const bool patched =
      copy.WriteInt(static_cast<int32_t>(record.ScriptLengthPos), 0, static_cast<int32_t>(plan.NewScriptLength)) == 1 &&
      copy.WriteInt(static_cast<int32_t>(record.ObjectPos), 6, static_cast<int32_t>(plan.NewObjectLength)) == 1 &&
      (!plan.WritesDataLength || copy.WriteInt(static_cast<int32_t>(record.ObjectPos), record.DataLengthOffset,
                                               static_cast<int32_t>(plan.NewDataLength)) == 1) &&
      copy.WriteInt(0, Scene::TotalLengthPos, static_cast<int32_t>(expected)) == 1;
  if (!patched)
    return ScriptNotSaved(record, "the lengths could not be written into the copy");

  // The copy, lengths included, is on the disk before it takes the file's place.
  std::string why;
  if (!FlushFileToDisk(copyPath, why))
    return ScriptNotSaved(record, "the copy could not be flushed to the disk (" + why + ")");
  if (!ReplaceFileAtomically(copyPath, fileName_, &why))
    return ScriptNotSaved(record, "the copy could not replace the file (" + why + ")");
  File.Open(fileName_);
  guard_.Written();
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
  error_.clear();
  written_ = false;
  bool failed = false;
  TProgress& progress = Progress();
  progress.Show();
  progress.SetCaption("Saving Objects");
  for (int i = 0; i < Count(); ++i) {
    const SceneRecord& record = records_[static_cast<size_t>(i)];
    if (record.Name.empty() || !record.ScriptChanged)
      continue;
    progress.SetStatus(record.Name);
    if (!record.HasScript)
      continue;

    // The re-read after the write replaces the table: keep the other edits and the shown
    // record by identity, to put them back onto the fresh records.
    struct Carried {
      Identity Id;
      std::string Script;
    };
    std::vector<Carried> carried;
    for (int j = 0; j < Count(); ++j)
      if (j != i && records_[static_cast<size_t>(j)].ScriptChanged)
        carried.push_back({IdentityOf(records_[static_cast<size_t>(j)]), records_[static_cast<size_t>(j)].Script});
    std::optional<Identity> shown;
    if (shownIndex && *shownIndex && RecordAt(**shownIndex))
      shown = IdentityOf(*RecordAt(**shownIndex));

    const SceneRecord saved = record;
    if (!SaveScript(saved)) {
      failed = true;
      break;
    }
    written_ = true;

    progress.Show();
    // The script is written: a re-read that cannot open the file leaves an empty index, as a
    // load would, but does not make the save fail.
    Load(fileName_);
    error_.clear();
    progress.SetCaption("Saving Objects");

    // Records after the written text moved by the change of its length.
    const int64_t delta = static_cast<int64_t>(saved.Script.size()) - saved.ScriptLength;
    auto shifted = [&](Identity id) {
      if (id.ObjectPos > saved.ObjectPos)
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
  }
  progress.Hide();
  return !failed;
}
