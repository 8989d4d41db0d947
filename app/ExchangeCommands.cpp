#include "app/ExchangeCommands.h"

#include "app/CompareForm.h"
#include "binfile/FileKind.h"
#include "exchange/Exchange.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"

#include <QFile>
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
QString GameFileFilters(TFileKind kind)
{
  switch (kind) {
    case TFileKind::Vehicles: return "Vehicles File (vehicles.bin);;All files (*)";
    case TFileKind::Weapons: return "Weapons File (predmety.def);;All files (*)";
    case TFileKind::Scene: return "Scene2 File (scene2.bin);;All files (*)";
    case TFileKind::Unknown: break;
  }
  return "All files (*)";
}

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

bool ReadFile(const QString& path, std::string& bytes)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = file.readAll();
  bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  return file.error() == QFileDevice::NoError;
}

bool WriteFile(const QString& path, const std::string& bytes)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

// Loads `path` as another file of `kind`; null (the user told why) when it is of another kind
// or cannot be opened. A damaged file is used as far as it could be read, after saying so.
std::unique_ptr<TGameFile> LoadOtherFile(const QString& path, TFileKind kind)
{
  const std::string utf8 = path.toStdString();
  if (DetectFileKind(utf8) != kind) {
    ShowMessage(path + " is no " + FileKindName(kind) + " file.");
    return nullptr;
  }
  std::unique_ptr<TGameFile> file = NewGameFile(kind);
  if (!file->Load(utf8))
    ShowMessage(GameText(file->Problem()));
  return file;
}

// Previews `apply` on the window's records, asks, applies as one undo step named `step`, and
// shows the records again.
void ApplyToWindow(TEditorWin& editor, TRecordsAdapter& records, const QString& source, const std::string& step,
                   const std::function<TApplyReport(TRecordsAdapter&, bool apply)>& apply)
{
  const auto refused = [&source](TApplyReport report) {
    const int more = static_cast<int>(report.Problems.size()) - ListedProblems;
    if (more > 0)
      report.Problems.resize(ListedProblems);
    QString text = source + " was not applied; nothing was changed:\n" + QString::fromStdString(report.ProblemText());
    if (more > 0)
      text += QStringLiteral("\n... and %1 more").arg(more);
    ShowMessage(text);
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
  TApplyReport report;
  editor.RecordStep(step, [&] { report = apply(records, true); });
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
  if (records->Kind() == TFileKind::Scene) {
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
  const bool json = filter.contains("*.json");
  if (QFileInfo(path).suffix().isEmpty())
    path += json ? ".json" : ".csv";
  if (!WriteFile(path, ExportRecords(*records, json ? TFormat::Json : TFormat::Csv)))
    ShowMessage(path + " cannot be written.");
}

void Import(TEditorWin& editor)
{
  const std::unique_ptr<TRecordsAdapter> records = editor.ExchangeRecords();
  if (!records)
    return;
  if (records->Kind() == TFileKind::Scene) {
    const QString path = ChooseOpenFile("Import Scripts", "Script Index (index.csv index.json);;All files (*)");
    if (path.isEmpty())
      return;
    ApplyToWindow(editor, *records, FileNameOf(path), "Import",
                  [&path](TRecordsAdapter& r, bool apply) { return ImportScripts(r, path.toStdString(), apply); });
    return;
  }
  const QString path = ChooseOpenFile("Import", "CSV or JSON File (*.csv *.json);;All files (*)");
  if (path.isEmpty())
    return;
  std::string data;
  if (!ReadFile(path, data)) {
    ShowMessage(path + " cannot be read.");
    return;
  }
  ApplyToWindow(editor, *records, FileNameOf(path), "Import",
                [&data](TRecordsAdapter& r, bool apply) { return ImportRecords(r, data, apply); });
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
  if (!WriteFile(path, MakePatch(*records, other->Records())))
    ShowMessage(path + " cannot be written.");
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
  if (!ReadFile(path, patch)) {
    ShowMessage(path + " cannot be read.");
    return;
  }
  ApplyToWindow(editor, *records, FileNameOf(path), "Apply Patch",
                [&patch](TRecordsAdapter& r, bool apply) { return Exchange::ApplyPatch(r, patch, apply); });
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
