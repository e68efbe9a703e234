#pragma once
// One hidden window with a GL 3.3 context for every GL test of this binary, made on first use and kept
// until the process ends: closing it unloads Mesa's driver, whose own allocations the leak checker
// would then report as ours.
#include "engine/desktop/Window.h"

#include <dlfcn.h>

#include <string>

namespace testgl {

// nullptr with `why` when no GL context can be made here.
inline engine::Window* SharedWindow(std::string& why) {
    static std::string s_why;
    static engine::Window* s_window = [] {
        // Pinning Mesa's drivers keeps their allocations reachable at exit.
        for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        engine::WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.hidden = true;
        o.resizable = false;
        return engine::Window::Open(o, s_why).release();
    }();
    why = s_why;
    return s_window;
}

} // namespace testgl
