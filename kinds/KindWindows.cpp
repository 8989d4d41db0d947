/*
 * Builds the windows' half of the kind registry from the same KindList.h, so its rows follow
 * Kinds::All()'s order, and finds a row by file kind or by an editor's caption. It also builds the
 * open dialog's filter string and the progress pop-up's title.
 */
#include "kinds/KindWindows.h"

#include "exchange/FileKind.h"
#include "ui/EditorFrame.h"
#include "ui/ShownNames.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstring>

// Each kind's windows' row, defined beside its editor window.
#define VELKORA_KIND(name) extern const TKindWindow name##Window;
#include "kinds/KindList.h"
#undef VELKORA_KIND

namespace {

// Whether `caption` begins with the first letter of `kind`'s caption prefix.
bool BeginsAsCaptionOf(const QString& caption, const TKindWindow& kind)
{
  // Only the first character is compared, against a Latin-1 letter; an empty caption matches no
  // kind.
  return !caption.isEmpty() && caption.at(0) == QLatin1Char(kind.Kind->CaptionPrefix[0]);
}

}  // namespace

namespace KindWindows {

const std::vector<const TKindWindow*>& All()
{
  static const std::vector<const TKindWindow*> kinds{
#define VELKORA_KIND(name) &name##Window,
#include "kinds/KindList.h"
#undef VELKORA_KIND
  };
  return kinds;
}

const TKindWindow* Of(const TFileKind* kind, const std::vector<const TKindWindow*>& kinds)
{
  for (const TKindWindow* window : kinds)
    if (kind && window->Kind == kind)
      return window;
  return nullptr;
}

bool NamesAKind(const QString& caption, const std::vector<const TKindWindow*>& kinds)
{
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](const TKindWindow* kind) { return BeginsAsCaptionOf(caption, *kind); });
}

const TKindWindow* OfWindow(const TEditorWin* editor, const std::vector<const TKindWindow*>& kinds)
{
  const TKindWindow* kind = editor ? Of(editor->Kind(), kinds) : nullptr;
  // The row comes from the editor's kind; the caption only confirms it, so a caption beginning
  // with another kind's letter gives null.
  return kind && BeginsAsCaptionOf(editor->Caption(), *kind) ? kind : nullptr;
}

QString OpenFilters()
{
  std::vector<const TFileKind*> kinds;
  for (const TKindWindow* kind : All())
    kinds.push_back(kind->Kind);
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
  // The combined entry goes first, its names and file names in the same sorted order as the
  // per-kind entries after it.
  filters.prepend(QCoreApplication::translate("EditorKinds", "%1 File (%2)").arg(names.join(", "), files.join(' ')));
  // The last bracket holds the pattern; "*" matches files without an extension too.
  filters << QCoreApplication::translate("EditorKinds", "All files (*.*) (*)");
  return filters.join(";;");
}

QString ShownProgressTitle(const std::string& caption)
{
  const QString title = QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
  for (const TKindWindow* kind : All())
    if (const QString shown = ::ShownProgressTitle(caption, kind); shown != title)
      return shown;
  return ::ShownProgressTitle(caption, nullptr);
}

}  // namespace KindWindows
