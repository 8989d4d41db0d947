/*
 * Carries out the data exchange commands on an editor window's records: export and import of CSV
 * or JSON, or of scripts through a folder, export and application of patches, comparison with
 * another file, and saving and choosing presets. Each command first asks the window for a records
 * adapter and returns without one. It then asks for files through the dialog helpers and hands the
 * work to the Exchange functions. Import and Apply Patch share ApplyToWindow, which previews the
 * changes, lists them for review and applies them as one undo step. Writes of a single file first
 * pass WouldReplaceGameFile, which stops them when the path names the game file, and then
 * WriteFile.
 */
#include "app/ExchangeCommands.h"

#include "app/CompareForm.h"
#include "binfile/FileSystem.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "exchange/Presets.h"
#include "kinds/FileKinds.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace Exchange;

namespace {

// The context of the texts of these commands, which belong to no window class.
struct TExchangeText {
  // Gives the struct a tr() whose context matches the QT_TRANSLATE_NOOP strings below, so they are
  // translated where they are used.
  Q_DECLARE_TR_FUNCTIONS(ExchangeCommands)
};

// A refusal lists the reasons of this many problems at most.
constexpr int ListedProblems = 20;

// These are only marked for translation here; each use passes them through TExchangeText::tr.
const char* const DataFilters = QT_TRANSLATE_NOOP("ExchangeCommands", "CSV File (*.csv);;JSON File (*.json)");
const char* const PatchFilters = QT_TRANSLATE_NOOP("ExchangeCommands", "Patch File (*.json);;All files (*)");
const char* const PresetFilters = QT_TRANSLATE_NOOP("ExchangeCommands", "Preset File (*.json);;All files (*)");

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// Reads the whole file; false (the user told why) when it cannot be read.
bool ReadFile(const QString& path, std::string& bytes)
{
  TReason why;
  if (Files::ReadWholeFile(path.toStdString(), bytes, &why))
    return true;
  ShowMessage(TExchangeText::tr("%1 cannot be read (%2).").arg(path, QString::fromStdString(why.English())));
  return false;
}

// Writes `bytes` as the whole file, replacing it only once complete; false (the user told why) when
// it cannot be written, and an existing file is then as it was.
bool WriteFile(const QString& path, const std::string& bytes)
{
  TReason why;
  if (Files::WriteWholeFile(path.toStdString(), bytes, &why))
    return true;
  ShowMessage(TExchangeText::tr("%1 cannot be written (%2).").arg(path, QString::fromStdString(why.English())));
  return false;
}

// Whether `path`, where something is about to be written, names the game file `gameFile` under any
// name; the user is then told that nothing was written.
bool WouldReplaceGameFile(const QString& path, const std::string& gameFile, const QString& what)
{
  if (!Files::SameFile(path.toStdString(), gameFile))
    return false;
  const QString game = QString::fromStdString(gameFile);
  // The message names the game file separately only when the path reaches it under another name.
  ShowMessage(
      (path == game
           ? TExchangeText::tr("%1 is the game file: %2 would replace it. Nothing was written.").arg(path, what)
           : TExchangeText::tr("%1 is another name of the game file %2: %3 would replace it. Nothing was written.")
                 .arg(path, game, what)));
  return true;
}

// The question before a patch is applied over values that are not what it was made against.
QString ConflictsQuestion(const TApplyReport& preview)
{
  const size_t count = preview.Conflicts.size();
  std::vector<TConflict> listed(preview.Conflicts.begin(),
                                preview.Conflicts.begin() + std::min<size_t>(count, ListedProblems));
  QString text =
      (count == 1 ? TExchangeText::tr("1 value of this file is not what the patch was made against:\n")
                  : TExchangeText::tr("%1 values of this file are not what the patch was made against:\n").arg(count)) +
      QString::fromStdString(ConflictsText(listed));
  if (count > listed.size())
    text += TExchangeText::tr("... and %1 more\n").arg(count - listed.size());
  return text + "\n" +
         (preview.Changes == 1 ? TExchangeText::tr("1 value would change. Apply it anyway?")
                               : TExchangeText::tr("%1 values would change. Apply them anyway?").arg(preview.Changes));
}

// Applies data to the window's records: with `apply` false a preview, with `overConflicts` a
// patch's conflicts do not stop it.
using TApplyData = std::function<TApplyReport(TRecordsAdapter&, bool apply, bool overConflicts)>;

// Previews `apply` on the window's records, asks, applies as one undo step named `step`, and
// shows the records again.
void ApplyToWindow(TEditorWin& editor, TRecordsAdapter& records, const QString& source, const std::string& step,
                   const TApplyData& apply)
{
  // The report is taken by copy, so trimming it leaves the caller's report intact; e.g. 23
  // problems keep 20 and add 3 to Unlisted.
  const auto refused = [&source, &editor](TApplyReport report) {
    const int more = static_cast<int>(report.Problems.size()) - ListedProblems;
    if (more > 0) {
      report.Problems.resize(ListedProblems);
      report.Unlisted += more;
    }
    QStringList lines;
    for (const TReason& line : report.ProblemReasons())
      lines << ShownReason(line, editor.Document().Window());
    ShowMessage(TExchangeText::tr("%1 was not applied; nothing was changed:\n%2").arg(source, lines.join('\n')));
  };
  // Applied over a patch's conflicts, to list every value it would change; taken back at once.
  TApplyReport preview;
  const std::vector<TDifference> changes = PreviewChanges(
      records, [&apply](TRecordsAdapter& r) { return apply(r, true, true); }, preview);
  // A refused preview stops here, before any question is asked.
  if (preview.Refused()) {
    refused(preview);
    return;
  }
  if (preview.Changes == 0) {
    ShowMessage(TExchangeText::tr("No values would change."));
    return;
  }
  // The real application overrides conflicts only when the preview found some, and the user then
  // answered the conflicts question.
  const bool conflicts = !preview.Conflicts.empty();
  QString question = conflicts ? ConflictsQuestion(preview)
                     : preview.Changes == 1
                         ? TExchangeText::tr("1 value would change. Apply it?")
                         : TExchangeText::tr("%1 values would change. Apply them?").arg(preview.Changes);
  // The changes that look like a misreading of the data, as the data spells them; a record of the
  // same name changes with the one the data names, and is marked with it.
  std::map<std::pair<std::string, std::string>, TReason> notes;
  for (const TApplyReport::TMisreading& misread : preview.Misreadings)
    notes.emplace(std::make_pair(records.Name(misread.Index), misread.Field), misread.Note);
  std::vector<TChangeLine> lines;
  int marked = 0;
  for (const TDifference& change : changes) {
    const auto found = notes.find(std::make_pair(change.Record, change.Field));
    const QString note = found == notes.end() ? QString() : ShownReason(found->second, editor.Document().Window());
    // Counts the changes that got a note, for the sentence added to the question.
    marked += !note.isEmpty();
    lines.push_back({GameText(change.Record), change.Index, QString::fromStdString(change.Field),
                     GameText(change.Other), GameText(change.This), note});
  }
  if (marked > 0)
    question +=
        marked == 1
            ? TExchangeText::tr("\n\n1 change looks like a misreading of the data; it is marked.")
            : TExchangeText::tr("\n\n%1 changes look like a misreading of the data; they are marked.").arg(marked);
  // Declining the review ends the command with nothing changed.
  if (!ReviewChanges(question, lines))
    return;
  TApplyReport report;
  // Runs inside one undo step named `step`, with apply true and overConflicts following the
  // preview's conflicts.
  editor.Document().Change(step, [&] { report = apply(records, true, conflicts); });
  // A report blocked at this stage gets the same refusal message as a refused preview.
  if (report.Blocked()) {
    refused(report);
    return;
  }
  // The window counts as modified only when a value actually changed.
  if (report.Changes > 0)
    editor.Modified = true;
  editor.ShowChangedRecords();
}

}  // namespace

namespace ExchangeCommands {

QString GameFileFilters(const TFileKind& kind)
{
  // The kind's own filter comes first, and "All files" lets the user pick a file of any name.
  return QString::fromStdString(kind.Filter()) + TExchangeText::tr(";;All files (*)");
}

std::unique_ptr<TGameFile> LoadOtherFile(const QString& path, const TFileKind& kind)
{
  const std::string utf8 = path.toStdString();
  // The file's detected kind must be this very kind; otherwise the user is told and null is
  // returned.
  if (Kinds::Detect(utf8) != &kind) {
    ShowMessage(TExchangeText::tr("%1 is no %2 file.").arg(path, QString::fromStdString(kind.Name)));
    return nullptr;
  }
  std::unique_ptr<TGameFile> file = kind.NewGameFile();
  TReason problem;
  // A load problem is shown to the user, and the file is returned either way.
  if (!file->Load(utf8, &problem))
    ShowMessage(ShownReason(problem));
  return file;
}

void Export(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  // Kinds with a folder export write their scripts as files in a chosen folder instead of one data
  // file.
  if (records->Kind().Form.ExportToFolder) {
    const QString folder = ChooseFolder(TExchangeText::tr("Export Scripts to Folder"));
    if (folder.isEmpty())
      return;
    TReason error;
    std::string target;
    // ExportWouldReplace puts into `target` the file that would land on the game file; nothing is
    // exported then.
    if (ExportWouldReplace(*records, folder.toStdString(), TFormat::Csv, editor.FileName, &target))
      WouldReplaceGameFile(QString::fromStdString(target), editor.FileName, TExchangeText::tr("the export"));
    else if (!records->Kind().Form.ExportToFolder(*records, folder.toStdString(), TFormat::Csv, &error))
      ShowMessage(ShownReason(error, editor.Document().Window()));
    return;
  }
  // The CSV filter is preselected, and the dialog may change `filter` to the one the user picked.
  QString filter = TExchangeText::tr(DataFilters).section(";;", 0, 0);
  QString path = ChooseSaveFile(TExchangeText::tr("Export"), TExchangeText::tr(DataFilters), &filter);
  if (path.isEmpty())
    return;
  // The name's own ending decides (in any letter case); a name without one gets the filter's.
  std::optional<TFormat> format = FormatOfFileName(path.toStdString());
  // E.g. "out" with the JSON filter becomes out.json in JSON; "out.txt" keeps its name, and the
  // value_or below takes its format from the filter.
  if (!format && QFileInfo(path).suffix().isEmpty()) {
    format = filter.contains("*.json") ? TFormat::Json : TFormat::Csv;
    path += *format == TFormat::Json ? ".json" : ".csv";
  }
  // The export is written only when the path does not name the window's game file.
  if (!WouldReplaceGameFile(path, editor.FileName, TExchangeText::tr("the export")))
    WriteFile(path, ExportRecords(*records, format.value_or(filter.contains("*.json") ? TFormat::Json : TFormat::Csv)));
}

void Import(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  // Script kinds import from a folder through its index file, which the user picks in the dialog.
  if (records->Kind().Form.ImportFromFolder) {
    const QString path = ChooseOpenFile(TExchangeText::tr("Import Scripts"),
                                        TExchangeText::tr("Script Index (index.csv index.json);;All files (*)"));
    if (path.isEmpty())
      return;
    // The folder import ignores the overConflicts flag.
    ApplyToWindow(editor, *records, FileNameOf(path), "Import", [&path](TRecordsAdapter& r, bool apply, bool) {
      return r.Kind().Form.ImportFromFolder(r, path.toStdString(), apply, Kinds::All());
    });
    return;
  }
  const QString path =
      ChooseOpenFile(TExchangeText::tr("Import"), TExchangeText::tr("CSV or JSON File (*.csv *.json);;All files (*)"));
  if (path.isEmpty())
    return;
  std::string data;
  if (!ReadFile(path, data))
    return;
  // The file is read once, so the preview and the application work on the same bytes.
  ApplyToWindow(editor, *records, FileNameOf(path), "Import", [&data](TRecordsAdapter& r, bool apply, bool) {
    // The preview marks texts that look misread; the user decides on them.
    TImportOptions options;
    options.TakeMisreadText = true;
    return ImportRecords(r, data, apply, Kinds::All(), options);
  });
}

void ExportChanges(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const QString otherPath =
      ChooseOpenFile(TExchangeText::tr("Export Changes Against"), GameFileFilters(records->Kind()));
  if (otherPath.isEmpty())
    return;
  const std::unique_ptr<TGameFile> other = LoadOtherFile(otherPath, records->Kind());
  if (!other)
    return;
  // A patch is offered only when the records differ; otherwise the user is told and no file is
  // asked for.
  if (Compare(*records, other->Records()).empty()) {
    ShowMessage(TExchangeText::tr("No differences"));
    return;
  }
  QString path = ChooseSaveFile(TExchangeText::tr("Export Changes"), TExchangeText::tr(PatchFilters));
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += ".json";
  // The patch may replace neither this window's game file nor the file it was compared against.
  if (!WouldReplaceGameFile(path, editor.FileName, TExchangeText::tr("the patch")) &&
      !WouldReplaceGameFile(path, otherPath.toStdString(), TExchangeText::tr("the patch")))
    WriteFile(path, MakePatch(*records, other->Records()));
}

void ApplyPatch(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const QString path = ChooseOpenFile(TExchangeText::tr("Apply Patch"), TExchangeText::tr(PatchFilters));
  if (path.isEmpty())
    return;
  std::string patch;
  if (!ReadFile(path, patch))
    return;
  ApplyToWindow(editor, *records, FileNameOf(path), "Apply Patch",
                [&patch](TRecordsAdapter& r, bool apply, bool overConflicts) {
                  TPatchOptions options;
                  // The preview always forces its way over conflicts to list every change; the
                  // real application forces only when conflicts were found and the user agreed.
                  options.Force = overConflicts;
                  return Exchange::ApplyPatch(r, patch, apply, Kinds::All(), options);
                });
}

TCompareForm* CompareWith(TEditorWin& editor, QWidget* owner)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return nullptr;
  const QString otherPath = ChooseOpenFile(TExchangeText::tr("Compare With"), GameFileFilters(records->Kind()));
  if (otherPath.isEmpty())
    return nullptr;
  const std::unique_ptr<TGameFile> other = LoadOtherFile(otherPath, records->Kind());
  if (!other)
    return nullptr;
  const std::vector<TDifference> differences = Compare(*records, other->Records());
  if (differences.empty()) {
    ShowMessage(TExchangeText::tr("No differences"));
    return nullptr;
  }
  // The form is a child of `owner` and deletes itself on close, so the returned pointer is valid
  // only until then.
  auto* form = new TCompareForm(QString::fromStdString(editor.FileName), otherPath, differences, owner);
  // The window flag makes the parented dialog a separate top-level window, so it stays open beside
  // the editors.
  form->setWindowFlag(Qt::Window);
  form->show();
  return form;
}

void SavePreset(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  // Script documents make no presets.
  if (!records || editor.Document().Scripts())
    return;
  TDocument& document = editor.Document();
  TRecordsAdapter* stock = document.StockRecords();
  const int record = document.CurrentRecord();
  // The differences are kept from the stock file's record of its name, or from another record.
  const int from =
      Ask(TExchangeText::tr("Keep the current record's differences from:"),
          {TExchangeText::tr("The &stock file"), TExchangeText::tr("&Another record..."), TExchangeText::tr("Cancel")});
  // Ask gives the chosen button's index; Cancel (2) or any index outside 0 and 1 ends the command.
  if (from < 0 || from > 1)
    return;
  const bool fromRecord = from == 1;
  if (!fromRecord && !stock) {
    ShowMessage(
        TExchangeText::tr("A preset keeps a record's differences from the stock file: compare the file with "
                          "the stock file first (File > Compare With Stock...)."));
    return;
  }
  // The current record must exist and, when kept against the stock file, must have a stock pair.
  if (record < 0 || !document.HoldsRecord(record) || (!fromRecord && document.StockPair(record) < 0)) {
    ShowMessage(fromRecord ? TExchangeText::tr("Select the record to keep the differences of first.")
                           : TExchangeText::tr("Select a record that the stock file has too."));
    return;
  }
  const TRecordsAdapter& base = fromRecord ? *records : *stock;
  // For another record, baseIndex stays -1 until FindRecord fills it from the name or index typed.
  int baseIndex = fromRecord ? -1 : document.StockPair(record);
  QString question = TExchangeText::tr("How should the preset carry the numbers that differ from the stock file?");
  if (fromRecord) {
    QString name;
    if (!AskText(TExchangeText::tr("Save Changes as Preset"),
                 TExchangeText::tr("The record to keep the differences from (its name, or its index):"), &name))
      return;
    TReason error;
    if (!FindRecord(*records, name.trimmed().toStdString(), baseIndex, &error)) {
      ShowMessage(TExchangeText::tr("No preset can be made: %1").arg(ShownReason(error, editor.Document().Window())));
      return;
    }
    question = TExchangeText::tr("How should the preset carry the numbers that differ from \"%1\" (record %2)?")
                   .arg(GameText(records->Name(baseIndex)))
                   .arg(baseIndex);
  }
  const int carry = Ask(question, {TExchangeText::tr("As &values"), TExchangeText::tr("As &differences"),
                                   TExchangeText::tr("As &ratios"), TExchangeText::tr("Cancel")});
  // Answers 0, 1 and 2 map to values, differences and ratios; anything else cancels.
  if (carry < 0 || carry > 2)
    return;
  TCarryChoice choice;
  choice.Numbers = carry == 0 ? TCarry::Value : carry == 1 ? TCarry::Difference : TCarry::Ratio;
  TPreset preset;
  TReason error;
  if (!MakePreset(*records, record, base, baseIndex, choice, {}, preset, &error)) {
    ShowMessage(TExchangeText::tr("No preset can be made: %1").arg(ShownReason(error, editor.Document().Window())));
    return;
  }
  // Against records what the preset was made from: the chosen record, or the stock file's path.
  preset.Against =
      fromRecord ? AgainstRecord(*records, baseIndex) : "the stock file " + document.StockPath().toStdString();
  QString path = ChooseSaveFile(TExchangeText::tr("Save Changes as Preset"), TExchangeText::tr(PresetFilters));
  if (path.isEmpty())
    return;
  // A name without an ending gets .json.
  if (QFileInfo(path).suffix().isEmpty())
    path += ".json";
  if (!WouldReplaceGameFile(path, editor.FileName, TExchangeText::tr("the preset")))
    WriteFile(path, PresetJson(preset, *records));
}

bool ChoosePreset(TEditorWin& editor, const TRecordsAdapter& records, TPreset& preset, QString& name)
{
  const QString path = ChooseOpenFile(TExchangeText::tr("Apply Preset"), TExchangeText::tr(PresetFilters));
  std::string json;
  // Cancel and an unreadable file both give false; ReadFile has already shown the read failure.
  if (path.isEmpty() || !ReadFile(path, json))
    return false;
  // `name` is set before the preset is read, so it names the file even when the preset is refused.
  name = FileNameOf(path);
  TReason error;
  if (ReadPreset(json, records, preset, &error))
    return true;
  ShowMessage(TExchangeText::tr("%1 cannot be used: %2").arg(name, ShownReason(error, editor.Document().Window())));
  return false;
}

}  // namespace ExchangeCommands
