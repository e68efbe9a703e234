/*
 * Start stores the backend and initialises it when needed; level completions before Start, or with
 * a null backend, send nothing.
 */
#include "game/services/SocialEventsReporter.h"

#include "engine/core/Log.h"

namespace Talvik::Utils {

void SocialEventsReporter::Start(ISocialAnalytics* backend) {
    _backend = backend;
    if (_backend == nullptr || _backend->IsInitialized()) return;
    // The callback captures the backend, not this, so it needs only the backend alive.
    ISocialAnalytics* sdk = _backend;
    sdk->Init([sdk](bool ok) {
        if (ok) {
            sdk->ActivateApp();
            engine::Log::Info("LOGGER: social SDK initialised");
        } else {
            engine::Log::Warning("LOGGER: social SDK failed to initialise");
        }
    });
}

void SocialEventsReporter::OnLevelComplete(int level) {
    if (_backend == nullptr || level != 1) return;
    _backend->LogTutorialCompleted();
    engine::Log::Info("LOGGER: social tutorial completion sent");
}

} // namespace Talvik::Utils
