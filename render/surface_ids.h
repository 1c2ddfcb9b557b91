// Where the renderer finds its data: the triangle array and, through its
// connectivity segments, the node segments holding x, y and the value.
#pragma once

struct SurfaceIds {
  int elemAryId;       // ID_EA of the triangle array
  int coordConnSegId;  // element segment locating the corners' coordinates
  int coordSegId;      // node segment with x, y as values 0 and 1
  int valueConnSegId;  // element segment locating the corners' values
  int valueSegId;      // node segment with the value as value 0
};
