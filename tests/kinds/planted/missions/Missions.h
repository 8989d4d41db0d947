#pragma once
#include "tests/kinds/planted/missions/MissionsDocument.h"
#include "ui/EditorFrame.h"

// The editor window of one missions.dat: the missions listed by name, the grid and the table of
// the registry of views on its document.
class TMissionsWin : public TEditorWin {
  Q_OBJECT
public:
  explicit TMissionsWin(QWidget* parent = nullptr);
  void LoadFile(const std::string& path) override;
  void SaveFile() override;
  void BuildObjectTree() override;

  TMissionsFile& Missions;
};
