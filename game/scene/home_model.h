#pragma once
// The home: a small fortified house, its damage stages, its explosion and its sounds.

namespace Sources {
class Home;
}

namespace Sources::HomeModel {

/// The home at the field's home position, with every field of its behaviour set.
Home* Build();

}  // namespace Sources::HomeModel
