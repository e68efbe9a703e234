// Any text as a composite format pattern, with arguments of every kind.
#include "engine/core/Format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    engine::Format(pattern, {});
    engine::Format(pattern, {-2147483647 - 1, 3.5f, 1e300, "text", 18446744073709551615ull});
    return 0;
}
