#pragma once
#include <QSplitter>

// A splitter whose handles carry a name a screen reader can say: the splitter's accessible name
// followed by " divider" (the handle is made in ui/EditorFrame.cpp).
class TSplitter : public QSplitter {
public:
  using QSplitter::QSplitter;

protected:
  QSplitterHandle* createHandle() override;
};
