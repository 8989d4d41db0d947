#pragma once
#include "ui/Document.h"
#include "vehicles/VehiclesFile.h"

#include <string>
#include <vector>

// The document of one vehicles.bin: its file class and the history of its records, and how the
// windows show and take a vehicle's values: the 32 rows of the grid (the name, numbers shown
// whole or in G7 and typed in at most 5 characters, four check boxes).
class TVehiclesDocument : public TRecordDocument<TVehiclesFile, VehicleRecord> {
public:
  TVehiclesDocument();
  const TFileKind* Kind() const override;
  const TKindWindow* Window() const override;

  std::vector<TFieldRow> Rows(int record) const override;
  QString Text(int record, const std::string& key) const override;
  // An entry is taken when it is not empty and holds only digits and points (the accessor's
  // IsNumericText); Weight takes a whole number.
  bool TakeEntry(int record, const std::string& key, TEntry& entry) override;
  void Toggle(int record, const std::string& key, bool checked) override;

  // Applies an entry for the row `caption` to the record at `index` and to every record of its
  // name, with the check boxes `boxes` (by default the record's own states, as the grid shows
  // them), as one undo step named `step`; sets Modified when anything changed. Throws
  // EConvertError when the entry is no number, changing nothing.
  void ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step);
  void ApplyValue(int index, const std::string& caption, const std::string& entry, const std::string& step,
                  const TCheckBoxStates& boxes);
};

// The kind's windows' row (ui/KindWindow.h), defined beside its editor window.
extern const TKindWindow VehiclesWindow;
