/*
 * Maps review error codes to fixed names, returned as views of string literals that stay valid for
 * the whole run.
 */
#include "game/services/IReviewService.h"

namespace Talvik::Utils {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::Unknown: return "Unknown";
    case ReviewErrorCode::ErrorApiNotAvailable: return "ErrorApiNotAvailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    }
    // Reached only by values outside the enumerators.
    return "Unknown";
}

} // namespace Talvik::Utils
