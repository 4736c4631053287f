// The marker that stands over the scale: a blue triangle pointing down with a rose capsule
// whose rounded lower end is the point, on the scale's top-band grey.
#pragma once

#include "image.h"

Image drawMarker();
