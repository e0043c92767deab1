// ExpertWorker: the thread on which an Expert seat thinks, so that the table keeps drawing and
// answering while it does. The computer seat (Enemy) owns one and hands it questions; the game's
// thread picks the answer up in a later frame.
//
// Threading rules:
// 1. A question is a copy of all the seat may know (ExpertQuestion): the worker never touches
//    scene objects, the bus, the seats, the static game state or the shared generator.
// 2. Submit and the Job's queries are called on the game's thread only; the worker writes a job's
//    answer once and then marks it done (release), and Done() reads that mark (acquire), so an
//    answer read after Done() is complete.
// 3. One question at a time: a new Submit cancels the job still thinking (its answer is dropped).
// 4. The destructor cancels the job in progress and joins the thread; a think stops at its next
//    world, so this waits for at most one world's solve. Nothing the worker holds points into
//    the seat.
// 5. The answer is the same as AIAgentExpert::Think gives at once on the game's thread: the
//    worker adds no randomness and reads no clock.
#pragma once

#include "ai/AIAgentExpert.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ExpertWorker {
public:
    /// One question being thought about and, once Done(), its answer.
    class Job {
    public:
        explicit Job(ExpertQuestion q) : question(std::move(q)) {}
        bool Done() const { return done.load(std::memory_order_acquire); }
        /// Valid once Done().
        const ExpertAnswer& Answer() const { return answer; }

    private:
        friend class ExpertWorker;
        ExpertQuestion question;
        ExpertAnswer answer;
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
    };

    ExpertWorker() = default;
    ~ExpertWorker();
    ExpertWorker(const ExpertWorker&) = delete;
    ExpertWorker& operator=(const ExpertWorker&) = delete;

    /// Starts thinking about `question` (the thread starts with the first question).
    std::shared_ptr<const Job> Submit(ExpertQuestion question);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Job> next_;
    std::shared_ptr<Job> current_;
    bool stop_ = false;
    std::thread thread_;
};
