#pragma once
// While alive, guards a step that might wait for ever (a FIFO opened for reading waits for a
// writer): when the step has not come back within the limit, the test program ends at once with
// a line naming the step, so that a hang fails fast instead of holding the whole test run.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::string step, std::chrono::seconds limit = std::chrono::seconds(20))
        : FStep(std::move(step)), FThread([this, limit] { Watch(limit); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(FMutex);
            FDone = true;
        }
        FCame.notify_one();
        FThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(FMutex);
        if (FCame.wait_for(lock, limit, [this] { return FDone; }))
            return;
        std::fprintf(stderr, "hung for %lld s: %s\n", static_cast<long long>(limit.count()), FStep.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string FStep;
    std::mutex FMutex;
    std::condition_variable FCame;
    bool FDone = false;
    std::thread FThread; // last: it starts once the rest is made
};
