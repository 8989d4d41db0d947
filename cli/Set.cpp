// velkora-cli set: fields of a game file set by formulas over each record's values; and what set
// and preset apply share: a plan of changes over many values applied and saved.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Expression.h"
#include "exchange/Text.h"

namespace Cli {

namespace {

// The plan `make` makes over `records`, its refusals as problems of `report` (or, with
// --skip-refused, told as left out); false when nothing may be applied, with `unusable` when no
// plan could be made.
bool MakePlan(const TArguments& args, const std::string& what, const TPlanMaker& make, TRecordsAdapter& records,
              TCellPlan& plan, TApplyReport& report, TReason& unusable)
{
  if (!make(records, plan, &unusable)) {
    report.Problems.push_back({0, unusable});
    return false;
  }
  for (const TCellRefusal& refusal : plan.Refused) {
    if (args.Has("skip-refused"))
      Tell(what + ": left out: " + RefusalText(records, refusal).English());
    else if (report.Problems.size() < static_cast<size_t>(ListedProblemsAtMost))
      report.Problems.push_back({0, RefusalText(records, refusal)});
    else
      ++report.Unlisted;
  }
  if (args.Has("skip-refused"))
    plan.Refused.clear();
  return !report.Refused();
}

// Applies `plan` to `records`: how many values changed, records of one name included.
int ApplyCounted(TRecordsAdapter& records, const TCellPlan& plan)
{
  const std::any before = records.Snapshot();
  ApplyPlan(records, plan);
  int changes = 0;
  for (int i = 0; i < records.Count(); ++i)
    if (records.Listed(i))
      changes += records.ChangedValues(i, before);
  return changes;
}

}  // namespace

int ChangeAndSave(const TArguments& args, const TFileKind& kind, const std::string& what, const TPlanMaker& make)
{
  const std::string& path = args.Positional[0];
  const std::string output = args.Value("output");
  TReason error;
  if (output.empty() || args.Has("dry-run")) {
    return ApplyAndSave(
        args, kind, what,
        [&](TRecordsAdapter& records, bool) {
          TApplyReport report;
          TCellPlan plan;
          if (MakePlan(args, what, make, records, plan, report, error))
            report.Changes = ApplyCounted(records, plan);
          return report;
        },
        &error);
  }
  // To OUT: FILE is read once, the plan made over it, and a copy of it with the plan applied
  // saved by its file's own save, which then takes OUT's place. FILE as read, with the plan
  // applied (putting it again changes nothing), stands for the copy where its kind can.
  std::unique_ptr<TGameFile> file = OpenGameFile(path, nullptr, &error);
  if (!file)
    return Fail(error.English());
  const TFileFingerprint read = file->Guard().Fingerprint();
  commandFiles.Input(path, "FILE", read);
  TApplyReport report;
  TCellPlan plan;
  if (!MakePlan(args, what, make, file->Records(), plan, report, error))
    return error.Empty() ? Refused(what, output, report) : Fail(error.English());
  if (TReason why; !commandFiles.Output(output, "OUT", true, &why))
    return Fail(why.English());
  const int changes = ApplyCounted(file->Records(), plan);
  const auto put = [&plan](TRecordsAdapter& records, TReason*) {
    ApplyPlan(records, plan);
    return true;
  };
  if (!WriteChangedCopy(
          path, read, output, put, [&file] { file.reset(); }, &error, file.get()))
    return Fail(error.English());
  if (output != "-")
    Summary(args, Plural(static_cast<size_t>(changes), "value", "values") + " changed; " + output + " written.");
  return ExitOk;
}

bool PickedRecords(const TArguments& args, const TRecordsAdapter& records, std::vector<int>& targets,
                   std::vector<TCellRefusal>& undecided, TReason* error)
{
  if (!args.Has("where")) {
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i))
        targets.push_back(i);
    return true;
  }
  const std::string condition = args.Value("where");
  TExpression picks;
  if (TReason reason; !picks.Read(condition, records, &reason))
    return ::Fail(error, TReason(Reasons::ConditionUnreadable, {QuoteUtf8(condition), reason}));
  TMatches matches = MatchRecords(records, picks);
  targets = std::move(matches.Records);
  for (TCellRefusal& refusal : matches.Undecided) {
    refusal.Reason = TReason(Reasons::ConditionHasNoValue, {refusal.Reason});
    undecided.push_back(std::move(refusal));
  }
  return true;
}

int Set(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("set needs FILE and FORMULAS; see 'velkora-cli set --help'");
  TReason error;
  const TFileKind* kind = KindOf(args.Positional[0], &error);
  if (!kind)
    return Fail(error.English());
  const std::string formulas = args.Positional[1];
  return ChangeAndSave(args, *kind, "the formula", [&](TRecordsAdapter& records, TCellPlan& plan, TReason* why) {
    std::vector<TAssignment> assignments;
    if (TReason reason; !ReadAssignments(formulas, records, assignments, &reason))
      return ::Fail(why, TReason(Reasons::FormulaUnreadable, {QuoteUtf8(formulas), reason}));
    std::vector<int> targets;
    std::vector<TCellRefusal> undecided;
    if (!PickedRecords(args, records, targets, undecided, why))
      return false;
    plan = PlanAssignments(records, targets, assignments);
    plan.Refused.insert(plan.Refused.begin(), undecided.begin(), undecided.end());
    return true;
  });
}

}  // namespace Cli
