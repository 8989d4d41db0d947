// exportstop SCENE FOLDER STEP [changed]: exports the scripts of the scene file SCENE into FOLDER,
// as velkora-cli export does; with "changed", every script with a line put before it first (the
// file itself is not changed). The process ends at once, as if killed, when it comes to the
// export's step STEP (TFileFaults::StopAtStep; 0: never). Exit status: 0 exported, 1 not (the
// reason on standard error), 2 wrong use, TFileFaults::StoppedExitCode when stopped. The flushes
// do not wait for the disk (a killed program leaves what it wrote in the system's cache), but are
// counted as steps all the same.
#include "binfile/FileFaults.h"
#include "binfile/FileSystem.h"
#include "exchange/Exchange.h"
#include "kinds/FileKinds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace Exchange;

int main(int argc, char** argv)
{
  if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "changed") == 0))
    return 2;
  const TFileKind* kind = Kinds::Detect(argv[1]);
  std::unique_ptr<TGameFile> scene = kind ? kind->NewGameFile() : nullptr;
  TReason why;
  if (!scene || !scene->Load(argv[1], &why)) {
    std::fprintf(stderr, "%s cannot be loaded: %s\n", argv[1], why.English().c_str());
    return 1;
  }
  TRecordsAdapter& records = scene->Records();
  if (argc == 5)
    for (int i = 0; i < records.Count(); ++i)
      if (records.Listed(i) && !records.SetValue(i, 0, "// changed\r\n" + records.Value(i, 0), &why)) {
        std::fprintf(stderr, "%s\n", why.English().c_str());
        return 1;
      }
  TFileFaults faults;
  faults.StopAtStep = std::atoi(argv[3]);
  Files::SetFileFaults(&faults);
  Files::SetDiskFlushes(false);
  TReason failed;
  if (ExportScripts(records, argv[2], TFormat::Csv, &failed))
    return 0;
  std::fprintf(stderr, "%s\n", failed.English().c_str());
  return 1;
}
