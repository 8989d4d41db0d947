#pragma once

// Cell type of a grid cell; it decides which in-place editor opens on the cell.
enum TElFieldType { sftText, sftNumber, sftFloating, sftBool };
