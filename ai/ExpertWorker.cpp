/*
 * Hands questions to a worker thread through two slots guarded by mutex_: next_ waits, current_ is
 * being thought about. Submit overwrites next_, so a question not yet taken up is dropped and its
 * job never becomes done. Run moves next_ into current_ and thinks with the mutex released.
 */
#include "ExpertWorker.h"

ExpertWorker::~ExpertWorker() {
    {
        // This lock must end before the join: Run takes mutex_ again to finish its job and see
        // stop_.
        std::lock_guard lock(mutex_);
        stop_ = true;
        if (next_) next_->cancel = true;
        if (current_) current_->cancel = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const ExpertWorker::Job> ExpertWorker::Submit(ExpertQuestion question) {
    auto job = std::make_shared<Job>(std::move(question));
    {
        std::lock_guard lock(mutex_);
        if (next_) next_->cancel = true;
        if (current_) current_->cancel = true;
        next_ = job;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
    return job;
}

void ExpertWorker::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || next_ != nullptr; });
            if (stop_) return;
            job = std::move(next_);
            next_.reset();
            current_ = job;
        }
        job->answer = AIAgentExpert::Think(job->question, &job->cancel);
        job->done.store(true, std::memory_order_release);
        std::lock_guard lock(mutex_);
        if (current_ == job) current_.reset();
    }
}
