#include "app/EditorKinds.h"

#include "app/KindNumbers.h"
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
  return new T(nullptr);
}

template <class T>
bool IsWindow(const TEditorWin* editor)
{
  return qobject_cast<const T*>(editor) != nullptr;
}

}  // namespace

namespace EditorKinds {

const std::vector<TEditorKind>& All()
{
  static const std::vector<TEditorKind> kinds{
      {KindNumbers::Vehicles, &VehiclesKind, NewWindow<TVehiclesWin>, IsWindow<TVehiclesWin>},
      {KindNumbers::Weapons, &WeaponsKind, NewWindow<TWeaponsWin>, IsWindow<TWeaponsWin>},
      {KindNumbers::Scene, &SceneKind, NewWindow<TScene2Win>, IsWindow<TScene2Win>},
  };
  return kinds;
}

const TEditorKind* Numbered(int number)
{
  for (const TEditorKind& kind : All())
    if (kind.Number == number)
      return &kind;
  return nullptr;
}

const TEditorKind* Of(const TFileKind* kind)
{
  for (const TEditorKind& editorKind : All())
    if (editorKind.Kind == kind)
      return &editorKind;
  return nullptr;
}

const TEditorKind* OfCaption(const QString& caption)
{
  if (caption.isEmpty())
    return nullptr;
  for (const TEditorKind& kind : All())
    if (caption.at(0) == QLatin1Char(kind.Kind->CaptionPrefix[0]))
      return &kind;
  return nullptr;
}

const TEditorKind* OfWindow(const TEditorWin* editor)
{
  const TEditorKind* kind = editor ? OfCaption(editor->Caption()) : nullptr;
  return kind && kind->IsWindow(editor) ? kind : nullptr;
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
  filters.prepend(QCoreApplication::translate("EditorKinds", "%1 File (%2)").arg(names.join(", "), files.join(' ')));
  // The last bracket holds the pattern; "*" matches files without an extension too.
  filters << QCoreApplication::translate("EditorKinds", "All files (*.*) (*)");
  return filters.join(";;");
}

}  // namespace EditorKinds
