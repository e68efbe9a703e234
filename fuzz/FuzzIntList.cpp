// Any text as a stored owned-skins list: parsing never crashes, and what parses writes back the same.
#include "game/profile/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> bad;
    const std::vector<int> lenient = Talvik::StringUtils::StringToIntListLenient(text, bad);
    try {
        // The strict parser throws on what the lenient one puts in bad, so it has to succeed
        // exactly when bad is empty, and then with the same numbers.
        const std::vector<int> strict = Talvik::StringUtils::StringToIntList(text);
        if (strict != lenient || !bad.empty()) std::abort();
    } catch (const std::invalid_argument&) {
        if (bad.empty()) std::abort();
    }
    const std::string written = Talvik::StringUtils::IntListToString(lenient);
    // Stands outside the try: the text was just written by IntListToString, so an invalid_argument
    // here escapes and counts as a crash.
    if (Talvik::StringUtils::StringToIntList(written) != lenient) std::abort();
    Talvik::StringUtils::TimeToFormat(lenient.empty() ? 0 : lenient.front());
    return 0;
}
