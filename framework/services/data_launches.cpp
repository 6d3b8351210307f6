/*
 * Gives the launch record its object name when it is constructed.
 */
#include "framework/services/data_launches.h"

namespace Quorvel::Data {

DataLaunches::DataLaunches() { setName("DataLaunches"); }

}  // namespace Quorvel::Data
