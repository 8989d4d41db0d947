// velkora-cli find: the records for which a condition over their values holds.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Expression.h"
#include "exchange/Text.h"

namespace Cli {

int Find(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("find needs FILE and CONDITION; see 'velkora-cli find --help'");
  TReason error;
  // A null damage pointer means damage found while reading goes unreported here.
  const std::unique_ptr<TGameFile> file = OpenGameFile(args.Positional[0], nullptr, &error);
  if (!file)
    return Fail(error.English());
  const TRecordsAdapter& records = file->Records();
  TExpression condition;
  // The condition is parsed against these records, so the field names it uses must exist in this
  // file's kind.
  if (TReason reason; !condition.Read(args.Positional[1], records, &reason))
    return Fail(TReason(Reasons::ConditionUnreadable, {QuoteUtf8(args.Positional[1]), reason}).English());
  const TMatches matches = MatchRecords(records, condition);
  std::string text;
  // Each match becomes one line: the record's name as a JSON string, followed by its index.
  for (const int index : matches.Records)
    text += JsonString(GameToUtf8(records.Name(index))) + " (record " + IntToStr(index) + ")\n";
  Out(text);
  // Records the condition could not decide go to standard error and are not counted as matches.
  for (const TCellRefusal& undecided : matches.Undecided)
    Tell("left out: " + RefusalText(records, undecided).English());
  // No match gives ExitDifferent, even when some records were left undecided.
  return matches.Records.empty() ? ExitDifferent : ExitOk;
}

}  // namespace Cli
