/*
 * Reports resident memory in KiB, the current size from procfs and the peaks from getrusage.
 */
#include "platform/app/resident_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

long ResidentMemory::CurrentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // statm counts pages, so 2,500 pages of 4096 bytes give 10,000 KiB; a failed read leaves 0.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long ResidentMemory::PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long ResidentMemory::PeakOfChildrenKb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

}  // namespace platform
