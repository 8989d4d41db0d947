// Keeping an editor window's unsaved changes over a reload of a file another program changed.
#include "binfile/Fingerprint.h"
#include "exchange/Exchange.h"
#include "exchange/RecordsCopy.h"
#include "ui/Dialogs.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"

#include <optional>
#include <set>
#include <tuple>

bool TEditorWin::CanKeepChanges() const { return Modified && document_->HasBaseline(); }

void TEditorWin::ReloadKeepingChanges()
{
  std::unique_ptr<Exchange::TRecordsAdapter> records = ExchangeRecords();
  if (!records || !CanKeepChanges()) {
    if (!Modified)
      ReloadFile();  // nothing to keep
    return;
  }
  const QString path = QString::fromStdString(FileName);
  // The window's own changes: its records against the records as last loaded or saved.
  const std::any now = records->Snapshot();
  records->Restore(document_->Baseline());
  const Exchange::TRecordsCopy base(*records);
  records->Restore(now);
  Exchange::TRecordsCopy mine(*records);
  std::vector<Exchange::TUnmatched> unmatched;
  std::string patch = Exchange::MakePatch(mine, base, &unmatched);
  const TFileKinds kinds{&records->Kind()};
  Exchange::TPatchOptions check;
  check.SkipMissing = true;  // a record the other program removed is asked about, not refused

  // The file is read as it is now and the changes tried on it, until it stays the same while
  // the user decides: what another program writes meanwhile is asked about too.
  QStringList lostAccepted;                                          // changes the user agreed to lose
  std::set<std::tuple<std::string, std::string, std::string>> kept;  // record, field, value on disk: mine kept
  for (;;) {
    const TFileFingerprint read = Files::FileFingerprint(FileName);
    const std::unique_ptr<Exchange::TGameFile> disk = records->Kind().NewGameFile();
    TReason why;
    if (!disk->Load(FileName, &why)) {
      ShowMessage(tr("%1 cannot be read as it is now: %2\n\nIt was not reloaded, and the window keeps your changes.")
                      .arg(path, ShownReason(why, document_->Window())));
      return;
    }
    const Exchange::TApplyReport trial = Exchange::ApplyPatch(disk->Records(), patch, false, kinds, check);
    if (trial.Refused()) {
      ShowMessage(tr("Your changes cannot be applied to %1 as it is now:\n%2\n\nIt was not reloaded, and the window "
                     "keeps your changes.")
                      .arg(path, QString::fromStdString(trial.ProblemText())));
      return;
    }

    QStringList lost;
    for (const Exchange::TUnmatched& u : unmatched)
      lost << "\"" + GameText(u.Record) + "\": " + QString::fromStdString(u.Reason);
    for (const Exchange::TProblem& p : trial.Skipped)
      lost << ShownReason(p.Reason);
    bool newlyLost = false;
    for (const QString& line : lost)
      newlyLost = newlyLost || !lostAccepted.contains(line);
    if (newlyLost) {
      if (!ConfirmYesNo(
              tr("These changes cannot be kept over the reload:\n%1\n\nReload %2 and keep your other changes?")
                  .arg(lost.join("\n"), path)))
        return;
      lostAccepted = lost;
    }

    std::vector<Exchange::TConflict> open;
    std::vector<TValueChoice> choices;
    for (const Exchange::TConflict& c : trial.Conflicts)
      if (!kept.count({c.Record, c.Field, c.Now})) {
        open.push_back(c);
        choices.push_back(
            {GameText(c.Record), QString::fromStdString(c.Field), GameText(c.Now), GameText(c.New), true});
      }
    if (!choices.empty()) {
      if (!ChooseValues(tr("%1, and these values were changed there as well as in this window, each to a value of its "
                           "own. Choose the value to keep of each; nothing is written until you save.")
                            .arg(ChangedText()),
                        choices))
        return;
      bool dropped = false;
      for (size_t i = 0; i < open.size(); ++i) {
        const Exchange::TConflict& c = open[i];
        if (choices[i].KeepMine) {
          kept.insert({c.Record, c.Field, c.Now});
        } else {
          // Theirs: the change leaves the patch, as if the window had not made it.
          const int index = mine.IndexOf(c.Record);
          const int field = mine.FieldIndex(c.Field);
          mine.SetValue(index, field, base.Value(base.IndexOf(c.Record), field));
          dropped = true;
        }
      }
      if (dropped)
        patch = Exchange::MakePatch(mine, base);
    }
    const TFileFingerprint after = Files::FileFingerprint(FileName);
    if (after.Size == read.Size && after.Modified == read.Modified && after.Hash == read.Hash)
      break;
  }

  // The record shown stays shown when the file still has it.
  const std::optional<int> shown = TElTree::RecordIndexOf(ObjectTree->GetSelected());
  ReloadFile();
  if (QTreeWidgetItem* item = shown ? RecordItem(*shown) : nullptr; item && item != ObjectTree->GetSelected()) {
    ObjectTree->Select(item);
    ObjectTree->scrollToItem(item);
  }
  records = ExchangeRecords();
  Exchange::TPatchOptions keep = check;
  keep.Force = true;  // every conflict is decided: what is left of the patch is the user's choice
  Exchange::TApplyReport report;
  document_->Change("Keep My Changes", [&] { report = Exchange::ApplyPatch(*records, patch, true, kinds, keep); });
  if (report.Refused())
    ShowMessage(tr("Your changes could not be applied to %1 as it was reloaded:\n%2")
                    .arg(path, QString::fromStdString(report.ProblemText())));
  else if (report.Changes > 0)
    Modified = true;
  ShowChangedRecords();
}
