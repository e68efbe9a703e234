/*
 * Routes each log line either to the active capture or to an spdlog logger. Write looks for a
 * capture first, under the mutex, and applies the level threshold only when there is none.
 * Captures form a chain through the one each replaced. Wants repeats the tests of Write, so the
 * two must change together.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
LogCapture* g_capture = nullptr;
// One platform callback may log from another thread; the capture list is shared.
std::mutex g_captureMutex;

spdlog::logger& Logger() {
    // Logs go to stderr so that stdout stays clean for machine-readable output.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("pondrush");
        l->set_pattern("[%l] %v");
        // Lets everything through, which leaves g_level as the only threshold.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        if (g_capture != nullptr) {
            g_capture->_entries.push_back({level, std::string(text)});
            return;
        }
    }
    // The second test matters when the threshold is itself Off: a line of level Off would
    // otherwise pass the comparison.
    if (level < g_level || level == LogLevel::Off) return;
    switch (level) {
    case LogLevel::Debug: Logger().debug("{}", text); break;
    case LogLevel::Info: Logger().info("{}", text); break;
    case LogLevel::Warning: Logger().warn("{}", text); break;
    case LogLevel::Error: Logger().error("{}", text); break;
    case LogLevel::Off: break;
    }
}

void Log::SetLevel(LogLevel level) { g_level = level; }

bool Log::Wants(LogLevel level) {
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        if (g_capture != nullptr) return true;
    }
    return level >= g_level && level != LogLevel::Off;
}
LogLevel Log::Level() { return g_level; }

// Captures nest: the newest receives the lines, and its destructor hands them back to the previous
// one. They must therefore end in reverse order of creation, as scoped locals do.
LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(g_captureMutex);
    _previous = g_capture;
    g_capture = this;
}
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_capture = _previous;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : _entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : _entries)
        if (e.level == level) ++n;
    return n;
}

} // namespace engine
