/*
 * Reduces the answer of a replaceable provider function to connected or not connected.
 */
#include "game/services/NetworkManager.h"

#include <utility>

namespace Talvik::Utils {
namespace {

std::function<NetworkReachability()>& Provider() {
    // Built on first use, so a provider can be set even while other source files are still
    // initialising their statics.
    static std::function<NetworkReachability()> provider;
    return provider;
}

} // namespace

bool NetworkManager::CheckInternetConnection() {
    const auto& provider = Provider();
    if (!provider) return true;
    return provider() != NetworkReachability::NotReachable;
}

void NetworkManager::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    Provider() = std::move(provider);
}

} // namespace Talvik::Utils
