#pragma once
// Whether the device has a network connection, as the platform reports it.
#include <functional>

namespace Talvik::Utils {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkManager {
public:
    // True unless the platform reports no network; mobile data and a local network both count.
    static bool CheckInternetConnection();
    // The platform's answer; without one the device counts as connected on a local network.
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider);
};

} // namespace Talvik::Utils
