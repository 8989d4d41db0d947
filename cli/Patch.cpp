// velkora-cli patch: a change patch applied to a game file.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/GameFiles.h"
#include "kinds/FileKinds.h"

namespace Cli {

int Patch(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("patch needs FILE and PATCH; see 'velkora-cli patch --help'");
  const std::string& path = args.Positional[0];
  const std::string& patchPath = args.Positional[1];
  TReason error;
  // The kind is detected before the patch is read, so an unusable FILE fails first.
  const TFileKind* kind = KindOf(path, &error);
  if (!kind)
    return Fail(error.English());
  std::string patch;
  // The patch text may come from standard input when PATCH is "-".
  if (!ReadInput(patchPath, "the patch", patch, &error))
    return Fail(error.English());
  TPatchOptions options;
  options.Force = args.Has("force");
  options.SkipMissing = args.Has("skip-missing");
  // ApplyAndSave runs the lambda over the opened records. --force and --skip-missing pass through
  // as options to ApplyPatch.
  return ApplyAndSave(args, *kind, InputName(patchPath), [&](TRecordsAdapter& records, bool apply) {
    return ApplyPatch(records, patch, apply, Kinds::All(), options);
  });
}

}  // namespace Cli
