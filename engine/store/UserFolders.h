#pragma once
// The user's folders as the XDG base directory rules place them.
#include <string>

namespace engine {

// $HOME when absolute, else the password database's entry; empty when neither gives one.
std::string HomeFolder();

// "$XDG_CACHE_HOME/pondrush", or "~/.cache/pondrush" when XDG_CACHE_HOME is unset or not absolute.
// Not created here; empty when no home folder can be found.
std::string CacheFolder();

} // namespace engine
