#include "ui/qt/port_thread.h"

#include <stdexcept>

namespace norvane::ui {

PortThread::PortThread() : thread_([this] { Loop(); }) {}

PortThread::~PortThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PortThread::Start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (busy_) throw std::logic_error("the port thread is already running a job");
    job_ = std::move(job);
    busy_ = true;
  }
  changed_.notify_all();
}

void PortThread::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void PortThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || job_; });
    // A job already handed over still runs; the caller is waiting for it.
    if (!job_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace norvane::ui
