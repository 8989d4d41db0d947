// The registry of the kinds of game file: one line a kind, in the order their first-bytes tests
// are asked (a file whose first 32-bit integer is 1 is a vehicles file, whatever letters follow).
// A kind `X` has its row XKind (exchange/FileKind.h), defined with its records' adapter in its
// folder, and its windows' row XWindow (ui/KindWindow.h), defined beside its editor window. The
// registry's two halves read this one list, each with its own VELKORA_KIND: the kinds there are
// (FileKinds.cpp) and their windows (KindWindows.cpp).
VELKORA_KIND(Vehicles)
VELKORA_KIND(Weapons)
VELKORA_KIND(Scene)
