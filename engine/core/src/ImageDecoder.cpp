#include "mw/ImageDecoder.h"

#include "mw/Scheduler.h"

#include <utility>

namespace mw {

ImageDecoder::ImageDecoder(Scheduler& scheduler) : _scheduler(scheduler) {}

ImageDecoder::~ImageDecoder()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void ImageDecoder::decode(std::shared_ptr<ImageBackend> backend, std::vector<char> bytes, const ImageLimits& limits,
                          Completion completion)
{
    const std::uint64_t id = _nextId++;
    _inbox->completions.emplace(id, std::move(completion));
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(Job{id, std::move(backend), std::move(bytes), limits});
    }
    if (!_worker.joinable()) _worker = std::thread([this] { work(); });
    _wake.notify_one();
}

void ImageDecoder::cancelAll()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.clear();
    }
    _inbox->completions.clear();
}

void ImageDecoder::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        ImageData decoded;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(job.bytes.data());
        if (!job.backend->decode(bytes, job.bytes.size(), decoded, job.limits)) decoded = ImageData{};
        job.bytes = std::vector<char>();
        job.backend.reset();
        // The result is handed over even when its decode was cancelled meanwhile:
        // the main thread finds no completion for it and drops it.
        std::weak_ptr<Inbox> inbox = _inbox;
        _scheduler.performFunctionInMainThread(
            [inbox, id = job.id, result = std::make_shared<ImageData>(std::move(decoded))]() mutable {
                const std::shared_ptr<Inbox> open = inbox.lock();
                if (!open) return;
                const auto found = open->completions.find(id);
                if (found == open->completions.end()) return;
                Completion completion = std::move(found->second);
                open->completions.erase(found);
                completion(std::move(*result));
            });
    }
}

} // namespace mw
