// savestop FILE STEP [scene | copy OUT]: opens the vehicles file FILE as the editor does, adds 1 to
// every vehicle's Weight and saves it; with "scene", opens the scene FILE and saves its first script
// with a line added before it; with "copy OUT", saves the vehicles so changed into a working copy
// of FILE beside OUT that it stands for, which then takes OUT's place, as velkora-cli merge -o and
// set -o do.
// The process ends at once, as if killed, when it comes to the save's step STEP
// (TFileFaults::StopAtStep; 0: never). Exit status: 0 saved, 1 not saved (the reason on standard
// error), 2 wrong use, TFileFaults::StoppedExitCode when stopped.
#include "binfile/FileFaults.h"
#include "binfile/SafeReplacement.h"
#include "scene/Scene2File.h"
#include "vehicles/VehiclesFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool SaveVehicles(const char* path, TFileFaults& faults, std::string& why)
{
  TVehiclesFile file;
  if (!file.Load(path))
    return false;
  for (int i = 0; i < file.Count(); ++i)
    file.RecordAt(i)->Weight += 1;
  Files::SetFileFaults(&faults);
  if (file.Save())
    return true;
  why = file.Error().English();
  return false;
}

bool SaveCopy(const char* path, const char* out, TFileFaults& faults, std::string& why)
{
  TVehiclesFile file;
  if (!file.Load(path))
    return false;
  TSafeReplacement copy(out, ".velkora-new");
  TReason reason;
  Files::SetFileFaults(&faults);
  if (!copy.Open(&reason)) {
    why = reason.English();
    return false;
  }
  file.StandFor(copy.TemporaryPath());
  if (!copy.Close(&reason)) {
    why = reason.English();
    return false;
  }
  for (int i = 0; i < file.Count(); ++i)
    file.RecordAt(i)->Weight += 1;
  if (!file.Save()) {
    why = file.Error().English();
    return false;
  }
  if (copy.Commit(&reason))
    return true;
  why = reason.English();
  return false;
}

bool SaveScene(const char* path, TFileFaults& faults, std::string& why)
{
  TSceneFile scene;
  if (!scene.Load(path))
    return false;
  for (int i = 0; i < scene.Count(); ++i) {
    SceneRecord& r = *scene.RecordAt(i);
    if (r.HasScript && !r.Name.empty()) {
      r.Script = "// saved\r\n" + r.Script;
      r.ScriptChanged = true;
      break;
    }
  }
  Files::SetFileFaults(&faults);
  if (scene.Save())
    return true;
  why = scene.Error().English();
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  const bool scene = argc == 4 && std::strcmp(argv[3], "scene") == 0;
  const bool copy = argc == 5 && std::strcmp(argv[3], "copy") == 0;
  if (argc != 3 && !scene && !copy)
    return 2;
  TFileFaults faults;
  faults.StopAtStep = std::atoi(argv[2]);
  std::string why;
  const bool saved = scene  ? SaveScene(argv[1], faults, why)
                     : copy ? SaveCopy(argv[1], argv[4], faults, why)
                            : SaveVehicles(argv[1], faults, why);
  if (saved)
    return 0;
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}
