#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program's icon, drawn from a few flat shapes (a dark-blue tile with a gauge and a value
// field), in the forms that Windows and the Linux desktops take.
namespace Icon {

// Pixels of the icon at `size` x `size`, row by row from the top, each 0xAARRGGBB
// (straight alpha); the tile's edges are anti-aliased.
std::vector<uint32_t> Render(int size);

// An .ico file with the icon at 16, 24, 32, 48, 64, 128 and 256 pixels (32-bit images).
std::string Ico();
// A .png file of the icon at `size` pixels.
std::string Png(int size);
// The icon as SVG, drawn from the same shapes.
std::string Svg();

}  // namespace Icon
