/*
 * Turns the core's untranslated texts (field names, progress titles, step names, window captions
 * and reasons) into the texts shown to the user. Each function compares the text with lists of
 * known untranslated strings that end with a null: the lists every window shares come first, then
 * the given kind window's own. A match is translated in its list's context, and any other text
 * comes back as given. A null kind skips the window's lists.
 */
#include "ui/ShownNames.h"

#include "ui/KindWindow.h"

#include "binfile/Reason.h"

#include <QCoreApplication>

namespace {

// The progress pop-up's titles of every window.
const char* const ProgressTitles[] = {
    QT_TRANSLATE_NOOP("TProgressTitles", "Building Tree"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Changes"),
    nullptr,
};

// The steps every window names itself; a value edited in the grid is named after its field.
const char* const StepNames[] = {
    QT_TRANSLATE_NOOP("TStepNames", "Paste"),
    QT_TRANSLATE_NOOP("TStepNames", "Import"),
    QT_TRANSLATE_NOOP("TStepNames", "Apply Patch"),
    QT_TRANSLATE_NOOP("TStepNames", "Revert to Stock"),
    QT_TRANSLATE_NOOP("TStepNames", "Merge Mods"),
    QT_TRANSLATE_NOOP("TStepNames", "Keep My Changes"),
    nullptr,
};

// The cell operations' step names, "<operation> <field>".
struct TOperationStep {
  // Matched byte for byte against the start of a step name; Shown is the translatable form, where
  // %1 takes the field's shown name.
  const char* Prefix;
  const char* Shown;
};
const TOperationStep OperationSteps[] = {
    {"Set ", QT_TRANSLATE_NOOP("TStepNames", "Set %1")},
    {"Add to ", QT_TRANSLATE_NOOP("TStepNames", "Add to %1")},
    {"Multiply ", QT_TRANSLATE_NOOP("TStepNames", "Multiply %1")},
};

// `text` translated in `context` when it is one of `known` (a list ending with a null), else nothing.
bool Translated(const char* context, const char* const* known, const QString& text, QString* shown)
{
  // A kind without a list passes null, which matches nothing.
  for (; known && *known; ++known)
    if (text == QLatin1String(*known)) {
      *shown = QCoreApplication::translate(context, *known);
      return true;
    }
  return false;
}

}  // namespace

QString ShownFieldName(const QString& key, const TKindWindow* kind)
{
  QString shown;
  return kind && Translated("TFieldNames", kind->FieldNames, key, &shown) ? shown : key;
}

QString ShownProgressTitle(const std::string& caption, const TKindWindow* kind)
{
  const QString title = QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
  QString shown;
  // The shared titles are tried first, so a kind window's list cannot change how they are shown.
  if (Translated("TProgressTitles", ProgressTitles, title, &shown) ||
      (kind && Translated("TProgressTitles", kind->ProgressTitles, title, &shown)))
    return shown;
  return title;
}

QString ShownStepName(const QString& name, const TKindWindow* kind)
{
  QString shown;
  if (Translated("TStepNames", StepNames, name, &shown) ||
      (kind && (Translated("TStepNames", kind->StepNames, name, &shown) ||
                Translated("TFieldNames", kind->FieldNames, name, &shown))))
    return shown;
  // For example, "Add to Speed" has the prefix "Add to "; "Speed" is looked up in the kind's field
  // names, and "Add to %1" is filled with its translation. When the rest is not a known field
  // name, the name is returned unchanged.
  for (const TOperationStep& operation : OperationSteps) {
    const QLatin1String prefix(operation.Prefix);
    if (kind && name.startsWith(prefix) && Translated("TFieldNames", kind->FieldNames, name.mid(prefix.size()), &shown))
      return QCoreApplication::translate("TStepNames", operation.Shown).arg(shown);
  }
  return name;
}

QString ShownCaption(const QString& caption, const TKindWindow* kind)
{
  if (!kind || !kind->Title)
    return caption;
  const QLatin1String title(kind->Title);
  if (caption == title)
    return QCoreApplication::translate("TEditorCaptions", kind->Title);
  // The title must be followed by " - ", so "Title - file" becomes the translated title plus " -
  // file", while "Titles" is left alone.
  if (caption.startsWith(title) && caption.mid(title.size()).startsWith(QLatin1String(" - ")))
    return QCoreApplication::translate("TEditorCaptions", kind->Title) + caption.mid(title.size());
  return caption;
}

namespace {

// An argument's text: UTF-8, as the core's texts are, or where it is not (an entry's own 8-bit
// bytes) each byte as the character of its number.
std::string ArgumentText(const std::string& text)
{
  const QString utf8 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A replacement character that is not in the bytes themselves means the UTF-8 decoding failed.
  // Each byte is then read as Latin-1 and encoded again as UTF-8, so the lone byte 0xE9 becomes
  // "é".
  if (utf8.contains(QChar::ReplacementCharacter) && text.find("\xEF\xBF\xBD") == std::string::npos)
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toStdString();
  return text;
}

}  // namespace

QString ShownReason(const TReason& reason, const TKindWindow* kind)
{
  // An empty reason is shown as an empty string.
  if (reason.Empty())
    return QString();
  std::vector<std::string> arguments;
  for (const TReasonArgument& argument : reason.Arguments()) {
    switch (argument.Kind) {
      case TReasonArgument::TKind::Text: arguments.push_back(ArgumentText(argument.Text)); break;
      case TReasonArgument::TKind::Field:
        arguments.push_back(ShownFieldName(QString::fromStdString(argument.Text), kind).toStdString());
        break;
      case TReasonArgument::TKind::Reason:
        // A nested reason is shown with the same kind, so its field names are translated the same
        // way.
        arguments.push_back(ShownReason(*argument.Nested, kind).toStdString());
        break;
    }
  }
  return QString::fromStdString(
      FillForm(QCoreApplication::translate("Reason", reason.Form()).toStdString(), arguments));
}
