#pragma once

// The main window's numbers of the kinds of file, as TMainForm::DetectFileKind returns them;
// each kind's row in app/EditorKinds.cpp has its number.
namespace KindNumbers {
enum : int { Unknown = -1, Scene = 1, Weapons = 2, Vehicles = 3 };
}  // namespace KindNumbers
