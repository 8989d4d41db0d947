// velkora-cli preset: a record's differences from the stock file's record or another record kept
// as a preset (make), and a preset put on records of a file (apply).
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Expression.h"
#include "exchange/Presets.h"
#include "exchange/Text.h"
#include "kinds/FileKinds.h"

#include <algorithm>

namespace Cli {

namespace {

// The items of a list separated by commas, blanks around them taken off, empty ones left out.
std::vector<std::string> Items(const std::string& list)
{
  std::vector<std::string> items;
  // The test `at <= size` also visits the piece after a trailing comma. For example, "a, ,b,"
  // yields "a" (0..1), the blank " " (dropped), "b" (4..5), and "" at 6 (dropped), then stops at
  // 7. An empty list yields nothing.
  for (size_t at = 0; at <= list.size();) {
    const size_t end = std::min(list.find(',', at), list.size());
    const std::string_view item = Trim(std::string_view(list).substr(at, end - at));
    if (!item.empty())
      items.emplace_back(item);
    at = end + 1;
  }
  return items;
}

int Make(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("preset make needs FILE and RECORD; see 'velkora-cli preset --help'");
  const std::string& path = args.Positional[0];
  const bool against = args.Has("against");
  // Exactly one of --against and --base is needed; giving both, or neither, is refused.
  if (against == args.Has("base"))
    return Fail("preset make needs either --against STOCK or --base RECORD; see 'velkora-cli preset --help'");
  TReason error;
  const std::unique_ptr<TGameFile> file = OpenGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error.English());
  commandFiles.Input(path, "FILE", file->Guard().Fingerprint());
  const TRecordsAdapter& records = file->Records();
  // RECORD, the second argument, is looked up by FindRecord; its index is the record the preset is
  // made from.
  int index = 0;
  if (TReason reason; !FindRecord(records, args.Positional[1], index, &reason))
    return Fail(path + ": " + reason.English());
  std::unique_ptr<TGameFile> stock;
  int baseIndex = 0;
  TPreset preset;
  if (against) {
    const std::string stockPath = args.Value("against");
    stock = OpenGameFile(stockPath, nullptr, &error);
    if (!stock)
      return Fail(error.English());
    // A stock file of another kind is refused, since its records could not be compared field by
    // field.
    if (&stock->Kind() != &file->Kind())
      return Fail(path + " is a " + file->Kind().Name + " file and " + stockPath + " a " + stock->Kind().Name +
                  " file: a preset is made against a stock file of its kind");
    commandFiles.Input(stockPath, "the stock file", stock->Guard().Fingerprint());
    // The base record in the stock file is the one with the same name as the chosen record, not
    // the same index.
    if (TReason reason; !FindRecord(stock->Records(), GameToUtf8(records.Name(index)), baseIndex, &reason))
      return Fail(stockPath + ": " + reason.English());
    preset.Against = "the stock file " + stockPath;
  } else {
    if (TReason reason; !FindRecord(records, args.Value("base"), baseIndex, &reason))
      return Fail(path + ": " + reason.English());
    // With --base, the base record comes from the same file, and the preset's Against describes
    // that record.
    preset.Against = AgainstRecord(records, baseIndex);
  }
  TCarryChoice choice;
  // --carry defaults to "value"; a choice the records cannot take is refused.
  if (TReason reason; !ReadCarryChoice(args.Value("carry", "value"), records, choice, &reason))
    return Fail("--carry " + args.Value("carry") + ": " + reason.English());
  std::vector<std::string> only;
  // Against is saved here and restored after MakePreset, which receives the preset and may write
  // it, so the description chosen above is the one written out.
  const std::string comparedWith = preset.Against;
  // The base is taken from the stock records when --against was given, otherwise from FILE's own
  // records. --fields narrows the fields compared.
  if (TReason reason; !MakePreset(records, index, stock ? stock->Records() : records, baseIndex, choice,
                                  Items(args.Value("fields")), preset, &reason))
    return Fail(reason.English());
  preset.Against = comparedWith;
  const std::string output = args.Value("output", "-");
  // The output is checked against the registered inputs before anything is written.
  if (TReason why; !commandFiles.Output(output, "the preset", false, &why))
    return Fail(why.English());
  if (!WriteOutput(output, PresetJson(preset, records), &error))
    return Fail(error.English());
  // The summary is written only when the preset went to a file, so standard output carries only
  // the preset JSON.
  if (output != "-")
    Summary(args, Plural(preset.Values.size(), "value", "values") + " of " +
                      JsonString(GameToUtf8(records.Name(index))) + "; " + output + " written.");
  return ExitOk;
}

int Apply(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("preset apply needs FILE and PRESET; see 'velkora-cli preset --help'");
  // Exactly one of --records and --where picks the targets.
  if (args.Has("records") == args.Has("where"))
    return Fail("preset apply needs either --records NAMES or --where CONDITION; see 'velkora-cli preset --help'");
  TReason error;
  const TFileKind* kind = KindOf(args.Positional[0], &error);
  if (!kind)
    return Fail(error.English());
  const std::string presetPath = args.Positional[1];
  std::string json;
  if (!ReadInput(presetPath, "the preset", json, &error))
    return Fail(error.English());
  const std::string what = InputName(presetPath);
  // The preset is read inside the plan maker, against the records ChangeAndSave opened, so its
  // fields resolve against that file.
  return ChangeAndSave(args, *kind, what, [&](TRecordsAdapter& records, TCellPlan& plan, TReason* why) {
    TPreset preset;
    if (TReason reason; !ReadPreset(json, records, preset, &reason))
      return ::Fail(why, TReason(Reasons::PresetUnusable, {reason}));
    std::vector<int> targets;
    std::vector<TCellRefusal> undecided;
    // With --where, the condition picks the targets. Otherwise each name in --records is looked
    // up, and one unknown name fails the whole plan.
    if (args.Has("where") && !PickedRecords(args, records, targets, undecided, why))
      return false;
    for (const std::string& name : Items(args.Value("records"))) {
      int index = 0;
      if (!FindRecord(records, name, index, why))
        return false;
      targets.push_back(index);
    }
    plan = PlanPreset(records, targets, preset);
    // Records the condition could not decide are placed ahead of the plan's own refusals.
    plan.Refused.insert(plan.Refused.begin(), undecided.begin(), undecided.end());
    return true;
  });
}

}  // namespace

int Preset(const TArguments& args)
{
  // The first positional is the action. It is removed so that Make and Apply see FILE at index 0.
  const std::string action = args.Positional.empty() ? std::string() : args.Positional[0];
  TArguments rest = args;
  if (!rest.Positional.empty())
    rest.Positional.erase(rest.Positional.begin());
  if (action == "make")
    return Make(rest);
  if (action == "apply")
    return Apply(rest);
  return Fail("preset needs make or apply; see 'velkora-cli preset --help'");
}

}  // namespace Cli
