#pragma once
// The icons renderer: draws each skin on a duck, the way the skins screen shows it, and writes the
// pictures into an icon cache folder. Needs a current GL 3.3 context (a window or a hidden one).
#include <string>

namespace Talvik::PondRush {
class SkinIconCache;
class SkinsCollection;
} // namespace Talvik::PondRush

namespace pond {

struct Look;

// Renders the icons the cache lacks (every one with `all`). Each is written under a temporary name
// and then renamed, so a stopped run (or a second game filling the cache) never leaves half a picture. Returns how many were written, or -1
// with `why` when nothing could be rendered or the folder cannot be written.
// `look` gives the ducks their swim rings.
int RenderSkinIcons(Talvik::PondRush::SkinsCollection& skins, Look* look, const Talvik::PondRush::SkinIconCache& cache,
                    bool all, std::string& why);

} // namespace pond
