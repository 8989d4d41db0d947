// holdfile FILE READY RELEASE: holds FILE open as a game, a mod manager or a virus scanner may (as
// C's fopen does on Windows): for reading, sharing reading and writing with others but not
// deletion, so that no name of the file can be removed or renamed meanwhile. Sets the named event
// READY once it holds the file and lets go when the named event RELEASE is set, or when it is ended.
// Exit status: 0 after letting go, 1 when the file or an event cannot be opened, 2 on wrong use.
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
  if (argc != 4)
    return 2;
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
  const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
  if (file == INVALID_HANDLE_VALUE || !ready || !release)
    return 1;
  SetEvent(ready);
  WaitForSingleObject(release, INFINITE);
  CloseHandle(file);
  return 0;
}
