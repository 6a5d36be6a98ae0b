#pragma once

#include <chrono>
#include <cstddef>

namespace lumo {

// What the reports may cost the service while the database is slow or gone.
struct StoreLimits {
    // Reports held waiting for their commit; past it a client is told to come back (503).
    size_t waitingReports = 20000;
    // A report is answered within this: stored, or refused and surely not stored.
    std::chrono::milliseconds reportTime{4000};
    // Reading the counts gives up after this.
    std::chrono::milliseconds countsTime{2000};
    // Opening the database at start gives up after this.
    std::chrono::milliseconds openTime{15000};
};

}  // namespace lumo
