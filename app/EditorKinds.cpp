/*
 * Lists the editor kinds, pairing each registry file kind with the main window's number for it and
 * a function that makes its editor window. It also answers lookups on that list: a kind's row,
 * whether a caption names a kind, a window's own row, and the open dialog's filter string.
 */
#include "app/EditorKinds.h"

#include "scene/Scene2.h"
#include "scene/SceneAdapter.h"
#include "ui/EditorFrame.h"
#include "vehicles/Vehicles.h"
#include "vehicles/VehiclesAdapter.h"
#include "weapons/Weapons.h"
#include "weapons/WeaponsAdapter.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

template <class T>
TEditorWin* NewWindow()
{
  // The window is made without a parent.
  return new T(nullptr);
}

// Whether `caption` begins with the first letter of `kind`'s caption prefix.
bool BeginsAsCaptionOf(const QString& caption, const TEditorKind& kind)
{
  // Only the first character is compared; an empty caption matches no kind.
  return !caption.isEmpty() && caption.at(0) == QLatin1Char(kind.Kind->CaptionPrefix[0]);
}

}  // namespace

namespace EditorKinds {

const std::vector<TEditorKind>& All()
{
  // Built on first use and kept for the program's life, so the returned reference stays valid.
  static const std::vector<TEditorKind> kinds{
      {3, &VehiclesKind, NewWindow<TVehiclesWin>},
      {2, &WeaponsKind, NewWindow<TWeaponsWin>},
      {1, &SceneKind, NewWindow<TScene2Win>},
  };
  return kinds;
}

const TEditorKind* Of(const TFileKind* kind, const std::vector<TEditorKind>& kinds)
{
  for (const TEditorKind& editorKind : kinds)
    if (kind && editorKind.Kind == kind)
      return &editorKind;
  return nullptr;
}

bool NamesAKind(const QString& caption, const std::vector<TEditorKind>& kinds)
{
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](const TEditorKind& kind) { return BeginsAsCaptionOf(caption, kind); });
}

const TEditorKind* OfWindow(const TEditorWin* editor, const std::vector<TEditorKind>& kinds)
{
  const TEditorKind* kind = editor ? Of(editor->Kind(), kinds) : nullptr;
  // The row is found from the window's kind first, then confirmed by the caption's first letter.
  return kind && BeginsAsCaptionOf(editor->Caption(), *kind) ? kind : nullptr;
}

QString OpenFilters()
{
  std::vector<const TFileKind*> kinds;
  for (const TEditorKind& kind : All())
    kinds.push_back(kind.Kind);
  std::sort(kinds.begin(), kinds.end(),
            [](const TFileKind* a, const TFileKind* b) { return std::strcmp(a->DialogName, b->DialogName) < 0; });
  QStringList names;
  QStringList files;
  QStringList filters;
  for (const TFileKind* kind : kinds) {
    names << QString::fromLatin1(kind->DialogName);
    files << QString::fromLatin1(kind->GameFileName);
    filters << QString::fromStdString(kind->Filter());
  }
  // E.g. dialog names A and B with game files a.dat and b.dat put "A, B File (a.dat b.dat)" in
  // front of the kinds' own filters.
  filters.prepend(QCoreApplication::translate("EditorKinds", "%1 File (%2)").arg(names.join(", "), files.join(' ')));
  // The last bracket holds the pattern; "*" matches files without an extension too.
  filters << QCoreApplication::translate("EditorKinds", "All files (*.*) (*)");
  return filters.join(";;");
}

}  // namespace EditorKinds
