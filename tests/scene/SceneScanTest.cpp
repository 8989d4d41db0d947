// The scene walk on a crafted file (definitions every 128 bytes, one 0x22 byte near the end):
// the memory it takes stays within a small multiple of the file, each record's within its own
// bytes, and a file that cannot be read into memory is told in plain words. This executable
// counts the bytes allocated through operator new.
#include "scene/Scene2File.h"
#include "tests/support/CoreSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

size_t allocated = 0;  // bytes asked of operator new since the program started
size_t failAbove = 0;  // a larger request fails with std::bad_alloc; 0: none fails

}  // namespace

void* operator new(std::size_t size)
{
  if (failAbove && size > failAbove)
    throw std::bad_alloc();
  allocated += size;
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr size_t kStep = 128;

// A scene of `size` bytes: from the walk's start a definition every 128 bytes, none with a 0x22
// byte of its own (every other name without a zero byte either), and a last definition, at
// `lastPos`, whose type sub-chunk holds the file's only 0x22 byte and whose script runs to the
// end of the file. `definitions` receives how many definitions the walk meets.
std::string CraftedScene(size_t size, size_t& definitions, size_t* lastPos = nullptr)
{
  std::string bytes(size, 'x');
  bytes[0] = 'S';
  bytes[1] = 'N';
  PutInt(bytes, 2, int32_t(size));
  size_t p = Scene::WalkStart;
  definitions = 0;
  for (; p + kStep <= size - 200; p += kStep, ++definitions) {
    bytes[p + 4] = 0x21;
    bytes[p + 5] = 0;
    PutInt(bytes, p + 6, int32_t(kStep));
    const std::string name = "Def" + std::to_string(definitions);
    bytes.replace(p + 16, name.size(), name);
    if (definitions % 2 == 0)
      bytes[p + 16 + name.size()] = '\0';
  }
  // The last definition reaches the end of the file.
  bytes[p + 4] = 0x21;
  bytes[p + 5] = 0;
  PutInt(bytes, p + 6, int32_t(size - p - 4));
  bytes.replace(p + 16, 5, std::string("Last\0", 5));
  bytes[p + 22] = 0x22;
  PutInt(bytes, p + 28, 5);
  PutInt(bytes, p + 48, int32_t(size - (p + 52)));
  ++definitions;
  if (lastPos)
    *lastPos = p;
  return bytes;
}

TEST(SceneScan, CraftedFileWalksWithinItsOwnBytes)
{
  const size_t size = 4u << 20;
  size_t definitions = 0;
  size_t lastPos = 0;
  const std::string bytes = CraftedScene(size, definitions, &lastPos);
  ASSERT_EQ(bytes.find('\x22'), lastPos + 22);
  ASSERT_EQ(bytes.find('\x22', lastPos + 23), std::string::npos);
  ASSERT_GT(definitions, size_t(30000));

  const size_t before = allocated;
  const std::vector<SceneRecord> records = Scene::WalkRecords(bytes, uint32_t(size));
  const size_t used = allocated - before;

  ASSERT_EQ(records.size(), definitions);
  size_t held = 0;
  for (size_t i = 0; i + 1 < records.size(); ++i) {
    const SceneRecord& r = records[i];
    SCOPED_TRACE("record " + std::to_string(i));
    ASSERT_EQ(r.ObjectPos, Scene::WalkStart + i * kStep);
    // The 0x22 byte near the end is not this definition's: it has a name and no script.
    const std::string name = "Def" + std::to_string(i);
    if (i % 2 == 0) {
      ASSERT_EQ(r.Name, name);
    } else {
      ASSERT_EQ(r.Name, name + std::string(kStep + 4 - 16 - name.size(), 'x'));  // up to its chunk's end
    }
    ASSERT_FALSE(r.HasScript);
    ASSERT_LE(r.Name.capacity(), std::max<size_t>(r.ObjectLength, 15));
    held += r.Name.capacity() + r.Script.capacity();
  }
  const SceneRecord& last = records.back();
  EXPECT_EQ(last.Name, "Last");
  EXPECT_TRUE(last.HasScript);
  EXPECT_EQ(last.ObjectPos, lastPos);
  EXPECT_EQ(last.Script, std::string(size - (lastPos + 52), 'x'));

  // What the records hold is at most the file; all the walk asked for, a small multiple of it.
  EXPECT_LE(held, size);
  EXPECT_LE(used, 4 * size) << "bytes allocated by the walk of a " << size << "-byte file";
}

TEST(SceneScan, LoadingTheCraftedFileTakesASmallMultipleOfIt)
{
  // Twice the size, twice the memory: the load is linear in the file, not in the file squared.
  TScratchDir dir;
  size_t usedBy[2] = {0, 0};
  const size_t sizes[2] = {2u << 20, 4u << 20};
  for (int i = 0; i < 2; ++i) {
    size_t definitions = 0;
    const std::string path = dir.Write("scene2.bin", CraftedScene(sizes[i], definitions));
    TSceneFile scene;
    const size_t before = allocated;
    ASSERT_TRUE(scene.Load(path));
    usedBy[i] = allocated - before;
    EXPECT_EQ(size_t(scene.Count()), definitions);
    EXPECT_EQ(scene.Error().English(), std::string());
    EXPECT_LE(usedBy[i], 6 * sizes[i]);
  }
  EXPECT_LE(usedBy[1], usedBy[0] * 5 / 2);
}

TEST(SceneScan, FileTooLargeForMemoryIsToldInPlainWords)
{
  TScratchDir dir;
  size_t definitions = 0;
  const std::string path = dir.Write("scene2.bin", CraftedScene(1u << 20, definitions));
  TSceneFile scene;
  bool loaded = true;
  failAbove = 256 * 1024;  // the whole file cannot be held
  EXPECT_NO_THROW(loaded = scene.Load(path));
  failAbove = 0;
  EXPECT_FALSE(loaded);
  EXPECT_EQ(scene.Error().English(),
            "The file is too large to be read into the memory available, so no objects or "
            "scripts could be read from it.");
  EXPECT_EQ(scene.Count(), 0);
  // With the memory there, the same file loads.
  EXPECT_TRUE(scene.Load(path));
  EXPECT_EQ(size_t(scene.Count()), definitions);
}

}  // namespace
