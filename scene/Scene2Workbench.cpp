// The scene window's script workbench: Find in Scripts and Replace in Scripts, names that lead to
// their records, the tree's marks of changed scripts and the differences from the stock file.
#include "binfile/Convert.h"
#include "scene/Scene2.h"
#include "scene/ScriptDiffForm.h"
#include "scene/ScriptFind.h"
#include "scene/ScriptFindPane.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/GameText.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTextDocument>

#include <algorithm>

namespace {

// Results beyond this many are not listed (the count says so).
constexpr size_t ListedHits = 10000;

}  // namespace

void TScene2Win::UpdateNames()
{
  // The set is rebuilt only after namesValid_ has been cleared. It holds each named record's name
  // lowercased as game text, so equal names collapse into one entry and a lookup must lowercase
  // its word too.
  if (namesValid_)
    return;
  names_.clear();
  for (const SceneRecord& r : Scene.Records())
    if (!r.Name.empty())
      names_.insert(GameText(r.Name).toLower());
  namesValid_ = true;
}

QStringList TScene2Win::RecordNames() const
{
  QStringList names;
  for (const SceneRecord& r : Scene.Records())
    if (!r.Name.empty())
      names << GameText(r.Name);
  // removeDuplicates compares exactly, so names that differ only in case both stay in the list,
  // next to each other after the case-insensitive sort.
  names.sort(Qt::CaseInsensitive);
  names.removeDuplicates();
  return names;
}

std::optional<int> TScene2Win::RecordNamed(const QString& word) const
{
  std::string bytes;
  if (word.isEmpty() || !GameBytes(word, &bytes))
    return std::nullopt;
  // The first listed record whose name matches under the Fold table is kept, but a later exact
  // byte match still wins. For example, if record 3 folds equal and record 7 matches exactly, 7 is
  // returned.
  std::optional<int> folded;
  const Scene::TByteClasses& classes = GameByteClasses();
  const auto same = [&classes](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&classes](char x, char y) {
             return classes.Fold[static_cast<unsigned char>(x)] == classes.Fold[static_cast<unsigned char>(y)];
           });
  };
  for (int i = 0; i < RecordCount(); ++i) {
    const std::string& name = Scene.Records()[size_t(i)].Name;
    if (name == bytes && IsListed(i))
      return i;
    if (!folded && IsListed(i) && same(name, bytes))
      folded = i;
  }
  return folded;
}

bool TScene2Win::GoToName(const QString& word)
{
  const std::optional<int> record = RecordNamed(word);
  if (!record) {
    // The failure is reported through a status tip sent to this window, so it appears in the
    // status bar.
    QStatusTipEvent tip(tr("No record is named \"%1\".").arg(word));
    QCoreApplication::sendEvent(this, &tip);
    return false;
  }
  QTreeWidgetItem* item = ItemOf(*record);
  // A hidden item is behind the filter, so the filter is cleared to show it before it is selected.
  if (item->isHidden())
    ObjectFilter->clear();
  ObjectTree->Select(item);
  ObjectTree->scrollToItem(item);
  // A record without a script leaves nothing to edit, so focus moves to the tree.
  if (!RecordAt(*record)->HasScript)
    ObjectTree->setFocus(Qt::OtherFocusReason);
  return true;
}

void TScene2Win::ShowFindInScripts()
{
  QString text = Editor->textCursor().selectedText();
  // Qt's selectedText marks line breaks with U+2029, so a selection that spans lines is not taken
  // as the search. The word under the caret is used instead, and only while the editor has focus.
  if (text.isEmpty() || text.contains(QChar::ParagraphSeparator))
    text = Editor->hasFocus() ? Editor->WordUnderCaret() : QString();
  FindPane->Open(text);
}

int TScene2Win::FindInScripts()
{
  QString error;
  const std::unique_ptr<Scene::TMatcher> matcher = NewMatcher(FindPane->Search(), FindPane->Replacement(), &error);
  // An empty search text gives no error from the matcher, so the status is then set to the empty
  // error.
  if (!matcher || FindPane->Search().Text.isEmpty()) {
    FindPane->SetStatus(error);
    return 0;
  }
  const std::vector<Scene::TScriptHit> hits = Scene::FindInScripts(Scene.Records(), *matcher, ListedHits);
  FindPane->ShowResults(tr("\"%1\"").arg(FindPane->Search().Text), hits,
                        [this](int record) { return GameText(Scene.Records()[size_t(record)].Name); });
  // Exactly ListedHits hits also gets the note, because the cap cannot tell 10000 from more.
  if (hits.size() >= ListedHits)
    FindPane->SetStatus(
        tr("%1 (only the first %2 are listed)").arg(FindPane->Status->text(), QString::number(ListedHits)));
  return int(hits.size());
}

int TScene2Win::ShowUsages(const QString& word)
{
  std::string bytes;
  if (word.isEmpty() || !GameBytes(word, &bytes))
    return 0;
  Scene::TPlainMatcher matcher(bytes, false, true, std::string(), GameByteClasses());
  const std::vector<Scene::TScriptHit> hits = Scene::FindInScripts(Scene.Records(), matcher, ListedHits);
  FindPane->ShowResults(tr("Usages of %1").arg(word), hits,
                        [this](int record) { return GameText(Scene.Records()[size_t(record)].Name); });
  // Focus goes to the results, so the keyboard can step through the usages.
  FindPane->Results->setFocus(Qt::OtherFocusReason);
  return int(hits.size());
}

int TScene2Win::ReplaceInScripts()
{
  QString error;
  const TTextSearch search = FindPane->Search();
  const std::unique_ptr<Scene::TMatcher> matcher = NewMatcher(search, FindPane->Replacement(), &error);
  if (!matcher || search.Text.isEmpty()) {
    FindPane->SetStatus(error);
    return 0;
  }
  // Every new script is worked out first: one that would be too short to be read as a script again
  // stops the whole replace.
  std::vector<std::pair<int, std::string>> scripts;
  QStringList tooShort;
  size_t matches = 0;
  // Unnamed records and records without a script are skipped, as are scripts the matcher leaves as
  // they were.
  for (int i = 0; i < RecordCount(); ++i) {
    const SceneRecord& r = Scene.Records()[size_t(i)];
    if (!r.HasScript || r.Name.empty())
      continue;
    size_t count = 0;
    std::string script = Scene::ReplaceInScript(r.Script, *matcher, &count);
    if (count == 0 || script == r.Script)
      continue;
    matches += count;
    if (script.size() < Scene::MinScriptLength)
      tooShort << GameText(r.Name);
    scripts.emplace_back(i, std::move(script));
  }
  if (!tooShort.isEmpty()) {
    ShowMessage(tr("Nothing was replaced: these scripts would be shorter than %1 bytes, and so short a script is no "
                   "longer read as a script:\n%2")
                    .arg(QString::number(Scene::MinScriptLength), tooShort.join("\n")));
    return 0;
  }
  if (scripts.empty()) {
    FindPane->SetStatus(tr("\"%1\": no matches to replace").arg(search.Text));
    return 0;
  }
  // All the new scripts go in within one change, so one Undo takes back the whole replace.
  Document().Change("Replace in Scripts", [&] {
    for (auto& [index, script] : scripts) {
      SceneRecord* r = RecordAt(index);
      r->Script = std::move(script);
      r->ScriptChanged = true;
    }
  });
  Modified = true;
  ShowChangedRecords();
  // The search is run again, so the listed positions fit the new scripts; its status is then
  // replaced by the summary.
  FindInScripts();
  FindPane->SetStatus(tr("Replaced %1 in %2 (Edit > Undo takes it back)")
                          .arg(TScriptFindPane::Matches(matches), TScriptFindPane::InScripts(scripts.size())));
  return int(scripts.size());
}

void TScene2Win::GoToScript(int record, size_t start, size_t end)
{
  QTreeWidgetItem* item = ItemOf(record);
  const SceneRecord* r = RecordAt(record);
  if (!item || !r || !r->HasScript)
    return;
  if (item->isHidden())
    ObjectFilter->clear();
  // Selecting is skipped when the record is already shown.
  if (ShownRecord() != record)
    ObjectTree->Select(item);
  ObjectTree->scrollToItem(item);
  // Positions in the shown script are positions in the editor: a CR LF there is one line break.
  const std::string_view shown = Scene::ShownScript(r->Script);
  const auto position = [&shown](size_t offset) {
    size_t crlf = 0;
    for (size_t at = shown.find("\r\n"); at != std::string_view::npos && at < offset; at = shown.find("\r\n", at + 2))
      ++crlf;
    // For example, with shown "a\r\nb", byte offset 3 ('b') has one CR LF before it and becomes
    // editor position 2. Other bytes are taken as one editor character each.
    return int(offset - crlf);
  };
  Editor->SelectRange(position(start), position(end));
  Editor->setFocus(Qt::OtherFocusReason);
}

bool TScene2Win::MarkedChanged(int record) const
{
  return record >= 0 && size_t(record) < marked_.size() && marked_[size_t(record)];
}

void TScene2Win::UpdateChangedMarks()
{
  // The vector follows the record count; new slots start unmarked, and only slots whose mark
  // differs are restyled.
  marked_.resize(static_cast<size_t>(RecordCount()), 0);
  for (int i = 0; i < RecordCount(); ++i) {
    const bool changed = Scene.Records()[size_t(i)].ScriptChanged;
    if (bool(marked_[size_t(i)]) == changed)
      continue;
    marked_[size_t(i)] = changed;
    // The mark is stored even when the record's tree item has not been made yet.
    if (QTreeWidgetItem* item = MadeItemOf(i))
      MarkItem(item, changed);
  }
}

void TScene2Win::MarkItem(QTreeWidgetItem* item, bool changed)
{
  QFont font = item->font(0);
  font.setBold(changed);
  font.setItalic(changed);
  item->setFont(0, font);
  // Clearing the mark takes away the bold, the italic and the tool tip together.
  item->setToolTip(0, changed ? tr("Changed since the file was last saved") : QString());
}

std::optional<std::string> TScene2Win::StockScript(int record) const
{
  if (!Document().HasStock())
    return std::nullopt;
  // Field 0 is Script, the one field of a scene record.
  return Document().StockValue(record, 0);
}

bool TScene2Win::SetScript(int record, const std::string& script, const std::string& step)
{
  SceneRecord* r = RecordAt(record);
  // False for a record that is missing, has no script, or already holds this script. No step is
  // recorded for any of these.
  if (!r || !r->HasScript || r->Script == script)
    return false;
  if (script.size() < Scene::MinScriptLength) {
    ShowMessage(tr("The script was not changed: it would be shorter than %1 bytes, and so short a script is no longer "
                   "read as a script.")
                    .arg(Scene::MinScriptLength));
    return false;
  }
  const bool recorded = Document().Change(step, [&] {
    r->Script = script;
    r->ScriptChanged = true;
  });
  Modified = true;
  ShowChangedRecords();
  // Whether the change became an undo step. Modified and the marks are updated either way.
  return recorded;
}

TScriptDiffForm* TScene2Win::ShowStockDifferences()
{
  if (!Document().HasStock()) {
    ShowMessage(tr("Compare the file with the stock file first (File > Compare With Stock...)."));
    return nullptr;
  }
  const std::optional<int> shown = ShownRecord();
  const SceneRecord* r = shown ? RecordAt(*shown) : nullptr;
  if (!r || !r->HasScript) {
    ShowMessage(tr("Select a script first."));
    return nullptr;
  }
  // The form is made once. Its revert goes through SetScript, so the too-short check and the undo
  // step apply, and it refreshes on RecordsChanged only while it is visible.
  if (!diffForm_) {
    diffForm_ = new TScriptDiffForm(this);
    connect(diffForm_, &TScriptDiffForm::RevertRequested, this, [this](int record, const std::string& script) {
      Guarded([&] { SetScript(record, script, "Revert to Stock"); });
    });
    connect(this, &TEditorWin::RecordsChanged, diffForm_, [this] {
      if (diffForm_->isVisible())
        diffForm_->Refresh();
    });
  }
  const int record = *shown;
  // The form gets getters rather than texts, so each refresh reads the stock script and the
  // current script at that time.
  diffForm_->Show(
      record, GameText(r->Name), [this, record] { return StockScript(record); },
      [this, record] { return RecordAt(record) ? RecordAt(record)->Script : std::string(); });
  return diffForm_;
}
