#pragma once

#include "mw/ImageBackend.h"
#include "mw/ImageData.h"
#include "mw/ImageLimits.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mw {

class Scheduler;

// Decodes pictures on a worker thread of its own, one at a time in the order
// they were asked for, so that a large picture never holds up a frame. Each
// result (an empty picture when the bytes do not decode within their limits)
// goes to its completion on the main thread, at the start of a frame's updates
// through the scheduler. Every public method is called from the main thread;
// the worker starts with the first decode. Cancelled decodes, and those still
// pending when the decoder is destroyed, never see their completion called.
class ImageDecoder {
public:
    using Completion = std::function<void(ImageData)>;

    explicit ImageDecoder(Scheduler& scheduler);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // The backend is kept until the decode has run, whatever replaces it meanwhile.
    void decode(std::shared_ptr<ImageBackend> backend, std::vector<char> bytes, const ImageLimits& limits,
                Completion completion);
    // Decodes asked for whose completion has not run yet.
    std::size_t pendingCount() const { return _inbox->completions.size(); }
    void cancelAll();

private:
    struct Job {
        std::uint64_t id = 0;
        std::shared_ptr<ImageBackend> backend;
        std::vector<char> bytes;
        ImageLimits limits;
    };
    // The completions waiting for their results; touched on the main thread only.
    struct Inbox {
        std::unordered_map<std::uint64_t, Completion> completions;
    };

    void work();

    Scheduler& _scheduler;
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::uint64_t _nextId = 1;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace mw
