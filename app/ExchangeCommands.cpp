#include "app/ExchangeCommands.h"

#include "app/CompareForm.h"
#include "binfile/WholeFile.h"
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"

#include <QFileInfo>

#include <functional>
#include <memory>
#include <string>

using namespace Exchange;

namespace {

// A refusal lists the reasons of this many problems at most.
constexpr int ListedProblems = 20;

const char* const DataFilters = "CSV File (*.csv);;JSON File (*.json)";
const char* const PatchFilters = "Patch File (*.json);;All files (*)";

// The file dialog filters for a game file of `kind`.
QString GameFileFilters(const TFileKind& kind) { return QString::fromStdString(kind.Filter()) + ";;All files (*)"; }

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// Reads the whole file; false (the user told why) when it cannot be read.
bool ReadFile(const QString& path, std::string& bytes)
{
  std::string why;
  if (Files::ReadWholeFile(path.toStdString(), bytes, &why))
    return true;
  ShowMessage(path + " cannot be read (" + QString::fromStdString(why) + ").");
  return false;
}

// Writes `bytes` as the whole file, replacing it only once complete; false (the user told why) when
// it cannot be written, and an existing file is then as it was.
bool WriteFile(const QString& path, const std::string& bytes)
{
  std::string why;
  if (Files::WriteWholeFile(path.toStdString(), bytes, &why))
    return true;
  ShowMessage(path + " cannot be written (" + QString::fromStdString(why) + ").");
  return false;
}

// Loads `path` as another file of `kind`; null (the user told why) when it is of another kind
// or cannot be opened. A damaged file is used as far as it could be read, after saying so.
std::unique_ptr<TGameFile> LoadOtherFile(const QString& path, const TFileKind& kind)
{
  const std::string utf8 = path.toStdString();
  if (Kinds::Detect(utf8) != &kind) {
    ShowMessage(path + " is no " + kind.Name + " file.");
    return nullptr;
  }
  std::unique_ptr<TGameFile> file = kind.NewGameFile();
  std::string problem;
  if (!file->Load(utf8, &problem))
    ShowMessage(QString::fromStdString(problem));
  return file;
}

// Previews `apply` on the window's records, asks, applies, and shows the records again.
void ApplyToWindow(TEditorWin& editor, TRecordsAdapter& records, const QString& source,
                   const std::function<TApplyReport(TRecordsAdapter&, bool apply)>& apply)
{
  const auto refused = [&source](TApplyReport report) {
    const int more = static_cast<int>(report.Problems.size()) - ListedProblems;
    if (more > 0) {
      report.Problems.resize(ListedProblems);
      report.Unlisted += more;
    }
    ShowMessage(source + " was not applied; nothing was changed:\n" + QString::fromStdString(report.ProblemText()));
  };
  const TApplyReport preview = apply(records, false);
  if (preview.Refused()) {
    refused(preview);
    return;
  }
  if (preview.Changes == 0) {
    ShowMessage("No values would change.");
    return;
  }
  const QString question = preview.Changes == 1
                               ? QStringLiteral("1 value would change. Apply it?")
                               : QStringLiteral("%1 values would change. Apply them?").arg(preview.Changes);
  if (!ConfirmYesNo(question))
    return;
  const TApplyReport report = apply(records, true);
  if (report.Refused()) {
    refused(report);
    return;
  }
  if (report.Changes > 0)
    editor.Modified = true;
  editor.ShowChangedRecords();
}

}  // namespace

namespace ExchangeCommands {

void Export(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  if (records->Kind().Scripts) {
    const QString folder = ChooseFolder("Export Scripts to Folder");
    if (folder.isEmpty())
      return;
    std::string error;
    if (!ExportScripts(*records, folder.toStdString(), TFormat::Csv, &error))
      ShowMessage(QString::fromStdString(error));
    return;
  }
  QString filter = QString(DataFilters).section(";;", 0, 0);
  QString path = ChooseSaveFile("Export", DataFilters, &filter);
  if (path.isEmpty())
    return;
  // The name's own ending decides (in any letter case); a name without one gets the filter's.
  std::optional<TFormat> format = FormatOfFileName(path.toStdString());
  if (!format && QFileInfo(path).suffix().isEmpty()) {
    format = filter.contains("*.json") ? TFormat::Json : TFormat::Csv;
    path += *format == TFormat::Json ? ".json" : ".csv";
  }
  WriteFile(path, ExportRecords(*records, format.value_or(filter.contains("*.json") ? TFormat::Json : TFormat::Csv)));
}

void Import(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  if (records->Kind().Scripts) {
    const QString path = ChooseOpenFile("Import Scripts", "Script Index (index.csv index.json);;All files (*)");
    if (path.isEmpty())
      return;
    ApplyToWindow(editor, *records, FileNameOf(path), [&path](TRecordsAdapter& r, bool apply) {
      return ImportScripts(r, path.toStdString(), apply, Kinds::All());
    });
    return;
  }
  const QString path = ChooseOpenFile("Import", "CSV or JSON File (*.csv *.json);;All files (*)");
  if (path.isEmpty())
    return;
  std::string data;
  if (!ReadFile(path, data))
    return;
  ApplyToWindow(editor, *records, FileNameOf(path),
                [&data](TRecordsAdapter& r, bool apply) { return ImportRecords(r, data, apply, Kinds::All()); });
}

void ExportChanges(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const QString otherPath = ChooseOpenFile("Export Changes Against", GameFileFilters(records->Kind()));
  if (otherPath.isEmpty())
    return;
  const std::unique_ptr<TGameFile> other = LoadOtherFile(otherPath, records->Kind());
  if (!other)
    return;
  if (Compare(*records, other->Records()).empty()) {
    ShowMessage("No differences");
    return;
  }
  QString path = ChooseSaveFile("Export Changes", PatchFilters);
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += ".json";
  WriteFile(path, MakePatch(*records, other->Records()));
}

void ApplyPatch(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  const QString path = ChooseOpenFile("Apply Patch", PatchFilters);
  if (path.isEmpty())
    return;
  std::string patch;
  if (!ReadFile(path, patch))
    return;
  ApplyToWindow(editor, *records, FileNameOf(path), [&patch](TRecordsAdapter& r, bool apply) {
    return Exchange::ApplyPatch(r, patch, apply, Kinds::All());
  });
}

TCompareForm* CompareWith(TEditorWin& editor, QWidget* owner)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return nullptr;
  const QString otherPath = ChooseOpenFile("Compare With", GameFileFilters(records->Kind()));
  if (otherPath.isEmpty())
    return nullptr;
  const std::unique_ptr<TGameFile> other = LoadOtherFile(otherPath, records->Kind());
  if (!other)
    return nullptr;
  const std::vector<TDifference> differences = Compare(*records, other->Records());
  if (differences.empty()) {
    ShowMessage("No differences");
    return nullptr;
  }
  auto* form = new TCompareForm(QString::fromStdString(editor.FileName), otherPath, differences, owner);
  form->setWindowFlag(Qt::Window);
  form->show();
  return form;
}

}  // namespace ExchangeCommands
