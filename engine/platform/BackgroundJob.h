#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

// Sets whether Done() waits for the work (see above), for every kind of job.
struct BackgroundJobs {
    static void SetWholeWaits(bool whole);
    static bool WholeWaits();
};

// Work that may take longer than a frame (decoding a picture, reading a code
// from it) runs on a thread of its own; the frame loop only asks whether it is
// done.  Dropping the job before it is done leaves the thread to finish on its
// own and throws its result away, so nothing waits for it.
//
// With whole waits on (the default, and the headless runs), Done() waits for
// the work, so what happens in which frame does not depend on the machine's
// speed; a window turns them off and the frame never waits.
template <class T>
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<T()> work) : state_(std::make_shared<State>()) {
        std::thread([state = state_, work = std::move(work)]() mutable {
            T result = work();
            std::lock_guard<std::mutex> lock(state->mutex);
            state->result = std::move(result);
            state->done.notify_all();
        }).detach();
    }

    bool Done() const {
        std::unique_lock<std::mutex> lock(state_->mutex);
        if (BackgroundJobs::WholeWaits()) state_->done.wait(lock, [&] { return state_->result.has_value(); });
        return state_->result.has_value();
    }
    // The result, once Done().
    T Take() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return std::move(*state_->result);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
