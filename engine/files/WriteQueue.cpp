/*
 * Writes files one at a time in the background and hands back the results on request. Submit
 * queues a job and wakes the writer thread, which writes it outside the lock and moves it to the
 * finished queue. Callbacks run on the thread that calls Deliver or Flush, and not before.
 * Emscripten builds have no writer thread: Submit writes at once, but its callback still waits for
 * Deliver.
 */
#include "engine/files/WriteQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Trovask::Engine {

namespace {

struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    // Holds several callbacks when submits were merged; each gets the same result.
    std::vector<WriteQueue::Done> done;
    FileResult result;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    // Covers the job that is in neither queue while it is written, so Flush and Pending still
    // count it.
    bool writing = false;
    std::deque<Job> finished;
    size_t writes = 0;
    bool held = false;
#ifndef __EMSCRIPTEN__
    bool stopping = false;
    std::thread writer;

    ~Queue()
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Run does not take jobs while held, so leaving it set would make the join below wait
            // forever on a queue with jobs.
            held = false;
            stopping = true;
        }
        changed.notify_all();
        if (writer.joinable()) {
            writer.join();
        }
    }

    // Writes until stopped; a stop waits for the queue to empty first, so nothing submitted is lost.
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return (!waiting.empty() && !held) || (stopping && waiting.empty()); });
            if (waiting.empty()) {
                return;
            }
            Job job = std::move(waiting.front());
            waiting.pop_front();
            writing = true;
            lock.unlock();
            job.result = Files::WriteAtomic(job.path, job.bytes.data(), job.bytes.size());
            // Frees the data now, as the job may sit in finished until the next Deliver.
            job.bytes = {};
            lock.lock();
            writing = false;
            // Counts failed writes too.
            ++writes;
            finished.push_back(std::move(job));
            changed.notify_all();
        }
    }
#endif
};

Queue& State()
{
    static Queue queue;
    return queue;
}

} // namespace

void WriteQueue::Submit(std::string path, std::vector<uint8_t> bytes, Done done)
{
    Queue& queue = State();
#ifdef __EMSCRIPTEN__
    FileResult result = Files::WriteAtomic(path, bytes.data(), bytes.size());
    Job job{std::move(path), {}, {}, std::move(result)};
    std::lock_guard<std::mutex> lock(queue.mutex);
    ++queue.writes;
    if (done) {
        job.done.push_back(std::move(done));
    }
    queue.finished.push_back(std::move(job));
#else
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        if (!queue.writer.joinable()) {
            queue.writer = std::thread([&queue] { queue.Run(); });
        }
        // Merges with the last waiting job only, which keeps the order between paths: A, A becomes
        // one write of the newer bytes, while A, B, A stays three. A job being written has left
        // the queue and is not altered.
        if (!queue.waiting.empty() && queue.waiting.back().path == path) {
            Job& last = queue.waiting.back();
            last.bytes = std::move(bytes);
            if (done) {
                last.done.push_back(std::move(done));
            }
        } else {
            Job job{std::move(path), std::move(bytes), {}, {}};
            if (done) {
                job.done.push_back(std::move(done));
            }
            queue.waiting.push_back(std::move(job));
        }
    }
    queue.changed.notify_all();
#endif
}

void WriteQueue::Flush()
{
    Queue& queue = State();
    {
        std::unique_lock<std::mutex> lock(queue.mutex);
        // A flush must finish: a hold from a test never outlives it.
        queue.held = false;
        queue.changed.notify_all();
        queue.changed.wait(lock, [&queue] { return queue.waiting.empty() && !queue.writing; });
    }
    Deliver();
}

void WriteQueue::Deliver()
{
    Queue& queue = State();
    std::deque<Job> finished;
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        // Taken out under the lock so that callbacks run without it and may call Submit. Jobs
        // finished meanwhile wait for the next Deliver.
        finished.swap(queue.finished);
    }
    for (Job& job : finished) {
        for (Done& done : job.done) {
            done(job.path, job.result);
        }
    }
}

size_t WriteQueue::Pending()
{
    Queue& queue = State();
    std::lock_guard<std::mutex> lock(queue.mutex);
    return queue.waiting.size() + (queue.writing ? 1 : 0) + queue.finished.size();
}

void WriteQueue::HoldForTests(bool hold)
{
    Queue& queue = State();
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.held = hold;
    }
    queue.changed.notify_all();
}

size_t WriteQueue::WritesForTests()
{
    Queue& queue = State();
    std::lock_guard<std::mutex> lock(queue.mutex);
    return queue.writes;
}

} // namespace Trovask::Engine
