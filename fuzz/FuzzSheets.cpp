// Any bytes through both sheet converters; a table the converter writes must parse again.
#include "engine/core/Log.h"
#include "game/services/LocalizationExporter.h"
#include "game/services/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Talvik::LocalizationExporter::ConvertXmlToCsv(text);
    if (const auto xml = Talvik::LocalizationExporter::ConvertTsvToXml(text)) {
        Talvik::LocalizationManager manager;
        if (!manager.SetTable(*xml)) std::abort();
    }
    return 0;
}
