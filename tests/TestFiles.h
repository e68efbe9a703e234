#pragma once
// Files for tests: a fresh temporary folder per use (never a fixed name two runs could share) and a
// guard that points the content root somewhere for one scope and puts it back, even when a check fails.
#include "engine/content/Content.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testfiles {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "pondrush") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    // Writes a file under the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = _path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p;
    }

private:
    std::filesystem::path _path;
};

class ContentRootGuard {
public:
    explicit ContentRootGuard(const std::filesystem::path& root) : _previous(engine::ContentRoot()) {
        engine::SetContentRoot(root);
    }
    ~ContentRootGuard() { engine::SetContentRoot(_previous); }
    ContentRootGuard(const ContentRootGuard&) = delete;
    ContentRootGuard& operator=(const ContentRootGuard&) = delete;

private:
    std::filesystem::path _previous;
};

// A copy of the game's content folder, for tests that break one file of it.
inline void CopyContent(const std::filesystem::path& to) {
    std::filesystem::copy(engine::ContentRoot(), to, std::filesystem::copy_options::recursive |
                                                         std::filesystem::copy_options::overwrite_existing);
}

} // namespace testfiles
