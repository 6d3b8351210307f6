#pragma once
// The obstacle the player places in front of the home; robots must shoot it down.

#include "platform/scene/script.h"

namespace Sources {

class Barricade : public platform::Script {};

}  // namespace Sources
