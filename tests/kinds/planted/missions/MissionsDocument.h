#pragma once
#include "tests/kinds/planted/missions/MissionsFile.h"
#include "ui/Document.h"

// The document of one missions.dat: its file class, the history of its records, and its two
// values as the grid and the table show and take them.
class TMissionsDocument : public TRecordDocument<TMissionsFile, MissionRecord> {
public:
  TMissionsDocument();
  const TFileKind* Kind() const override;
  const TKindWindow* Window() const override;
  std::vector<TFieldRow> Rows(int record) const override;
  QString Text(int record, const std::string& key) const override;
  bool TakeEntry(int record, const std::string& key, TEntry& entry) override;
};

extern const TKindWindow MissionsWindow;
