/*
 * Decodes pictures on a worker thread and runs their completions on the main thread through the
 * scheduler. decode files the completion under an id and queues a job; the worker decodes it,
 * hands the result over and waits for takeResult or cancelAll before starting another. The mutex
 * guards the jobs, the flags and the generation, while the completions are used without it and so
 * belong to the main thread. Under Emscripten the main thread decodes the jobs itself.
 */
#include "mw/ImageDecoder.h"

#include "mw/Scheduler.h"

#include <utility>

namespace mw {

ImageDecoder::ImageDecoder(Scheduler& scheduler) : _scheduler(scheduler) {}

ImageDecoder::~ImageDecoder()
{
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between its
        // check and its wait. A decode already running is finished before the join returns.
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->stopping = true;
        _shared->jobs.clear();
    }
    _shared->wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void ImageDecoder::decode(std::shared_ptr<ImageBackend> backend, std::vector<char> bytes, const ImageLimits& limits,
                          Completion completion)
{
    const std::uint64_t id = _nextId++;
    // Stored before the job is queued, so it is in place when the result comes back.
    _shared->completions.emplace(id, std::move(completion));
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->jobs.push_back(Job{id, _shared->generation, std::move(backend), std::move(bytes), limits});
    }
#ifdef __EMSCRIPTEN__
    // The page has no threads: the pictures are decoded on the main thread
    // instead, at the start of a frame, one a frame.
    std::lock_guard<std::mutex> lock(_shared->mutex);
    // Here the flag means that a call is already scheduled. That call schedules the next, so a new
    // job only has to join the queue.
    if (!_shared->handingOver) {
        _shared->handingOver = true;
        decodeOneOnMainThread(_shared, _scheduler);
    }
#else
    // The thread starts with the first job. It uses the scheduler by reference, so the scheduler
    // must outlive the join in the destructor.
    if (!_worker.joinable()) {
        _worker = std::thread([shared = _shared, &scheduler = _scheduler] { work(shared, scheduler); });
    }
    _shared->wake.notify_one();
#endif
}

void ImageDecoder::decodeOneOnMainThread(const std::weak_ptr<Shared>& weak, Scheduler& scheduler)
{
    scheduler.performFunctionInMainThread([weak, &scheduler] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        Job job;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->jobs.empty()) {
                shared->handingOver = false;
                return;
            }
            job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
        }
        ImageData decoded;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(job.bytes.data());
        if (!job.backend->decode(bytes, job.bytes.size(), decoded, job.limits)) decoded = ImageData{};
        const auto found = shared->completions.find(job.id);
        if (found != shared->completions.end()) {
            Completion completion = std::move(found->second);
            // Removed before it is called, so the completion may itself queue or cancel pictures.
            shared->completions.erase(found);
            completion(std::move(decoded));
        }
        decodeOneOnMainThread(weak, scheduler);
    });
}

void ImageDecoder::cancelAll()
{
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->jobs.clear();
        // Outdates the job the worker may be decoding right now: it compares generations when it
        // has the lock again and drops the result.
        ++_shared->generation;
        // A result already handed over may never be taken (the scheduler
        // may drop it); the worker does not wait for it.
        _shared->handingOver = false;
    }
    _shared->wake.notify_one();
    _shared->completions.clear();
}

void ImageDecoder::work(const std::shared_ptr<Shared>& shared, Scheduler& scheduler)
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        // No new job starts while a result waits to be taken, which keeps decoded pictures from
        // piling up.
        shared->wake.wait(lock, [&] { return shared->stopping || (!shared->handingOver && !shared->jobs.empty()); });
        if (shared->stopping) return;
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        lock.unlock();
        ImageData decoded;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(job.bytes.data());
        // A failed decode still reaches the completion, as an empty picture.
        if (!job.backend->decode(bytes, job.bytes.size(), decoded, job.limits)) decoded = ImageData{};
        const std::uint64_t id = job.id;
        const std::uint64_t generation = job.generation;
        // Frees the encoded bytes and the backend reference while the lock is not held.
        job = Job{};
        lock.lock();
        if (generation != shared->generation) continue;
        // Handed over under the lock, so that a cancellation comes either
        // before (and the result is dropped) or after (and frees the worker).
        shared->handingOver = true;
        std::weak_ptr<Shared> weak = shared;
        scheduler.performFunctionInMainThread(
            [weak, id, result = std::make_shared<ImageData>(std::move(decoded))] { takeResult(weak, id, *result); });
    }
}

void ImageDecoder::takeResult(const std::weak_ptr<Shared>& weak, std::uint64_t id, ImageData& result)
{
    const std::shared_ptr<Shared> shared = weak.lock();
    if (!shared) return;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->handingOver = false;
    }
    shared->wake.notify_one();
    const auto found = shared->completions.find(id);
    // A cancellation after the hand-over has removed the completion, and the result is dropped
    // here.
    if (found == shared->completions.end()) return;
    Completion completion = std::move(found->second);
    shared->completions.erase(found);
    completion(std::move(result));
}

} // namespace mw
