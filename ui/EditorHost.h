#pragma once

#include <QList>
#include <QString>

class TEditorWin;

// What a window that works with the editor windows needs of the window holding them: which they
// are, which is active, and opening a file in one. The merge window depends on this, not on the
// main window.
class TEditorHost {
public:
  virtual ~TEditorHost() = default;
  virtual QList<TEditorWin*> EditorWindows() const = 0;
  virtual TEditorWin* ActiveEditor() const = 0;
  // Opens `path` in an editor window of its kind (or activates the one that has it), as File >
  // Open does.
  virtual void OpenFile(const QString& path) = 0;
};
