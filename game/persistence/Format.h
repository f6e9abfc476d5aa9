#pragma once
// Text forms shown in the save file's log lines.
#include <cstdint>
#include <string>

namespace Trovask::Vorn {

class Format {
public:
    // A byte count with at most two decimals and no trailing zeros: 999 gives "999 bytes", 1234
    // gives "1.23 KB", 2500000 gives "2.5 MB" (decimal units; halves round away from zero).
    static std::string StorageUnit(int64_t bytes);
};

} // namespace Trovask::Vorn
