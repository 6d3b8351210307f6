#pragma once
// The barricade: a spiked wooden fence that springs out of the ground when placed.

namespace Sources {
class Barricade;
}

namespace Sources::BarricadeModel {

/// The barricade, inactive until it is placed.
Barricade* Build();

}  // namespace Sources::BarricadeModel
