// savestop FILE STEP: opens the vehicles file FILE as the editor does, adds 1 to every vehicle's
// Weight and saves it, the process ending at once, as if killed, when it comes to the save's step
// STEP (TFileFaults::StopAtStep; 0: never). Exit status: 0 saved, 1 not saved (the reason on
// standard error), 2 wrong use, TFileFaults::StoppedExitCode when stopped.
#include "binfile/FileFaults.h"
#include "vehicles/VehiclesFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 3)
    return 2;
  TVehiclesFile file;
  if (!file.Load(argv[1]))
    return 1;
  for (int i = 0; i < file.Count(); ++i)
    file.RecordAt(i)->Weight += 1;
  TFileFaults faults;
  faults.StopAtStep = std::atoi(argv[2]);
  Files::SetFileFaults(&faults);
  if (file.Save())
    return 0;
  std::fprintf(stderr, "%s\n", file.ErrorString().c_str());
  return 1;
}
