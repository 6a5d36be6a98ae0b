#pragma once

#include <chrono>

namespace lumo {

// The moment by which a call into a database must have returned, whatever the database does.
using Deadline = std::chrono::steady_clock::time_point;

}  // namespace lumo
