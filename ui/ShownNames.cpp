#include "ShownNames.h"

#include <QCoreApplication>

namespace {

// The field names of every record kind the windows show (vehicles, weapons, scene records).
const char* const FieldNames[] = {
    QT_TRANSLATE_NOOP("TFieldNames", "Name"),
    QT_TRANSLATE_NOOP("TFieldNames", "Weight"),
    QT_TRANSLATE_NOOP("TFieldNames", "HitPoints"),
    QT_TRANSLATE_NOOP("TFieldNames", "DownForceFront"),
    QT_TRANSLATE_NOOP("TFieldNames", "DownForceRear"),
    QT_TRANSLATE_NOOP("TFieldNames", "PushFactor1"),
    QT_TRANSLATE_NOOP("TFieldNames", "PushFactor2"),
    QT_TRANSLATE_NOOP("TFieldNames", "Gears"),
    QT_TRANSLATE_NOOP("TFieldNames", "GearFactor"),
    QT_TRANSLATE_NOOP("TFieldNames", "GearSpeedFactor"),
    QT_TRANSLATE_NOOP("TFieldNames", "ShiftDelayTicks"),
    QT_TRANSLATE_NOOP("TFieldNames", "FirstGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "SecondGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ThirdGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "FourthGearLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "RWD"),
    QT_TRANSLATE_NOOP("TFieldNames", "FWD"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxPower"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxSpeedKMH"),
    QT_TRANSLATE_NOOP("TFieldNames", "RedLineRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "MaxRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "IdleRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandPeakRPM"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandKwHi"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandKwLo"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandRPMHi"),
    QT_TRANSLATE_NOOP("TFieldNames", "PowerBandRPMLo"),
    QT_TRANSLATE_NOOP("TFieldNames", "SpeedModifier"),
    QT_TRANSLATE_NOOP("TFieldNames", "CenterOfGravity"),
    QT_TRANSLATE_NOOP("TFieldNames", "RearWheelSlip"),
    QT_TRANSLATE_NOOP("TFieldNames", "FourWheelTurning"),
    QT_TRANSLATE_NOOP("TFieldNames", "Roof"),
    QT_TRANSLATE_NOOP("TFieldNames", "RecordLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "Object"),
    QT_TRANSLATE_NOOP("TFieldNames", "RoundsPerClip"),
    QT_TRANSLATE_NOOP("TFieldNames", "TotalRounds"),
    QT_TRANSLATE_NOOP("TFieldNames", "Range"),
    QT_TRANSLATE_NOOP("TFieldNames", "Damage"),
    QT_TRANSLATE_NOOP("TFieldNames", "BurstRateMS"),
    QT_TRANSLATE_NOOP("TFieldNames", "ReloadRateMS"),
    QT_TRANSLATE_NOOP("TFieldNames", "RecoilStyle"),
    QT_TRANSLATE_NOOP("TFieldNames", "SoundType"),
    QT_TRANSLATE_NOOP("TFieldNames", "HoldingType"),
    QT_TRANSLATE_NOOP("TFieldNames", "ObjectLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ObjectPos"),
    QT_TRANSLATE_NOOP("TFieldNames", "HasScript"),
    QT_TRANSLATE_NOOP("TFieldNames", "ScriptLength"),
    QT_TRANSLATE_NOOP("TFieldNames", "ScriptLengthPos"),
};

const char* const ProgressTitles[] = {
    QT_TRANSLATE_NOOP("TProgressTitles", "Building Tree"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Reading Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Changes"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Vehicle Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Saving Weapon Objects"),
    QT_TRANSLATE_NOOP("TProgressTitles", "Copying Vehicle Object"),
};

// The steps the windows name themselves; a value edited in the grid is named after its field.
const char* const StepNames[] = {
    QT_TRANSLATE_NOOP("TStepNames", "Paste"),
    QT_TRANSLATE_NOOP("TStepNames", "Import"),
    QT_TRANSLATE_NOOP("TStepNames", "Apply Patch"),
    QT_TRANSLATE_NOOP("TStepNames", "Revert to Stock"),
    QT_TRANSLATE_NOOP("TStepNames", "Merge Mods"),
    QT_TRANSLATE_NOOP("TStepNames", "Keep My Changes"),
    QT_TRANSLATE_NOOP("TStepNames", "Replace in Scripts"),
};

// The cell operations' step names, "<operation> <field>".
struct TOperationStep {
  const char* Prefix;
  const char* Shown;
};
const TOperationStep OperationSteps[] = {
    {"Set ", QT_TRANSLATE_NOOP("TStepNames", "Set %1")},
    {"Add to ", QT_TRANSLATE_NOOP("TStepNames", "Add to %1")},
    {"Multiply ", QT_TRANSLATE_NOOP("TStepNames", "Multiply %1")},
};

// `text` translated in `context` when it is one of `known`, else nothing.
template <size_t N>
bool Translated(const char* context, const char* const (&known)[N], const QString& text, QString* shown)
{
  for (const char* name : known)
    if (text == QLatin1String(name)) {
      *shown = QCoreApplication::translate(context, name);
      return true;
    }
  return false;
}

// The editor windows' captions, "<kind> Editor - <path>" once a file is loaded and "<kind> Editor"
// before; the opening commands read the caption's first letter, so only its shown title is
// translated.
struct TCaption {
  const char* Kind;
  const char* Shown;
};
const TCaption Captions[] = {
    {"Vehicles Editor", QT_TRANSLATE_NOOP("TEditorCaptions", "Vehicles Editor")},
    {"Weapons Editor", QT_TRANSLATE_NOOP("TEditorCaptions", "Weapons Editor")},
    {"Scene2 Editor", QT_TRANSLATE_NOOP("TEditorCaptions", "Scene2 Editor")},
};

}  // namespace

QString ShownCaption(const QString& caption)
{
  for (const TCaption& known : Captions) {
    const QLatin1String kind(known.Kind);
    if (caption == kind)
      return QCoreApplication::translate("TEditorCaptions", known.Shown);
    if (caption.startsWith(kind) && caption.mid(kind.size()).startsWith(QLatin1String(" - ")))
      return QCoreApplication::translate("TEditorCaptions", known.Shown) + caption.mid(kind.size());
  }
  return caption;
}

QString ShownFieldName(const QString& key)
{
  QString shown;
  return Translated("TFieldNames", FieldNames, key, &shown) ? shown : key;
}

QString ShownProgressTitle(const std::string& caption)
{
  const QString title = QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
  QString shown;
  return Translated("TProgressTitles", ProgressTitles, title, &shown) ? shown : title;
}

QString ShownStepName(const QString& name)
{
  QString shown;
  if (Translated("TStepNames", StepNames, name, &shown) || Translated("TFieldNames", FieldNames, name, &shown))
    return shown;
  for (const TOperationStep& operation : OperationSteps) {
    const QLatin1String prefix(operation.Prefix);
    if (name.startsWith(prefix) && Translated("TFieldNames", FieldNames, name.mid(prefix.size()), &shown))
      return QCoreApplication::translate("TStepNames", operation.Shown).arg(shown);
  }
  return name;
}
