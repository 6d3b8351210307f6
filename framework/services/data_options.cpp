/*
 * Names the options record on construction; settings keep their in-class defaults.
 */
#include "framework/services/data_options.h"

namespace Quorvel {

DataOptions::DataOptions() { setName("DataOptions"); }

}  // namespace Quorvel
