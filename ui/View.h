#pragma once
#include <QObject>

class TDocument;
class TEditorWin;

// A view on an editor window's document (each in a folder of views/): made by its factory for a
// window whose document it serves, it shows the document and follows its signals, and changes the
// records and the selection only through it; it never calls another view. The window owns its
// views and deletes them before the document.
class TView : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // Shows or hides the view; a view without an entry in the View menu is always shown.
  virtual void SetShown(bool shown) { (void)shown; }
  virtual bool Shown() const { return true; }

signals:
  // The view was shown or hidden.
  void ShownChanged(bool shown);
};

// A view's entry in the View menu, which shows and hides it: the action's object name, text and
// status tip (translated in the context TRecordActions), and its keys.
struct TViewEntry {
  const char* ObjectName;
  const char* Text;
  const char* Tip;
  int Keys;  // a QKeyCombination's value; 0 for none
};

// A view in the registry of views (views/ViewRegistry.h): its name, which windows it serves (by
// what their documents offer), its View menu entry (null for a view that is always shown, made
// with the window; one with an entry is made when first shown), and how to make it on a window.
struct TViewFactory {
  const char* Name;
  bool (*Serves)(const TDocument& document);
  const TViewEntry* Entry;
  TView* (*Make)(TEditorWin& window);
};
