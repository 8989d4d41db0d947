/*
 * Makes the missions kind's window and its registry row. MissionsWindow links MissionsKind to a
 * factory that creates a TMissionsWin, and lists the caption, field names and progress titles as
 * translatable strings. A TMissionsWin owns a TMissionsDocument and keeps a reference, Missions,
 * to that document's file object. Loading, saving and the object tree all go through that
 * reference. Loading hands the read to LoadRecords and then selects the first mission. Saving
 * marks the document saved or reports the file's error.
 */
#include "tests/kinds/planted/missions/Missions.h"

#include "tests/kinds/planted/missions/MissionsAdapter.h"
#include "ui/Dialogs.h"
#include "ui/GameText.h"
#include "views/RecordViews.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks these strings for extraction under the given context; each list
// ends with nullptr.
const char* const FieldNames[] = {QT_TRANSLATE_NOOP("TFieldNames", "Reward"),
                                  QT_TRANSLATE_NOOP("TFieldNames", "Difficulty"), nullptr};
const char* const ProgressTitles[] = {QT_TRANSLATE_NOOP("TProgressTitles", "Reading Missions"),
                                      QT_TRANSLATE_NOOP("TProgressTitles", "Saving Missions"), nullptr};

}  // namespace

const TKindWindow MissionsWindow{&MissionsKind,
                                 []() -> TEditorWin* { return new TMissionsWin; },
                                 QT_TRANSLATE_NOOP("TEditorCaptions", "Missions Editor"),
                                 FieldNames,
                                 ProgressTitles,
                                 nullptr};

// The base class takes ownership of the document first, so Document() already exists when Missions
// is bound; the static_cast relies on it being the TMissionsDocument passed here.
TMissionsWin::TMissionsWin(QWidget* parent)
    : TEditorWin(std::make_unique<TMissionsDocument>(), parent),
      Missions(static_cast<TMissionsDocument&>(Document()).FileObject)
{
  setObjectName("MissionsWin");
  SetCaption("Missions Editor");
  StringTree->SetHeaderSections({QStringLiteral("Item"), QStringLiteral("Data")});
  TRecordViews::Attach(*this);
}

void TMissionsWin::LoadFile(const std::string& path)
{
  // The second lambda selects the tree's first node, so a freshly loaded file shows its first
  // mission.
  LoadRecords(
      path, Missions, [this] { return Missions.Load(FileName); },
      [this] { ObjectTree->Select(ObjectTree->GetFirstNode()); });
}

void TMissionsWin::SaveFile()
{
  if (Missions.Save())
    Document().SavedFile();
  else
    ReportFailedSave(Missions.Error());
}

void TMissionsWin::BuildObjectTree()
{
  ObjectTree->ClearItems();
  QList<TElTreeRecord> items;
  // Each item carries its record index next to the name shown through GameText, which ties a tree
  // node back to its record.
  for (int i = 0; i < Missions.Count(); ++i)
    items.append({GameText(Missions.Records()[size_t(i)].Name), i});
  ObjectTree->AddRecords(nullptr, items);
}
