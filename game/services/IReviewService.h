#pragma once
// The app store's in-app review service: request a review flow (a token or an error), then launch
// the review form with that token (done or an error). Both answer through an operation that the
// caller polls once per frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Talvik::Utils {

enum class ReviewErrorCode { NoError, Unknown, ErrorApiNotAvailable, InvalidRequest, InvalidReviewInfo, PlayStoreNotFound };

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// The opaque token the review form needs.
struct ReviewInfo {
    std::string token;
};

// A pending answer of the review service; the service completes it, possibly some frames later.
class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    ReviewErrorCode Error() const { return _error; }
    // The token of a successful review flow request.
    const std::optional<ReviewInfo>& Result() const { return _result; }

    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> result = std::nullopt) {
        _error = error;
        _result = std::move(result);
        _done = true;
    }

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> _result;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace Talvik::Utils
