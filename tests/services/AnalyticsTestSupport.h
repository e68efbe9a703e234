/*
 * The analytics fakes turn calls into short strings in one Timeline passed by reference, and keep
 * arguments or counters in their own public fields. A test reads the order across back-ends from
 * the timeline and the payloads from the fake. The dependency check and the review operations stay
 * open until the test acts, while the social start-up calls back at once. The Timeline must
 * outlive the fakes that refer to it. Only the Timeline and the parameter fake take locks, so the
 * other fakes belong on one thread.
 */
#pragma once
// Recording stand-ins for the analytics back-ends and the review service. The analytics fakes write
// into one shared timeline ("json:level_start", "json:flush"...) so tests can check the fan-out order.
#include "game/services/IAttributionAnalytics.h"
#include "game/services/IJsonAnalytics.h"
#include "game/services/IParamAnalytics.h"
#include "game/services/IProgressionAnalytics.h"
#include "game/services/IReviewService.h"
#include "game/services/ISocialAnalytics.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace AnalyticsTest {

using namespace Talvik::Utils;

// Shared by every fake; the parameter back-end may write from another thread.
struct Timeline {
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    // Returns a copy made under the lock, so a test can compare it while another thread is still
    // adding entries.
    std::vector<std::string> Snapshot() const {
        std::lock_guard lock(mutex);
        return entries;
    }
    // Empties the timeline only. Records and counters inside the fakes stay, so their indexes no
    // longer line up with the entries afterwards.
    void Clear() {
        std::lock_guard lock(mutex);
        entries.clear();
    }
    mutable std::mutex mutex;
    std::vector<std::string> entries;
};

// One flat record for three kinds of event. Fields that do not belong to the kind keep their
// defaults: a "custom" record still reads status Start and amount 0, so check kind first.
struct ProgressionRecord {
    std::string kind; // "progression", "resource" or "custom"
    std::string name; // progression name or custom event name
    ProgressionStatus status = ProgressionStatus::Start;
    AnalyticsFields fields;
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemId;
};

class RecordingProgression final : public IProgressionAnalytics {
public:
    explicit RecordingProgression(Timeline& t) : timeline(t) {}
    void Initialize() override { timeline.Add("progression:init"); }
    void SubscribeToAdRevenue() override { timeline.Add("progression:subscribe_revenue"); }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression, const AnalyticsFields& fields) override {
        timeline.Add("progression:" + progression);
        ProgressionRecord r;
        r.kind = "progression";
        r.name = progression;
        r.status = status;
        r.fields = fields;
        records.push_back(r);
    }
    void ResourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                       const std::string& itemId) override {
        // The entry is the same for every resource event. Currency, amount and item are found only
        // in the record.
        timeline.Add("progression:resource");
        ProgressionRecord r;
        r.kind = "resource";
        r.flow = flow;
        r.currency = currency;
        r.amount = amount;
        r.itemType = itemType;
        r.itemId = itemId;
        records.push_back(r);
    }
    void CustomEvent(const std::string& name, const AnalyticsFields& fields) override {
        timeline.Add("progression:" + name);
        ProgressionRecord r;
        r.kind = "custom";
        r.name = name;
        r.fields = fields;
        records.push_back(r);
    }

    Timeline& timeline;
    std::vector<ProgressionRecord> records;
};

struct JsonRecord {
    std::string name;
    AnalyticsFields fields;
};

class RecordingJson final : public IJsonAnalytics {
public:
    explicit RecordingJson(Timeline& t) : timeline(t) {}
    void Event(const std::string& name, const AnalyticsFields& fields) override {
        timeline.Add("json:" + name);
        records.push_back({name, fields});
    }
    void Flush() override {
        timeline.Add("json:flush");
        ++flushes;
    }

    Timeline& timeline;
    std::vector<JsonRecord> records;
    int flushes = 0;
};

struct ParamRecord {
    std::string name;
    AnalyticsParams params;
};

// The start-up check completes only when the test says so (on whatever thread it chooses).
class RecordingParam final : public IParamAnalytics {
public:
    explicit RecordingParam(Timeline& t) : timeline(t) {}
    // Keeps the callback without calling it. A second check before CompleteCheck replaces the
    // first callback, which then never runs, while checks counts both.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        std::lock_guard lock(mutex);
        ++checks;
        pending = std::move(done);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        std::lock_guard lock(mutex);
        collectionEnabled = enabled;
    }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        // The timeline is written before this fake's own mutex is taken, so the two locks are
        // never held together. A reader may therefore see the timeline entry a moment before the
        // record.
        timeline.Add("param:" + name);
        std::lock_guard lock(mutex);
        records.push_back({name, params});
    }
    // Takes the callback out under the lock but calls it after the lock is released. The callback
    // may come straight back into LogEvent or SetAnalyticsCollectionEnabled, which lock the same
    // non-recursive mutex and would deadlock.
    void CompleteCheck(DependencyStatus status = DependencyStatus::Available) {
        std::function<void(DependencyStatus)> done;
        {
            std::lock_guard lock(mutex);
            done = std::move(pending);
            // A moved-from std::function has an unspecified value, so it is set to null for
            // HasPending and for a second CompleteCheck, which then does nothing.
            pending = nullptr;
        }
        if (done) done(status);
    }
    bool HasPending() const {
        std::lock_guard lock(mutex);
        return pending != nullptr;
    }
    std::vector<ParamRecord> Records() const {
        std::lock_guard lock(mutex);
        return records;
    }

    Timeline& timeline;
    mutable std::mutex mutex;
    std::function<void(DependencyStatus)> pending;
    std::vector<ParamRecord> records;
    bool collectionEnabled = false;
    int checks = 0;
};

class RecordingSocial final : public ISocialAnalytics {
public:
    explicit RecordingSocial(Timeline& t) : timeline(t) {}
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void(bool)> done) override {
        ++inits;
        // Set before the callback runs, so a callback that asks IsInitialized gets the same answer
        // as its argument.
        initialized = initSucceeds;
        if (done) done(initSucceeds);
    }
    // Only counted. Neither this nor Init leaves an entry in the timeline.
    void ActivateApp() override { ++activations; }
    void LogTutorialCompleted() override {
        timeline.Add("social:tutorial_completed");
        ++tutorialEvents;
    }

    Timeline& timeline;
    bool initialized = false;
    bool initSucceeds = true;
    int inits = 0;
    int activations = 0;
    int tutorialEvents = 0;
};

class RecordingAttribution final : public IAttributionAnalytics {
public:
    explicit RecordingAttribution(Timeline& t) : timeline(t) {}
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        timeline.Add("attribution:" + name);
        events.push_back(name);
        // Only the number of values is kept; valueCounts[i] belongs to events[i].
        valueCounts.push_back(values.size());
    }

    Timeline& timeline;
    std::vector<std::string> events;
    std::vector<std::size_t> valueCounts;
};

// Operations stay pending until the test completes them.
class FakeReviewService final : public IReviewService {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        ++requests;
        // The fake shares the operation with the caller, so the test can complete the very object
        // the caller waits on. A further request replaces lastRequest, and the earlier operation
        // then lives only as long as its caller holds it.
        lastRequest = std::make_shared<ReviewOperation>();
        return lastRequest;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
        ++launches;
        launchedWith = info.token;
        lastLaunch = std::make_shared<ReviewOperation>();
        return lastLaunch;
    }

    int requests = 0;
    int launches = 0;
    std::string launchedWith;
    std::shared_ptr<ReviewOperation> lastRequest;
    std::shared_ptr<ReviewOperation> lastLaunch;
};

} // namespace AnalyticsTest
