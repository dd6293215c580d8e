// Darkening a picture by a checkerboard of black pixels, as the board is
// dimmed behind a scene of its own.
#pragma once

struct IMAGE;

// Every other pixel (those whose x + y is odd) becomes black; the caller
// refreshes the picture's memory copy (UpdateImageCopy) when it needs one.
void DitherImage(IMAGE* image);
