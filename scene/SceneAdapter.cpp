// The exchange code's view of a scene file: every call into TSceneFile is made here.
#include "scene/SceneAdapter.h"

#include "binfile/Binaryfile.h"
#include "binfile/Convert.h"
#include "binfile/Progress.h"
#include "scene/Scene2File.h"

namespace Exchange {

namespace {

// The one value of a scene record: its script.
const std::vector<std::string>& SceneFields()
{
  static const std::vector<std::string> fields{"Script"};
  return fields;
}

class TSceneAdapter : public TRecordsAdapter {
public:
  explicit TSceneAdapter(TSceneFile& file) : file_(file) {}

  const TFileKind& Kind() const override { return SceneKind; }
  const std::vector<std::string>& Fields() const override { return SceneFields(); }
  int Count() const override { return file_.Count(); }
  // Only a named record with a script is listed in the editor's tree with an editable text.
  bool Listed(int index) const override
  {
    return index >= 0 && index < Count() && Record(index).HasScript && !Record(index).Name.empty();
  }
  std::string Name(int index) const override { return Record(index).Name; }
  // The script's bytes as the record holds them.
  std::string Value(int index, int) const override { return Record(index).Script; }

  TCellCheck Check(int index, int, const std::string& text) const override
  {
    TCellCheck check;
    const SceneRecord& record = Record(index);
    if (text == record.Script)
      return check;
    // The text is stored as the script editor stores what it shows: every line ended by CR LF.
    const std::string stored = Scene::ScriptFromEditor(text);
    if (stored == record.Script)
      return check;
    if (stored.size() < Scene::MinScriptLength) {
      check.Refused = true;
      check.Reason = "the script would be shorter than " + IntToStr(Scene::MinScriptLength) +
                     " bytes, and so short a script is no longer read as a script";
      return check;
    }
    check.Changes = true;
    return check;
  }

  void Apply(int index, const std::vector<TCell>& cells) override
  {
    for (const TCell& cell : cells) {
      if (!Check(index, cell.Field, cell.Text).Changes)
        continue;
      SceneRecord& record = *file_.RecordAt(index);
      record.Script = Scene::ScriptFromEditor(cell.Text);
      record.ScriptChanged = true;
    }
  }

  std::any Snapshot() const override { return file_.Records(); }

  void Restore(const std::any& snapshot) override
  {
    const auto& records = std::any_cast<const std::vector<SceneRecord>&>(snapshot);
    for (int i = 0; i < Count() && i < static_cast<int>(records.size()); ++i)
      *file_.RecordAt(i) = records[static_cast<size_t>(i)];
  }

private:
  const SceneRecord& Record(int index) const { return file_.Records()[static_cast<size_t>(index)]; }

  TSceneFile& file_;
};

class TSceneGameFile : public TGameFile {
public:
  TSceneGameFile() : adapter_(file_) {}
  const TFileKind& Kind() const override { return SceneKind; }
  bool Load(const std::string& path, std::string* error) override
  {
    bool opened = false;
    {
      const TProgressScope shown;
      opened = file_.Load(path);
    }
    const int64_t size = TBinaryFile::FileLength(path);
    std::string problem;
    if (!opened || size < 0)
      problem = opened ? "The file could not be opened, so no scripts could be read from it." : file_.ErrorString();
    else if (size != file_.TotalLength())
      problem = "The file's header gives its length as " + IntToStr(file_.TotalLength()) + " bytes, but it holds " +
                IntToStr(size) + " bytes; only the records inside both were read.";
    if (!problem.empty() && error)
      *error = problem;
    return problem.empty();
  }
  bool Save() override { return file_.Save(); }
  TRecordsAdapter& Records() override { return adapter_; }

private:
  TSceneFile file_;
  TSceneAdapter adapter_;
};

std::unique_ptr<TGameFile> NewSceneGameFile() { return std::make_unique<TSceneGameFile>(); }

// A scene file begins with the letter S.
bool IsSceneFile(const std::string& firstBytes) { return firstBytes[0] == 'S'; }

}  // namespace

std::unique_ptr<TRecordsAdapter> AdaptRecords(TSceneFile& file) { return std::make_unique<TSceneAdapter>(file); }

}  // namespace Exchange

const TFileKind SceneKind{
    "scene",                     // Name
    Exchange::IsSceneFile,       // Matches
    "Scene2",                    // DialogName
    "scene2.bin",                // GameFileName
    "Scene2 Editor - ",          // CaptionPrefix
    true,                        // Scripts
    Exchange::SceneFields,       // Fields
    Exchange::NewSceneGameFile,  // NewGameFile
};
