#include "kinds/FileKinds.h"

#include "binfile/Binaryfile.h"
#include "scene/SceneAdapter.h"
#include "vehicles/VehiclesAdapter.h"
#include "weapons/WeaponsAdapter.h"

namespace Kinds {

const TFileKinds& All()
{
  // A file whose first 32-bit integer is 1 is a vehicles file, whatever letters follow.
  static const TFileKinds kinds{&VehiclesKind, &WeaponsKind, &SceneKind};
  return kinds;
}

const TFileKind* OfBytes(const std::string& firstBytes)
{
  if (firstBytes.size() < 4)
    return nullptr;
  for (const TFileKind* kind : All())
    if (kind->Matches(firstBytes))
      return kind;
  return nullptr;
}

const TFileKind* Detect(const std::string& path)
{
  TBinaryFile probe;
  if (probe.Open(path) != 1)
    return nullptr;
  const std::string first = probe.Size >= 4 ? probe.ReadBlock(0, 4) : std::string();
  probe.Close();
  return OfBytes(first);
}

const TFileKind* Named(const std::string& name)
{
  for (const TFileKind* kind : All())
    if (name == kind->Name)
      return kind;
  return nullptr;
}

}  // namespace Kinds
