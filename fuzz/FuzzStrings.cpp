// Any bytes as the Strings table: lookups in two languages never crash, hang or overflow the stack.
#include "engine/core/Log.h"
#include "game/services/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    Talvik::LocalizationManager manager;
    manager.SetTable(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* language : {"EN", "RU"}) {
        manager.SetLanguage(language);
        manager.GetText("level");
        manager.GetText("dm_place");
    }
    return 0;
}
