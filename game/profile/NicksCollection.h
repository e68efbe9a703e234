#pragma once
// Nicknames for bots and the other rows of the leaderboard.
#include <string>
#include <vector>

namespace engine {
class JsonView;
class Random;
} // namespace engine

namespace Talvik {

class NicksCollection {
public:
    std::vector<std::string> nicks;

    // {"nicks": ["...", ...]}: at least one, none empty.
    static NicksCollection FromJson(const engine::JsonView& root);
    static NicksCollection Load(const std::string& relativePath = "nicknames.json");

    // Each nickname with equal chance; "Duck" when the list is empty.
    const std::string& GetRandomNick(engine::Random& random) const;
};

} // namespace Talvik
