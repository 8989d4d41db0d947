#include "kinds/FileKinds.h"

#include "binfile/Binaryfile.h"
#include "binfile/Bytes.h"

TFileKind FileKindOfBytes(const std::string& firstBytes)
{
  if (firstBytes.size() < 4)
    return TFileKind::Unknown;
  if (GetLE(firstBytes, 0) == 1)
    return TFileKind::Vehicles;
  if (firstBytes[0] == 'P')
    return TFileKind::Weapons;
  if (firstBytes[0] == 'S')
    return TFileKind::Scene;
  return TFileKind::Unknown;
}

TFileKind DetectFileKind(const std::string& path)
{
  TBinaryFile probe;
  if (probe.Open(path) != 1)
    return TFileKind::Unknown;
  const std::string first = probe.Size >= 4 ? probe.ReadBlock(0, 4) : std::string();
  probe.Close();
  return FileKindOfBytes(first);
}

const char* FileKindName(TFileKind kind)
{
  switch (kind) {
    case TFileKind::Vehicles: return "vehicles";
    case TFileKind::Weapons: return "weapons";
    case TFileKind::Scene: return "scene";
    case TFileKind::Unknown: break;
  }
  return "unknown";
}

TFileKind FileKindNamed(const std::string& name)
{
  for (TFileKind kind : {TFileKind::Vehicles, TFileKind::Weapons, TFileKind::Scene})
    if (name == FileKindName(kind))
      return kind;
  return TFileKind::Unknown;
}
