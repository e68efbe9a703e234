#pragma once
// Stand-in for the store's review service where there is no store: answers at once and logs.
#include "game/services/IReviewService.h"

namespace Talvik::Utils {

class LoggingReviewService final : public IReviewService {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
};

} // namespace Talvik::Utils
