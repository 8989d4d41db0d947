/*
 * Builds the registry of game-file kinds from kinds/KindList.h and looks a kind up by number, by
 * name or by first bytes; each lookup scans All() in list order and returns the first match.
 */
#include "kinds/FileKinds.h"

#include "binfile/Binaryfile.h"

// Each kind's row, defined in its folder.
#define VELKORA_KIND(name) extern const TFileKind name##Kind;
#include "kinds/KindList.h"
#undef VELKORA_KIND

namespace Kinds {

const TFileKinds& All()
{
  static const TFileKinds kinds{
#define VELKORA_KIND(name) &name##Kind,
#include "kinds/KindList.h"
#undef VELKORA_KIND
  };
  return kinds;
}

const TFileKind* Numbered(int number)
{
  for (const TFileKind* kind : All())
    if (kind->Number == number)
      return kind;
  return nullptr;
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
  // Any result of Open other than 1 means no kind.
  if (probe.Open(path) != 1)
    return nullptr;
  // A file under 4 bytes gives an empty string, which OfBytes refuses.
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
